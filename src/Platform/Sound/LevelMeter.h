#pragma once

#include "Platform/Sound/SoundTypes.h"

#include <array>
#include <atomic>
#include <cstddef>

// Peak of each channel over windows of 1/100 s: one side meters frames (the rendering or
// capture thread, wait-free), any thread reads the peaks of the last complete window.
class TLevelMeter {
public:
    TLevelMeter(int iChannels, int iSampleRate);
    void Meter(const float* iFrames, size_t iCount) noexcept;
    // Fills iChannels values; returns the count.
    int Levels(float* oLevels) const;

private:
    int fChannels;
    int fWindow;
    int fWindowFrames = 0;
    std::array<float, cMaxChannels> fPeaks{};
    std::array<std::atomic<float>, cMaxChannels> fLevels;
};
