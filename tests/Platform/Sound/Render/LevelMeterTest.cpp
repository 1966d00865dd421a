#include "Platform/Sound/Render/LevelMeter.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Stereo frames: iLoud for the first iLoudFrames, iQuiet after them.
std::vector<float> Frames(size_t iFrames, size_t iLoudFrames, float iLoud, float iQuiet) {
    std::vector<float> frames(iFrames * 2, iQuiet);
    std::fill(frames.begin(), frames.begin() + std::ptrdiff_t(iLoudFrames * 2), iLoud);
    return frames;
}

float Left(const TLevelMeter& iMeter) {
    float levels[cMaxChannels] = {};
    iMeter.Levels(levels);
    return levels[0];
}

// At 44100 Hz a window is 441 frames. A run of 4410 frames loud up to frame 3900: the window
// that ends with the run is quiet, while a window that began 100 frames earlier (100 frames
// of a run before it) ends at frame 4310 and still holds loud frames.
TEST(LevelMeter, MetersInFullOnlyWhileItIsRead) {
    TLevelMeter meter(2, 44100);
    const std::vector<float> shortRun = Frames(100, 0, 0, 0);
    const std::vector<float> loudThenQuiet = Frames(4410, 3900, 0.9f, 0.2f);

    // Never read: the last window of the run.
    meter.Meter(shortRun.data(), 100);
    meter.Meter(loudThenQuiet.data(), 4410);
    EXPECT_FLOAT_EQ(Left(meter), 0.2f);

    // Read now: windows run on across runs, as they always did.
    meter.Meter(shortRun.data(), 100);
    meter.Meter(loudThenQuiet.data(), 4410);
    EXPECT_FLOAT_EQ(Left(meter), 0.9f);

    // Unread for longer than two seconds of frames: back to the last window of each run.
    const std::vector<float> steady = Frames(4410, 0, 0, 0.3f);
    for (int i = 0; i < 25; ++i)
        meter.Meter(steady.data(), 4410);
    meter.Meter(shortRun.data(), 100);
    meter.Meter(loudThenQuiet.data(), 4410);
    EXPECT_FLOAT_EQ(Left(meter), 0.2f);
}

// Each channel's peak is its own, whatever the layout, and a run that ends inside a group of
// vector lanes counts to its last sample: channel c peaks at -(c + 1) / 10 in the last frame
// of the window's first run of 7 frames, at a tenth of that elsewhere.
TEST(LevelMeter, KeepsEachChannelsPeakInEveryLayout) {
    for (const int channels : {1, 2, 3, 4, 6, 8}) {
        TLevelMeter meter(channels, 44100);
        float levels[cMaxChannels] = {};
        meter.Levels(levels); // read: every frame is metered
        const auto frames = [&](size_t iFrames, bool iPeakAtTheEnd) {
            std::vector<float> samples(iFrames * size_t(channels));
            for (size_t f = 0; f < iFrames; ++f)
                for (int c = 0; c < channels; ++c) {
                    const float level = float(c + 1) / 10;
                    samples[f * size_t(channels) + size_t(c)] =
                        iPeakAtTheEnd && f + 1 == iFrames ? -level : level / 10;
                }
            return samples;
        };
        const std::vector<float> first = frames(7, true);
        const std::vector<float> rest = frames(441 - 7, false);
        meter.Meter(first.data(), 7);
        meter.Meter(rest.data(), 441 - 7);
        ASSERT_EQ(meter.Levels(levels), channels);
        for (int c = 0; c < channels; ++c)
            EXPECT_FLOAT_EQ(levels[c], float(c + 1) / 10) << channels << " channels, channel " << c;
    }
}

} // namespace
