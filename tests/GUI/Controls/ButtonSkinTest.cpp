/*
 * Tests the skin of a button, which keeps colours, border colours and a font for each of five
 * states. The skin is filled from defaults, from configuration sections, from another skin or by
 * text commands, and HandleButton finally picks one state and puts its values on a real button.
 * Most tests change one state and then check that the others kept their values.
 */
#include "GUI/Controls/ButtonSkin.h"

#include "GUI/Controls/ColorBox.h"
#include "GUI/Controls/SkinCategory.h"
#include "GUI/Controls/SkinnedButton.h"
#include "GUI/Forms/PngImageList.h"
#include "GUI/GUITestSupport.h"

#include <QPalette>

#include <gtest/gtest.h>

namespace {

using S = TButtonState;

// The loops below reach the states through this list, so a state left out here would go unchecked.
const QList<S> cStates = {S::bsInactive, S::bsInactiveHover, S::bsActive, S::bsActiveHover, S::bsDisabled};

TEST(ButtonSkinTest, StateOfAButton) {
    // Active outranks disabled, and disabled outranks the mouse. With Enabled false and the other
    // two true the result is plain bsActive: a disabled button stays active but shows no hover.
    struct {
        bool Enabled, MouseOver, Active;
        S State;
    } const cases[] = {
        {true, false, false, S::bsInactive},  {true, true, false, S::bsInactiveHover},
        {true, false, true, S::bsActive},     {true, true, true, S::bsActiveHover},
        {false, false, false, S::bsDisabled}, {false, true, false, S::bsDisabled},
        {false, true, true, S::bsActive}, // active but disabled
    };
    for (const auto& c : cases)
        EXPECT_EQ(ButtonStateOf(c.Enabled, c.MouseOver, c.Active), c.State)
            << c.Enabled << c.MouseOver << c.Active;
    // The key has no plus sign, unlike the caption, and so can form part of a command such as
    // ACTIVEHOVERFONTSIZE.
    EXPECT_EQ(TEnum<S>::ToKey(S::bsActiveHover), QStringLiteral("ActiveHover"));
    EXPECT_EQ(TEnum<S>::ToCaption(S::bsActiveHover), QStringLiteral("Active+Hover"));
}

TEST(ButtonSkinTest, DefaultsAndAssignKeepingTheGradient) {
    TALButtonSkin skin;
    // The default face comes from the application's palette, so it is computed here instead of
    // written as a number.
    const TColor face = TColorOfColor(QPalette().color(QPalette::Button));
    EXPECT_EQ(skin.GetColor(S::bsInactive), face);
    // Colours hold blue in the high byte and red in the low one: this is red A6, green CA, blue
    // F0.
    EXPECT_EQ(skin.GetColor(S::bsActiveHover), 0xF0CAA6u);
    EXPECT_EQ(skin.GetBorderColor(S::bsInactiveHover), 0u);
    EXPECT_EQ(skin.GetBorderColor(S::bsDisabled), 0xC0C0C0u);
    EXPECT_EQ(skin.GetFont(S::bsDisabled).Color, 0x808080u);
    EXPECT_EQ(skin.GetFont(S::bsActive).Size, 14);
    EXPECT_FALSE(skin.GetUseGradient());

    auto config = std::make_shared<TTestConfiguration>();
    // The keys name no state and therefore apply to all five, which lets the checks below pick any
    // state.
    config->WriteOnOff(cSkinCategory, QStringLiteral("B"), QStringLiteral("UseGradient"), true);
    config->WriteColor(cSkinCategory, QStringLiteral("B"), QStringLiteral("GradientColor"), 0x123456);
    config->WriteColor(cSkinCategory, QStringLiteral("B"), QStringLiteral("Color"), 0x00AA00);
    config->WriteInteger(cSkinCategory, QStringLiteral("B"), QStringLiteral("FontSize"), 20);
    TALButtonSkin source;
    source.LoadSkin(*config, cSkinCategory, {QStringLiteral("B")}, QString());
    ASSERT_TRUE(source.GetUseGradient());
    // Colours and fonts are taken over, but the target keeps its own gradient switch and gradient
    // colour. The latter is therefore still the palette's face and not 0x123456.
    skin.Assign(source);
    EXPECT_EQ(skin.GetColor(S::bsActive), 0x00AA00u);
    EXPECT_EQ(skin.GetFont(S::bsActive).Size, 20);
    EXPECT_FALSE(skin.GetUseGradient()) << "the gradient is not copied";
    EXPECT_EQ(skin.GetGradientColor(S::bsActive), face);
}

TEST(ButtonSkinTest, KeysWithoutAStateSetAllStatesAndTheFirstSectionWins) {
    auto config = std::make_shared<TTestConfiguration>();
    const QString general = QStringLiteral("Buttons"), specific = QStringLiteral("Player0_0");
    config->WriteColor(cSkinCategory, general, QStringLiteral("StartColor"), 0x0000FF);
    config->WriteColor(cSkinCategory, general, QStringLiteral("StartActiveColor"), 0x00FF00);
    config->WriteColor(cSkinCategory, specific, QStringLiteral("StartActiveColor"), 0xFF0000);
    config->WriteString(cSkinCategory, specific, QStringLiteral("StartDisabledFontName"),
                        QStringLiteral("Serif"));
    TALButtonSkin skin;
    // Kept from before loading, to show that a font key for the disabled state leaves the inactive
    // font alone.
    const TFontSettings inactiveFont = skin.GetFont(S::bsInactive);
    // The last argument stands before each key, so StartActiveColor is the active colour of the
    // prefix Start. For each key the sections are searched in the given order: the active colour
    // is in both, and the specific section comes first.
    skin.LoadSkin(*config, cSkinCategory, {specific, general}, QStringLiteral("Start"));
    EXPECT_EQ(skin.GetColor(S::bsInactive), 0x0000FFu);
    // No section has a key for the disabled colour, so the one without a state, StartColor,
    // decides.
    EXPECT_EQ(skin.GetColor(S::bsDisabled), 0x0000FFu);
    EXPECT_EQ(skin.GetColor(S::bsActive), 0xFF0000u) << "the first section that has the key";
    EXPECT_EQ(skin.GetFont(S::bsDisabled).Name, QStringLiteral("Serif"));
    EXPECT_EQ(skin.GetFont(S::bsInactive), inactiveFont);

    // The configuration form of the skin reads back into another skin.
    TALButtonSkin copy;
    // Only values that survive the way into the configuration form and back can match in the loop.
    copy.SetConfig(skin.GetConfig());
    for (S state : cStates) {
        EXPECT_EQ(copy.GetColor(state), skin.GetColor(state));
        EXPECT_EQ(copy.GetBorderColor(state), skin.GetBorderColor(state));
        EXPECT_EQ(copy.GetFont(state), skin.GetFont(state));
    }
}

TEST(ButtonSkinTest, FontCommandsSetTheFontOfOneState) {
    TALButtonSkin skin;
    // The name also begins with that of another state, ACTIVE. The loop makes sure that only the
    // hover state took 16 and the rest kept the default 14.
    EXPECT_TRUE(skin.ExecuteCommand(QStringLiteral("ACTIVEHOVERFONTSIZE 16"), QString()));
    for (S state : cStates)
        EXPECT_EQ(skin.GetFont(state).Size, state == S::bsActiveHover ? 16 : 14)
            << TEnum<S>::ToKey(state).toStdString();

    struct {
        const char* Command;
        std::function<bool(const TALButtonSkin&)> Holds;
    } const cases[] = {
        {"P1 INACTIVEFONTNAME DejaVu Sans",
         [](const TALButtonSkin& s) {
             return s.GetFont(S::bsInactive).Name == QStringLiteral("DejaVu Sans");
         }},
        {"P1 DISABLEDFONTSTYLE 3",
         [](const TALButtonSkin& s) {
             // The number is a set of flags; 3 stands for bold and italic together.
             return s.GetFont(S::bsDisabled).Style == TFontStyles{TFontStyle::fsBold, TFontStyle::fsItalic};
         }},
        {"P1 ACTIVEFONTCOLOR #FF8000",
         [](const TALButtonSkin& s) { return s.GetFont(S::bsActive).Color == 0x0080FFu; }},
    };
    // The commands run on one skin in turn, each checked by its own predicate. The colour #FF8000
    // has red first in the text but red in the low byte of the value, which gives 0x0080FF.
    for (const auto& c : cases) {
        EXPECT_TRUE(skin.ExecuteCommand(QString::fromLatin1(c.Command), QStringLiteral("P1 "))) << c.Command;
        EXPECT_TRUE(c.Holds(skin)) << c.Command;
    }
    EXPECT_FALSE(skin.ExecuteCommand(QStringLiteral("ACTIVEFONTSIZE 9"), QStringLiteral("P1 ")))
        << "the prefix is part of the command";
    // A colour name is not accepted: the command reports false, and the colour set in the loop
    // stays.
    EXPECT_FALSE(skin.ExecuteCommand(QStringLiteral("P1 ACTIVEFONTCOLOR red"), QStringLiteral("P1 ")));
    EXPECT_EQ(skin.GetFont(S::bsActive).Color, 0x0080FFu);
    // A number too large for an integer throws, whereas an unknown command or a bad colour only
    // returns false.
    EXPECT_THROW(skin.ExecuteCommand(QStringLiteral("ACTIVEFONTSIZE 99999999999999"), QString()), Exception);
}

TEST(ButtonSkinTest, AnActiveDisabledButtonShowsTheActiveStateWithTheEnabledGlyphs) {
    TALButtonSkin skin;
    skin.SetColor(S::bsActive, 0x0000FF);
    // The button keeps plain pointers to these lists. They are declared before it and so outlive
    // it.
    TPngImageList enabled(16), disabled(16);
    TSkinnedButton button;
    button.setEnabled(false);
    // Active is an argument while enabled is read from the button, so the two can disagree. The
    // colour then follows the active state, and the glyphs are the enabled ones.
    skin.HandleButton(button, true, &enabled, &disabled);
    EXPECT_EQ(button.GetColor(), 0x0000FFu);
    EXPECT_EQ(button.GetImages(), &enabled);
    skin.HandleButton(button, false, &enabled, &disabled);
    EXPECT_EQ(button.GetColor(), skin.GetColor(S::bsDisabled));
    EXPECT_EQ(button.GetImages(), &disabled);
    EXPECT_EQ(button.GetCaptionFont().pointSize(), 14);
}

} // namespace
