/*
 * Decodes audio files to float samples to find their cue points and their peak level.
 * PerformAutoCue and PerformAutoCueSelective choose the types to look for, let Scan search the
 * samples and store the results in the item. NormalizeFiles runs NormalizeFile over a playlist,
 * which takes the level from GetPeakLevel and sets the item's amplification from it. Both ways
 * open the file through OpenDecoder, which turns a failure to open into an EBassAudio. The auto
 * cue module may be absent: then the three types count as enabled, with their default thresholds
 * and no fade limit.
 */
#include "modules/AutoCue/BassAutoCueEngine.h"

#include "Classes/Config/Configuration.h"
#include "Classes/FileData/FileData.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/InstanceRoutines.h"
#include "Classes/Interfaces/Playlist/FilePlaylistItemInterface.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/ProgressIndicator.h"
#include "Classes/Routines/Translation.h"
#include "modules/AutoCue/AutoCueModule.h"
#include "modules/BassAudio/Files/BassFileProcs.h"
#include "modules/BassAudio/Module/BassAudioError.h"
#include "Platform/Sound/Decode/FFmpegDecoder.h"
#include "Playlist/Model/Playlist.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using T = TCuePositionType;

const QString cCategory = QStringLiteral("autocue");

// 10^(dB/20); -999 dB or less is silence, which any sample but 0 is above.
float LinearThreshold(int iDecibels) {
    // -30 dB gives about 0.0316 and 0 dB gives 1.0. The callers compare with ">", so a sample
    // exactly at the level does not count.
    return iDecibels <= -999 ? 0.0f : float(std::pow(10.0, iDecibels / 20.0));
}

// The file's data decoded to floats on the calling thread. A file that does not open
// raises the library's text of the reason, passed through iMessage; the decoder's own words
// (a path, a codec's name) are not for the operator.
template <class TMessage>
std::unique_ptr<TFFmpegDecoder> OpenDecoder(const IFileDataPtr& iFileData, const QString& iName,
                                            TMessage&& iMessage) {
    // This lambda always throws, so the code after a call to it runs only when the check before it
    // passed.
    const auto refuse = [&](TSoundError iError) {
        throw EBassAudio(iMessage(BassErrorText(BassErrorCode(iError))));
    };
    if (!iFileData)
        refuse(TSoundError::seFileOpen);
    auto decoder = std::make_unique<TFFmpegDecoder>();
    try {
        decoder->OpenProcs(StreamFileProcs(std::make_shared<TFileDataStream>(iFileData)), iName);
    } catch (const ESoundError& error) {
        refuse(error.Code());
    }
    // Callers divide by both numbers, so neither may be 0 once a decoder is returned.
    if (decoder->Info().Channels <= 0 || decoder->Info().SampleRate <= 0)
        refuse(TSoundError::seFormat);
    return decoder;
}

} // namespace

TBassAutoCueEngine::TBassAutoCueEngine(const IInstanceDataPtr& iInstance)
    : TUpdateObject(iInstance), fModule(FindModule<IAutoCueModule>(iInstance)) {
    const IConfigurationPtr config = iInstance->GetConfig();
    // At least 1, so that a zero or negative setting cannot become a huge size when it is
    // converted to size_t.
    fBufferSamples =
        std::max(1, config->ReadInteger(cCategory, QStringLiteral("Options"),
                                        QStringLiteral("AutoCueBufferSize"), int(cDefaultBufferSamples)));
    fExactLength = config->ReadOnOff(cCategory, QStringLiteral("Options"), QStringLiteral("SetPos"), true);
}

void TBassAutoCueEngine::PerformAutoCue(const IFilePlaylistItemPtr& iItem) {
    PerformAutoCueSelective(iItem, {T::ptCueIn, T::ptFadeOut, T::ptCueOut});
}

void TBassAutoCueEngine::PerformAutoCueSelective(const IFilePlaylistItemPtr& iItem,
                                                 TCuePositionTypes iTypes) {
    if (!iItem)
        return;
    // Held over the scan and the setters, so the new positions are set within one update of the
    // item.
    TUpdateLocker lock(*iItem);
    TCuePositionTypes scanned;
    // A type that the module has disabled is left out of the search, but its position is still set
    // below if the caller asked for it, to the value that a fresh TAutoCueResult holds.
    for (const T type : {T::ptCueIn, T::ptFadeOut, T::ptCueOut})
        if (iTypes.Contains(type) && (!fModule || fModule->GetEnabled(type)))
            scanned.Include(type);
    // With nothing to search the file is not even opened. If Scan raises, none of the setters
    // below has run and the item keeps its positions.
    const TAutoCueResult result =
        scanned.IsEmpty() ? TAutoCueResult{} : Scan(iItem->CreateFileData(), scanned, iItem->GetFilename());
    if (iTypes.Contains(T::ptCueIn))
        iItem->SetCuePosition(T::ptCueIn, result.CueIn);
    if (iTypes.Contains(T::ptFadeOut))
        iItem->SetCuePosition(T::ptFadeOut, result.FadeOut);
    if (iTypes.Contains(T::ptCueOut))
        iItem->SetCuePosition(T::ptCueOut, result.CueOut);
}

TAutoCueResult TBassAutoCueEngine::Scan(const IFileDataPtr& iFileData, TCuePositionTypes iTypes,
                                        const QString& iName) {
    TAutoCueResult result;
    if (iTypes.IsEmpty())
        return result;
    auto threshold = [&](T iType) {
        return LinearThreshold(fModule ? fModule->GetThreshold(iType)
                                       : TAutoCueModule::DefaultThreshold(iType));
    };
    const std::unique_ptr<TFFmpegDecoder> decoder =
        OpenDecoder(iFileData, iName, [](const QString& iText) { return iText; });
    const auto channels = size_t(decoder->Info().Channels);
    const double rate = decoder->Info().SampleRate;
    // Whole frames, so that every block starts at a frame.
    const size_t blockFrames = std::max<size_t>(1, size_t(fBufferSamples) / channels);
    std::vector<float> buffer(blockFrames * channels);
    // A sample's point is the start of its frame.
    auto seconds = [&](std::uint64_t iSample) {
        // The integer division drops the channel: in stereo at 44100 Hz samples 88200 and 88201
        // both belong to frame 44100, which is 1.0 s.
        const std::uint64_t frame = iSample / channels;
        return double(frame) / rate;
    };

    if (iTypes.Contains(T::ptCueIn)) {
        const float level = threshold(T::ptCueIn);
        std::uint64_t sample = 0;
        bool found = false;
        size_t frames = 0;
        // Reads forward from the start of the file and stops at the first sample above the level,
        // so a long file is usually decoded only in part. If no sample is louder, CueIn keeps its
        // initial value.
        while (!found && (frames = decoder->Decode(buffer.data(), blockFrames)) > 0) {
            const size_t samples = frames * channels;
            for (size_t i = 0; i < samples; ++i)
                if (std::fabs(buffer[i]) > level) {
                    // i counts within the block, and sample is the number of samples in the blocks
                    // before it.
                    result.CueIn = seconds(sample + i);
                    found = true;
                    break;
                }
            sample += samples;
        }
    }

    bool fadeOut = iTypes.Contains(T::ptFadeOut);
    bool cueOut = iTypes.Contains(T::ptCueOut);
    if (fadeOut || cueOut) {
        const float fadeLevel = threshold(T::ptFadeOut);
        const float cueOutLevel = threshold(T::ptCueOut);
        // The search below starts from the end and needs a length. If it is still not positive
        // after this, the loop does not run and neither point is found.
        if (fExactLength && decoder->Length() < 0)
            decoder->Scan();
        std::uint64_t remaining = decoder->Length() > 0 ? std::uint64_t(decoder->Length()) : 0;
        while ((fadeOut || cueOut) && remaining > 0) {
            // Blocks are taken from the end: 25000 frames in blocks of 10000 are read from 15000,
            // then from 5000, and last the 5000 frames from 0.
            const std::uint64_t block = std::min<std::uint64_t>(remaining, blockFrames);
            remaining -= block;
            decoder->Seek(remaining);
            size_t got = 0;
            size_t n = 0;
            // Decode may return fewer frames than asked for, so it is called until the block is
            // full or no more come. Otherwise the end of the block would hold samples of the block
            // before.
            while (got < block &&
                   (n = decoder->Decode(buffer.data() + got * channels, size_t(block) - got)) > 0)
                got += n;
            if (got == 0)
                break;
            // p counts the samples up to and including the one looked at.
            std::uint64_t p = (remaining + got) * channels;
            // Runs backwards, so the first hit is the last loud sample of the file. p stays one
            // above the sample's index in the file: a loud last sample of 44100 stereo frames has
            // p = 88200, which gives frame 44100, the end of the file.
            for (size_t i = got * channels; i-- > 0; --p) {
                const float value = std::fabs(buffer[i]);
                if (fadeOut && value > fadeLevel) {
                    result.FadeOut = seconds(p);
                    fadeOut = false;
                }
                if (cueOut && value > cueOutLevel) {
                    result.CueOut = seconds(p);
                    cueOut = false;
                }
                // Each flag is cleared at its first hit so that a quieter, earlier sample cannot
                // move the point; once both are cleared, the outer loop ends as well.
                if (!fadeOut && !cueOut)
                    break;
            }
        }
        const double maxFade = fModule ? fModule->GetMaxFadeLength() : 0;
        // Applies only if both points were searched and found. With the fade-out at 170 s, the
        // cue-out at 185 s and a limit of 10 s, the cue-out moves to 180 s.
        if (iTypes.Contains(T::ptFadeOut) && iTypes.Contains(T::ptCueOut) && result.FadeOut > 0 &&
            result.CueOut > 0 && maxFade > 0 && result.CueOut - result.FadeOut > maxFade)
            result.CueOut = result.FadeOut + maxFade;
    }
    return result;
}

double TBassAutoCueEngine::GetPeakLevel(const IFileDataPtr& iFileData,
                                        const IProgressIndicatorPtr& iProgressIndicator) {
    IProgressIndicatorPtr progress = iProgressIndicator;
    // progress is used without a test from here on, so this call has to come first.
    EnsureProgressIndicator(progress);
    const std::unique_ptr<TFFmpegDecoder> decoder =
        OpenDecoder(iFileData, QStringLiteral("the file"), [](const QString& iText) {
            return Translate("BASS_StreamCreateFile: Error %1").arg(iText);
        });
    const auto channels = size_t(decoder->Info().Channels);
    // Positions are counted in 64 bits: a long recording in floats passes 4 GiB.
    const std::int64_t length = std::max<std::int64_t>(decoder->Length(), 0);
    progress->SetTitle(Translate("Normalizing..."));
    progress->SetRateMode(TProgressRateMode::rmPercent);
    progress->SetMax(1000);
    progress->StartProgress();
    // A larger minimum than in Scan: progress and cancelling are handled once per block, and a
    // tiny buffer setting would do that every few frames.
    const size_t blockFrames = std::max<size_t>(4096, size_t(fBufferSamples) / channels);
    std::vector<float> buffer(blockFrames * channels);
    float peak = 0;
    std::int64_t position = 0;
    size_t frames = 0;
    try {
        while ((frames = decoder->Decode(buffer.data(), blockFrames)) > 0) {
            for (size_t i = 0; i < frames * channels; ++i)
                peak = std::max(peak, std::fabs(buffer[i]));
            position += std::int64_t(frames);
            // Without a known length no position is reported, but the peak is still measured. The
            // clamp keeps the position at 1000 if more frames come than the length announced.
            if (length > 0)
                progress->SetPosition(std::clamp<std::int64_t>(
                    std::llround(double(position) / double(length) * 1000), 0, 1000));
            if (progress->WasCanceled())
                throw EAbort();
        }
    } catch (...) {
        progress->StopProgress();
        throw;
    }
    progress->StopProgress();
    // A peak of 0.5 gives about -6.02 dB, and float samples above 1.0 give a positive level.
    // Silence is kept apart because the logarithm of 0 is minus infinity.
    return peak > 0 ? 20.0 * std::log10(double(peak)) : cPeakLevelSilent;
}

void TBassAutoCueEngine::NormalizeFile(const IPlaylistItemPtr& iItem,
                                       const IProgressIndicatorPtr& iProgressIndicator) {
    // A missing item and one that is no file end in the same error.
    const IFilePlaylistItemPtr file = iItem ? iItem->AsFile() : nullptr;
    if (!file)
        throw EMessage(Translate("not a file"));
    const double peak = GetPeakLevel(file->CreateFileData(), iProgressIndicator);
    // A silent file has no peak to raise: +999 dB would only turn noise into overload.
    if (peak <= cPeakLevelSilent) {
        fInstance->GetLogger()->SystemLog(TLogCategory::lcWarning,
                                          Translate("Not normalized: %1 is silent").arg(file->GetFilename()));
        return;
    }
    const double target = fInstance->GetConfig()->ReadFloat(cMainCategory, QStringLiteral("Normalization"),
                                                            QStringLiteral("PeakTargetLevel"), 0);
    // With a target of 0 dB and a peak of -6 dB the item gets +6 dB; with a target of -3 and a
    // peak of -1 it is lowered by 2 dB. The value replaces the old amplification and is not added
    // to it.
    file->SetAmplification(target - peak);
}

void TBassAutoCueEngine::NormalizeFiles(const IPlaylistPtr& iItems,
                                        const IProgressIndicatorPtr& iProgressIndicator) {
    IProgressIndicatorPtr progress = iProgressIndicator;
    EnsureProgressIndicator(progress);
    // Returns before StartProgress, so there is nothing to stop.
    if (!iItems)
        return;
    progress->SetMax(iItems->GetCount());
    progress->StartProgress();
    try {
        for (int i = 0; i < iItems->GetCount(); ++i) {
            const IPlaylistItemPtr item = iItems->GetItem(i);
            const IProgressIndicatorPtr sub = progress->CreateSubIndicator();
            const QString summary = item->GetSummary();
            progress->SetCurrentItem(summary);
            try {
                NormalizeFile(item, sub);
                progress->AddMessage(
                    QStringLiteral("%1: %2 dBFS").arg(summary).arg(item->GetAmplification(), 0, 'f', 1));
            } catch (const EAbort&) {
                throw;
            } catch (const std::exception& error) {
                progress->AddMessage(QStringLiteral("%1: %2").arg(summary, ExceptionMessage(error)));
            }
            progress->StepIt();
            // Catches a cancel that came too late for the check inside GetPeakLevel, or during an
            // item that failed. Items done by then keep their new amplification.
            if ((sub && sub->WasCanceled()) || progress->WasCanceled())
                throw EAbort();
        }
    } catch (...) {
        progress->StopProgress();
        throw;
    }
    progress->StopProgress();
}
