/*
 * Supplies the built-in colours of a progress bar and overlays them with those of configuration
 * sections. A table pairs each colour field with its key, so one loop reads them all, and several
 * sections are applied by feeding each result in as the next defaults.
 */
#include "GUI/Controls/ProgressBarColors.h"

#include "GUI/Controls/ColorBox.h"

#include <QPalette>

namespace {

struct TColorKey {
    TColor TProgressBarColors::*Field;
    const char* Key;
};

// A new colour field needs a row here: loading starts from a blank struct, so a field without one
// would end up 0 whatever the defaults say.
constexpr TColorKey cColorKeys[] = {
    {&TProgressBarColors::Idle, "ProgressBarIdleColor"},
    {&TProgressBarColors::Border, "ProgressBarBorderColor"},
    {&TProgressBarColors::IdleBorder, "ProgressBarIdleBorderColor"},
    {&TProgressBarColors::Elapsed, "ProgressBarElapsedColor"},
    {&TProgressBarColors::Remain, "ProgressBarRemainColor"},
    {&TProgressBarColors::Outro, "ProgressBarOutroColor"},
    {&TProgressBarColors::Ramp1, "ProgressBarRamp1Color"},
    {&TProgressBarColors::Ramp2, "ProgressBarRamp2Color"},
    {&TProgressBarColors::Ramp3, "ProgressBarRamp3Color"},
    {&TProgressBarColors::ElapsedRamp, "ProgressBarElapsedRampColor"},
};

// 0x00BBGGRR of red, green, blue.
constexpr TColor RGB(int iRed, int iGreen, int iBlue) {
    // Each part must lie in 0 to 255, or it spills into its neighbour. RGB(255, 102, 0) gives
    // 0x000066FF.
    return TColor(iRed) | (TColor(iGreen) << 8) | (TColor(iBlue) << 16);
}

} // namespace

TProgressBarColors DefaultProgressBarColors() {
    TProgressBarColors result;
    result.Idle = TColorOfColor(QPalette().color(QPalette::Button));
    result.Border = RGB(0, 0, 0);
    result.IdleBorder = RGB(128, 128, 128);
    result.Elapsed = RGB(128, 128, 128);
    result.Remain = RGB(0, 255, 0);
    result.Outro = RGB(0, 128, 0);
    result.Ramp1 = RGB(255, 0, 0);
    result.Ramp2 = RGB(255, 102, 0);
    result.Ramp3 = RGB(255, 255, 0);
    result.ElapsedRamp = RGB(128, 128, 128);
    return result;
}

void LoadProgressBarColors(IConfiguration& iConfig, const QString& iCategory, const QString& iSection,
                           TProgressBarColors& oColors, const TProgressBarColors& iDefaults) {
    // Collected in a local first, so iDefaults and oColors may be the same object, as
    // LoadProgressBarColorsEx passes them.
    TProgressBarColors result;
    for (const TColorKey& key : cColorKeys)
        result.*key.Field =
            iConfig.ReadColor(iCategory, iSection, QString::fromLatin1(key.Key), iDefaults.*key.Field);
    oColors = result;
}

void LoadProgressBarColorsEx(IConfiguration& iConfig, const QString& iCategory, const QStringList& iSections,
                             TProgressBarColors& oColors, const TProgressBarColors& iDefaults) {
    // With no sections the defaults come back unchanged.
    TProgressBarColors result = iDefaults;
    for (const QString& section : iSections)
        LoadProgressBarColors(iConfig, iCategory, section, result, result);
    oColors = result;
}
