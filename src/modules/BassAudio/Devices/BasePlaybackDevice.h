#pragma once

#include "modules/BassAudio/Devices/BaseAudioDevice.h"

// The base of every logical output: holds that never stop their caller, and the timed
// sources that carry other sources along (TSlaveAudioSource), which every output builds
// the same way.
class TBasePlaybackDevice : public TBaseAudioDevice, public virtual IPlaybackDevice {
    ONDALIS_OBJECT(TBasePlaybackDevice, TBaseAudioDevice)
public:
    using TBaseAudioDevice::TBaseAudioDevice;

    TPlaybackDeviceCapabilities GetCapabilities() override { return {}; }
    // Under the read lock. A device that fails to open is logged as the warning "Error
    // opening audio device %s: %s" and gives a hold on nothing.
    IInterfacePtr GetLocker() override;
    IAudioSourcePtr BuildSlaveSource(const IPlaylistItemPtr& iItem,
                                     const std::vector<IAudioSourcePtr>& iSlaves,
                                     TTimeValue iDuration) override;
    // "Not supported.": only an output of two or more regions plays multi-region sources.
    IMultiAudioSourcePtr BuildMultiRegionSource(const IPlaylistItemPtr& iItem,
                                                const IMultiPlaylistPtr& iItems, bool iFailsafe) override;
    bool IsMuted() override { return false; }

protected:
    // The hold of GetLocker; a hold on nothing here.
    virtual IInterfacePtr CreateLocker();
};
