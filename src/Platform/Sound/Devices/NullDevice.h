#pragma once

#include "Platform/Sound/Devices/OutputDevice.h"

#include <vector>

enum class TNullClock {
    ncDriven,   // advanced only by Render: offline, deterministic
    ncRealTime, // a clock thread renders one period every period, as a sound card would
};

class TNullDevice;
using TNullDevicePtr = std::shared_ptr<TNullDevice>;

// The output without sound: for "no audio" set-ups and for tests.
class TNullDevice : public TOutputDevice {
public:
    static TNullDevicePtr Create(int iSampleRate, int iChannels, TNullClock iClock, const TDeviceBuffer& iBuffer = {});
    ~TNullDevice() override;

    // Driven clock only: renders iFrames frames now on the calling thread (waiting for
    // decoders), then delivers the syncs that fired. With oOutput, appends what was rendered.
    void Render(size_t iFrames, std::vector<float>* oOutput = nullptr);

private:
    TNullDevice(const TDeviceInfo& iInfo, const TDeviceBuffer& iBuffer, TNullClock iClock);
    TNullClock fClock;
    std::atomic<bool> fStop{false};
    std::thread fClockThread;
    std::vector<float> fBlock;
};
