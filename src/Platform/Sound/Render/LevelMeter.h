#pragma once

#include "Platform/Sound/Library/SoundTypes.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

// Peak of each channel over windows of 1/100 s: one side meters frames (the rendering or
// capture thread, wait-free), any thread reads the peaks of the last complete window.
// A meter that nobody read for a while (two seconds of frames) looks only at the last window
// of each run it is given, which is what a first read then finds: the audio of channels that
// no window shows costs no metering.
class TLevelMeter {
public:
    TLevelMeter(int iChannels, int iSampleRate);
    void Meter(const float* iFrames, size_t iCount) noexcept;
    // Fills iChannels values; returns the count.
    int Levels(float* oLevels) const;

private:
    void MeterAll(const float* iFrames, size_t iCount) noexcept;

    int fChannels;
    int fWindow;
    int fWindowFrames = 0;
    // Frames to meter in full still, since the last read that the metering side saw.
    uint64_t fHold = 0;
    uint64_t fHoldFrames;
    mutable std::atomic<bool> fRead{false};
    std::array<float, cMaxChannels> fPeaks{};
    std::array<std::atomic<float>, cMaxChannels> fLevels;
};
