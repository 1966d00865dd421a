/*
 * Tests a toolbar whose buttons are the values of an enum. The description beside the enum gives
 * captions, widths and alignment; the controller builds one panel with a button for each value
 * inside a host widget and lays them out again when the host, a button's visibility or the skin
 * changes. Host sizes are chosen so that rounding and leftover pixels show in the expected
 * numbers.
 */
#include "GUI/Controls/ButtonToolbar.h"

#include "Classes/Object/Exceptions.h"
#include "GUI/Controls/SkinCategory.h"
#include "GUI/GUITestSupport.h"

#include <QMenu>
#include <QWidget>

#include <gtest/gtest.h>

// The prefix is cut off to form the key, so trbStop has the key Stop. It serves as the default
// caption and begins skin keys such as StopButtonVisible.
ONDALIS_ENUM(TTestRecorderButton, "trb", (trbRecord, trbStop, trbMarker, trbSettings), ())

inline const TToolbarDescription& ToolbarDescriptionOf(TTestRecorderButton) {
    // Built once on the first call and kept until the program ends, so the returned reference
    // stays valid.
    static const TToolbarDescription description = [] {
        TToolbarDescription result;
        result.ImagePrefix = QStringLiteral("recorder");
        result.FontSize = 10;
        // The entries are indexed by enum value, so their number and order have to match the enum.
        // Stop and Marker keep the defaults.
        result.Buttons.resize(4);
        result.Buttons[0].Caption = QStringLiteral("Rec");
        result.Buttons[3].Align = TToolbarButtonAlign::tbaRight;
        result.Buttons[3].Width = 30;
        result.Buttons[3].NoImage = true;
        return result;
    }();
    return description;
}

namespace {

using RB = TTestRecorderButton;

class ButtonToolbarTest : public testing::Test {
protected:
    // Declared before the toolbar, so that the toolbar is destroyed while its host still exists.
    QWidget fHost;
    std::unique_ptr<TALButtonToolbarController<RB>> fToolbar;

    void SetUp() override {
        // A width of 303 does not divide by four, which makes the sharing of leftover pixels
        // visible. The height of 40 gives the default width of 48.
        fHost.resize(303, 40);
        fToolbar = std::make_unique<TALButtonToolbarController<RB>>(&fHost);
    }
    QList<int> Widths() {
        QList<int> result;
        for (int button = 0; button < fToolbar->ButtonCount(); ++button)
            result.append(fToolbar->GetButtonPanel(RB(button))->width());
        return result;
    }
    int LeftOf(RB iButton) { return fToolbar->GetButtonPanel(iButton)->x(); }
};

TEST_F(ButtonToolbarTest, ButtonsAreLaidOutFromTheirDescription) {
    EXPECT_EQ(Widths(), QList<int>({48, 48, 48, 30})) << "the default width is the host's height x 1.2";
    EXPECT_EQ(LeftOf(RB::trbRecord), 0);
    EXPECT_EQ(LeftOf(RB::trbStop), 48);
    EXPECT_EQ(LeftOf(RB::trbMarker), 96);
    EXPECT_EQ(LeftOf(RB::trbSettings), 303 - 30) << "aligned right";
    EXPECT_EQ(fToolbar->GetButton(RB::trbRecord)->text(), QStringLiteral("Rec"));
    EXPECT_EQ(fToolbar->GetButton(RB::trbStop)->text(), QStringLiteral("Stop"))
        << "the key without a caption";
    // The glyph index is the enum value; -1 means that the description asks for no image.
    EXPECT_EQ(fToolbar->GetButton(RB::trbMarker)->GetGlyphIndex(), 2);
    EXPECT_EQ(fToolbar->GetButton(RB::trbSettings)->GetGlyphIndex(), -1);
    EXPECT_EQ(fToolbar->GetSkin(RB::trbStop).GetFont(TButtonState::bsActiveHover).Size, 10);

    // Another toolbar of the same buttons shares the glyphs.
    QWidget otherHost;
    TALButtonToolbarController<RB> other(&otherHost);
    EXPECT_EQ(other.GetButton(RB::trbStop)->GetImages(), fToolbar->GetButton(RB::trbStop)->GetImages());
}

TEST_F(ButtonToolbarTest, FullWidthSharesTheHostsWidth) {
    fToolbar->SetFullWidth(true);
    // 303 / 4 is 75 with 3 left over, and the first three buttons take one pixel each. The widths
    // from the description, such as 30 for Settings, no longer count.
    EXPECT_EQ(Widths(), QList<int>({76, 76, 76, 75}));
    EXPECT_EQ(LeftOf(RB::trbMarker), 152);
    EXPECT_EQ(LeftOf(RB::trbSettings), 303 - 75);

    // A hidden button gets no share: 200 / 3 is 66 with 2 left over, hence 67, 67 and 66.
    fToolbar->SetVisible(RB::trbMarker, false);
    fHost.show(); // a shown host tells of its new size at once
    fHost.resize(200, 40);
    EXPECT_EQ(fToolbar->GetButtonPanel(RB::trbRecord)->width(), 67);
    EXPECT_EQ(fToolbar->GetButtonPanel(RB::trbStop)->width(), 67);
    EXPECT_EQ(fToolbar->GetButtonPanel(RB::trbSettings)->width(), 66);
}

TEST_F(ButtonToolbarTest, SkinKeysSetSizesMarginsAndCaptions) {
    auto config = std::make_shared<TTestConfiguration>();
    const QString section = QStringLiteral("Recorder");
    config->WriteInteger(cSkinCategory, section, QStringLiteral("Height"), 30);
    config->WriteOnOff(cSkinCategory, section, QStringLiteral("StopButtonVisible"), false);
    config->WriteInteger(cSkinCategory, section, QStringLiteral("MarkerButtonMarginLeft"), 5);
    config->WriteInteger(cSkinCategory, section, QStringLiteral("MarkerButtonMarginTop"), 3);
    config->WriteInteger(cSkinCategory, section, QStringLiteral("RecordButtonWidth"), 60);
    config->WriteString(cSkinCategory, section, QStringLiteral("RecordButtonCaption"), QStringLiteral("REC"));
    fToolbar->LoadSkin(*config, {section});
    EXPECT_EQ(fHost.height(), 30);
    EXPECT_FALSE(fToolbar->GetVisible(RB::trbStop));
    EXPECT_EQ(fToolbar->GetButton(RB::trbRecord)->text(), QStringLiteral("REC"));
    // Record takes 60 and the hidden Stop takes no room, so Marker starts at 60 plus its margin of
    // 5. Its top margin reduces the height from 30 to 27. The width is still 48, from the host's
    // former height of 40; the new height would give 36.
    EXPECT_EQ(fToolbar->GetButtonPanel(RB::trbMarker)->geometry(), QRect(60 + 5, 3, 48, 27));

    // The other keys were loaded without trouble just before, so only the negative margin can
    // cause the exception.
    config->WriteInteger(cSkinCategory, section, QStringLiteral("MarkerButtonMarginRight"), -1);
    EXPECT_THROW(fToolbar->LoadSkin(*config, {section}), ERangeError);
}

TEST_F(ButtonToolbarTest, ClicksRaiseTheButtonsValueUnlessItHasAMenu) {
    std::vector<RB> clicked;
    fToolbar->SetOnButtonClick([&](TButtonToolbar&, RB iValue) { clicked.push_back(iValue); });
    QMenu menu;
    fToolbar->SetPopupMenu(RB::trbSettings, &menu);
    fToolbar->GetButton(RB::trbMarker)->click();
    // With a menu attached the click opens it instead of calling the handler, and returns while
    // the menu is open. That is why the test has to hide it.
    fToolbar->GetButton(RB::trbSettings)->click();
    EXPECT_EQ(clicked, std::vector<RB>({RB::trbMarker}));
    EXPECT_TRUE(menu.isVisible());
    menu.hide();

    // Enabled and active are independent: neither setting resets the other.
    fToolbar->SetEnabled(RB::trbStop, false);
    fToolbar->SetActive(RB::trbStop, true);
    EXPECT_FALSE(fToolbar->GetEnabled(RB::trbStop));
    EXPECT_TRUE(fToolbar->GetActive(RB::trbStop));
    fToolbar->GetButton(RB::trbStop)->click();
    EXPECT_EQ(clicked.size(), 1u) << "a disabled button does not click";
}

} // namespace
