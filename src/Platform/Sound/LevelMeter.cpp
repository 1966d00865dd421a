/*
 * Keeps a running peak per channel and publishes it through atomics when a window is full, so
 * readers never touch the running peaks.
 */
#include "Platform/Sound/LevelMeter.h"

#include <algorithm>
#include <cmath>

TLevelMeter::TLevelMeter(int iChannels, int iSampleRate) : fChannels(iChannels), fWindow(std::max(1, iSampleRate / 100)) {
    for (auto& level : fLevels)
        level.store(0.0f);
}

void TLevelMeter::Meter(const float* iFrames, size_t iCount) noexcept {
    for (size_t f = 0; f < iCount; ++f) {
        for (int c = 0; c < fChannels; ++c)
            fPeaks[c] = std::max(fPeaks[c], std::fabs(iFrames[f * fChannels + c]));
        // The count carries over between calls: at 44100 Hz a window is 441 frames, so with blocks
        // of 256 it ends 185 frames into the second.
        if (++fWindowFrames >= fWindow) {
            fWindowFrames = 0;
            for (int c = 0; c < fChannels; ++c) {
                fLevels[c].store(fPeaks[c], std::memory_order_relaxed);
                fPeaks[c] = 0;
            }
        }
    }
}

int TLevelMeter::Levels(float* oLevels) const {
    for (int c = 0; c < fChannels; ++c)
        oLevels[c] = fLevels[c].load(std::memory_order_relaxed);
    return fChannels;
}
