/*
 * Guards the names and numbers of the playlist item constants that scripts and stored data rely
 * on. It gathers the script constants into two bit masks to find duplicates and gaps, then checks
 * keys, captions and one ordinal of the enums.
 */
#include "Classes/Interfaces/Playlist/PlaylistItemInterface.h"

#include <gtest/gtest.h>

#include <bit>
#include <set>
#include <string>

// Scripts see the filter and change bits by name: every name once, each filter and each
// change constant its own single bit.
TEST(PlaylistItemInterfaceTest, ScriptConstantsAreDistinctBits) {
    std::set<std::string> names;
    std::uint32_t filterBits = 0;
    std::uint32_t changeBits = 0;
    for (const TNamedConstant& constant : cPlaylistItemScriptConstants) {
        EXPECT_TRUE(names.insert(constant.Name).second) << constant.Name;
        const std::string name = constant.Name;
        // This constant has all 32 bits set and would fail the single-bit check, so it is left out
        // of the masks. Its name has already gone through the duplicate check above.
        if (name == "AllPlaylistItemChangedDetails") {
            EXPECT_EQ(constant.Value, 0xFFFFFFFFu);
            continue;
        }
        EXPECT_EQ(std::popcount(constant.Value), 1) << name;
        // Filter and change constants are counted apart, since both groups start at bit 0 and so
        // reuse the same values. Names starting with "pid" are the filters.
        std::uint32_t& seen = name.starts_with("pid") ? filterBits : changeBits;
        EXPECT_EQ(seen & constant.Value, 0u) << name;
        seen |= constant.Value;
    }
    // The bits run without gaps from $1 upwards.
    EXPECT_EQ(filterBits, 0x7FFFFFu);
    // 0x7FFFF is 19 set bits; a new change constant has to take the next bit, and this mask has to
    // grow with it.
    EXPECT_EQ(changeBits, 0x7FFFFu);
}

TEST(PlaylistItemInterfaceTest, StoredKeysDropThePrefixes) {
    EXPECT_EQ(TEnum<TTiming>::ToKey(TTiming::timExcluded), QStringLiteral("Excluded"));
    EXPECT_EQ(TEnum<TTiming>::ToCaption(TTiming::timSoft), QStringLiteral("Soft fixed time"));
    EXPECT_EQ(TEnum<TPlaylistItemOption>::ToKey(TPlaylistItemOption::pioFailsafeContainerPlayback),
              QStringLiteral("FailsafeContainerPlayback"));
    // Pins the position in the enum: an option inserted before this one would shift it to 18.
    EXPECT_EQ(int(TPlaylistItemOption::pioErrorCheckError), 17);
    EXPECT_EQ(TEnum<TPlaylistItemType>::ToKey(TPlaylistItemType::pitCustom3), QStringLiteral("Custom3"));
}
