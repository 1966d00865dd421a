#include "GUI/VoiceTracking/VTPeakBuffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// A strip 4 pixels wide of a 1-channel input at 2 samples a second: 10 seconds make 20
// samples, 5 a column. Each column keeps the signed maximum of its samples; once the strip is
// full the oldest columns make room; 16-bit samples count as their share of 32768; a strip
// narrower than a pixel collects nothing.
TEST(VTPeakBufferTest, ColumnsKeepTheLastTenSecondsOfSignedPeaks) {
    TVTPeakBuffer buffer;
    buffer.Reset(4, 2, 1, TSampleFormat::sfFloat);
    const std::vector<float> first = {0.1f,  -0.9f, 0.3f,  0.2f,  0.0f, -0.5f,
                                      -0.4f, -0.6f, -0.7f, -0.8f, 0.25f};
    buffer.HandleStreamData(first.data(), int(first.size() * sizeof(float)));
    // The eleventh sample waits for its column; the second column's peak is negative.
    EXPECT_EQ(buffer.Peaks(), (std::vector<float>{0.3f, 0.0f}));
    const std::vector<float> more(14, 0.5f);
    buffer.HandleStreamData(more.data(), int(more.size() * sizeof(float)));
    EXPECT_EQ(buffer.Peaks(), (std::vector<float>{0.0f, 0.5f, 0.5f, 0.5f})) << "the oldest column made room";
    const std::vector<float> many(40, 0.75f);
    buffer.HandleStreamData(many.data(), int(many.size() * sizeof(float)));
    EXPECT_EQ(buffer.Peaks(), (std::vector<float>(4, 0.75f)));

    buffer.Reset(4, 2, 1, TSampleFormat::sf16bit);
    const std::vector<std::int16_t> pcm = {16384, -32768, 0, 8192, 100};
    buffer.HandleStreamData(pcm.data(), int(pcm.size() * sizeof(std::int16_t)));
    EXPECT_EQ(buffer.Peaks(), (std::vector<float>{0.5f}));

    buffer.Reset(0, 2, 1, TSampleFormat::sfFloat);
    buffer.HandleStreamData(many.data(), int(many.size() * sizeof(float)));
    EXPECT_TRUE(buffer.Peaks().empty());
}

} // namespace
