/*
 * Pins the category and colour of each cue marker type and the upper-case keys of some of them.
 * Types lead to categories and categories to colours, so markers of one category, such as the
 * three ramps, share a colour.
 */
#include "Classes/Interfaces/Playlist/CuePositionType.h"

#include "Classes/TestSupport.h"

#include <gtest/gtest.h>

TEST(CuePositionType, MarkerCategoriesAndColours) {
    using enum TCuePositionType;
    struct Case {
        TCuePositionType type;
        int category;
        TColor color; // 0x00BBGGRR
    };
    const Case cases[] = {
        {ptCueIn, 0, 0x00FF00},    {ptFadeIn, 6, 0xF0CAA6},  {ptRamp1, 1, 0x00FFFF},
        {ptRamp2, 1, 0x00FFFF},    {ptRamp3, 1, 0x00FFFF},   {ptHookIn, 2, 0xFF00FF},
        {ptHookFade, 2, 0xFF00FF}, {ptHookOut, 2, 0xFF00FF}, {ptLoopIn, 3, 0x00A5FF},
        {ptLoopOut, 3, 0x00A5FF},  {ptOutro, 4, 0x008080},   {ptStartNext, 5, 0xC0DCC0},
        {ptFadeOut, 6, 0xF0CAA6},  {ptCueOut, 7, 0x0000FF},  {ptAnchor, 8, 0x4080FF},
    };
    // Fails when a type is added without a row here.
    ASSERT_EQ(std::size(cases), std::size_t(cCuePositionTypeCount));
    for (const Case& c : cases) {
        EXPECT_EQ(CuePositionCategory(c.type), c.category) << int(c.type);
        EXPECT_EQ(CuePositionCategoryColor(c.category), c.color) << c.category;
    }
    // An unknown type falls back to category 0, the one of ptCueIn, while a category outside 0 to
    // 8 gets colour 0, which is black.
    EXPECT_EQ(CuePositionCategory(TCuePositionType(99)), 0);
    EXPECT_EQ(CuePositionCategoryColor(9), 0u);
    EXPECT_EQ(CuePositionCategoryColor(-1), 0u);
}

TEST(CuePositionType, UpperKeys) {
    EXPECT_EQ(CuePositionTypeToUpperKey(TCuePositionType::ptCueIn), "CUEIN");
    EXPECT_EQ(CuePositionTypeToUpperKey(TCuePositionType::ptStartNext), "STARTNEXT");
    EXPECT_EQ(CuePositionTypeToUpperKey(TCuePositionType::ptRamp3), "RAMP3");
}
