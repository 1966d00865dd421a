#pragma once

#include "Platform/Sound/Devices/InputDevice.h"
#include "Platform/Sound/Devices/NullDevice.h"

#include <thread>
#include <vector>

class TNullInput;
using TNullInputPtr = std::shared_ptr<TNullInput>;

// The input without sound: records silence, or the test signal iSignal (a stream procedure,
// called on the input's clock thread or on the caller of Capture; an end of the signal is
// followed by silence). Driven, it records only when Capture is called; in real time a clock
// thread records one period every period.
class TNullInput : public TInputDevice {
public:
    static TNullInputPtr Create(int iSampleRate, int iChannels, TNullClock iClock, TStreamProc iSignal = {},
                                const TDeviceBuffer& iBuffer = {}, TPcmFormat iFormat = TPcmFormat::pfFloat,
                                double iChannelSeconds = 2.0);
    ~TNullInput() override;
    void Close() override;
    // Driven clock only: records iFrames frames now.
    void Capture(size_t iFrames);

private:
    TNullInput(const TDeviceInfo& iInfo, const TDeviceBuffer& iBuffer, TPcmFormat iFormat, double iChannelSeconds, TNullClock iClock,
               TStreamProc iSignal);
    void Period(size_t iFrames);
    TNullClock fClock;
    TStreamProc fSignal;
    bool fSignalEnded = false;
    std::vector<float> fBlock;
    std::atomic<bool> fStop{false};
    std::thread fClockThread;
};
