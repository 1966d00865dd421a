#pragma once

#include "modules/BassAudio/Sources/SilenceAudioSource.h"

#include <vector>

// The timed source of items whose length is set rather than read from their audio: the
// silence clock with other sources (its slaves) carried along. Its operations go to the
// slaves in order after the clock's own; the end and the end of a fade stop the slaves
// before they are announced. Amplification, tempo and pitch stay with the slaves. Its
// levels are the slaves' channels one after the other. A slave that plays the source's own
// item (the stream of a stream item) reports the playback: the play log has it once, under
// the slave's unique ID, with the titles the stream announces.
class TSlaveAudioSource : public TSilenceAudioSource {
    ONDALIS_OBJECT(TSlaveAudioSource, TSilenceAudioSource)
public:
    TSlaveAudioSource(IInstanceDataPtr iInstance, IPlaylistItemPtr iItem, QString iPlaybackDeviceID,
                      TTimeValue iDuration, std::vector<IAudioSourcePtr> iSlaves,
                      IDelayClockPtr iClock = nullptr);

    // ascCueable, and ascDynamicTitle when the first slave has it.
    TAudioSourceCapabilities GetCapabilities() override;
    // True when every slave can move (true without slaves).
    bool CanChangeDevice(const IPlaybackDevicePtr& iDevice,
                         const IPlaybackDeviceListPtr& iRegionDevices) override;
    void ChangeDevice(const IPlaybackDevicePtr& iDevice,
                      const IPlaybackDeviceListPtr& iRegionDevices) override;

    int GetLevelChannelCount() override;
    bool GetLevels(TLevelArray& oLevels) override;

protected:
    void DoStart() override;
    void DoPause() override;
    void DoStop() override;
    void DoFadeOut(TTimeValue iDuration) override;
    void DoSetVolume(float iValue) override;
    void DoSetOptions(TAudioSourceOptions iValue) override;
    void DoSetPosition(TTimeValue iValue) override;
    void DoEOF() override;
    void DoEndOfFade() override;
    QString DoGetDynamicTitle() override;
    bool ReportsOwnPlayback() override { return !fSlavePlaysItem; }

    const std::vector<IAudioSourcePtr> fSlaveSources;
    const std::vector<ILevelInfoPtr> fSlaveSourcesLevelInfo;
    const bool fSlavePlaysItem;

private:
    void StopSlaves();
};
