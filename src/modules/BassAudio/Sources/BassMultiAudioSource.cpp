/*
 * Plays a whole programme as one source: the multiplexer feeds the entries into the source's own
 * mixer stream, and that stream is added to or removed from the device mixer to start or pause.
 * The stream's position is not the programme position, so times are worked out from where the
 * stream stood when the schedule was last restarted. A jump, a stop or a new playlist therefore
 * leaves the mixer first, calls Restart, and then rejoins if the source was playing and is not
 * being stopped.
 */
#include "modules/BassAudio/Sources/BassMultiAudioSource.h"

#include "Classes/Audio/FaderLaw.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Playlist/PlaylistItemInterface.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/TextRoutines.h"
#include "modules/BassAudio/Mixing/BassMixer.h"
#include "modules/BassAudio/Module/BassAudioError.h"

#include <algorithm>

TBassMultiAudioSource::TBassMultiAudioSource(IInstanceDataPtr iInstance, IPlaylistItemPtr iItem,
                                             QString iPlaybackDeviceID, const IMultiPlaylistPtr& iItems,
                                             const TByteSet& iRegions, IBassMixerPtr iMixer, int iSpeakers,
                                             bool iFailsafe)
    : TBaseBassCueableSource(iInstance, std::move(iItem), std::move(iPlaybackDeviceID)),
      fDeviceMixer(std::move(iMixer)), fSpeakers(iSpeakers) {
    Check(fDeviceMixer != nullptr, "Assertion failure");
    // Makes the base's GetLevels read the channel together with the device mixer's stream, which
    // MixerChannel returns.
    fMixed = true;
    // Its own mixer, as the output's, so that the entries are routed to their regions in it
    // and the whole joins the output as one source.
    fMixerStream = BassCheck(QStringLiteral("BASS_Mixer_StreamCreate"), [&] {
        return TMixerStream::Create(fDeviceMixer->GetSamplerate(), fDeviceMixer->GetChannelCount(), mfEnd);
    });
    // The base works on fChannel, so its volume, amplification and syncs act on the finished mix
    // and not on single entries.
    fChannel = fMixerStream;
    fChannelMixer = CreateObject<TBassMixer>(fInstance, fMixerStream, fDeviceMixer->GetRegionCount());
    // The stream has the output's channels and regions: on the first region it joins as it
    // is, its entries already routed; elsewhere it is folded onto that region.
    if (fSpeakers != 0)
        ComputeMixerMatrix(*fDeviceMixer, *fChannel, fSpeakers, fMatrix, fMatrixFlags);
    fMultiplexer = std::make_unique<TBassStreamMultiplexer>(fInstance, fChannelMixer, iItems, iRegions,
                                                            iFailsafe, fCallbackInfo);
    // The callbacks hold a bare this, so the multiplexer must be gone before the source is;
    // BeforeDestruction sees to that.
    fMultiplexer->SetOnItemStarted(
        [this](const IPlaylistItemPtr& iInner, std::uint8_t iRegion, const QString& iUniqueID) {
            ItemStarted(iInner, iRegion, iUniqueID);
        });
    fMultiplexer->SetOnItemStopped(
        [this](const IPlaylistItemPtr& iInner, std::uint8_t iRegion, const QString& iUniqueID,
               double iDuration) { ItemStopped(iInner, iRegion, iUniqueID, iDuration); });
}

void TBassMultiAudioSource::PrepareChannel() {
    TBaseBassCueableSource::PrepareChannel();
    fBassCueData->SetStartPos(0);
}

TAudioSourceCapabilities TBassMultiAudioSource::GetCapabilities() {
    // A mixer stream has no audio of its own to jump back in: no loops, no cue mode.
    return {TAudioSourceCapability::ascCueable, TAudioSourceCapability::ascDynamicTitle};
}

bool TBassMultiAudioSource::GetIsPlaying() {
    return GetLocked(fPluggedIn);
}

// Takes a programme position, while the multiplexer wants layout time, hence the added cue-in:
// with an earliest cue-in of 5 s, position 30 restarts the layout at 35. If the stream then stands
// at 100 s, zero is 30 - 100 = -70, and stream second 110 is programme second 40. The start
// channel position must be read after the reset, which renews it.
void TBassMultiAudioSource::Restart(TTimeValue iPosition) {
    fMultiplexer->ResetAllChannels(fMultiplexer->GetMinCueIn() + iPosition);
    // The stream's own position runs on: the markers and the cue data count from where it
    // stands now, which is iPosition on the programme.
    const double zero = iPosition - FramesToSeconds(fMultiplexer->GetStartChannelPos());
    SetCueOffset(zero);
    fBassCueData->SetStartPos(zero);
}

// The guard keeps the stream from being added to the mixer twice. Volume and multiplexer are set
// up before the stream joins, because the mixer may pull audio from it at once.
void TBassMultiAudioSource::DoStart() {
    if (fPluggedIn)
        return;
    fChannel->SetAttribute(TSoundAttribute::saVolume, DBToLinear(fVolume));
    fMultiplexer->PlaybackStarted();
    AddChannelToMixer(*fDeviceMixer->GetChannel(), fChannel, fMatrixFlags, fMatrix);
    fPluggedIn = true;
}

void TBassMultiAudioSource::DoPause() {
    if (!fMultiplexer)
        return;
    fMultiplexer->PlaybackPaused();
    if (fPluggedIn)
        fDeviceMixer->GetChannel()->RemoveSource(fChannel);
    fPluggedIn = false;
}

// The order matters: the stream leaves the mixer first, so nothing of the reset is heard. The
// base's stop may move the stream to frame 0, so Restart comes after it and measures from the
// final position.
void TBassMultiAudioSource::DoStop() {
    if (!fMultiplexer)
        return; // being destroyed
    DoPause();
    TBaseBassSource::DoStop();
    Restart(0);
    fLastStartedItem.reset();
}

void TBassMultiAudioSource::DoReset(bool) {
    DoSetPosition(0);
}

TTimeValue TBassMultiAudioSource::DoGetDuration() {
    return fMultiplexer->GetDuration();
}

// Frames played since the last restart, plus the programme position of that restart: 1 s of frames
// after a restart at layout time 35 with an earliest cue-in of 5 gives 1 + 30 = 31. The inner min
// keeps the unsigned subtraction from wrapping when the stream stands before the start frame.
TTimeValue TBassMultiAudioSource::DoGetPosition() {
    const std::uint64_t position = fChannel->Position();
    const std::uint64_t start = fMultiplexer->GetStartChannelPos();
    return std::max(0.0, FramesToSeconds(position - std::min(position, start)) +
                             (fMultiplexer->GetStartPosition() - fMultiplexer->GetMinCueIn()));
}

// Clears the last started entry, so the dynamic title is empty until an entry starts again.
// Negative values go to the start of the programme.
void TBassMultiAudioSource::DoSetPosition(TTimeValue iValue) {
    const bool playing = fPluggedIn;
    if (playing)
        DoPause();
    fLastStartedItem.reset();
    Restart(std::max(iValue, 0.0));
    if (playing)
        DoStart();
}

void TBassMultiAudioSource::SyncPlaylist(const IMultiPlaylistPtr& iPlaylist) {
    TUpdateLocker lock(*this);
    // Read before SyncInfo, since it depends on the old layout. The programme position is kept,
    // not the layout time: at position 30, an earliest cue-in moving from 5 to 8 moves the layout
    // time from 35 to 38.
    const TTimeValue position = DoGetPosition();
    const bool playing = fPluggedIn;
    if (playing)
        DoPause();
    fMultiplexer->SyncInfo(iPlaylist);
    Restart(position);
    if (playing)
        DoStart();
}

TTimeValue TBassMultiAudioSource::GetMinCueIn() {
    TReadLocker lock(*this);
    return fMultiplexer->GetMinCueIn();
}

// Searches from the current position and ignores the first argument; the result is layout time,
// with the earliest cue-in included. For starts at 5, 65 and 125 and position 100, now is 105, so
// 65 is found, and 2 s before it gives 63. The entries need not be sorted.
TTimeValue TBassMultiAudioSource::FindPreviousOffset(TTimeValue, TTimeValue iBefore) {
    TReadLocker lock(*this);
    const TTimeValue minCueIn = fMultiplexer->GetMinCueIn();
    const TTimeValue now = DoGetPosition() + minCueIn;
    TTimeValue found = minCueIn;
    for (int i = 0; i < fMultiplexer->GetItemCount(); ++i) {
        const TMultiplexerItemInfo info = fMultiplexer->GetItemInfo(i);
        const TTimeValue start = info.Offset + info.CueIn;
        if (start > minCueIn && start < now)
            found = std::max(found, start);
    }
    return std::max(found - iBefore, minCueIn);
}

// The counterpart of FindPreviousOffset: with the same starts and position it finds 125 and
// returns 123. With no later start below the duration, the duration itself takes its place.
TTimeValue TBassMultiAudioSource::FindNextOffset(TTimeValue, TTimeValue iBefore) {
    TReadLocker lock(*this);
    const TTimeValue minCueIn = fMultiplexer->GetMinCueIn();
    const TTimeValue duration = fMultiplexer->GetDuration();
    const TTimeValue now = DoGetPosition() + minCueIn;
    TTimeValue found = duration;
    for (int i = 0; i < fMultiplexer->GetItemCount(); ++i) {
        const TMultiplexerItemInfo info = fMultiplexer->GetItemInfo(i);
        const TTimeValue start = info.Offset + info.CueIn;
        if (start > now && start < duration)
            found = std::min(found, start);
    }
    return std::max(found - iBefore, minCueIn);
}

TTimeValue TBassMultiAudioSource::GetItemOffset(int iIndex) {
    TReadLocker lock(*this);
    return fMultiplexer->GetItemInfo(iIndex).Offset;
}

QString TBassMultiAudioSource::DoGetDynamicTitle() {
    if (!fLastStartedItem)
        return QString();
    return TitleArtistCaption(fLastStartedItem->GetTitle(), fLastStartedItem->GetArtist());
}

// The container's own no-logging option silences all its entries; an entry's option silences just
// that entry.
bool TBassMultiAudioSource::LogsInner(const IPlaylistItemPtr& iItem) {
    return fOptions.Contains(TAudioSourceOption::asoLogging) &&
           !iItem->GetOptions().Contains(TPlaylistItemOption::pioNoLogging) &&
           !fItem->GetOptions().Contains(TPlaylistItemOption::pioNoLogging);
}

void TBassMultiAudioSource::ItemStarted(const IPlaylistItemPtr& iItem, std::uint8_t iRegion,
                                        const QString& iUniqueID) {
    TUpdateLocker lock(*this);
    fLastStartedItem = iItem;
    if (LogsInner(iItem))
        fInstance->GetLogger()->StartLog(iItem, fPlaybackDeviceID, iRegion, iUniqueID);
}

// Leaves fLastStartedItem alone, so the title stays until another entry starts or the position is
// reset.
void TBassMultiAudioSource::ItemStopped(const IPlaylistItemPtr& iItem, std::uint8_t iRegion,
                                        const QString& iUniqueID, double iDuration) {
    TUpdateLocker lock(*this);
    if (LogsInner(iItem))
        fInstance->GetLogger()->StopLog(iItem, fPlaybackDeviceID, iRegion, iUniqueID, iDuration);
}

// The multiplexer was given the same callback info as this source, so what its callbacks post
// arrives here and is passed on to it.
void TBassMultiAudioSource::DoProcessMessage(const IBaseMessagePtr& iMessage) {
    TBaseBassCueableSource::DoProcessMessage(iMessage);
    if (fMultiplexer)
        fMultiplexer->ProcessMessage(iMessage);
}

void TBassMultiAudioSource::BeforeDestruction() {
    {
        TUpdateLocker lock(*this);
        // Must run while the multiplexer exists: without it DoPause returns early and the stream
        // would stay in the device mixer. Resetting the multiplexer then calls ItemStopped with
        // fMultiplexer already null, so that callback must not use it.
        DoPause();
        // Closes the play log entries of the entries still sounding.
        fMultiplexer.reset();
        fChannelMixer.reset();
    }
    TBaseBassCueableSource::BeforeDestruction();
}
