#pragma once

#include "Classes/Interfaces/Playout/PlayerState.h"
#include "Classes/Object/EnumKeys.h"

#include <QtGlobal>

#include <array>

// The colours and blink speeds of a switch LED, in the console library's codes.
ONDALIS_ENUM(TTomveraColor, "tvc", (tvcNone, tvcRed, tvcGreen, tvcYellow), ("off", "Red", "Green", "Yellow"))
ONDALIS_ENUM(TTomveraBlinkSpeed, "tvbs", (tvbsSlow, tvbsNormal, tvbsFast), ("Slow", "Normal", "Fast"))
// What a fader's signals do to a player besides start and stop: switch its pre-listen with
// the cue key, and pause (rather than stop) it when the fader start goes off.
ONDALIS_ENUM(TTomveraPlayerOption, "tvpo", (tvpoPFL, tvpoUsePause),
             ("Automatic PFL switch", "Use PAUSE/STOP"))
using TTomveraPlayerOptions = TEnumSet<TTomveraPlayerOption>;
// Which of the twelve rows of two switches click carts.
ONDALIS_ENUM(TTomveraCartwallButtons, "tvcb",
             (tvcbAButtons, tvcbBButtons, tvcbAandBButtonsVertical, tvcbAandBButtonsHorizontal),
             ("\"A\" Buttons", "\"B\" Buttons", "\"A\" and \"B\" Buttons (top to bottom)",
              "\"A\" and \"B\" Buttons (left to right)"))

// A player entry that has none stored has both options.
inline constexpr TTomveraPlayerOptions DefaultTomveraPlayerOptions{TTomveraPlayerOption::tvpoPFL,
                                                                   TTomveraPlayerOption::tvpoUsePause};
// The cart player states whose LED appearance is configurable and stored.
inline constexpr TEnumSet<TPlayerState> TTomveraPlayerStates{
    TPlayerState::psEmpty, TPlayerState::psLoading, TPlayerState::psPlaying, TPlayerState::psFading,
    TPlayerState::psError, TPlayerState::psPaused,  TPlayerState::psStopped};

// The console's control signals, numbered as the library numbers them.
inline constexpr int TOMVERA_SW_LED_1 = 1;
inline constexpr int TOMVERA_SW_LED_24 = 24;
inline constexpr int TOMVERA_SW_ENCODER = 25;
inline constexpr int TOMVERA_SW_NONSTOP = 26;
inline constexpr int TOMVERA_SW_USB1_FADERSTART = 27;
inline constexpr int TOMVERA_SW_USB1_ON = 28;
inline constexpr int TOMVERA_SW_USB1_CUE = 29;
inline constexpr int TOMVERA_SW_USB2_FADERSTART = 30;
inline constexpr int TOMVERA_SW_USB2_ON = 31;
inline constexpr int TOMVERA_SW_USB2_CUE = 32;
inline constexpr int TOMVERA_SW_USB3_FADERSTART = 33;
inline constexpr int TOMVERA_SW_USB3_ON = 34;
inline constexpr int TOMVERA_SW_USB3_CUE = 35;
inline constexpr int TOMVERA_SW_USB4_FADERSTART = 36;
inline constexpr int TOMVERA_SW_USB4_ON = 37;
inline constexpr int TOMVERA_SW_USB4_CUE = 38;
inline constexpr int TOMVERA_SW_MIN = 1;
inline constexpr int TOMVERA_SW_MAX = 38;
// Addresses every LED at once.
inline constexpr int TOMVERA_LED_ALL = 255;

// The USB channel of a player (0: none, 1 to 4) and what its signals do to it.
struct TTomveraPlayerConfig {
    qint32 USBChannel = 0;
    TTomveraPlayerOptions Options = DefaultTomveraPlayerOptions;
    bool operator==(const TTomveraPlayerConfig&) const = default;
};

// How a switch LED shows one cart player state; a blinking LED alternates Color and BlinkColor.
struct TTomveraLEDConfig {
    TTomveraColor Color = TTomveraColor::tvcNone;
    bool Blink = false;
    TTomveraColor BlinkColor = TTomveraColor::tvcNone;
    TTomveraBlinkSpeed BlinkSpeed = TTomveraBlinkSpeed::tvbsSlow;
    bool operator==(const TTomveraLEDConfig&) const = default;
};
using TTomveraLEDTable = std::array<TTomveraLEDConfig, std::size_t(EnumCountOf(TPlayerState{}))>;

// The last reported signals of one USB channel.
struct TTomveraFaderStatus {
    bool FaderStart = false;
    bool On = false;
    bool Cue = false;
};
