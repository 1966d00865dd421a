#pragma once

#include "Platform/Sound/Devices/OutputDevice.h"
#include "Platform/Sound/Devices/PortAudioHost.h"

#include <QString>

#include <vector>

class TNativeDevice;
using TNativeDevicePtr = std::shared_ptr<TNativeDevice>;

// An output on a sound card through PortAudio over ALSA. The PortAudio callback renders the
// output mixer; it never waits (a source without data is heard as silence).
class TNativeDevice : public TOutputDevice {
public:
    // The ALSA outputs and inputs PortAudio reports, as "native:<PortAudio's device name>".
    static std::vector<TDeviceInfo> Outputs();
    static std::vector<TDeviceInfo> Inputs();
    // Opens the output iName (the part of the id after "native:"; empty: the default output)
    // with the given format. iBuffer asks for a latency and a callback period; Buffer() then
    // tells what the backend granted. Raises ESoundError when it cannot be opened.
    static TNativeDevicePtr Open(const QString& iName, int iSampleRate, int iChannels, const TDeviceBuffer& iBuffer = {});
    ~TNativeDevice() override;
    void Close() override;

private:
    TNativeDevice(const TDeviceInfo& iInfo, const TDeviceBuffer& iBuffer, std::unique_ptr<TPortAudioHost> iHost);
    static int Callback(const void* iInput, void* oOutput, unsigned long iFrames, const struct PaStreamCallbackTimeInfo* iTime,
                        unsigned long iStatus, void* iSelf);
    std::unique_ptr<TPortAudioHost> fHost;
    void* fStream = nullptr;
};
