/*
 * Builds the list of command texts by combining fixed words with the numbers of playlists, players
 * and cart players that the engine info reports. Option commands come from the enumerations' keys,
 * so a new option value appears here by itself. The modules' commands are appended last, and the
 * whole is then copied into a string list and sorted. Nothing is cached: a change in the counts or
 * modules shows at the next call.
 */
#include "Classes/Instance/CommandVocabulary.h"

#include "Classes/Interfaces/Playlist/CuePositionType.h"
#include "Classes/Interfaces/Playout/PlaybackControlOption.h"
#include "Classes/Interfaces/Playout/PlayerCommand.h"
#include "Classes/Interfaces/Playout/PlayerControlOption.h"
#include "Classes/Lists/StringsAdapter.h"

#include <algorithm>

namespace {

// Each word follows the number of a cart player, as in "CARTWALL 1 CLICK".
const char* const cCartCommands[] = {"CLICK",      "START",          "PAUSE",   "STOP",
                                     "FADEOUT",    "START/PAUSE",    "PAUSE/STOP", "START/PAUSE/STOP",
                                     "START/STOP", "START/FADEOUT", "RESET",   "CLOSE"};

// Walks the values from 0 to EnumCount - 1, so the enumeration must be contiguous and start at 0.
// Values in iSkip are left out.
template <class T>
QStringList EnumKeys(std::initializer_list<T> iSkip = {}) {
    QStringList keys;
    for (int i = 0; i < EnumCount<T>(); ++i) {
        const auto value = static_cast<T>(i);
        if (std::find(iSkip.begin(), iSkip.end(), value) == iSkip.end())
            keys << TEnum<T>::ToKey(value);
    }
    return keys;
}

// Gives three commands for each key, so four keys add twelve entries.
void AddOptionCommands(QStringList& ioList, const QString& iPrefix, const QStringList& iKeys) {
    for (const QString& key : iKeys)
        for (const char* state : {"ON", "OFF", "ON/OFF"})
            ioList << iPrefix + QStringLiteral(" OPTION ") + key + QLatin1Char(' ') + QLatin1String(state);
}

} // namespace

IStringsPtr BuildCommandList(IEngineInfo& iEngineInfo, const IModuleListPtr& iModules) {
    QStringList list;
    const int playlists = iEngineInfo.GetPlaybackControlCount();

    // Playlists and players are numbered from 1 in the texts, but GetPlayerCount takes an index
    // from 0: "PLAYER 2-1" belongs to index 1.
    for (int p = 1; p <= playlists; ++p)
        for (int q = 1; q <= iEngineInfo.GetPlayerCount(p - 1); ++q) {
            const QString player = QStringLiteral("PLAYER %1-%2").arg(p).arg(q);
            // Starts at 1, so the command with value 0 is not offered.
            for (int c = 1; c < EnumCount<TPlayerCommand>(); ++c)
                list << player + QLatin1Char(' ') + PlayerCommandToText(static_cast<TPlayerCommand>(c));
            list << player + QStringLiteral(" VOLUME");
            AddOptionCommands(list, player, EnumKeys<TPlayerControlOption>());
        }
    list << QStringLiteral("ALL PLAYERS START") << QStringLiteral("ALL PLAYERS STOP");

    for (int p = 1; p <= playlists; ++p)
        for (const char* word : {"ON", "OFF", "ON/OFF", "PLAY", "NEXT", "FORCENEXT", "STOP", "BREAK"})
            list << QStringLiteral("AUTOMATION %1 %2").arg(p).arg(QLatin1String(word));

    list << QStringLiteral("PFL PLAY") << QStringLiteral("PFL PAUSE") << QStringLiteral("PFL PLAY/PAUSE")
         << QStringLiteral("PFL 0") << QStringLiteral("PFL END MON");
    for (int t = 0; t < cCuePositionTypeCount; ++t)
        for (const char* word : {"PLUS", "MINUS", "SET", "TEST", "DELETE"})
            list << QStringLiteral("PFL %1 %2")
                        .arg(CuePositionTypeToUpperKey(static_cast<TCuePositionType>(t)), QLatin1String(word));

    for (const char* word : {"SAVE", "SAVE DATABASE", "SAVE TAG", "SAVE KMD", "CLOSE"})
        list << QStringLiteral("EXTRAPFL ") + QLatin1String(word);

    const int carts = iEngineInfo.GetCartPlayerCount();
    // Without cart players the general commands such as "CARTWALL SHOW" are left out too.
    if (carts > 0) {
        for (const char* word : {"MODE ON AIR", "MODE OFF AIR", "MODE OFF AIR IF PFL", "MODE PFL",
                                 "MODE PFL IF OFF AIR", "SHOW", "HIDE", "SHOW/HIDE"})
            list << QStringLiteral("CARTWALL ") + QLatin1String(word);
        for (int c = 1; c <= carts; ++c) {
            for (const char* word : cCartCommands)
                list << QStringLiteral("CARTWALL %1 %2").arg(c).arg(QLatin1String(word));
            list << QStringLiteral("CARTWALL %1 VOLUME").arg(c);
        }
    }

    // The one playlist option that gets no OPTION commands.
    const QStringList playlistOptions = EnumKeys<TPlaybackControlOption>({TPlaybackControlOption::plcoAllowAutomation});
    for (int p = 1; p <= playlists; ++p) {
        const QString playlist = QStringLiteral("PLAYLIST %1").arg(p);
        for (const char* word : {"NEXT", "CURSOR UP", "CURSOR DOWN", "MOVE UP", "MOVE DOWN", "EXTRAPFL ON",
                                 "EXTRAPFL OFF", "EXTRAPFL ON/OFF", "EDIT", "DELETE", "CHECK"})
            list << playlist + QLatin1Char(' ') + QLatin1String(word);
        const int players = iEngineInfo.GetPlayerCount(p - 1);
        // Names each pair once, the lower number first: three players give 1 2, 1 3 and 2 3, and a
        // single player gives none.
        for (int q = 1; q < players; ++q)
            for (int r = q + 1; r <= players; ++r)
                list << playlist + QStringLiteral(" SWAP %1 %2").arg(q).arg(r);
        for (const char* word : {"RECYCLE", "RECYCLE ALL", "MARKASPLAYED", "SKIPTOHERE", "EVENTS",
                                 "MIXEDITOR SELECTION", "MIXEDITOR PREVIOUS", "MIXEDITOR NEXT"})
            list << playlist + QLatin1Char(' ') + QLatin1String(word);
        AddOptionCommands(list, playlist, playlistOptions);
    }

    list << QStringLiteral("ON AIR") << QStringLiteral("OFF AIR") << QStringLiteral("ON/OFF AIR");

    // A null module list simply adds nothing.
    const int modules = iModules ? iModules->GetCount() : 0;
    for (int m = 0; m < modules; ++m) {
        const IStringsPtr commands = iModules->GetItem(m)->GetCommandList();
        for (int i = 0; i < commands->GetCount(); ++i)
            list << commands->GetItem(i);
    }

    auto result = std::make_shared<TStringsAdapter>();
    for (const QString& command : list)
        result->Add(command);
    // Sorting mixes the modules' commands in with the others, so the order of the blocks above
    // does not group the result. Natural order puts "PLAYLIST 2" before "PLAYLIST 10".
    result->SortNatural();
    return result;
}
