#pragma once

#include "Classes/Config/Configuration.h"
#include "Classes/Config/FontSettings.h"
#include "Classes/Object/EnumKeys.h"
#include "Classes/Object/Types.h"

#include <QStringList>

#include <array>

class QFont;
class TPngImageList;
class TSkinnedButton;

ONDALIS_ENUM(TButtonState, "bs", (bsInactive, bsInactiveHover, bsActive, bsActiveHover, bsDisabled),
             ("Inactive", "Hover", "Active", "Active+Hover", "Disabled"))
using TButtonStates = TEnumSet<TButtonState>;

// The state a skinned button is drawn in. An active button shows as active even when it
// cannot be pressed.
TButtonState ButtonStateOf(bool iEnabled, bool iMouseOver, bool iActive);

// The Qt font of a configured font; a size of 0 or less keeps Qt's default size.
QFont FontOfSettings(const TFontSettings& iFont);

// The look of a skinned button in each of its states: colour, border, gradient and font.
class TALButtonSkin {
public:
    TALButtonSkin();

    TColor GetColor(TButtonState iState) const { return fStates[Index(iState)].Color; }
    void SetColor(TButtonState iState, TColor iValue) { fStates[Index(iState)].Color = iValue; }
    TColor GetBorderColor(TButtonState iState) const { return fStates[Index(iState)].BorderColor; }
    void SetBorderColor(TButtonState iState, TColor iValue) { fStates[Index(iState)].BorderColor = iValue; }
    TColor GetGradientColor(TButtonState iState) const { return fStates[Index(iState)].GradientColor; }
    TFontSettings& GetFont(TButtonState iState) { return fStates[Index(iState)].Font; }
    const TFontSettings& GetFont(TButtonState iState) const { return fStates[Index(iState)].Font; }
    bool GetUseGradient() const { return fUseGradient; }

    // Colours, borders and fonts of every state; the gradient stays as it is.
    void Assign(const TALButtonSkin& iSource);
    // The skin keys iPrefix + "UseGradient", and per state iPrefix + "Color" then iPrefix +
    // state + "Color" (the same for "BorderColor", "GradientColor" and the font): a key
    // without a state sets all states, a state's key overrides it. Each key is taken from
    // the first of the sections that has it; what is not set keeps its value.
    void LoadSkin(IConfiguration& iConfig, const QString& iCategory, const QStringList& iSections,
                  const QString& iPrefix);
    // Per state: state + "Color", state + "BorderColor" and the font state (no gradient).
    IConfigValuesPtr GetConfig() const;
    void SetConfig(const IConfigValuesPtr& iConfig);
    // The largest font height of the states, in pixels.
    int GetMaxFontHeight() const;
    // Font commands: prefix + state (upper case) + "FONTNAME name", "FONTSIZE n", "FONTSTYLE
    // bits" or "FONTCOLOR #rrggbb". True when the command was one of them.
    bool ExecuteCommand(const QString& iCommand, const QString& iPrefix);

    // Gives the button the look of its current state and its glyphs.
    void HandleButton(TSkinnedButton& iButton, bool iActive, const TPngImageList* iEnabledImages,
                      const TPngImageList* iDisabledImages) const;

private:
    struct TStateLook {
        TColor Color = 0;
        TColor BorderColor = 0;
        TColor GradientColor = 0;
        TFontSettings Font;
    };
    static std::size_t Index(TButtonState iState) { return std::size_t(iState); }

    std::array<TStateLook, EnumCount<TButtonState>()> fStates;
    bool fUseGradient = false;
};
