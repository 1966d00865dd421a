#pragma once

#include <QString>

#include <memory>

// One sound card's mixer. A line is a destination (a control of the card) and a connection:
// -1 for the whole control, 0 and up for one of its channels. Volumes are the control's raw
// values, in the range that the card reports. A line that does not exist fails with EMessage.
class IMixerDevice {
public:
    virtual ~IMixerDevice() = default;
    virtual QString GetProductName() = 0;
    virtual int GetDestinationCount() = 0;
    // For the dialog: the names of the lines, and the number of connections of a destination.
    virtual QString GetDestinationName(int iDestination) = 0;
    virtual int GetConnectionCount(int iDestination) = 0;
    virtual QString GetConnectionName(int iDestination, int iConnection) = 0;
    virtual void SetMute(int iDestination, int iConnection, bool iMuted) = 0;
    virtual bool IsMuted(int iDestination, int iConnection) = 0;
    virtual void GetVolume(int iDestination, int iConnection, int& oLeft, int& oRight) = 0;
    // The mute stays as it is.
    virtual void SetVolume(int iDestination, int iConnection, int iLeft, int iRight) = 0;
};
using IMixerDevicePtr = std::shared_ptr<IMixerDevice>;

// The machine's mixers, numbered from 0.
class IMixerSystem {
public:
    virtual ~IMixerSystem() = default;
    virtual int GetDeviceCount() = 0;
    // Fails with EMessage for a device that cannot be opened.
    virtual IMixerDevicePtr Open(int iDevice) = 0;
};
using IMixerSystemPtr = std::shared_ptr<IMixerSystem>;

// The ALSA mixers of the sound cards: device N is card N; its destinations are the card's
// simple controls in ALSA's order, and a connection is a channel of the control. A control
// without a playback switch is muted by its capture switch (a microphone input).
IMixerSystemPtr CreateALSAMixerSystem();
