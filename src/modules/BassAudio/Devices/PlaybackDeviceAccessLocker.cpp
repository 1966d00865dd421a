/*
 * Acquires a playback sub-device on construction and releases the same one on destruction.
 */
#include "modules/BassAudio/Devices/PlaybackDeviceAccessLocker.h"

#include "Classes/Object/Exceptions.h"

TPlaybackDeviceAccessLocker::TPlaybackDeviceAccessLocker(IPlaybackDeviceAccessPtr iDevice, int iSubDevice)
    : fDevice(std::move(iDevice)), fSubDevice(iSubDevice) {
    Check(fDevice != nullptr && fSubDevice >= 0, "Assertion failure");
    fDevice->AcquirePlaybackDevice(fSubDevice);
    // Reached only if the acquisition did not throw; the destructor releases nothing without it.
    fSuccess = true;
}

TPlaybackDeviceAccessLocker::~TPlaybackDeviceAccessLocker() {
    if (fSuccess)
        fDevice->ReleasePlaybackDevice(fSubDevice);
}
