/*
 * Checks the parser that turns a channel group text into lists of channel numbers, without any
 * audio device or server. The tables pair a text and a channel count with either the expected
 * groups or the exact error message. Texts count channels from 1, the results from 0.
 */
#include "modules/BassASIO/ChannelGroups.h"

#include "Classes/Object/Exceptions.h"

#include <gtest/gtest.h>

namespace {

struct TGroupCase {
    const char* Text;
    int Channels;
    TChannelGroups Groups;
    // The channels of all groups in one flat list, in the order of the text and not sorted.
    std::vector<int> Enabled;
};

struct TErrorCase {
    const char* Text;
    int Channels;
    // Appears in the messages about a repeated or invalid channel, but not in those about a text
    // that cannot be parsed.
    const char* Direction;
    const char* Message;
};

} // namespace

TEST(ChannelGroups, TextsGiveTheirGroupsWithChannelsFromZero) {
    // Order is kept, both of groups and within them: "4,3;1" gives {3, 2} and {0}. Spaces around
    // numbers are ignored.
    const TGroupCase cases[] = {
        {"1,2;3,4", 8, {{0, 1}, {2, 3}}, {0, 1, 2, 3}},
        {"1 , 2 ; 3", 8, {{0, 1}, {2}}, {0, 1, 2}},
        {"1,2,3,4,5,6", 8, {{0, 1, 2, 3, 4, 5}}, {0, 1, 2, 3, 4, 5}},
        {"4,3;1", 4, {{3, 2}, {0}}, {3, 2, 0}},
        {"-", 8, {}, {}},
        // The empty text: every stereo pair, an odd last channel in none.
        {"", 5, {{0, 1}, {2, 3}}, {0, 1, 2, 3}},
        {"", 1, {}, {}},
    };
    for (const TGroupCase& c : cases) {
        SCOPED_TRACE(c.Text);
        // Starts with a channel that no case expects, so a function that appended instead of
        // replacing would fail.
        std::vector<int> enabled{99};
        EXPECT_EQ(
            BuildChannelGroups(QString::fromUtf8(c.Text), c.Channels, QStringLiteral("output"), enabled),
            c.Groups);
        EXPECT_EQ(enabled, c.Enabled);
    }
}

TEST(ChannelGroups, ParsingReplacesTheListAndLeavesTheEmptyTextToTheCaller) {
    TChannelGroups groups{{7}};
    ParseChannelGroups(QStringLiteral("-"), groups);
    EXPECT_TRUE(groups.empty());
    ParseChannelGroups(QStringLiteral("2;1"), groups);
    EXPECT_EQ(groups, (TChannelGroups{{1}, {0}}));
    // Without a channel count the stereo pairs cannot be worked out, so the empty text throws
    // here, while BuildChannelGroups accepts it.
    EXPECT_THROW(ParseChannelGroups(QString(), groups), EMessage);
}

TEST(ChannelGroups, BadTextsAreRefusedWithTheirMessage) {
    // The first bad channel is the one named: "9,10" on 8 channels reports 9. A trailing or
    // doubled separator leaves an empty item, which is refused like a letter. 99999999999 consists
    // of digits alone but does not fit a 32-bit integer.
    const TErrorCase cases[] = {
        {"1,2;2,3", 8, "output", "Channel 2 is used twice in output configuration"},
        {"1;1", 2, "input", "Channel 1 is used twice in input configuration"},
        {"1,2;9,10", 8, "output", "Invalid channel 9 in output configuration"},
        {"0,1", 8, "output", "Invalid channel 0 in output configuration"},
        {"3", 2, "input", "Invalid channel 3 in input configuration"},
        {"1;x", 8, "output",
         "Error parsing channel group configuration \"1;x\": 'x' is not a valid integer value"},
        {"1,,2", 8, "output",
         "Error parsing channel group configuration \"1,,2\": '' is not a valid integer value"},
        {"1;", 8, "output",
         "Error parsing channel group configuration \"1;\": '' is not a valid integer value"},
        {"+1", 8, "output",
         "Error parsing channel group configuration \"+1\": '+1' is not a valid integer value"},
        {"1.5", 8, "output",
         "Error parsing channel group configuration \"1.5\": '1.5' is not a valid integer value"},
        {"99999999999", 8, "output",
         "Error parsing channel group configuration \"99999999999\": '99999999999' is not a valid integer "
         "value"},
    };
    for (const TErrorCase& c : cases) {
        SCOPED_TRACE(c.Text);
        std::vector<int> enabled;
        try {
            BuildChannelGroups(QString::fromUtf8(c.Text), c.Channels, QString::fromUtf8(c.Direction),
                               enabled);
            // Reached only when no exception came. One of another type is not caught here and
            // fails the test as well.
            ADD_FAILURE() << "accepted";
        } catch (const EMessage& error) {
            EXPECT_EQ(error.Message(), QString::fromUtf8(c.Message));
        }
    }
}
