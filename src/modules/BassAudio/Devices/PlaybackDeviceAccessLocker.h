#pragma once

#include "Classes/Interfaces/Audio/DeviceAccessInterfaces.h"

// Holds an output part open for as long as it lives. An acquisition that fails leaves the
// constructor and takes nothing back.
class TPlaybackDeviceAccessLocker final : public IDeviceLocker {
public:
    TPlaybackDeviceAccessLocker(IPlaybackDeviceAccessPtr iDevice, int iSubDevice);
    ~TPlaybackDeviceAccessLocker() override;
    TPlaybackDeviceAccessLocker(const TPlaybackDeviceAccessLocker&) = delete;
    TPlaybackDeviceAccessLocker& operator=(const TPlaybackDeviceAccessLocker&) = delete;

private:
    bool fSuccess = false;
    const IPlaybackDeviceAccessPtr fDevice;
    const int fSubDevice;
};
