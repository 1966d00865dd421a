#pragma once

#include "Platform/Sound/Devices/OutputDevice.h"
#include "Platform/Sound/Render/LevelMeter.h"
#include "Platform/Sound/Render/PushStream.h"

#include <array>
#include <atomic>
#include <memory>
#include <vector>

class TInputDevice;
using TInputDevicePtr = std::shared_ptr<TInputDevice>;

// An open recording. The backend's callback or thread hands every captured block to
// Captured, which meters it and queues it in the recorded channel without waiting; the engine
// mixes, splits, meters or encodes that channel like any other (it has no end while the
// device is open and ends once the device is closed and its data read). What the channel
// cannot take because nobody read it in time is dropped and counted.
// A 16-bit input (TPcmFormat::pf16Bit) records 16-bit samples, where the backend can, and its
// channel is a 16-bit channel; backends that only give floats have them rounded to 16 bits.
class TInputDevice {
public:
    virtual ~TInputDevice();
    TInputDevice(const TInputDevice&) = delete;
    TInputDevice& operator=(const TInputDevice&) = delete;

    // Stops the recording; the channel then ends after the data already queued.
    virtual void Close() { Finish(); }

    const TDeviceInfo& Info() const noexcept { return fInfo; }
    const TDeviceBuffer& Buffer() const noexcept { return fBuffer; }
    // The recorded frames, in the device's format.
    const TPushStreamPtr& Channel() const noexcept { return fChannel; }
    TPcmFormat Format() const noexcept { return fChannel->Info().Format; }
    // Peak of each channel over the last complete 1/100 s captured (read or not).
    int Levels(float* oLevels) const { return fMeter.Levels(oLevels); }
    uint64_t FramesCaptured() const noexcept { return fCaptured.load(std::memory_order_acquire); }
    uint64_t FramesDropped() const noexcept { return fDropped.load(std::memory_order_acquire); }

protected:
    // iChannelSeconds: how much recorded audio the channel holds for its reader.
    TInputDevice(const TDeviceInfo& iInfo, const TDeviceBuffer& iBuffer, TPcmFormat iFormat, double iChannelSeconds);
    // Backend side (one thread at a time; never waits, locks or allocates).
    void Captured(const float* iFrames, size_t iCount) noexcept;
    void Captured(const int16_t* iFrames, size_t iCount) noexcept;
    void SetActualBuffer(const TDeviceBuffer& iBuffer) { fBuffer = iBuffer; }
    void Finish() { fChannel->Finish(); }

private:
    void Queue(const float* iFrames, size_t iCount) noexcept;
    TDeviceInfo fInfo;
    TDeviceBuffer fBuffer;
    TPushStreamPtr fChannel;
    std::atomic<uint64_t> fCaptured{0};
    std::atomic<uint64_t> fDropped{0};
    TLevelMeter fMeter;
    std::vector<float> fConverted; // conversions of the backend's samples, a block at a time
};
