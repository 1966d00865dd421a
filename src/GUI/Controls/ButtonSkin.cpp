/*
 * Keeps a table with one look per button state and hands the matching look to a button. The table
 * starts from built-in defaults and can then be changed by skin sections, a stored configuration
 * or text commands. The loaders pass the present value as the default, so a source with only some
 * of the keys changes only those. Nothing is drawn here: HandleButton reduces the button's
 * enabled, hover and active flags to one state and sets that state's images, colours and font on
 * the button. A change to the table therefore shows only after HandleButton has run again.
 */
#include "GUI/Controls/ButtonSkin.h"

#include "Classes/Lists/ConfigStringList.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/OndalisRegExpr.h"
#include "Classes/Routines/TextRoutines.h"
#include "GUI/Controls/ColorBox.h"
#include "GUI/Controls/SkinnedButton.h"

#include <QFont>
#include <QFontMetrics>
#include <QPalette>

#include <algorithm>

namespace {

constexpr TColor cSkyBlue = 0xF0CAA6;
constexpr TColor cSilver = 0xC0C0C0;
constexpr TColor cBlack = 0x000000;
constexpr TColor cGrey = 0x808080;

// Counts the ordinals up from 0, as Index does, so the states come in the order of the entries in
// fStates.
QList<TButtonState> AllStates() {
    QList<TButtonState> result;
    for (int state = 0; state < EnumCount<TButtonState>(); ++state)
        result.append(TButtonState(state));
    return result;
}

// The first section that has the key wins: the sections read last to first, each over the
// result of the one after it.
QStringList FirstWinsOrder(const QStringList& iSections) {
    QStringList result(iSections.rbegin(), iSections.rend());
    return result;
}

int ToInteger(const QString& iText) {
    bool ok = false;
    const int value = iText.toInt(&ok);
    // Overflow ends here too: the digit patterns in ExecuteCommand set no length limit, but
    // 99999999999 does not fit an int and raises.
    if (!ok)
        throw Exception(QStringLiteral("'%1' is not a valid integer value").arg(iText));
    return value;
}

} // namespace

TButtonState ButtonStateOf(bool iEnabled, bool iMouseOver, bool iActive) {
    // A disabled button ignores the mouse: with iActive it gives bsActive even under the pointer,
    // not bsActiveHover.
    if (!iEnabled)
        return iActive ? TButtonState::bsActive : TButtonState::bsDisabled;
    if (iMouseOver)
        return iActive ? TButtonState::bsActiveHover : TButtonState::bsInactiveHover;
    return iActive ? TButtonState::bsActive : TButtonState::bsInactive;
}

QFont FontOfSettings(const TFontSettings& iFont) {
    QFont result;
    // An empty name leaves the default family of QFont in place.
    if (!iFont.Name.isEmpty())
        result.setFamily(iFont.Name);
    if (iFont.Size > 0)
        result.setPointSize(iFont.Size);
    result.setBold(iFont.Style.Contains(TFontStyle::fsBold));
    result.setItalic(iFont.Style.Contains(TFontStyle::fsItalic));
    result.setUnderline(iFont.Style.Contains(TFontStyle::fsUnderline));
    result.setStrikeOut(iFont.Style.Contains(TFontStyle::fsStrikeOut));
    return result;
}

TALButtonSkin::TALButtonSkin() {
    // Read once, at construction; a later change of the application's palette does not reach the
    // colours stored here.
    const TColor buttonFace = TColorOfColor(QPalette().color(QPalette::Button));
    // Colour and border by ordinal, so the rows must follow the order of TButtonState: row 1 is
    // bsInactiveHover, sky blue with a black border. A new state needs a row here, or the loop
    // below would read past the end.
    const std::pair<TColor, TColor> looks[] = {{buttonFace, cSilver},
                                               {cSkyBlue, cBlack},
                                               {cSkyBlue, cSilver},
                                               {cSkyBlue, cBlack},
                                               {buttonFace, cSilver}};
    for (TButtonState state : AllStates()) {
        TStateLook& look = fStates[Index(state)];
        look.Color = looks[Index(state)].first;
        look.BorderColor = looks[Index(state)].second;
        look.GradientColor = buttonFace;
        look.Font.Name = QStringLiteral("Tahoma");
        look.Font.Size = 14;
        look.Font.Color = state == TButtonState::bsDisabled ? cGrey : cBlack;
    }
}

// Copies field by field, which is what leaves the gradient out. A field added to TStateLook is not
// carried over until it gets a line here.
void TALButtonSkin::Assign(const TALButtonSkin& iSource) {
    for (TButtonState state : AllStates()) {
        TStateLook& look = fStates[Index(state)];
        const TStateLook& source = iSource.fStates[Index(state)];
        look.Color = source.Color;
        look.BorderColor = source.BorderColor;
        look.Font = source.Font;
    }
}

void TALButtonSkin::LoadSkin(IConfiguration& iConfig, const QString& iCategory, const QStringList& iSections,
                             const QString& iPrefix) {
    const QStringList sections = FirstWinsOrder(iSections);
    fUseGradient =
        iConfig.ReadOnOffEx(iCategory, sections, iPrefix + QStringLiteral("UseGradient"), fUseGradient);
    for (TButtonState state : AllStates()) {
        const QString stateKey = iPrefix + TEnum<TButtonState>::ToKey(state);
        TStateLook& look = fStates[Index(state)];
        // The stateless key is read first and its result is the default for the state's key; the
        // other way round it would overwrite the more specific value. Each read goes through all
        // sections, so a state's key in the weakest section still beats a stateless key in the
        // strongest. The two font reads below keep the same order.
        const auto readColor = [&](TColor& ioColor, const QString& iKey) {
            ioColor = iConfig.ReadColorEx(iCategory, sections, iPrefix + iKey, ioColor);
            ioColor = iConfig.ReadColorEx(iCategory, sections, stateKey + iKey, ioColor);
        };
        readColor(look.Color, QStringLiteral("Color"));
        readColor(look.BorderColor, QStringLiteral("BorderColor"));
        readColor(look.GradientColor, QStringLiteral("GradientColor"));
        iConfig.ReadFontEx(iCategory, sections, iPrefix, look.Font);
        iConfig.ReadFontEx(iCategory, sections, stateKey, look.Font);
    }
}

// The keys carry no prefix, unlike those of LoadSkin. SetConfig reads the same names, so a key
// changed in one must be changed in the other.
IConfigValuesPtr TALButtonSkin::GetConfig() const {
    auto result = std::make_shared<TConfigStringList>();
    for (TButtonState state : AllStates()) {
        const QString key = TEnum<TButtonState>::ToKey(state);
        const TStateLook& look = fStates[Index(state)];
        result->WriteColor(key + QStringLiteral("Color"), look.Color);
        result->WriteColor(key + QStringLiteral("BorderColor"), look.BorderColor);
        result->WriteFont(key, look.Font);
    }
    return result;
}

void TALButtonSkin::SetConfig(const IConfigValuesPtr& iConfig) {
    for (TButtonState state : AllStates()) {
        const QString key = TEnum<TButtonState>::ToKey(state);
        TStateLook& look = fStates[Index(state)];
        look.Color = iConfig->ReadColor(key + QStringLiteral("Color"), look.Color);
        look.BorderColor = iConfig->ReadColor(key + QStringLiteral("BorderColor"), look.BorderColor);
        iConfig->ReadFont(key, look.Font);
    }
}

// Measures the fonts of all states, not just the current one, so a height based on the result fits
// the caption whichever state the button changes to.
int TALButtonSkin::GetMaxFontHeight() const {
    int result = 0;
    for (const TStateLook& look : fStates)
        result = std::max(result, QFontMetrics(FontOfSettings(look.Font)).height());
    return result;
}

bool TALButtonSkin::ExecuteCommand(const QString& iCommand, const QString& iPrefix) {
    TOndalisRegExpr expression;
    expression.SetInputString(iCommand);
    // The prefix is a command prefix, taken as it is written.
    const QString prefix = QRegularExpression::escape(iPrefix);
    for (TButtonState state : AllStates()) {
        // The caret and the word FONT right after the key keep similar states apart: a command for
        // bsActiveHover does not match the pattern of bsActive, because more of the key follows
        // where FONT is expected.
        const QString start = QStringLiteral("^") + prefix + TEnum<TButtonState>::ToKey(state).toUpper();
        TFontSettings& font = fStates[Index(state)].Font;
        if (expression.Matches(start + QStringLiteral("FONTNAME\\s+(.*)"))) {
            font.Name = expression.Match(1);
            return true;
        }
        if (expression.Matches(start + QStringLiteral("FONTSIZE\\s+(\\d+)"))) {
            // A size of 0 is accepted and makes FontOfSettings keep the default size.
            font.Size = ToInteger(expression.Match(1));
            return true;
        }
        if (expression.Matches(start + QStringLiteral("FONTSTYLE\\s+(\\d+)"))) {
            // Keeps the four lowest bits and drops the rest without an error: 17 becomes 1.
            font.Style = TFontStyles::FromBits(TSetBits(ToInteger(expression.Match(1))) & 0xF);
            return true;
        }
        if (expression.Matches(start + QStringLiteral("FONTCOLOR\\s+(#[0-9a-fA-F]{6})"))) {
            font.Color = HTMLColorToColor(expression.Match(1), font.Color);
            return true;
        }
    }
    return false;
}

void TALButtonSkin::HandleButton(TSkinnedButton& iButton, bool iActive, const TPngImageList* iEnabledImages,
                                 const TPngImageList* iDisabledImages) const {
    const bool enabled = iButton.isEnabled();
    const TButtonState state = ButtonStateOf(enabled, iButton.IsMouseOver(), iActive);
    // An active button keeps the normal glyphs even when disabled, in line with ButtonStateOf.
    // When the list that applies is null and no other branch fits, the button keeps the images it
    // has.
    if ((iActive || enabled) && iEnabledImages)
        iButton.SetImages(iEnabledImages);
    else if (!enabled && iDisabledImages)
        iButton.SetImages(iDisabledImages);
    const TStateLook& look = fStates[Index(state)];
    iButton.SetColors(look.Color, look.BorderColor, look.GradientColor, fUseGradient);
    iButton.SetCaptionFont(FontOfSettings(look.Font), look.Font.Color);
}
