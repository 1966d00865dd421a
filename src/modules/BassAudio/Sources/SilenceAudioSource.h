#pragma once

#include "Classes/Interfaces/Audio/LevelInfoInterface.h"
#include "Classes/Messaging/DelayClock.h"
#include "Classes/Messaging/SimpleThread.h"
#include "Playlist/Sources/BaseAudioSource.h"

#include <memory>

// A source of a set length that plays nothing: a clock thread of its own moves its position
// by the millisecond tick count every 5 ms while it plays, reports the cue data entries it
// passes, and ends it (with "AUDIOSOURCE_EOF") once the length has passed or (with
// "AUDIOSOURCE_ENDOFFADE") once a fade-out has. Start, pause and seek move the clock's start,
// so that the position goes on where it stood.
class TSilenceAudioSource : public TBaseAudioSource, public virtual ILevelInfo {
    ONDALIS_OBJECT(TSilenceAudioSource, TBaseAudioSource)
public:
    // iClock: the tick count and the waits between steps; the steady clock when none is given.
    TSilenceAudioSource(IInstanceDataPtr iInstance, IPlaylistItemPtr iItem, QString iPlaybackDeviceID,
                        TTimeValue iDuration, IDelayClockPtr iClock = nullptr);

    TAudioSourceCapabilities GetCapabilities() override { return {TAudioSourceCapability::ascCueable}; }
    bool CanChangeDevice(const IPlaybackDevicePtr& iDevice,
                         const IPlaybackDeviceListPtr& iRegionDevices) override;
    void ChangeDevice(const IPlaybackDevicePtr& iDevice,
                      const IPlaybackDeviceListPtr& iRegionDevices) override;

    // One channel, always silent.
    int GetLevelChannelCount() override { return 1; }
    bool GetLevels(TLevelArray& oLevels) override;

protected:
    void DoStart() override;
    void DoFadeOut(TTimeValue iDuration) override;
    TTimeValue DoGetDuration() override { return fDuration; }
    TTimeValue DoGetPosition() override { return fPosition; }
    void DoSetPosition(TTimeValue iValue) override;
    void AfterConstruction() override;
    void BeforeDestruction() override;

    const TTimeValue fDuration;
    TTimeValue fPosition = 0;
    // The position at the previous step; -1 before the first, so nothing is reported then.
    TTimeValue fLastPosition = -1;
    // The tick (ms) at which position 0 would have been.
    qint64 fVirtualStartTime = 0;
    // Where a running fade-out ends; -1 while none runs.
    TTimeValue fFadeEnd = -1;

private:
    void AdvanceTick();

    const IDelayClockPtr fClock;
    std::unique_ptr<TSimpleThread> fThread;
};
