/*
 * Checks the speaker naming and bit helpers, where pair 0 means the default and pair n covers
 * channels 2n-1 and 2n.
 */
#include "modules/BassAudio/Devices/BassSpeakers.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

TEST(BassSpeakers, NamesPairsAndFlagsPairsAndChannels) {
    EXPECT_EQ(SpeakerName(0), "default");
    EXPECT_EQ(SpeakerName(1), "front (1/2)");
    EXPECT_EQ(SpeakerName(2), "rear (3/4)");
    EXPECT_EQ(SpeakerName(3), "sub/center (5/6)");
    EXPECT_EQ(SpeakerName(4), "7/8");
    EXPECT_EQ(SpeakerName(12), "23/24");

    EXPECT_EQ(SpeakerPairFlags(0), 0u);
    // The pair number sits in the top byte: 2 << 24 is 0x02000000.
    EXPECT_EQ(SpeakerPairFlags(2), 0x02000000u);
    EXPECT_EQ(SpeakerPairFlags(127), 0x7F000000u);

    EXPECT_EQ(ChannelBit(1), 1u);
    EXPECT_EQ(ChannelBit(3), 4u);
    EXPECT_EQ(ChannelBit(32), 0x80000000u);
    // Channels outside 1 to 32 have no bit.
    EXPECT_EQ(ChannelBit(0), 0u);
    EXPECT_EQ(ChannelBit(33), 0u);
}

} // namespace
