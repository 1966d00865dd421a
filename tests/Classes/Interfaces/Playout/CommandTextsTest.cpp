/*
 * Checks the command words for the player and the cartwall items. Each table lists the words in
 * the order of the enum values, so an inserted or reordered value makes the comparison fail.
 */
#include "Classes/Interfaces/Cartwall/CartwallItemCommand.h"
#include "Classes/Interfaces/Playout/PlayerCommand.h"

#include "Classes/TestSupport.h"

#include <gtest/gtest.h>

TEST(CommandTexts, PlayerCommandWords) {
    const QStringList words = {"(none)",     "START",         "PAUSE",      "STOP",
                               "FADEOUT",    "START/PAUSE",   "PAUSE/STOP", "START/PAUSE/STOP",
                               "START/STOP", "START/FADEOUT", "PFL ON",     "PFL OFF",
                               "PFL ON/OFF", "RESET",         "CLOSE"};
    // Stops the test before the loop if the sizes differ, so each index below is a valid enum
    // value.
    ASSERT_EQ(EnumCount<TPlayerCommand>(), words.size());
    for (int i = 0; i < words.size(); ++i)
        EXPECT_EQ(PlayerCommandToText(TPlayerCommand(i)), words[i]);
    EXPECT_EQ(TEnum<TPlayerCommand>::ToKey(TPlayerCommand::pcPFLOnOff), "PFLOnOff");
    // The last valid value is 14, so 15 is the first one past the end and must raise an error, not
    // read beyond the table.
    EXPECT_EQ(ErrorOf([] { PlayerCommandToText(TPlayerCommand(15)); }), "Range check error");
}

TEST(CommandTexts, CartwallItemCommandWords) {
    // Close to the player's words but not interchangeable by number: CLICK takes the place of
    // "(none)" and the PFL commands are absent, so RESET is 10 here and 13 there.
    const QStringList words = {"CLICK",      "START",         "PAUSE",      "STOP",
                               "FADEOUT",    "START/PAUSE",   "PAUSE/STOP", "START/PAUSE/STOP",
                               "START/STOP", "START/FADEOUT", "RESET",      "CLOSE"};
    ASSERT_EQ(EnumCount<TCartwallItemCommand>(), words.size());
    for (int i = 0; i < words.size(); ++i)
        EXPECT_EQ(CartwallItemCommandToText(TCartwallItemCommand(i)), words[i]);
    EXPECT_EQ(TEnum<TCartwallItemCommand>::ToKey(TCartwallItemCommand::cicStartFadeOut), "StartFadeOut");
}
