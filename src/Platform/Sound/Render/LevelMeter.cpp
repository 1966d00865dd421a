#include "Platform/Sound/Render/LevelMeter.h"

#include "Platform/Sound/Render/SamplePeak.h"

#include <algorithm>
#include <cmath>

TLevelMeter::TLevelMeter(int iChannels, int iSampleRate)
    : fChannels(iChannels), fWindow(std::max(1, iSampleRate / 100)),
      fHoldFrames(uint64_t(std::max(1, iSampleRate)) * 2) {
    for (auto& level : fLevels)
        level.store(0.0f);
}

void TLevelMeter::Meter(const float* iFrames, size_t iCount) noexcept {
    if (fRead.load(std::memory_order_relaxed) && fRead.exchange(false, std::memory_order_relaxed))
        fHold = fHoldFrames;
    if (fHold > 0) {
        fHold -= std::min<uint64_t>(fHold, iCount);
        MeterAll(iFrames, iCount);
        return;
    }
    // Unread: the last window of the run, measured whole from its start.
    const size_t window = size_t(fWindow);
    if (iCount > window) {
        fWindowFrames = 0;
        std::fill(fPeaks.begin(), fPeaks.begin() + fChannels, 0.0f);
        iFrames += (iCount - window) * size_t(fChannels);
        iCount = window;
    }
    MeterAll(iFrames, iCount);
}

void TLevelMeter::MeterAll(const float* iFrames, size_t iCount) noexcept {
    const size_t channels = size_t(fChannels);
    while (iCount > 0) {
        // A run up to the end of the window, each channel's peak kept in a local: the frames
        // could alias the peaks for all the compiler knows, which would keep them in memory.
        const size_t run = std::min(iCount, size_t(fWindow - fWindowFrames));
        if (8 % channels == 0) {
            // Layouts whose frames fill the vector lanes evenly (1, 2, 4 or 8 channels): lane l
            // holds channel l % channels, where a maximum per channel would be one dependent
            // step a sample.
            std::array<float, 8> lanes{};
            RaiseLanePeaks(iFrames, run * channels, lanes);
            for (size_t l = 0; l < lanes.size(); ++l)
                fPeaks[l % channels] = std::max(fPeaks[l % channels], lanes[l]);
        } else {
            for (size_t c = 0; c < channels; ++c) {
                float peak = fPeaks[c];
                const float* sample = iFrames + c;
                for (size_t f = 0; f < run; ++f, sample += channels)
                    peak = std::max(peak, std::fabs(*sample));
                fPeaks[c] = peak;
            }
        }
        iFrames += run * channels;
        iCount -= run;
        fWindowFrames += int(run);
        if (fWindowFrames >= fWindow) {
            fWindowFrames = 0;
            for (size_t c = 0; c < channels; ++c) {
                fLevels[c].store(fPeaks[c], std::memory_order_relaxed);
                fPeaks[c] = 0;
            }
        }
    }
}

int TLevelMeter::Levels(float* oLevels) const {
    fRead.store(true, std::memory_order_relaxed);
    for (int c = 0; c < fChannels; ++c)
        oLevels[c] = fLevels[c].load(std::memory_order_relaxed);
    return fChannels;
}
