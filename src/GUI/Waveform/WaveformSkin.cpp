/*
 * Holds the built-in look of the waveform drawing and overlays it with configured values. The
 * constructor fills the three arrays by enum position, and LoadSkin walks the same enums, building
 * each configuration key from the prefix and the enum's own key.
 */
#include "GUI/Waveform/WaveformSkin.h"

TWaveformSkin::TWaveformSkin() {
    // The values follow the order of TWaveformColor, so a colour added to the enum needs its
    // default at the same place here.
    fColors = {0x808080, 0x808080, 0x000000, 0x008000, 0x00B000, 0x202020, 0x202020, 0xFFFFFF,
               0xC0C0C0, 0x808080, 0xC0C0C0, 0xFFFFFF, 0xFFFFFF, 0x000000, 0x000000};
    const QString arial = QStringLiteral("Arial");
    fFonts[size_t(TWaveformFont::wfCuePosition)] = {arial, 8, {}, 0};
    fFonts[size_t(TWaveformFont::wfTimeline)] = {arial, 6, {}, 0xC0C0C0};
    fFonts[size_t(TWaveformFont::wfTitle)] = {arial, 8, {}, 0xFFFFFF};
    fDimensions = {2, 2, 1, 1};
}

void TWaveformSkin::LoadSkin(IConfiguration& iConfig, const QString& iCategory, const QString& iPrefix,
                             const QStringList& iSections) {
    for (int i = 0; i < EnumCount<TWaveformColor>(); ++i) {
        const auto color = TWaveformColor(i);
        // The current value is handed in as the fallback.
        fColors[size_t(i)] = iConfig.ReadColorEx(
            iCategory, iSections, iPrefix + TEnum<TWaveformColor>::ToKey(color) + QStringLiteral("Color"),
            fColors[size_t(i)]);
    }
    for (int i = 0; i < EnumCount<TWaveformFont>(); ++i)
        iConfig.ReadFontEx(iCategory, iSections,
                           iPrefix + TEnum<TWaveformFont>::ToKey(TWaveformFont(i)) + QStringLiteral("Font"),
                           fFonts[size_t(i)]);
    for (int i = 0; i < EnumCount<TWaveformDimension>(); ++i)
        fDimensions[size_t(i)] = iConfig.ReadIntegerEx(
            iCategory, iSections, iPrefix + TEnum<TWaveformDimension>::ToKey(TWaveformDimension(i)),
            fDimensions[size_t(i)]);
}
