#pragma once

#include "Classes/Config/Configuration.h"
#include "Classes/Config/FontSettings.h"
#include "Classes/Object/EnumKeys.h"
#include "Classes/Object/Types.h"

#include <QStringList>

#include <array>

ONDALIS_ENUM(TWaveformColor, "wc",
             (wcInactive, wcInactiveBorder, wcBackground, wcNormal, wcFocused, wcCue, wcPlayed, wcCueData,
              wcPosition, wcEnvelope, wcEnvelopeLine, wcEnvelopeBox, wcTimeline, wcTimelineBackground,
              wcTitleBackground),
             ())
ONDALIS_ENUM(TWaveformFont, "wf", (wfCuePosition, wfTimeline, wfTitle), ())
ONDALIS_ENUM(TWaveformDimension, "wd",
             (wdEnvelopeLineWidth, wdPositionLineWidth, wdCueMarkerLineWidth, wdFadeLineWidth), ())

// The colours ($00BBGGRR), fonts and line widths of waveform drawing.
class TWaveformSkin {
public:
    // The defaults.
    TWaveformSkin();

    TColor GetColor(TWaveformColor iColor) const { return fColors[size_t(iColor)]; }
    void SetColor(TWaveformColor iColor, TColor iValue) { fColors[size_t(iColor)] = iValue; }
    const TFontSettings& GetFont(TWaveformFont iFont) const { return fFonts[size_t(iFont)]; }
    TFontSettings& GetFont(TWaveformFont iFont) { return fFonts[size_t(iFont)]; }
    int GetDimension(TWaveformDimension iDimension) const { return fDimensions[size_t(iDimension)]; }
    void SetDimension(TWaveformDimension iDimension, int iValue) { fDimensions[size_t(iDimension)] = iValue; }

    // Each entry from iPrefix + its key + "Color" / "Font" / "" in the first of the sections
    // that has it; entries not configured keep their current values, so loads layer.
    void LoadSkin(IConfiguration& iConfig, const QString& iCategory, const QString& iPrefix,
                  const QStringList& iSections);

private:
    std::array<TColor, EnumCount<TWaveformColor>()> fColors{};
    std::array<TFontSettings, EnumCount<TWaveformFont>()> fFonts{};
    std::array<int, EnumCount<TWaveformDimension>()> fDimensions{};
};
