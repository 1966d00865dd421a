/*
 * Reads the peaks of a generated stereo stream through a level info object while a driven null
 * device plays it: before any rendering, then after one block.
 */
#include "modules/BassAudio/Analysis/BassLevelInfo.h"

#include "Classes/TestInstance.h"
#include "Platform/Sound/Devices/NullDevice.h"
#include "Platform/Sound/Render/PushStream.h"

#include <gtest/gtest.h>

namespace {

TEST(BassLevelInfo, GivesThePeakOfEachChannelForAsLongAsItLives) {
    const auto instance = MakeTestInstance();
    const auto stream = TProcStream::Create(44100, 2, [](float* oBuffer, size_t iFrames, bool&) {
        for (size_t f = 0; f < iFrames; ++f) {
            // The left samples alternate in sign, so reading 0.25 shows that the peak is taken
            // from absolute values.
            oBuffer[2 * f] = f % 2 ? 0.25f : -0.25f;
            oBuffer[2 * f + 1] = 0.5f;
        }
        return iFrames;
    });
    const auto device = TNullDevice::Create(44100, 2, TNullClock::ncDriven);
    device->Play(stream);
    auto meter = CreateObject<TBassLevelInfo>(instance, stream, 0);
    EXPECT_EQ(meter->GetLevelChannelCount(), 2);
    TLevelArray levels;
    EXPECT_TRUE(meter->GetLevels(levels));
    EXPECT_EQ(levels, (TLevelArray{0, 0}));
    // At 44100 Hz, 441 frames are 10 ms, enough for the zeros read before to give way to peaks.
    device->Render(441);
    EXPECT_TRUE(meter->GetLevels(levels));
    EXPECT_EQ(levels, (TLevelArray{0.25f, 0.5f}));
    // Gone, it leaves the channel playing as before.
    meter.reset();
    std::vector<float> out;
    device->Render(441, &out);
    EXPECT_EQ(out.back(), 0.5f);
}

} // namespace
