/*
 * Checks peak metering in three ways: attached to a playing stream, fed by hand with raw samples,
 * and read from a mixer for one of its channels. The streams play on a null device with a driven
 * clock, so a test decides by its Render calls exactly which frames have been measured. The meter
 * gathers absolute peaks per channel and publishes them only when a window of frames is complete,
 * so between windows a reader keeps seeing the values of the last full one.
 */
#include "modules/BassAudio/Analysis/BassLevelMeter.h"

#include "modules/BassAudio/AllocationCounter.h"
#include "Platform/Sound/Devices/NullDevice.h"
#include "Platform/Sound/Render/PushStream.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

// A stereo stream at 44100 Hz that is quiet (0.1 left, -0.05 right) for three hundredths of
// a second except for the last frame of the first two: frame 440 peaks at 0.5 left and
// -0.25 right, frame 881 at -0.75 left and 0.375 right. Loud (0.9) from frame 1323 on.
TProcStreamPtr PeakAtWindowEnds() {
    // The frame counter lives in the callback and carries on from call to call, so the peaks stay
    // at their frames however the device splits its rendering. Frames count from 0: windows of 441
    // end at frames 440, 881 and 1322.
    return TProcStream::Create(44100, 2,
                               [frame = uint64_t(0)](float* oBuffer, size_t iFrames, bool&) mutable {
                                   for (size_t f = 0; f < iFrames; ++f, ++frame) {
                                       float left = 0.1f, right = -0.05f;
                                       if (frame == 440) {
                                           left = 0.5f;
                                           right = -0.25f;
                                       } else if (frame == 881) {
                                           left = -0.75f;
                                           right = 0.375f;
                                       } else if (frame >= 1323) {
                                           left = right = 0.9f;
                                       }
                                       oBuffer[2 * f] = left;
                                       oBuffer[2 * f + 1] = right;
                                   }
                                   return iFrames;
                               });
}

TEST(BassLevelMeter, PublishesThePeaksOfEach441FramesAt44100HzWithoutAllocating) {
    const TNullDevicePtr device = TNullDevice::Create(44100, 2, TNullClock::ncDriven);
    const TProcStreamPtr source = PeakAtWindowEnds();
    auto meter = std::make_shared<TBassLevelData>();
    SetupLevelMeter(source, meter, 0);
    EXPECT_EQ(meter->ChannelCount, 2u);
    EXPECT_EQ(meter->WindowSize, 441);
    EXPECT_NE(meter->DSP, 0u);
    device->Play(source);

    // Snapshots of the levels after each run; taken without allocating.
    std::array<std::array<float, 2>, 5> seen{};
    // The running totals are 440, 441, 881, 882 and 1323 frames, so the snapshots fall one frame
    // before a window's end and right on it.
    const size_t runs[] = {440, 1, 440, 1, 441};
    {
        TAllocationCounter allocations;
        for (size_t r = 0; r < seen.size(); ++r) {
            device->Render(runs[r]);
            seen[r] = {meter->Levels[0].load(), meter->Levels[1].load()};
        }
        EXPECT_EQ(allocations.Count(), 0u) << "rendering with the meter allocated";
    }
    using TPair = std::array<float, 2>;
    EXPECT_EQ(seen[0], (TPair{0, 0})) << "no window is complete before frame 441";
    EXPECT_EQ(seen[1], (TPair{0.5f, 0.25f}));
    EXPECT_EQ(seen[2], (TPair{0.5f, 0.25f})) << "the second window is not complete before frame 882";
    EXPECT_EQ(seen[3], (TPair{0.75f, 0.375f}));
    // The third window is frames 882 to 1322, all quiet. One frame too many in it would take in
    // the loud frame 1323 and publish 0.9.
    EXPECT_EQ(seen[4], (TPair{0.1f, 0.05f}));
    EXPECT_EQ(meter->GetLevels(), (TLevelArray{0.1f, 0.05f}));

    source->RemoveDsp(meter->DSP);
    // These frames are all at 0.9, so a meter still attached would show it.
    device->Render(441);
    EXPECT_EQ(meter->GetLevels(), (TLevelArray{0.1f, 0.05f})) << "a removed meter measures no more";
}

TEST(BassLevelMeter, CountsInterleavedSamplesAcrossCallsAndIgnoresAChannellessMeter) {
    TBassLevelData data;
    data.ChannelCount = 3;
    data.WindowSize = 2;
    const float samples[] = {0.1f, -0.2f, 0.3f, -0.4f, 0.05f};
    // The samples go to channels 0, 1, 2, 0, 1, so the call ends inside a frame and channel 2 is
    // next.
    LevelMeterDSP(data, samples, 5); // a window and two samples of the next frame
    EXPECT_EQ(data.GetLevels(), TLevelArray({0, 0, 0}));
    // 0.6 goes to channel 2 and completes the window: the peaks are max(0.1, 0.4), max(0.2, 0.05)
    // and max(0.3, 0.6). The three zeros and 0.9 belong to the next window, which lacks two
    // samples, so 0.9 is not published and channel 1 is next.
    const float rest[] = {0.6f, 0.0f, 0.0f, 0.0f, 0.9f}; // the window's end, a frame, one more
    LevelMeterDSP(data, rest, 5);
    EXPECT_EQ(data.GetLevels(), TLevelArray({0.4f, 0.2f, 0.6f}));
    EXPECT_EQ(data.NextChannel, 1);

    TBassLevelData none;
    LevelMeterDSP(none, samples, 5);
    EXPECT_TRUE(none.GetLevels().empty());
    EXPECT_EQ(none.NextChannel, 0);
}

TEST(BassLevelMeter, ChannelLevelsAreTheMixersLeftAndRightPeaksScaledByTheVolume) {
    const TNullDevicePtr device = TNullDevice::Create(44100, 2, TNullClock::ncDriven);
    const TProcStreamPtr stereo = PeakAtWindowEnds();
    const TProcStreamPtr mono = TProcStream::Create(44100, 1, [](float* oBuffer, size_t iFrames, bool&) {
        std::fill(oBuffer, oBuffer + iFrames, -0.6f);
        return iFrames;
    });
    device->Play(stereo);
    device->Play(mono);
    device->Render(441);

    TLevelArray levels;
    ASSERT_TRUE(GetChannelLevels(stereo, device->Mixer(), levels, 0));
    EXPECT_EQ(levels, (TLevelArray{0.5f, 0.25f}));
    // The volume is in decibels: -20 * log10(2) is about -6.02 dB, a factor of one half, so 0.5
    // and 0.25 become 0.25 and 0.125.
    ASSERT_TRUE(GetChannelLevels(stereo, device->Mixer(), levels, -20 * std::log10(2.0f)));
    EXPECT_NEAR(levels[0], 0.25f, 1e-6);
    EXPECT_NEAR(levels[1], 0.125f, 1e-6);
    ASSERT_TRUE(GetChannelLevels(mono, device->Mixer(), levels, 0));
    EXPECT_EQ(levels, (TLevelArray{0.6f, 0.6f})) << "a mono channel's level is on both sides";

    device->Stop(mono);
    device->Render(1);
    // Values no measurement here could give, so that a refused call is seen to leave the caller's
    // array alone.
    levels = {9, 9};
    EXPECT_FALSE(GetChannelLevels(mono, device->Mixer(), levels, 0)) << "no longer mixed";
    EXPECT_EQ(levels, (TLevelArray{9, 9}));
}

} // namespace
