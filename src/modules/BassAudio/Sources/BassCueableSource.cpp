/*
 * Opens a decode stream for an audio item and keeps its syncs and effects in step with the item's
 * cue positions. The open methods fill fChannel, PrepareChannel then adds the end syncs and hands
 * the channel to the cue data, and DoCuePositionsChanged re-makes the syncs of positions that
 * moved. The sync callbacks are given fCallbackInfo, so loop start, loop options and the cue mode
 * position are published there as atomics. Volume envelope and fade-in are separate effects on the
 * same channel, each replaced by its own id.
 */
#include "modules/BassAudio/Sources/BassCueableSource.h"

#include "Classes/Audio/FaderLaw.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Routines/Translation.h"
#include "modules/BassAudio/Files/BassFileProcs.h"
#include "modules/BassAudio/Module/BassAudioError.h"
#include "modules/BassAudio/Sources/BassEffects.h"
#include "modules/BassAudio/Sources/BassStreamFlags.h"
#include "Platform/Sound/Decode/DecodeStream.h"
#include "Playlist/Cues/Envelope.h"

#include <algorithm>

namespace {

// The cue positions announced as markers, and those at which a loop may jump back.
bool IsMarker(TCuePositionType iType) {
    using T = TCuePositionType;
    return iType == T::ptHookFade || iType == T::ptHookOut || iType == T::ptStartNext ||
           iType == T::ptFadeOut || iType == T::ptCueOut;
}

// The positions at which an armed fade-out may start.
bool IsFadePoint(TCuePositionType iType) {
    return iType == TCuePositionType::ptFadeOut || iType == TCuePositionType::ptHookFade;
}

// A cue-out is a marker as well, so it can carry a marker sync and a loop sync at the same frame.
bool IsLoopPoint(TCuePositionType iType) {
    return iType == TCuePositionType::ptLoopOut || iType == TCuePositionType::ptCueOut;
}

// The window that cue mode plays over and over.
constexpr double cCueModeWindow = 0.1;
// Seconds by which the end may come before the length that a file's header tells (an
// estimate for some files) without a word.
constexpr double cShortEndTolerance = 1.0;

TDecodeOptions DecodeOptions(std::uint32_t iFlags) {
    TDecodeOptions options;
    options.Scan = (iFlags & bsfStreamPrescan) != 0;
    return options;
}

// A sync the library may refuse: the marker then stays silent.
TSyncId OptionalSync(const TSoundChannelPtr& iChannel, std::uint64_t iFrame, std::uint32_t iOptions,
                     TSyncProc iProc) {
    try {
        return iChannel->SetSync(TSyncType::stPosition, iFrame, iOptions, std::move(iProc));
    } catch (const ESoundError&) {
        // The same value as for no sync at all, so callers have nothing to remove later.
        return 0;
    }
}

} // namespace

TBaseBassCueableSource::TBaseBassCueableSource(IInstanceDataPtr iInstance, IPlaylistItemPtr iItem,
                                               QString iPlaybackDeviceID)
    : TBaseBassSource(std::move(iInstance), std::move(iItem), std::move(iPlaybackDeviceID)) {
    // Each entry's index equals its type, so the table can be indexed directly by a cue position
    // type.
    for (int t = 0; t < cCuePositionTypeCount; ++t)
        fMarkerSyncInfo[std::size_t(t)].Type = TCuePositionType(t);
}

void TBaseBassCueableSource::OpenFileChannel(const QString& iFilename, std::uint32_t iFlags) {
    try {
        fChannel = TDecodeStream::CreateFile(iFilename, DecodeOptions(iFlags));
    } catch (const ESoundError& error) {
        OpenFailed(iFilename, error);
    }
}

void TBaseBassCueableSource::OpenURLChannel(const QString& iURL, std::uint32_t iFlags) {
    TDecodeOptions options = DecodeOptions(iFlags);
    options.Network = fManager->GetNetworkOptions();
    try {
        fChannel = TDecodeStream::CreateUrl(iURL, options);
    } catch (const ESoundError& error) {
        OpenFailed(iURL, error);
    }
}

void TBaseBassCueableSource::OpenFileDataChannel(const IFileDataPtr& iData, const QString& iName,
                                                 std::uint32_t iFlags) {
    fStream = std::make_shared<TFileDataStream>(iData);
    try {
        fChannel = TDecodeStream::CreateUser(StreamFileProcs(fStream), DecodeOptions(iFlags));
    } catch (const ESoundError& error) {
        OpenFailed(iName, error);
    }
}

void TBaseBassCueableSource::PrepareChannel() {
    // First, because it raises the error when opening left fChannel empty; all that follows uses
    // the channel.
    TBaseBassSource::PrepareChannel();
    fEOFSync = SetCheckedSync(TSyncType::stEnd, 0, EOFSyncProc(fCallbackInfo));
    // A second sync at the same end, in mix time, so that a loop can jump back inside the pass;
    // the one above works outside it.
    fEOFLoopSync =
        SetCheckedSync(TSyncType::stEnd, soMixTime, EOFLoopSyncProc(fCallbackInfo, fChannel.get()));
    fBassCueData->SetChannel(fChannel);
    fBassCueData->SetCallbackInfo(fCallbackInfo);
    // Mix time is masked out because these syncs post messages, which must not happen on the
    // rendering thread.
    fBassCueData->SetExtraFlags(ExtraSyncFlags() & ~std::uint32_t(soMixTime));
}

double TBaseBassCueableSource::FramesToSeconds(std::uint64_t iFrames) const {
    return fChannel->FramesToSeconds(iFrames);
}

std::uint64_t TBaseBassCueableSource::SecondsToFrames(double iSeconds) const {
    return fChannel->SecondsToFrames(iSeconds);
}

void TBaseBassCueableSource::RefreshChannelBuffer() {
    // Effects and syncs of a channel that a mixer pulls apply from the next pass: only a
    // channel that plays by itself has audio made ahead to drop.
    if (!fOutput)
        return;
    switch (fOutput->Activity(fChannel)) {
    case TChannelActivity::caPaused: {
        // Taken before the stop and set again after it, so that dropping the buffer does not lose
        // the place.
        const std::uint64_t position = fChannel->Position();
        ChannelStop();
        TrySetPosition(position);
        break;
    }
    case TChannelActivity::caStopped:
        TrySetPosition(fChannel->Position());
        break;
    // A playing channel is left alone rather than interrupted by a seek.
    default:
        break;
    }
}

void TBaseBassCueableSource::DoSetOptions(TAudioSourceOptions iValue) {
    fOptions = iValue;
    fCallbackInfo->AutoLoop.store(iValue.Contains(TAudioSourceOption::asoLoop), std::memory_order_release);
}

TTimeValue TBaseBassCueableSource::DoGetDuration() {
    // A negative length reads as 0 instead of wrapping to a huge unsigned frame count.
    return FramesToSeconds(std::uint64_t(std::max<std::int64_t>(fChannel->Length(), 0)));
}

TTimeValue TBaseBassCueableSource::DoGetPosition() {
    // In cue mode the position stands still at the start of the window, although the channel keeps
    // moving through it.
    return FramesToSeconds(fCueMode ? fCueModePosition : fChannel->Position());
}

void TBaseBassCueableSource::DoSetPosition(TTimeValue iValue) {
    if (fCueMode)
        return;
    if (!fIsPlaying)
        ChannelStop();
    TrySetPosition(SecondsToFrames(iValue));
}

void TBaseBassCueableSource::DoSetVolumeEnvelope(const IEnvelopePtr& iValue) {
    Check(iValue != nullptr, "Assertion failure");
    TTimeValueArray positions;
    TSingleArray values;
    iValue->GetSortedPoints(positions, values);
    if (fVolumeEnvelopeFX != 0)
        fChannel->RemoveDsp(fVolumeEnvelopeFX);
    // Cleared at once: with no points the source stays without an envelope, and if making the new
    // effect fails no id of a removed one is left behind.
    fVolumeEnvelopeFX = 0;
    if (positions.empty())
        return;
    // The envelope starts at full level. A single point of gain 0.5 at 10 s in a file of 60 s
    // gives the nodes 1.0 at 0, 0.5 at 10 s and 1.0 at 60 s, so the gain at 5 s is 0.75. A point
    // at frame 0 comes after this node and overrides it.
    std::vector<TEnvelopeNode> nodes{{0, 1.0f}};
    for (std::size_t i = 0; i < positions.size(); ++i)
        nodes.push_back({SecondsToFrames(positions[i]), DBToLinear(values[i])});
    // Back to the full level at the end of the audio, as the item's envelope reads.
    nodes.push_back({std::uint64_t(std::max<std::int64_t>(fChannel->Length(), 0)), 1.0f});
    fVolumeEnvelopeFX = BassCheck(QStringLiteral("BASS_ChannelSetFX"), [&] {
        return fChannel->SetDsp(VolumeEnvelopeEffect(fChannel.get(), std::move(nodes)), 0);
    });
}

void TBaseBassCueableSource::DoCuePositionsChanged() {
    if (!fChannel)
        return;
    // An item that is not cueable leaves the table at its defaults, which then go through the same
    // comparison as real positions.
    TCuePositions positions{};
    if (fItem->IsCueable()) {
        // Held over the whole loop, so that the positions form one consistent set.
        TReadLocker lock(*fItem);
        for (int t = 0; t < cCuePositionTypeCount; ++t)
            positions[std::size_t(t)] = fItem->GetCuePosition(TCuePositionType(t));
    }
    // The offset moves every frame, so a change of it re-makes the syncs even of positions that
    // stayed the same.
    const bool offsetChanged = fCueOffset != fLastCueOffset;
    for (TMarkerSyncInfo& info : fMarkerSyncInfo) {
        const double position = CuePosition(positions, info.Type);
        if (position == info.Position && !offsetChanged)
            continue;
        if (info.MarkerSync != 0)
            fChannel->RemoveSync(info.MarkerSync);
        if (info.LoopSync != 0)
            fChannel->RemoveSync(info.LoopSync);
        if (info.FadeSync != 0)
            fChannel->RemoveSync(info.FadeSync);
        // The ids are zeroed before the checks below, so a position that is unset or lies before
        // the offset ends with no syncs; StartNextPoint in the mix source relies on a MarkerSync
        // of 0 to tell this.
        info.MarkerSync = 0;
        info.LoopSync = 0;
        info.FadeSync = 0;
        // The item position is kept without the offset, and also when no sync gets made, so an
        // unchanged position is not tried again on each call.
        info.Position = position;
        // With an offset of 5, a marker at 12 s gets its syncs at 7 s of the channel, and one at 3
        // s gets none.
        const double at = position - fCueOffset;
        if (position <= 0 || at < 0)
            continue;
        const std::uint64_t frame = SecondsToFrames(at);
        // Markers are told after the pass in which they were reached (posting allocates,
        // which the rendering thread may not); loops jump inside the pass, at the frame.
        if (IsMarker(info.Type))
            info.MarkerSync = OptionalSync(fChannel, frame, ExtraSyncFlags() & ~std::uint32_t(soMixTime),
                                           MarkerSyncProc(fCallbackInfo, info.Type));
        if (IsLoopPoint(info.Type))
            info.LoopSync = OptionalSync(fChannel, frame, soMixTime,
                                         LoopSyncProc(fCallbackInfo, info.Type, fChannel.get()));
        // An armed fade-out starts inside the pass, at the frame.
        if (IsFadePoint(info.Type))
            info.FadeSync = OptionalSync(fChannel, frame, soMixTime,
                                         AutoFadeSyncProc(fCallbackInfo, info.Type, fChannel.get()));
    }
    fCallbackInfo->HasLoopOut.store(CuePosition(positions, TCuePositionType::ptLoopOut) > 0,
                                    std::memory_order_release);
    // Without a loop-in the loop starts where the item starts, at its cue-in: what the cue-in
    // cuts away is never heard.
    const double loopIn = CuePosition(positions, TCuePositionType::ptLoopIn);
    // With no loop-in and a cue-in at 2.5 s the loop starts at 2.5 s; with neither it starts at 0.
    const double loopStart =
        loopIn > 0 ? loopIn : std::max(CuePosition(positions, TCuePositionType::ptCueIn), 0.0);
    fCallbackInfo->LoopStart.store(SecondsToFrames(loopStart), std::memory_order_release);
    // Must come before fLastCuePositions is overwritten, since it compares the new cue-in and
    // fade-in with the old ones.
    ApplyFadeIn(positions);
    fLastCuePositions = positions;
    fLastCueOffset = fCueOffset;
}

void TBaseBassCueableSource::ApplyFadeIn(const TCuePositions& iPositions) {
    using T = TCuePositionType;
    // The fade depends on these two positions alone, so moving any other marker keeps the running
    // effect and its buffer.
    if (CuePosition(iPositions, T::ptCueIn) == CuePosition(fLastCuePositions, T::ptCueIn) &&
        CuePosition(iPositions, T::ptFadeIn) == CuePosition(fLastCuePositions, T::ptFadeIn))
        return;
    if (fFadeInEnvelopeFX != 0)
        fChannel->RemoveDsp(fFadeInEnvelopeFX);
    fFadeInEnvelopeFX = 0;
    const double fadeIn = CuePosition(iPositions, T::ptFadeIn);
    const double start = std::max(CuePosition(iPositions, T::ptCueIn), 0.0);
    // A fade-in at or before the cue-in fades nothing.
    if (fadeIn <= 0 || start >= fadeIn)
        return;
    // A cue-in at 2 s and a fade-in at 5 s give silence up to 2 s, a gain of 0.5 at 3.5 s and full
    // level from 5 s on.
    std::vector<TEnvelopeNode> nodes{
        {0, 0.0f}, {SecondsToFrames(start), 0.0f}, {SecondsToFrames(fadeIn), 1.0f}};
    fFadeInEnvelopeFX = BassCheck(QStringLiteral("BASS_ChannelSetFX"), [&] {
        return fChannel->SetDsp(VolumeEnvelopeEffect(fChannel.get(), std::move(nodes)), 0);
    });
    // Audio already made ahead lacks the new fade and has to be made again.
    RefreshChannelBuffer();
}

void TBaseBassCueableSource::DoEOF() {
    if (fIsPlaying) {
        // Why the data stopped (a download or connection that broke off, a decoder that
        // failed), or else an end well before the length the file tells.
        QString reason = fChannel->Error();
        // Zero or less means that the length is not known; then only an error of the channel
        // itself gives a reason to log.
        const std::int64_t length = fChannel->Length();
        const std::uint64_t position = fChannel->Position();
        // For 10 s at 44100 Hz the length is 441000 frames and the tolerance 44100: an end at 8.5
        // s is reported, one at 9.2 s is not.
        if (reason.isEmpty() && length > 0 &&
            std::int64_t(position) + std::int64_t(SecondsToFrames(cShortEndTolerance)) < length)
            reason = Translate("its audio data is incomplete or damaged");
        if (!reason.isEmpty()) {
            const QString at = QString::number(FramesToSeconds(position), 'f', 1);
            fInstance->GetLogger()->SystemLog(
                TLogCategory::lcWarning,
                length > 0 ? Translate("%1 ended at %2 s of %3 s: %4")
                                 .arg(fItem->GetSummary(), at,
                                      QString::number(FramesToSeconds(std::uint64_t(length)), 'f', 1), reason)
                           : Translate("%1 ended at %2 s: %3").arg(fItem->GetSummary(), at, reason));
        }
    }
    TBaseBassSource::DoEOF();
}

void TBaseBassCueableSource::DoProcessMessage(const IBaseMessagePtr& iMessage) {
    TBaseBassSource::DoProcessMessage(iMessage);
    // Changes to this source's own cue list alter its syncs, so audio made ahead is dropped;
    // changes to other lists are ignored.
    if (iMessage->GetMessageType() == QStringLiteral("LIST_CHANGE") &&
        iMessage->GetSender() == fCueData->GetObjectID())
        RefreshChannelBuffer();
}

void TBaseBassCueableSource::CueModeOn(TTimeValue iPosition) {
    TUpdateLocker lock(*this);
    // Cue mode may be turned on again while it is on, to move the window: the old window's sync
    // goes first.
    if (fCueModeSync != 0)
        fChannel->RemoveSync(fCueModeSync);
    fCueModeSync = 0;
    SetPosition(iPosition);
    fCueModePosition = SecondsToFrames(iPosition);
    // Published before the sync is made, so that its callback finds the new position to jump back
    // to.
    fCallbackInfo->CueModePosition.store(fCueModePosition, std::memory_order_release);
    // For a position of 30 s the sync lies at 30.1 s, where playback jumps back to 30 s.
    fCueModeSync = OptionalSync(fChannel, SecondsToFrames(iPosition + cCueModeWindow), soMixTime,
                                CueModeSyncProc(fCallbackInfo, fChannel.get()));
    // Needed when cue mode was already on, because DoSetPosition then ignores the request made
    // above.
    TrySetPosition(fCueModePosition);
    DoStart();
    // Set last: from here on DoSetPosition does nothing, and the position told is the window's
    // start.
    fCueMode = true;
}

// Neither stops nor moves the channel: without the sync, playback simply runs on past the end of
// the window.
void TBaseBassCueableSource::CueModeOff() {
    TUpdateLocker lock(*this);
    if (fCueModeSync != 0)
        fChannel->RemoveSync(fCueModeSync);
    fCueModeSync = 0;
    fCueMode = false;
}

void TBaseBassCueableSource::SetCueOffset(double iValue) {
    TUpdateLocker lock(*this);
    fCueOffset = iValue;
    // Without a channel this returns early and leaves fLastCueOffset as it was, so the new offset
    // still counts as changed at the next call.
    DoCuePositionsChanged();
}

std::uint64_t TBaseBassCueableSource::GetCueModePosition() {
    return GetLocked(fCueModePosition);
}
