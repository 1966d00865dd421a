#pragma once

#include "Classes/Interfaces/Playout/EngineInterface.h"
#include "Classes/Interfaces/Playout/PlayerState.h"
#include "Classes/Object/EnumKeys.h"
#include "Classes/Storage/ConfigValues.h"

#include <QString>

#include <functional>
#include <vector>

// What the console remotes of the maker's control libraries (Tomvera, Selvane) share: one player entry per
// playlist and player with its USB channel and options, and an LED appearance per cart player state.

template <class TSet>
struct TConsoleSetMember;
template <class T>
struct TConsoleSetMember<TEnumSet<T>> {
    using Type = T;
};
// The option enumeration of a player entry.
template <class TPlayerConfig>
using TConsoleOptionOf = typename TConsoleSetMember<decltype(TPlayerConfig::Options)>::Type;

// The value of the enumeration key under iKey; iDefault when absent or unknown.
template <class T>
T ReadConsoleEnumKey(IConfigValues& iValues, const QString& iKey, T iDefault) {
    T value = iDefault;
    if (!TEnum<T>::FromKey(iValues.ReadString(iKey, TEnum<T>::ToKey(iDefault)), value))
        return iDefault;
    return value;
}

// One entry per playlist and player of the engine; existing entries keep their values.
template <class TPlayerConfig>
void ResizeConsolePlayers(std::vector<std::vector<TPlayerConfig>>& ioPlayers, IEngineInfo& iEngine) {
    ioPlayers.resize(std::size_t(qMax(0, iEngine.GetPlaybackControlCount())));
    for (std::size_t i = 0; i < ioPlayers.size(); ++i)
        ioPlayers[i].resize(std::size_t(qMax(0, iEngine.GetPlayerCount(int(i)))));
}

inline QString ConsolePlayerKey(std::size_t iPlaylist, std::size_t iPlayer, const QString& iName) {
    return QStringLiteral("Player_%1_%2_%3").arg(iPlaylist).arg(iPlayer).arg(iName);
}

// "Player_%d_%d_USBChannel" and one on/off key per option (its key: PFL, UsePause).
template <class TPlayerConfig>
void WriteConsolePlayers(const std::vector<std::vector<TPlayerConfig>>& iPlayers, IConfigValues& iValues) {
    using TOption = TConsoleOptionOf<TPlayerConfig>;
    for (std::size_t i = 0; i < iPlayers.size(); ++i)
        for (std::size_t j = 0; j < iPlayers[i].size(); ++j) {
            const TPlayerConfig& player = iPlayers[i][j];
            iValues.WriteInteger(ConsolePlayerKey(i, j, QStringLiteral("USBChannel")), player.USBChannel);
            for (int o = 0; o < EnumCountOf(TOption{}); ++o)
                iValues.WriteOnOff(ConsolePlayerKey(i, j, TEnum<TOption>::ToKey(TOption(o))),
                                   player.Options.Contains(TOption(o)));
        }
}

// Only the entries there are; an absent option counts as on.
template <class TPlayerConfig>
void ReadConsolePlayers(std::vector<std::vector<TPlayerConfig>>& ioPlayers, IConfigValues& iValues) {
    using TOption = TConsoleOptionOf<TPlayerConfig>;
    for (std::size_t i = 0; i < ioPlayers.size(); ++i)
        for (std::size_t j = 0; j < ioPlayers[i].size(); ++j) {
            TPlayerConfig& player = ioPlayers[i][j];
            player.USBChannel = iValues.ReadInteger(ConsolePlayerKey(i, j, QStringLiteral("USBChannel")), 0);
            player.Options = {};
            for (int o = 0; o < EnumCountOf(TOption{}); ++o)
                if (iValues.ReadOnOff(ConsolePlayerKey(i, j, TEnum<TOption>::ToKey(TOption(o))), true))
                    player.Options.Include(TOption(o));
        }
}

// The player commands of a fader of USB channel iChannel, for each of its players in
// playlist and player order: a fader start that went on starts, one that went off pauses
// (option "UsePause") or stops; else a cue change switches the pre-listen of players with
// the option "PFL" (iCue: 0 no cue change, 1 on, -1 off).
template <class TPlayerConfig>
void ConsoleFaderCommands(const std::vector<std::vector<TPlayerConfig>>& iPlayers, int iChannel,
                          int iFaderStart, int iCue, const std::function<void(const QString&)>& iExecute) {
    using TOption = TConsoleOptionOf<TPlayerConfig>;
    for (std::size_t i = 0; i < iPlayers.size(); ++i)
        for (std::size_t j = 0; j < iPlayers[i].size(); ++j) {
            const TPlayerConfig& player = iPlayers[i][j];
            if (player.USBChannel != iChannel)
                continue;
            const QString id = QStringLiteral("PLAYER %1-%2 ").arg(i + 1).arg(j + 1);
            if (iFaderStart > 0)
                iExecute(id + QStringLiteral("START"));
            else if (iFaderStart < 0)
                iExecute(id + (player.Options.Contains(TOption::tvpoUsePause) ? QStringLiteral("PAUSE/STOP")
                                                                              : QStringLiteral("STOP")));
            else if (iCue != 0 && player.Options.Contains(TOption::tvpoPFL))
                iExecute(id + (iCue > 0 ? QStringLiteral("PFL ON") : QStringLiteral("PFL OFF")));
        }
}

// "Cartwall" + state key + "Color", "Blink", "BlinkSpeed", "BlinkColor" for each stored state.
template <class TLEDTable>
void WriteConsoleLEDs(const TLEDTable& iLEDs, TEnumSet<TPlayerState> iStored, IConfigValues& iValues) {
    for (int p = 0; p < EnumCountOf(TPlayerState{}); ++p) {
        if (!iStored.Contains(TPlayerState(p)))
            continue;
        const QString prefix = QStringLiteral("Cartwall") + TEnum<TPlayerState>::ToKey(TPlayerState(p));
        const auto& led = iLEDs[std::size_t(p)];
        iValues.WriteString(prefix + QStringLiteral("Color"), TEnum<decltype(led.Color)>::ToKey(led.Color));
        iValues.WriteOnOff(prefix + QStringLiteral("Blink"), led.Blink);
        iValues.WriteString(prefix + QStringLiteral("BlinkSpeed"),
                            TEnum<decltype(led.BlinkSpeed)>::ToKey(led.BlinkSpeed));
        iValues.WriteString(prefix + QStringLiteral("BlinkColor"),
                            TEnum<decltype(led.BlinkColor)>::ToKey(led.BlinkColor));
    }
}

// Absent or unknown values keep what the entries hold.
template <class TLEDTable>
void ReadConsoleLEDs(TLEDTable& ioLEDs, TEnumSet<TPlayerState> iStored, IConfigValues& iValues) {
    for (int p = 0; p < EnumCountOf(TPlayerState{}); ++p) {
        if (!iStored.Contains(TPlayerState(p)))
            continue;
        const QString prefix = QStringLiteral("Cartwall") + TEnum<TPlayerState>::ToKey(TPlayerState(p));
        auto& led = ioLEDs[std::size_t(p)];
        led.Color = ReadConsoleEnumKey(iValues, prefix + QStringLiteral("Color"), led.Color);
        led.Blink = iValues.ReadOnOff(prefix + QStringLiteral("Blink"), led.Blink);
        led.BlinkSpeed = ReadConsoleEnumKey(iValues, prefix + QStringLiteral("BlinkSpeed"), led.BlinkSpeed);
        led.BlinkColor = ReadConsoleEnumKey(iValues, prefix + QStringLiteral("BlinkColor"), led.BlinkColor);
    }
}
