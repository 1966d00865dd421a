/*
 * Checks that the icon placeholder expands to the item's Base64 data, with unsafe characters
 * replaced to suit the target.
 */
#include "Classes/Instance/VariableExpansion.h"

#include "Playlist/PlaylistItemFixtures.h"

namespace {

using ItemVariableExpansionTest = PlaylistItemFixture;

TEST_F(ItemVariableExpansionTest, IconDataAsBase64MadeSafeForItsTarget) {
    auto item = NewItem<TTestItem>();
    const auto expand = [&](TExpansionTarget iTarget) {
        return ExpandVariables("[%K]", fInstance, item, "", 0, 0, iTarget);
    };
    EXPECT_EQ(expand(TExpansionTarget::etText), "[]") << "no icon";
    // Bytes whose Base64 form holds both "+" and "/".
    item->GetIconData()->SetBase64String("+/+/");
    EXPECT_EQ(expand(TExpansionTarget::etText), "[+/+/]");
    // A slash would split a file name, so both special characters become underscores; a URL gets
    // percent codes instead.
    EXPECT_EQ(expand(TExpansionTarget::etFileName), "[+_+_]");
    EXPECT_EQ(expand(TExpansionTarget::etURL), "[%2B%2F%2B%2F]");
}

} // namespace
