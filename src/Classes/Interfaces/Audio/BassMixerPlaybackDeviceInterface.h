#pragma once

#include "Classes/Interfaces/Audio/AudioDeviceInterfaces.h"
#include "Classes/Interfaces/Audio/BassMixerInterface.h"

// The owner of physical mixers (a sound card, the no-audio output): logical outputs are
// channel ranges of one of its mixers, its sub-devices.
class IBassMixerProvider : public virtual IInterface {
public:
    virtual IBassMixerPtr GetMixer(int iSubDevice) = 0;
    virtual bool IsMixerMuted(int iSubDevice) = 0;
};
using IBassMixerProviderPtr = std::shared_ptr<IBassMixerProvider>;

// An output whose sources play into a mixer: mixer sources move only between such outputs.
class IBassMixerPlaybackDevice : public virtual IPlaybackDevice {
public:
    // A view of the output's mixer of its own for one source; the output stays open while
    // the view lives.
    virtual IBassMixerPtr GetMixer(int iSubDevice) = 0;
};
using IBassMixerPlaybackDevicePtr = std::shared_ptr<IBassMixerPlaybackDevice>;
