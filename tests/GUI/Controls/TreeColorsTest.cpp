/*
 * Writes colours under two skin keys, loads them into one colour set and applies that set to a
 * tree view's palette.
 */
#include "GUI/Controls/TreeColors.h"

#include "GUI/Controls/ColorBox.h"
#include "GUI/Controls/SkinCategory.h"
#include "GUI/GUITestSupport.h"

#include <QTreeView>

#include <gtest/gtest.h>

namespace {

TEST(TreeColorsTest, SkinKeysSetTheViewsColours) {
    auto config = std::make_shared<TTestConfiguration>();
    config->WriteColor(cSkinCategory, QStringLiteral("Playlist"), QStringLiteral("FocusedSelectionColor"),
                       0x0000FF);
    config->WriteColor(cSkinCategory, QStringLiteral("Playlist"), QStringLiteral("GridLineColor"), 0x00FF00);
    config->WriteColor(cSkinCategory, QStringLiteral("Playlist1"), QStringLiteral("FocusedSelectionColor"),
                       0xFF0000);
    TTreeColors colors;
    colors.HotColor = 0x123456;
    // The keys are read in order and a later one wins: FocusedSelectionColor is 0x0000FF after
    // Playlist and 0xFF0000 after Playlist1. GridLineColor stands in Playlist alone and survives,
    // and HotColor, found in neither, keeps the value it had before loading.
    LoadTreeColors(*config, {QStringLiteral("Playlist"), QStringLiteral("Playlist1")}, colors);
    TTreeColors expected;
    expected.HotColor = 0x123456;
    expected.GridLineColor = 0x00FF00;
    expected.FocusedSelectionColor = 0xFF0000;
    EXPECT_EQ(colors, expected);

    QTreeView view;
    // Taken before the colours are applied, as the value to compare with afterwards.
    const QColor inactive = view.palette().color(QPalette::Inactive, QPalette::Highlight);
    ApplyTreeColors(view, colors);
    EXPECT_EQ(view.palette().color(QPalette::Active, QPalette::Highlight), ColorOfTColor(0xFF0000));
    EXPECT_EQ(view.palette().color(QPalette::Inactive, QPalette::Highlight), inactive)
        << "not set by the skin";
}

} // namespace
