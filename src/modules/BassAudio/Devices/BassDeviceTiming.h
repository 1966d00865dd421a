#pragma once

#include "Platform/Sound/Devices/OutputDevice.h"

#include <algorithm>
#include <cstdint>
#include <mutex>

// The update period and buffer length with which the native outputs open, shared by the
// outputs of one audio module: whichever output sets them last sets them for all (an output
// asks for its buffer just before it opens).
class TBassDeviceTiming {
public:
    static constexpr int cDefaultUpdatePeriod = 10;
    static constexpr int cDefaultBufferLength = 500;

    int UpdatePeriod() const {
        std::lock_guard lock(fLock);
        return fUpdatePeriod;
    }
    void SetUpdatePeriod(int iMilliseconds) {
        std::lock_guard lock(fLock);
        fUpdatePeriod = iMilliseconds;
    }
    int BufferLength() const {
        std::lock_guard lock(fLock);
        return fBufferLength;
    }
    void SetBufferLength(int iMilliseconds) {
        std::lock_guard lock(fLock);
        fBufferLength = iMilliseconds;
    }
    // The buffer and period in frames at iSampleRate (at least one frame each).
    TDeviceBuffer Buffer(int iSampleRate) const {
        std::lock_guard lock(fLock);
        TDeviceBuffer buffer;
        buffer.PeriodFrames = std::max(1, int(std::int64_t(fUpdatePeriod) * iSampleRate / 1000));
        buffer.BufferFrames =
            std::max(buffer.PeriodFrames, int(std::int64_t(fBufferLength) * iSampleRate / 1000));
        return buffer;
    }

private:
    mutable std::mutex fLock;
    int fUpdatePeriod = cDefaultUpdatePeriod;
    int fBufferLength = cDefaultBufferLength;
};
using TBassDeviceTimingPtr = std::shared_ptr<TBassDeviceTiming>;
