#pragma once

#include "Platform/Sound/Devices/InputDevice.h"
#include "Platform/Sound/Devices/PortAudioHost.h"

class TNativeInput;
using TNativeInputPtr = std::shared_ptr<TNativeInput>;

// A recording from a sound card through PortAudio over ALSA (in 16-bit samples for a 16-bit
// input); the PortAudio callback hands the captured frames on without waiting.
class TNativeInput : public TInputDevice {
public:
    // iName: the part of the id after "native:" (empty: the default input).
    static TNativeInputPtr Open(const QString& iName, int iSampleRate, int iChannels, const TDeviceBuffer& iBuffer = {},
                                TPcmFormat iFormat = TPcmFormat::pfFloat, double iChannelSeconds = 2.0);
    ~TNativeInput() override;
    void Close() override;

private:
    TNativeInput(const TDeviceInfo& iInfo, const TDeviceBuffer& iBuffer, TPcmFormat iFormat, double iChannelSeconds,
                 std::unique_ptr<TPortAudioHost> iHost);
    static int Callback(const void* iInput, void* oOutput, unsigned long iFrames, const struct PaStreamCallbackTimeInfo* iTime,
                        unsigned long iStatus, void* iSelf);
    std::unique_ptr<TPortAudioHost> fHost;
    void* fStream = nullptr;
};
