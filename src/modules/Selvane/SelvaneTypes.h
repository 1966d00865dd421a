#pragma once

#include "Classes/Interfaces/Playout/PlayerState.h"
#include "Classes/Object/EnumKeys.h"

#include <QtGlobal>

#include <array>

ONDALIS_ENUM(TSelvaneColor, "slc", (slcNone, slcRed, slcGreen), ("off", "Red", "Green"))
ONDALIS_ENUM(TSelvaneBlinkSpeed, "slbs", (slbsSlow, slbsNormal, slbsFast), ("Slow", "Normal", "Fast"))
// The two rows of eight control switches; switch n is ordinal n - 1.
ONDALIS_ENUM(TSelvaneSwitch, "sls",
             (slsButton1A, slsButton2A, slsButton3A, slsButton4A, slsButton5A, slsButton6A, slsButton7A,
              slsButton8A, slsButton1B, slsButton2B, slsButton3B, slsButton4B, slsButton5B, slsButton6B,
              slsButton7B, slsButton8B),
             ("Button 1A", "Button 2A", "Button 3A", "Button 4A", "Button 5A", "Button 6A", "Button 7A",
              "Button 8A", "Button 1B", "Button 2B", "Button 3B", "Button 4B", "Button 5B", "Button 6B",
              "Button 7B", "Button 8B"))
// The options keep the names (and so the stored keys) of the other console's.
ONDALIS_ENUM(TSelvanePlayerOption, "tvpo", (tvpoPFL, tvpoUsePause),
             ("Automatic PFL switch", "Use PAUSE/STOP"))
using TSelvanePlayerOptions = TEnumSet<TSelvanePlayerOption>;
ONDALIS_ENUM(TSelvaneCartwallButtons, "tvcb",
             (tvcbAButtons, tvcbBButtons, tvcbAandBButtonsVertical, tvcbAandBButtonsHorizontal),
             ("\"A\" Buttons", "\"B\" Buttons", "\"A\" and \"B\" Buttons (top to bottom)",
              "\"A\" and \"B\" Buttons (left to right)"))

inline constexpr TSelvanePlayerOptions DefaultSelvanePlayerOptions{TSelvanePlayerOption::tvpoPFL,
                                                                   TSelvanePlayerOption::tvpoUsePause};
// The cart player states whose LED appearance is stored.
inline constexpr TEnumSet<TPlayerState> TSelvanePlayerStates{
    TPlayerState::psEmpty, TPlayerState::psLoading, TPlayerState::psPlaying, TPlayerState::psFading,
    TPlayerState::psError, TPlayerState::psPaused,  TPlayerState::psStopped};

inline constexpr int cSelvaneSwitchCount = 16;
// The library's index of every LED at once.
inline constexpr int cSelvaneAllLEDs = 255;

// The USB channel of a player (0: none, 1 to 4: modules 4 to 7) and what its module does.
struct TSelvanePlayerConfig {
    qint32 USBChannel = 0;
    TSelvanePlayerOptions Options = DefaultSelvanePlayerOptions;
    bool operator==(const TSelvanePlayerConfig&) const = default;
};

struct TSelvaneLEDConfig {
    TSelvaneColor Color = TSelvaneColor::slcNone;
    bool Blink = false;
    TSelvaneColor BlinkColor = TSelvaneColor::slcNone;
    TSelvaneBlinkSpeed BlinkSpeed = TSelvaneBlinkSpeed::slbsSlow;
    bool operator==(const TSelvaneLEDConfig&) const = default;
};
using TSelvaneLEDTable = std::array<TSelvaneLEDConfig, std::size_t(EnumCountOf(TPlayerState{}))>;
