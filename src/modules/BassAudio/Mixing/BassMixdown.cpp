/*
 * Renders a playlist into a file by pulling a mixer that nobody listens to. The constructor lays
 * the items out and lets the multiplexer feed them to the mixer stream; StartEncoder hangs a sink
 * on that same stream, so it has to come before Pull. Pull reads the stream block by block, which
 * drives sources and encoder alike, and StopEncoder then completes the file and reports a late
 * failure.
 */
#include "modules/BassAudio/Mixing/BassMixdown.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Lists/Strings.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "modules/BassAudio/Encoding/BassFileEncoder.h"
#include "modules/BassAudio/Encoding/BassFileEncoderSettings.h"
#include "modules/BassAudio/Mixing/BassMixer.h"
#include "modules/BassAudio/Module/BassAudioError.h"
#include "Playlist/Model/MultiPlaylist.h"
#include "Playlist/Model/Playlist.h"

#include <algorithm>
#include <vector>

TMixdownSelection SelectMixdownItems(const IInstanceDataPtr& iInstance, const IPlaylistPtr& iItems) {
    TMixdownSelection result;
    result.Items = CreateObject<TPlaylist>(iInstance, false);
    // Held over the whole loop, so that the count and the indexes stay those of one state of the
    // list.
    TUpdateObject::TReadLocker lock(*iItems);
    for (int i = 0; i < iItems->GetCount(); ++i) {
        const IPlaylistItemPtr item = iItems->GetItem(i);
        if (item->IsCueable())
            result.Items->Add(item);
        else
            result.LeftOut.append(item->GetSummary());
    }
    return result;
}

TBassMixdown::TBassMixdown(const IInstanceDataPtr& iInstance, const IPlaylistPtr& iItems,
                           const TByteSet& iRegions, int iSampleRate, int iChannels,
                           TBassCallbackInfoPtr iCallbackInfo)
    : fInstance(iInstance), fRegions(iRegions) {
    const auto layout = CreateObject<TMultiPlaylist>(iInstance);
    layout->AddPlaylist(iItems, 0, false, 0, 0, 0, nullptr);
    fLayout = layout;
    // An error of the sound layer leaves here as the module's own exception, with the error code
    // turned into text.
    try {
        fMixerStream = TMixerStream::Create(iSampleRate, iChannels, mfEnd);
    } catch (const ESoundError& error) {
        throw EBassAudio(Translate("Error creating BASS mixer channel: %1")
                             .arg(BassErrorText(BassErrorCode(error.Code()))));
    }
    // The multiplexer is handed a callback info in either case; without one from the caller it
    // carries just the instance.
    if (!iCallbackInfo) {
        iCallbackInfo = std::make_shared<TBassCallbackInfo>();
        iCallbackInfo->Instance = iInstance;
    }
    const IBassMixerPtr mixer = CreateObject<TBassMixer>(iInstance, fMixerStream, 1);
    fMultiplexer = std::make_unique<TBassStreamMultiplexer>(iInstance, mixer, fLayout, iRegions, false,
                                                            std::move(iCallbackInfo));
}

// StopEncoder empties fSink, so this stop concerns a run that ended early, by a stop request or an
// exception. Its result is dropped, as a destructor must not throw.
TBassMixdown::~TBassMixdown() {
    // What was pulled stays in the file: a cancelled mixdown leaves it as far as it got.
    if (fSink)
        fSink->Stop();
}

void TBassMixdown::WriteCueSheet(const QString& iFilename, TPlaylistItemTypes iTypes) {
    fLayout->CreateCueSheet(iFilename, fMultiplexer->GetStartPosition(), fRegions, iTypes)
        ->SaveToFile(iFilename + QStringLiteral(".cue"));
}

void TBassMixdown::StartEncoder(const IFileEncoderSettingsPtr& iSettings, QString& ioFilename) {
    const auto encoder = CreateObject<TBassFileEncoder>(fInstance);
    fSink = encoder->SetupEncoder(iSettings, fMixerStream, ioFilename, 0, false);
    // Kept after the setup, which may have changed the name, so that later error messages tell the
    // file really written.
    fFilename = ioFilename;
    fBytesPerSecond = std::uint64_t(encoder->GetBytesPerSecond());
}

// At 44100 Hz stereo 1048576 / (4 * 2) gives 131072 frames, which the second's limit cuts to
// 44100; at 192000 Hz the 131072 stand. The lower bounds of 1 prevent a division by zero and a
// block of no frames, which would end the pull at once.
std::size_t MixdownBlockFrames(int iSampleRate, int iChannels) {
    return std::min(cMixdownBlockBytes / (sizeof(float) * std::size_t(std::max(iChannels, 1))),
                    std::size_t(std::max(iSampleRate, 1)));
}

bool TBassMixdown::Pull(const std::function<bool()>& iStop) {
    const TChannelInfo info = fMixerStream->Info();
    const std::size_t frames = MixdownBlockFrames(info.SampleRate, info.Channels);
    std::vector<float> block(frames * std::size_t(info.Channels));
    // Bytes the encoder is fed for one frame: 176400 bytes a second at 44100 Hz make 4.
    const std::uint64_t frameBytes = fSink ? fBytesPerSecond / std::uint64_t(info.SampleRate) : 0;
    std::uint64_t pulled = 0;
    for (;;) {
        if (iStop && iStop())
            return false;
        // The samples in the block are not looked at; reading them is what moves the mixer on.
        const std::size_t got = fMixerStream->GetData(block.data(), frames);
        // Asked before the count is judged: a failed read may come back short and would otherwise
        // pass for the regular end.
        const QString error = fMixerStream->Error();
        if (!error.isEmpty())
            throw EBassAudio(error);
        pulled += got;
        if (fSink) {
            // Holds the pull back by the total handed over so far, not by the last block: after
            // two blocks of 44100 frames at 4 bytes that is 352800.
            WaitForEncoder(*fSink, pulled * frameBytes, fBytesPerSecond, iStop);
            if (fSink->Failed())
                throw EMessage(Translate("Error encoding %1: %2").arg(fFilename, fSink->Error()));
        }
        // The mixer ends with its last entry; a short read is that end, and a read that
        // brings nothing at all cannot bring more.
        if (got < frames || fMixerStream->Ended())
            return true;
    }
}

void TBassMixdown::StopEncoder() {
    // Taken out of the member first, so that even when this throws the destructor does not stop
    // the sink again, and a second call does nothing.
    const TEncoderSinkPtr sink = std::move(fSink);
    if (sink && !sink->Stop())
        throw EMessage(Translate("Error encoding %1: %2").arg(fFilename, sink->Error()));
}

double TBassMixdown::GetPosition() const {
    // The stream counts from 0 while the programme may begin later: 90 s rendered from a start
    // position of 30 s are position 120.
    return fMixerStream->FramesToSeconds(fMixerStream->Position()) + fMultiplexer->GetStartPosition();
}

double TBassMixdown::GetDuration() const {
    return fLayout->GetDuration();
}

void MixdownToFile(const IInstanceDataPtr& iInstance, const IPlaylistPtr& iItems, const QString& iFilename,
                   const TByteSet& iRegions, const QString& iOptions, int iSampleRate,
                   TEncoderStereoMode iMode, int iBitrate, TEncoderFileFormat iFormat) {
    const TMixdownSelection selection = SelectMixdownItems(iInstance, iItems);
    if (!selection.LeftOut.isEmpty()) {
        const ILoggerPtr logger = iInstance->GetLogger();
        logger->SystemLog(TLogCategory::lcWarning,
                          Translate("The following items cannot be mixed down and will be ignored:"));
        for (const QString& summary : selection.LeftOut)
            logger->SystemLog(TLogCategory::lcWarning, summary);
    }
    // Mono mode alone renders one channel; every other mode gets two.
    TBassMixdown mixdown(iInstance, selection.Items, iRegions, iSampleRate,
                         iMode == TEncoderStereoMode::esmMono ? 1 : 2);
    const auto settings = CreateObject<TBassFileEncoderSettings>(iInstance);
    settings->SetAudioFormat(iFormat);
    settings->SetBitrate(iBitrate);
    settings->SetMode(iMode);
    settings->SetEncoderOptions(iOptions);
    // A copy, since StartEncoder may append an extension; the caller's name stays as it was.
    QString filename = iFilename;
    mixdown.StartEncoder(settings, filename);
    // Without a stop function this returns when the mixer has ended, or throws; in that case the
    // destructor of mixdown still closes the encoder.
    mixdown.Pull();
    mixdown.StopEncoder();
}
