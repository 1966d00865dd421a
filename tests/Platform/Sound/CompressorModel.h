#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

// The gain of each frame that a compressor of the sound layer gives a signal whose frames
// peak at iPeaks, worked out from its definition (Platform/Sound/Render/SoundEffect.h): the envelope
// takes a step every 32 frames, as far as a frame by frame follower would go with the block's
// peak held over it, and the gain moves in a straight line to that envelope's gain (iGainOf)
// over the block's frames. Blocks count from the first frame of the signal, as they do where
// the signal comes in passes of whole blocks.
inline std::vector<double> CompressorGains(const std::vector<double>& iPeaks, double iSampleRate,
                                           double iAttackMs, double iReleaseMs,
                                           const std::function<double(double)>& iGainOf) {
    const auto share = [&](double iMs, double iFrames) {
        const double frames = iSampleRate * iMs / 1000;
        return frames <= 0 ? 1.0 : 1 - std::exp(-iFrames / frames);
    };
    std::vector<double> gains;
    double envelope = 0;
    double last = iGainOf(envelope);
    for (size_t start = 0; start < iPeaks.size(); start += 32) {
        const size_t n = std::min<size_t>(32, iPeaks.size() - start);
        const double peak =
            *std::max_element(iPeaks.begin() + ptrdiff_t(start), iPeaks.begin() + ptrdiff_t(start + n));
        envelope += (peak - envelope) * share(peak > envelope ? iAttackMs : iReleaseMs, double(n));
        const double gain = iGainOf(envelope);
        for (size_t f = 0; f < n; ++f)
            gains.push_back(last + (gain - last) * double(f + 1) / double(n));
        last = gain;
    }
    return gains;
}
