/*
 * Checks that a mixer for a range of channels lands on the right channels of its parent. A source
 * with a different value in each channel is played into the range, the parent device is rendered
 * by hand, and the position of the values in the output shows where each channel went.
 */
#include "modules/BassAudio/Mixing/ChannelRangeMixer.h"

#include "Classes/Object/Exceptions.h"
#include "Platform/Sound/Devices/NullDevice.h"
#include "Platform/Sound/Render/PushStream.h"

#include <gtest/gtest.h>

namespace {

// Every frame carries channel c at the value (c + 1) / 10.
TProcStreamPtr Constant(int iChannels) {
    // The source never sets its end flag and fills each request completely, so it lasts as long as
    // the device renders.
    return TProcStream::Create(44100, iChannels, [iChannels](float* oBuffer, size_t iFrames, bool&) {
        for (size_t f = 0; f < iFrames; ++f)
            for (int c = 0; c < iChannels; ++c)
                oBuffer[f * size_t(iChannels) + size_t(c)] = float(c + 1) / 10;
        return iFrames;
    });
}

TEST(ChannelRangeMixer, FeedsChannelIOfTheRangeIntoChannelOffsetPlusIOfTheParent) {
    struct TCase {
        int Offset, Count;
        std::vector<float> Frame; // one frame of the 4-channel output
    };
    // With offset 2 and count 2, channel 0 (0.1) must come out on channel 2 and channel 1 (0.2) on
    // channel 3, while channels 0 and 1 stay silent.
    for (const TCase& c : {TCase{2, 2, {0, 0, 0.1f, 0.2f}}, TCase{1, 3, {0, 0.1f, 0.2f, 0.3f}},
                           TCase{0, 1, {0.1f, 0, 0, 0}}}) {
        const TNullDevicePtr device = TNullDevice::Create(44100, 4, TNullClock::ncDriven);
        const TMixerStreamPtr range = CreateChannelRangeMixer(device->Mixer(), c.Offset, c.Count);
        EXPECT_EQ(range->Info().Channels, c.Count);
        EXPECT_EQ(range->Info().SampleRate, 44100);
        range->AddSource(Constant(c.Count), 0);
        std::vector<float> output;
        device->Render(300, &output);
        ASSERT_EQ(output.size(), 300u * 4);
        // The first and the last of the 300 frames are compared, so a feed that starts late or
        // breaks off early is noticed.
        for (size_t f : {size_t(0), size_t(299)})
            EXPECT_EQ(std::vector<float>(output.begin() + f * 4, output.begin() + f * 4 + 4), c.Frame)
                << "offset " << c.Offset << ", count " << c.Count << ", frame " << f;
    }
}

TEST(ChannelRangeMixer, ARangeBeyondTheParentsChannelsIsAnAssertion) {
    const TMixerStreamPtr parent = TMixerStream::Create(44100, 4, mfNonStop);
    EXPECT_THROW(CreateChannelRangeMixer(parent, 0, 5), EAssertionFailed);
    // Offset 3 and count 2 each fit into four channels alone; it is their sum of 5 that must be
    // refused. After both failures the parent must have no source attached.
    EXPECT_THROW(CreateChannelRangeMixer(parent, 3, 2), EAssertionFailed);
    EXPECT_EQ(parent->SourceCount(), 0u);
}

} // namespace
