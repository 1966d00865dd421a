#pragma once

#include "Classes/Config/FontSettings.h"
#include "Classes/Instance/InstanceDataPtr.h"
#include "Classes/Interfaces/Cartwall/CartwallOnAirMode.h"
#include "Classes/Interfaces/Playout/PlayerState.h"
#include "GUI/Controls/ProgressBarColors.h"

#include <array>

ONDALIS_ENUM(TCartwallColor, "cc", (ccError, ccPlayerDarkFont, ccResizeNodeActive, ccResizeNodeInactive), ())
ONDALIS_ENUM(TCartwallOnAirModeColor, "cc", (ccPlayer, ccBackground, ccGrid), ())
ONDALIS_ENUM(TCartwallFont, "cf", (cfIndex, cfTitle, cfTime), ())
ONDALIS_ENUM(TCartwallDimension, "cd", (cdIconMargin), ())

// The look of the cartwall, read once from the skin's "Cartwall" section; the page grids
// and the tiles only read it.
class TCartwallSkin {
public:
    // The built-in look, then what the skin configuration of the instance sets.
    explicit TCartwallSkin(const IInstanceDataPtr& iInstance);
    TCartwallSkin(const TCartwallSkin&) = delete;
    TCartwallSkin& operator=(const TCartwallSkin&) = delete;

    TColor& Color(TCartwallColor iColor) { return Colors[std::size_t(iColor)]; }
    TColor ModeColor(TCartwallOnAirMode iMode, TCartwallOnAirModeColor iKind) const {
        return OnAirModeColors[std::size_t(iMode)][std::size_t(iKind)];
    }
    TColor StateColor(TCartwallOnAirMode iMode, TPlayerState iState) const {
        return StateColors[std::size_t(iMode)][std::size_t(iState)];
    }

    std::array<TColor, EnumCount<TCartwallColor>()> Colors{};
    std::array<std::array<TColor, EnumCount<TCartwallOnAirModeColor>()>, EnumCount<TCartwallOnAirMode>()>
        OnAirModeColors{};
    std::array<int, EnumCount<TCartwallDimension>()> Dimensions{};
    std::array<TFontSettings, EnumCount<TCartwallFont>()> Fonts{};
    TProgressBarColors ProgressBarColors;
    // Lightness factor of loading, paused and stopped tiles; 0 gives per-state colours.
    float InactiveBrightness = 0.6f;
    std::array<std::array<TColor, EnumCount<TPlayerState>()>, EnumCount<TCartwallOnAirMode>()> StateColors{};

private:
    void SetDefaults();
    void Load(IConfiguration& iConfig);
};
