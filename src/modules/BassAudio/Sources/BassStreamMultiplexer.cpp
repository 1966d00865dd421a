/*
 * Mixes the entries of a playlist, each with its own offset, into one mixer stream and reports
 * when they start and stop sounding. Construction copies the layout, opens a decoding channel for
 * each entry of the played regions, reads the cue positions and schedules the channels; a later
 * seek repeats only the scheduling. Position syncs on the channels post messages to the owner's
 * queue, and ProcessMessage turns these into start and stop events. The Playing flag of an entry
 * ties the two together: pause, resume, destruction and the messages all go through it, so one
 * play gives one start and one stop.
 */
#include "modules/BassAudio/Sources/BassStreamMultiplexer.h"

#include "Classes/Audio/FaderLaw.h"
#include "Classes/FileData/FileData.h"
#include "Classes/FileData/VirtualWAVFile.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Playlist/FilePlaylistItemInterface.h"
#include "Classes/Interfaces/Playlist/PlaylistItemInterface.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Messaging/MessageDispatcher.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/TextRoutines.h"
#include "Classes/Routines/Translation.h"
#include "modules/BassAudio/Files/BassFileProcs.h"
#include "modules/BassAudio/Mixing/MixerMatrix.h"
#include "modules/BassAudio/Module/BassAudioError.h"
#include "Platform/Sound/Decode/DecodeStream.h"
#include "Playlist/Cues/Envelope.h"
#include "Playlist/Model/MultiPlaylist.h"

#include <algorithm>

namespace {

// The level that stands for silence in an envelope.
constexpr float cSilentDB = -999.0f;

// Called from the sync procedures, so no exception may leave it; as it is noexcept, one that did
// would end the program. The locked instance pointer keeps the dispatcher's owner alive until the
// message is posted.
void Post(const TBassCallbackInfo& iInfo, const QString& iType, TVariantArray iData) noexcept {
    try {
        const TMessageHandle handle = iInfo.MessageHandle.load(std::memory_order_acquire);
        const IInstanceDataPtr instance = iInfo.Instance.lock();
        if (handle == 0 || !instance)
            return;
        instance->GetMessageDispatcher().PostMessage(handle,
                                                     TBaseMessage::Create(0, iType, std::move(iData)));
    } catch (...) {
        // The owner is gone or the dispatcher is shutting down: nobody is left to tell.
    }
}

// Posts iType with the channel's handle, the frame at which the sync fired and the sync, so
// that what a sync of an earlier schedule posted is known as such.
TSyncProc ItemSyncProc(TBassCallbackInfoPtr iInfo, const QString& iType, TSoundHandle iHandle,
                       std::uint64_t iFrame) {
    // The handle and frame are fixed when the sync is set, but the sync's id is taken from the
    // event, because SetSync returns it only after this procedure has been handed over.
    return [info = std::move(iInfo), iType, iHandle, iFrame](const TSyncEvent& iEvent) {
        Post(*info, iType,
             {QVariant::fromValue(iHandle), QVariant::fromValue(iFrame), QVariant::fromValue(iEvent.Sync)});
    };
}

TDecodeStreamPtr OpenStream(const IStreamPtr& iStream, bool iScan) {
    TDecodeOptions options;
    options.Scan = iScan;
    return TDecodeStream::CreateUser(StreamFileProcs(iStream), options);
}

} // namespace

// The initializers read fMixer, as iMixer has been moved from by then. This relies on fMixer being
// declared before fMixerChannel and fSplitRegions.
TBassStreamMultiplexer::TBassStreamMultiplexer(IInstanceDataPtr iInstance, IBassMixerPtr iMixer,
                                               const IMultiPlaylistPtr& iItems, const TByteSet& iRegions,
                                               bool iFailsafe, TBassCallbackInfoPtr iCallbackInfo)
    : fInstance(std::move(iInstance)), fMixer(std::move(iMixer)), fMixerChannel(fMixer->GetChannel()),
      fRegions(iRegions), fCallbackInfo(std::move(iCallbackInfo)),
      fSplitRegions(fMixer->GetRegionCount() > 1) {
    {
        // One lock spans the count, the items and their metadata, so that the indices stay
        // matched. It is released before the slow opening of files begins.
        TUpdateObject::TReadLocker lock(*iItems);
        if (iItems->GetCount() == 0)
            throw EMessage(QStringLiteral("Playlist must not be empty."));
        for (int i = 0; i < iItems->GetCount(); ++i) {
            TMultiplexerItemInfo info;
            info.Item = iItems->GetItem(i);
            const IMultiPlaylistItemMetadataPtr metadata = iItems->GetMetadata(i);
            info.Offset = metadata->GetOffset();
            // The region must fit a byte: 300 becomes 255 and -1 becomes 0, where a bare cast
            // would wrap around to another region.
            info.Region = std::uint8_t(std::clamp(metadata->GetRegion(), 0, 255));
            fInfo.push_back(std::move(info));
        }
    }
    // The destructor does not run when a constructor throws, so channels that already joined the
    // mixer, which outlives this object, have to be taken out here.
    try {
        for (TMultiplexerItemInfo& info : fInfo) {
            if (fRegions.test(info.Region))
                OpenItem(info, iFailsafe);
            else
                info.Duration = info.Item->GetDuration();
        }
        // Has to come before the scheduling: it sets fMinCueIn, from which the first schedule
        // starts, and the cue positions that ScheduleItem reads.
        SyncInfo(iItems);
        ResetAllChannels(fMinCueIn);
    } catch (...) {
        for (TMultiplexerItemInfo& info : fInfo)
            if (info.Channel)
                fMixerChannel->RemoveSource(info.Channel);
        throw;
    }
}

// The stop is reported first, since MarkItemStopped still asks the mixer for the channel's
// position. The channel is then released before the stream it reads from.
TBassStreamMultiplexer::~TBassStreamMultiplexer() {
    for (TMultiplexerItemInfo& info : fInfo) {
        MarkItemStopped(info);
        if (info.Channel)
            fMixerChannel->RemoveSource(info.Channel);
        info.Channel.reset();
        info.Stream.reset();
    }
}

// Counts at the mixer's rate, which may differ from that of an entry's channel; frames of the two
// must not be mixed. In a mixer of 48000 Hz, 1.5 s are 72000 frames, and negative times give 0.
std::uint64_t TBassStreamMultiplexer::MixerFrames(double iSeconds) const {
    return fMixerChannel->SecondsToFrames(std::max(iSeconds, 0.0));
}

// Leaves Stream, Channel, Duration and ChannelCount filled in, or throws. File items are decoded
// from their data, silence items from generated data of their length, and other types are refused.
void TBassStreamMultiplexer::OpenItem(TMultiplexerItemInfo& ioInfo, bool iFailsafe) {
    const IPlaylistItemPtr& item = ioInfo.Item;
    try {
        TDecodeStreamPtr channel;
        if (const auto file = std::dynamic_pointer_cast<IFilePlaylistItem>(item)) {
            // Stands outside the inner try, so a failure to create the file data is not replaced
            // by silence even with iFailsafe; it ends in the outer handler.
            ioInfo.Stream = std::make_shared<TFileDataStream>(file->CreateFileData());
            try {
                channel = OpenStream(ioInfo.Stream, item->GetOptions().Contains(TPlaylistItemOption::pioVBR));
            } catch (const ESoundError& error) {
                const QString text = BassErrorText(BassErrorCode(error.Code()));
                if (!iFailsafe)
                    throw EBassAudio(QStringLiteral("BASS_StreamCreateFile: %1").arg(text));
                fInstance->GetLogger()->SystemLog(
                    TLogCategory::lcWarning,
                    Translate("Error opening item \"%1\": %2. Playing silence instead.")
                        .arg(item->GetSummary(), text));
                // Takes the place of the refused stream. The length is the one the item has had so
                // far, as no decoded length exists. Generated data needs no scan, hence false.
                ioInfo.Stream = std::make_shared<TFileDataStream>(
                    CreateObject<TSilenceFileData>(fInstance, item->GetDuration()));
                channel = BassCheck(QStringLiteral("BASS_StreamCreateFile"),
                                    [&] { return OpenStream(ioInfo.Stream, false); });
            }
        } else if (std::dynamic_pointer_cast<ISilencePlaylistItem>(item)) {
            ioInfo.Stream = std::make_shared<TFileDataStream>(
                CreateObject<TSilenceFileData>(fInstance, item->GetDuration()));
            channel = BassCheck(QStringLiteral("BASS_StreamCreateFile"),
                                [&] { return OpenStream(ioInfo.Stream, false); });
        } else {
            throw EMessage(Translate("Invalid item type"));
        }
        ioInfo.Channel = channel;
        // The decoded length replaces what the item claimed, and is written back to the item
        // below. A negative length counts as 0, as the unsigned cast would make it huge.
        ioInfo.Duration =
            channel->FramesToSeconds(std::uint64_t(std::max<std::int64_t>(channel->Length(), 0)));
        item->SetDuration(ioInfo.Duration);
        // The item's amplification is a constant gain on the channel itself, separate from the
        // envelope that the mixer applies: 0 dB gives a factor of 1.
        channel->SetAttribute(TSoundAttribute::saVolume, DBToLinear(float(item->GetAmplification())));
        ioInfo.ChannelCount = channel->Info().Channels;
    } catch (const std::exception& error) {
        // Also catches the exceptions thrown above, so their text becomes the second part of this
        // message.
        throw EMessage(
            Translate("Cannot handle item \"%1\": %2").arg(item->GetSummary(), ExceptionMessage(error)));
    }
}

// Finds each entry by the identity of its item, not by index, so a changed order does no harm; an
// item that is no longer in iPlaylist keeps its old offset. Only the stored times change here:
// what the mixer has been given stays as it is until ResetAllChannels runs.
void TBassStreamMultiplexer::SyncInfo(const IMultiPlaylistPtr& iPlaylist) {
    fMinCueIn = 0;
    fDuration = 0;
    TUpdateObject::TReadLocker lock(*iPlaylist);
    bool first = true;
    for (TMultiplexerItemInfo& info : fInfo) {
        for (int i = 0; i < iPlaylist->GetCount(); ++i)
            if (iPlaylist->GetItem(i) == info.Item) {
                info.Offset = iPlaylist->GetMetadata(i)->GetOffset();
                break;
            }
        {
            TUpdateObject::TReadLocker itemLock(*info.Item);
            info.CueIn = info.Item->GetCuePosition(TCuePositionType::ptCueIn);
            info.FadeOut = info.Item->GetCuePosition(TCuePositionType::ptFadeOut);
            info.CueOut = info.Item->GetCuePosition(TCuePositionType::ptCueOut);
            info.PlayUntil = info.Item->GetFadeEnd();
        }
        const TTimeValue start = info.Offset + info.CueIn;
        // The first entry sets the minimum outright, or the initial 0 would win: starts at 12 s
        // and 15 s give 12. Entries without a channel count too.
        fMinCueIn = first ? start : std::min(fMinCueIn, start);
        first = false;
        fDuration = std::max(fDuration, info.Offset + std::max(0.0, info.PlayUntil - info.CueIn));
    }
}

// All sources leave before the mixer is moved, and the mixer is moved before any is added, because
// the delays count from where it then stands. HasSource is asked since the mixer may already have
// let go of a channel that reached its end.
void TBassStreamMultiplexer::ResetAllChannels(TTimeValue iNewStartPos) {
    fStartPosTV = iNewStartPos;
    for (TMultiplexerItemInfo& info : fInfo)
        if (info.Channel && fMixerChannel->HasSource(info.Channel))
            fMixerChannel->RemoveSource(info.Channel);
    // The mixer starts over: an end it reached is forgotten, and the schedule counts from its
    // position (one that cannot start over goes on where it stands).
    try {
        fMixerChannel->SetPosition(0);
    } catch (const ESoundError&) {
    }
    // Read back instead of assumed to be 0, as the move may have failed. With fStartPosTV it forms
    // the pair that relates mixer frames to the time line.
    fStartChannelPos = fMixerChannel->Position();
    for (TMultiplexerItemInfo& info : fInfo)
        ScheduleItem(info);
    // A pause from before the seek no longer counts: PlaybackStarted will not restart entries by
    // their PlayingWhenPaused, and the new start syncs report them instead.
    fPaused = false;
}

// Places one entry relative to fStartPosTV. With Offset 10, CueIn 2 and PlayUntil 30 it sounds
// from 12 to 40 on the line. From a start of 5 it waits 7 s and plays 28 s from its second 2; from
// 20 it joins at once at its second 10 for 20 s; from 40 it is left out.
void TBassStreamMultiplexer::ScheduleItem(TMultiplexerItemInfo& ioInfo) {
    const TSoundChannelPtr& channel = ioInfo.Channel;
    if (!channel)
        return;
    TFloatArray matrix;
    std::uint32_t flags = 0;
    ComputeMixerMatrix(*fMixer, *channel, fSplitRegions ? ioInfo.Region : 0, matrix, flags);
    if (fSplitRegions && flags != msfMatrix) {
        // Each entry sounds on its own region's channels only, and an entry of a region the
        // output does not have on none: the mixer would spread a source that joins unrouted
        // over all of them.
        flags = msfMatrix;
        // For a stereo entry of region 1 in a mixer of 4 channels and 2 regions, perRegion is 2
        // and the offset 1 * 2 * 2 = 4, which passes over the matrix entries of region 0's two
        // outputs.
        const int perRegion = fMixer->GetChannelCount() / fMixer->GetRegionCount();
        if (ioInfo.Region < fMixer->GetRegionCount())
            BuildChannelMatrix(ioInfo.ChannelCount, perRegion,
                               ioInfo.Region * perRegion * ioInfo.ChannelCount, matrix);
    }
    if (ioInfo.StartSync != 0)
        channel->RemoveSync(ioInfo.StartSync);
    if (ioInfo.StopSync != 0)
        channel->RemoveSync(ioInfo.StopSync);
    // Cleared before the early returns below: an entry that is not scheduled again holds no id, so
    // a message still queued from its former syncs matches nothing in ProcessMessage.
    ioInfo.StartSync = 0;
    ioInfo.StopSync = 0;

    const TTimeValue start = ioInfo.Offset + ioInfo.CueIn;
    TTimeValue from = 0;
    std::uint64_t delay = 0;
    if (start > fStartPosTV) {
        // Starts later: it waits in the mixer for its moment.
        from = ioInfo.CueIn;
        delay = MixerFrames(start - fStartPosTV);
    } else if (fStartPosTV < ioInfo.Offset + ioInfo.PlayUntil) {
        // Sounds at the new start: it joins there, where its own audio stands.
        from = fStartPosTV - ioInfo.Offset;
    } else {
        return; // over before the new start
    }
    // Counted at the channel's own rate, unlike the delay, because it is a position in the entry's
    // audio.
    const std::uint64_t fromFrame = channel->SecondsToFrames(std::max(from, 0.0));
    try {
        if (channel->Position() != fromFrame)
            channel->SetPosition(fromFrame);
    } catch (const ESoundError&) {
        return; // beyond its audio: nothing of it is left to play
    }
    const bool matrixMixing = flags == msfMatrix;
    try {
        // A source that needs a matrix joins paused, so that nothing of it is heard with the
        // default routing before SetMatrix below. The last argument limits it to the time left
        // until its fade end, in mixer frames.
        fMixerChannel->AddSource(channel, flags | (matrixMixing ? std::uint32_t(msfPaused) : 0u), delay,
                                 std::int64_t(MixerFrames(ioInfo.PlayUntil - from)));
    } catch (const ESoundError& error) {
        throw EBassAudio(QStringLiteral("%1: %2").arg(delay > 0
                                                          ? QStringLiteral("BASS_Mixer_StreamAddChannelEx")
                                                          : QStringLiteral("BASS_Mixer_StreamAddChannel"),
                                                      BassErrorText(BassErrorCode(error.Code()))));
    }
    ApplyItemEnvelope(ioInfo);
    // The envelope's nodes count from the start of the item's audio, not from where it joins. An
    // entry that joins at its second 10 must therefore read the envelope from second 10 too, and
    // the envelope has to be set first.
    BassCheck(QStringLiteral("BASS_Mixer_SetEnvelopePos"),
              [&] { fMixerChannel->SetEnvelopePosition(channel, MixerFrames(from)); });
    if (matrixMixing) {
        fMixerChannel->SetMatrix(channel, matrix);
        // Clears just the paused bit, once matrix and envelope are both in place.
        fMixerChannel->SetSourceFlags(channel, 0, msfPaused);
    }
    // The last frame that sounds: the mixer lets go of the channel at its fade end, or the
    // audio ends before.
    std::uint64_t endFrame = channel->SecondsToFrames(std::max(ioInfo.PlayUntil, 0.0));
    if (channel->Length() >= 0)
        endFrame = std::min(endFrame, std::uint64_t(channel->Length()));
    // The inner maximum keeps the result at fromFrame or later and stops an endFrame of 0 from
    // wrapping below zero. An end at frame 441000 gives 440999.
    const std::uint64_t lastFrame = std::max(endFrame, fromFrame + 1) - 1;
    ioInfo.StartSync = BassCheck(QStringLiteral("BASS_Mixer_ChannelSetSync"), [&] {
        return channel->SetSync(
            TSyncType::stPosition, fromFrame, 0,
            ItemSyncProc(fCallbackInfo, cMultiplexerStartSync, channel->Handle(), fromFrame));
    });
    // Fires on the last sounding frame but posts the one after it, so that the length counts that
    // frame as well: from 0 to 440999 are 441000 frames, or 10 s at 44100 Hz.
    ioInfo.StopSync = BassCheck(QStringLiteral("BASS_Mixer_ChannelSetSync"), [&] {
        return channel->SetSync(
            TSyncType::stPosition, lastFrame, 0,
            ItemSyncProc(fCallbackInfo, cMultiplexerStopSync, channel->Handle(), lastFrame + 1));
    });
}

// Merges up to three curves in dB (the item's own envelope, the fade-in and the fade-out) and
// hands the result to the mixer as linear levels at mixer frames. The item is locked only while it
// is read.
void TBassStreamMultiplexer::ApplyItemEnvelope(TMultiplexerItemInfo& ioInfo) {
    const IPlaylistItemPtr& item = ioInfo.Item;
    IEnvelopePtr merged;
    {
        TUpdateObject::TReadLocker lock(*item);
        const IEnvelopePtr own = item->GetVolumeEnvelope();
        merged = CreateObject<TEnvelope>(fInstance);
        if (own)
            merged = merged->Merge(own, ioInfo.Duration);
        const TTimeValue cueIn = ioInfo.CueIn;
        const TTimeValue fadeIn = item->GetCuePosition(TCuePositionType::ptFadeIn);
        // Without a fade-in cue after the cue-in no curve is added. With CueIn 2 and fade-in 5 the
        // entry is silent up to second 2 and reaches its full level at 5.
        if (cueIn < fadeIn) {
            auto fade = CreateObject<TEnvelope>(fInstance);
            fade->AddPoint(0, cSilentDB, QString());
            fade->AddPoint(cueIn, cSilentDB, QString());
            fade->AddPoint(fadeIn, 0, QString());
            merged = merged->Merge(fade, ioInfo.Duration);
        }
        const TTimeValue fadeOut = item->GetCuePosition(TCuePositionType::ptFadeOut);
        // A fade-out cue at 0 or beyond the audio means no fade. Otherwise the level falls from
        // the cue to the fade end, and the last point holds the silence to the end of the audio.
        if (fadeOut > 0 && fadeOut <= ioInfo.Duration) {
            auto fade = CreateObject<TEnvelope>(fInstance);
            fade->AddPoint(fadeOut, 0, QString());
            fade->AddPoint(item->GetFadeEnd(), cSilentDB, QString());
            fade->AddPoint(ioInfo.Duration, cSilentDB, QString());
            merged = merged->Merge(fade, ioInfo.Duration);
        }
    }
    TTimeValueArray positions;
    TSingleArray values;
    merged->GetSortedPoints(positions, values);
    std::vector<TEnvelopeNode> nodes;
    if (!positions.empty()) {
        // Full level frames the curve on both sides: points at 5 s (0 dB) and 8 s (silence) in 10
        // s of audio give nodes at 0, 5, 8 and 10 s with full, full, silent and full level. The
        // erase below can rely on nodes[1], as there is at least one point here.
        nodes.push_back({0, 1.0f});
        for (std::size_t i = 0; i < positions.size(); ++i)
            nodes.push_back({MixerFrames(positions[i]), DBToLinear(values[i])});
        nodes.push_back({MixerFrames(ioInfo.Duration), 1.0f});
        // A point at the very start needs no full level before it, and a fade that ends at the
        // end of the audio stays silent there.
        if (nodes[1].Position == 0)
            nodes.erase(nodes.begin());
        // Compared in mixer frames, so a point that rounds to the same frame as the end also
        // displaces the closing node.
        if (nodes.size() >= 2 && nodes[nodes.size() - 1].Position == nodes[nodes.size() - 2].Position)
            nodes.pop_back();
    }
    BassCheck(QStringLiteral("BASS_Mixer_ChannelSetEnvelope"),
              [&] { fMixerChannel->SetEnvelope(ioInfo.Channel, nodes); });
}

// Resuming opens a new play for the entries the pause had stopped, with a new GUID and the current
// position as its start, so the time before the pause is not counted again.
void TBassStreamMultiplexer::PlaybackStarted() {
    if (fPaused)
        for (TMultiplexerItemInfo& info : fInfo)
            if (info.PlayingWhenPaused && info.Channel) {
                info.PlaybackStartPos = fMixerChannel->SourcePosition(info.Channel);
                MarkItemStarted(info);
            }
    fPaused = false;
}

void TBassStreamMultiplexer::PlaybackPaused() {
    for (TMultiplexerItemInfo& info : fInfo) {
        // Has to be saved first, since MarkItemStopped clears Playing.
        info.PlayingWhenPaused = info.Playing;
        MarkItemStopped(info);
    }
    fPaused = true;
}

// The pointer stays valid because fInfo grows only in the constructor. Entries without a channel
// are passed over.
TMultiplexerItemInfo* TBassStreamMultiplexer::FindChannel(TSoundHandle iHandle) {
    for (TMultiplexerItemInfo& info : fInfo)
        if (info.Channel && info.Channel->Handle() == iHandle)
            return &info;
    return nullptr;
}

// True means that the message was one of the two sync types, even if it was dropped because its
// channel or sync is no longer current.
bool TBassStreamMultiplexer::ProcessMessage(const IBaseMessagePtr& iMessage) {
    const QString& type = iMessage->GetMessageType();
    if (type != cMultiplexerStartSync && type != cMultiplexerStopSync)
        return false;
    TMultiplexerItemInfo* info = FindChannel(iMessage->GetData(0).value<TSoundHandle>());
    if (!info)
        return true;
    const auto frame = iMessage->GetData(1).value<std::uint64_t>();
    const auto sync = iMessage->GetData(2).value<TSyncId>();
    if (sync != (type == cMultiplexerStartSync ? info->StartSync : info->StopSync))
        return true; // made for a schedule that a seek or a stop has replaced
    if (type == cMultiplexerStartSync) {
        // Set only for a new play and before MarkItemStarted raises the flag; an entry already
        // playing keeps the start its length is measured from.
        if (!info->Playing)
            info->PlaybackStartPos = frame;
        MarkItemStarted(*info);
    } else if (info->Playing) {
        // Uses the frame posted with the sync, not the position now, as the message arrives later
        // and the mixer may have dropped the channel. From 88200 to 441000 at 44100 Hz are 8 s;
        // the minimum prevents an unsigned wrap.
        const double played = info->Channel->FramesToSeconds(frame - std::min(frame, info->PlaybackStartPos));
        info->Playing = false;
        if (fOnItemStopped)
            fOnItemStopped(info->Item, info->Region, info->PlaybackGUID, played);
    }
    return true;
}

// Does nothing for an entry already playing, so a repeated call gives no second event. The GUID
// made here is handed out again with the stop, which lets the owner pair the two. Callers set
// PlaybackStartPos themselves.
void TBassStreamMultiplexer::MarkItemStarted(TMultiplexerItemInfo& ioInfo) {
    if (ioInfo.Playing)
        return;
    ioInfo.Playing = true;
    ioInfo.PlaybackGUID = NewGUIDString();
    if (fOnItemStarted)
        fOnItemStarted(ioInfo.Item, ioInfo.Region, ioInfo.PlaybackGUID);
}

// Ends a play that no stop sync has ended, at a pause or on destruction, so the length comes from
// the current source position. Channel needs no check: Playing is raised only for entries that
// have one.
void TBassStreamMultiplexer::MarkItemStopped(TMultiplexerItemInfo& ioInfo) {
    if (!ioInfo.Playing)
        return;
    ioInfo.Playing = false;
    const std::uint64_t now = fMixerChannel->SourcePosition(ioInfo.Channel);
    const double played = ioInfo.Channel->FramesToSeconds(now - std::min(now, ioInfo.PlaybackStartPos));
    if (fOnItemStopped)
        fOnItemStopped(ioInfo.Item, ioInfo.Region, ioInfo.PlaybackGUID, played);
}
