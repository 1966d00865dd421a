/*
 * Checks how TPlaylistSkinTables turns skin keys and values into rules, and which rule a lookup
 * picks. A key such as PlayingRowColor2 names a table and the conditions for its use; the
 * conditions end up in the TSkinMask of a new entry, and the value is converted in the way of that
 * table. The tests feed text to AddRule and then read the public tables directly, or pass one to
 * Lookup with a TSkinRow, a font category and a default. The order of the AddRule calls matters,
 * as a later matching rule overrides an earlier one.
 */
#include "GUI/PlaylistView/PlaylistSkinTables.h"

#include <gtest/gtest.h>

namespace {

using C = TSkinCriteria;
using S = TPlayerState;
using P = TPlaylistItemType;
using F = TPlaylistFontCategory;

TEST(PlaylistSkinTablesTest, KeysParseIntoTheirTableAndMask) {
    struct TExpected {
        const char* Key;
        // A pointer to member lets one loop check different tables. It fits the tables with
        // integer values only; FontNames holds text and is tested further down.
        std::vector<TIntTableEntry> TPlaylistSkinTables::*Table;
        TSkinMask Mask;
    };
    // Sets the criteria and then lets each passed function fill one field, so a case has to list a
    // criterion and also the function for its value. Fields without a function keep their
    // defaults.
    const auto mask = [](TSkinCriteriaSet iCriteria, auto... iFields) {
        TSkinMask result;
        result.Mask = iCriteria;
        (iFields(result), ...);
        return result;
    };
    // The value is captured by copy, because the returned function runs after the parameter is
    // gone.
    const auto state = [](S iState) { return [=](TSkinMask& ioMask) { ioMask.PlayerState = iState; }; };
    const auto type = [](P iType) { return [=](TSkinMask& ioMask) { ioMask.ItemType = iType; }; };
    const auto level = [](int iLevel) { return [=](TSkinMask& ioMask) { ioMask.Level = iLevel; }; };
    const auto font = [](F iFont) { return [=](TSkinMask& ioMask) { ioMask.FontCategory = iFont; }; };
    const auto alternate = [](TSkinMask& ioMask) { ioMask.Alternate = true; };
    const auto category = [](TPlaylistItemCategory iCategory) {
        return [=](TSkinMask& ioMask) { ioMask.ItemCategory = iCategory; };
    };
    // The longest key carries six criteria at once: Alternate, Playing, Music, File and Artist
    // stand before the table name FontSize, and the level 1 after it.
    const TExpected cases[] = {
        {"RowColor", &TPlaylistSkinTables::RowColors, mask({})},
        {"PlayingRowColor", &TPlaylistSkinTables::RowColors, mask({C::scPlayerState}, state(S::psPlaying))},
        // The level before or after the table's name.
        {"Playing2RowColor", &TPlaylistSkinTables::RowColors,
         mask({C::scPlayerState, C::scLevel}, state(S::psPlaying), level(2))},
        {"PlayingRowColor2", &TPlaylistSkinTables::RowColors,
         mask({C::scPlayerState, C::scLevel}, state(S::psPlaying), level(2))},
        {"HistoryTitleFontColor", &TPlaylistSkinTables::FontColors,
         mask({C::scPlayerState, C::scFontCategory}, state(S::psHistory), font(F::plfcTitle))},
        // A player state comes before an item type of the same name.
        {"ErrorRowColor", &TPlaylistSkinTables::RowColors, mask({C::scPlayerState}, state(S::psError))},
        // Item types come before the categories of the same name; only "File" is a category alone.
        {"BreakRowColor", &TPlaylistSkinTables::RowColors, mask({C::scItemType}, type(P::pitBreak))},
        {"StreamRowPadding", &TPlaylistSkinTables::RowPaddings, mask({C::scItemType}, type(P::pitStream))},
        {"FileRowColor", &TPlaylistSkinTables::RowColors,
         mask({C::scItemCategory}, category(TPlaylistItemCategory::picFile))},
        {"LoadedRowColor", &TPlaylistSkinTables::RowColors, mask({C::scPlayerState}, state(S::psLoaded))},
        {"MusicRowColor2", &TPlaylistSkinTables::RowColors,
         mask({C::scItemType, C::scLevel}, type(P::pitMusic), level(2))},
        {"AlternatePlayingMusicFileArtistFontSize1", &TPlaylistSkinTables::FontSizes,
         mask({C::scAlternate, C::scPlayerState, C::scItemType, C::scItemCategory, C::scFontCategory,
               C::scLevel},
              alternate, state(S::psPlaying), type(P::pitMusic), category(TPlaylistItemCategory::picFile),
              font(F::plfcArtist), level(1))},
        {"UnderrunFontStyle", &TPlaylistSkinTables::FontStyles,
         mask({C::scPlayerState}, state(S::psUnderrun))},
    };
    for (const TExpected& expected : cases) {
        SCOPED_TRACE(expected.Key);
        // New tables for each key, so the one entry found below can only come from this rule.
        TPlaylistSkinTables tables;
        // The value 3 is a plain number that each table used in the cases can convert, which
        // leaves the key as the thing under test.
        ASSERT_TRUE(tables.AddRule(QString::fromLatin1(expected.Key), QStringLiteral("3")));
        const auto& table = tables.*expected.Table;
        // Has to stop the test on failure, since front() on an empty vector is undefined.
        ASSERT_EQ(table.size(), 1u);
        EXPECT_EQ(table.front().Mask, expected.Mask);
    }
}

TEST(PlaylistSkinTablesTest, KeysThatDoNotParseWhollyAddNoRule) {
    // Some keys differ from a valid one by a lower-case first letter, by spaces or by a stray X
    // before or after the table's name. TitleRowColor puts a font category in front of a table of
    // rows. The value is a colour that converts, so the refusal is due to the key.
    for (const char* key : {"playingRowColor", "PlayingXRowColor", "TitleRowColor", "ColWidths",
                            "DefaultRowColor", "PlayingRowColorX", "Alternate Playing RowColor"}) {
        SCOPED_TRACE(key);
        TPlaylistSkinTables tables;
        EXPECT_FALSE(tables.AddRule(QString::fromLatin1(key), QStringLiteral("#FF0000")));
        EXPECT_TRUE(tables.RowColors.empty() && tables.FontColors.empty());
    }
}

// A colour or padding that cannot be read keeps its rule with the value 0, and AddRule returns
// true. A font size or style that is not a whole number gives false and no rule at all. The rules
// added before and after such a failure are not affected.
TEST(PlaylistSkinTablesTest, ValuesConvertByTableAndBadNumbersCostOnlyTheirRule) {
    TPlaylistSkinTables tables;
    EXPECT_TRUE(tables.AddRule(QStringLiteral("PlayingRowColor"), QStringLiteral("#102030")));
    EXPECT_TRUE(tables.AddRule(QStringLiteral("HistoryRowColor"), QStringLiteral("red")));
    EXPECT_TRUE(tables.AddRule(QStringLiteral("RowPadding"), QStringLiteral("wide")));
    EXPECT_TRUE(tables.AddRule(QStringLiteral("TitleFontName"), QStringLiteral("DejaVu Sans")));
    EXPECT_FALSE(tables.AddRule(QStringLiteral("TitleFontSize"), QStringLiteral("12pt")));
    EXPECT_FALSE(tables.AddRule(QStringLiteral("TitleFontStyle"), QStringLiteral("bold")));
    ASSERT_EQ(tables.RowColors.size(), 2u);
    // Red 0x10 goes to the lowest byte, green 0x20 to the middle and blue 0x30 to the highest:
    // 0x10 + 0x20 * 0x100 + 0x30 * 0x10000 = 0x302010.
    EXPECT_EQ(tables.RowColors[0].Value, 0x302010); // stored as blue, green, red
    EXPECT_EQ(tables.RowColors[1].Value, 0);        // a colour that does not parse is black
    ASSERT_EQ(tables.RowPaddings.size(), 1u);
    EXPECT_EQ(tables.RowPaddings[0].Value, 0);
    ASSERT_EQ(tables.FontNames.size(), 1u);
    EXPECT_EQ(tables.FontNames[0].Value, QStringLiteral("DejaVu Sans"));
    EXPECT_TRUE(tables.FontSizes.empty());
    EXPECT_TRUE(tables.FontStyles.empty());
}

// The colours are small numbers, so each result names the rule it came from. A playing music row
// matches rules 1, 2 and 3 and gets 3, though rule 2 fits it as well. An alternate music row at
// level 1 that is not playing matches 1, 3 and 4 and gets 4.
TEST(PlaylistSkinTablesTest, TheLastMatchingRuleWins) {
    TPlaylistSkinTables tables;
    tables.AddRule(QStringLiteral("RowColor"), QStringLiteral("1"));
    tables.AddRule(QStringLiteral("PlayingRowColor"), QStringLiteral("2"));
    tables.AddRule(QStringLiteral("MusicRowColor"), QStringLiteral("3"));
    tables.AddRule(QStringLiteral("AlternateRowColor1"), QStringLiteral("4"));
    tables.AddRule(QStringLiteral("TitleFontSize"), QStringLiteral("20"));
    const auto row = [](S iState, P iType, bool iAlternate, int iLevel) {
        TSkinRow result;
        result.State = iState;
        result.ItemType = iType;
        result.Alternate = iAlternate;
        result.Level = iLevel;
        return result;
    };
    const struct {
        TSkinRow Row;
        int Color;
    } cases[] = {
        {row(S::psEmpty, P::pitJingle, false, 0), 1},
        {row(S::psPlaying, P::pitJingle, false, 0), 2},
        {row(S::psPlaying, P::pitMusic, false, 0), 3},
        {row(S::psPlaying, P::pitMusic, true, 0), 3}, // alternate, but not at level 1
        {row(S::psEmpty, P::pitMusic, true, 1), 4},
    };
    // The default 0 is not the value of any rule, so a lookup that matched nothing would show up
    // as a failure.
    for (const auto& testCase : cases)
        EXPECT_EQ(TPlaylistSkinTables::Lookup(tables.RowColors, testCase.Row, F::plfcTitle, 0),
                  testCase.Color);
    const TSkinRow any = row(S::psEmpty, P::pitMusic, false, 0);
    // The size rule is for titles only: a title gets its 20, an artist matches nothing and gets
    // the default 16.
    EXPECT_EQ(TPlaylistSkinTables::Lookup(tables.FontSizes, any, F::plfcTitle, 16), 20);
    EXPECT_EQ(TPlaylistSkinTables::Lookup(tables.FontSizes, any, F::plfcArtist, 16), 16);
}

} // namespace
