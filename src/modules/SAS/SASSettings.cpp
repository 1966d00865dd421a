/*
 * Holds the console settings in a table that follows the engine's players, and moves them to and
 * from a flat store of keys and values. Write and Read build the same keys, so a key changed in
 * one must change in the other. Both walk the player table at its present size, so Resize has to
 * come before Read, or stored player entries are not looked up. Player and GPICommand hand out
 * references into the settings, through which a caller edits them in place.
 */
#include "modules/SAS/SASSettings.h"

#include "Classes/Interfaces/Playout/EngineInterface.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Storage/ConfigValues.h"

namespace {

// Both indexes count from zero: playlist 0, player 1 and "PFL" give "Player_0_1_PFL".
QString PlayerKey(std::size_t iPlaylist, std::size_t iPlayer, const char* iName) {
    return QStringLiteral("Player_%1_%2_%3").arg(iPlaylist).arg(iPlayer).arg(QLatin1StringView(iName));
}

} // namespace

void TSASSettings::Resize(IEngineInfo& iEngine) {
    // A negative count is raised to 0 first, since as a size_t it would become a huge size.
    // Shrinking drops the entries past the new end; added ones start without a source and with the
    // default options.
    Players.resize(std::size_t(qMax(0, iEngine.GetPlaybackControlCount())));
    for (std::size_t i = 0; i < Players.size(); ++i)
        Players[i].resize(std::size_t(qMax(0, iEngine.GetPlayerCount(int(i)))));
}

QStringList TSASSettings::AllSources() const {
    QStringList result = OtherSources;
    for (const auto& playlist : Players)
        for (const TSASPlayerConfig& player : playlist)
            if (!player.SourceName.isEmpty())
                result << player.SourceName;
    for (const QString* name : {&CartwallSource, &VTPlayerASource, &VTPlayerBSource, &VTMicSource})
        if (!name->isEmpty())
            result << *name;
    result.sort();
    // A source that serves a player and voice tracking is asked for once.
    result.removeDuplicates();
    return result;
}

// The reference points into the table, so it must not be kept across a Resize, which may move or
// drop the entry.
TSASPlayerConfig& TSASSettings::Player(int iPlaylist, int iPlayer) {
    // The playlist is tested first because the last test already indexes Players with it.
    if (iPlaylist < 0 || std::size_t(iPlaylist) >= Players.size() || iPlayer < 0 ||
        std::size_t(iPlayer) >= Players[std::size_t(iPlaylist)].size())
        throw ERangeError();
    return Players[std::size_t(iPlaylist)][std::size_t(iPlayer)];
}

QString& TSASSettings::GPICommand(bool iOn, int iNumber) {
    if (iNumber < 1 || iNumber > SAS_MAX_GPI)
        throw ERangeError();
    // GPI 1 lies in slot 0 and GPI 64 in slot 63.
    return (iOn ? GPIOnCommands : GPIOffCommands)[std::size_t(iNumber - 1)];
}

void TSASSettings::Write(IConfigValues& iValues) const {
    for (std::size_t i = 0; i < Players.size(); ++i)
        for (std::size_t j = 0; j < Players[i].size(); ++j) {
            const TSASPlayerConfig& player = Players[i][j];
            iValues.WriteString(PlayerKey(i, j, "SourceName"), player.SourceName);
            iValues.WriteOnOff(PlayerKey(i, j, "PFL"), player.Options.Contains(TSASPlayerOption::spoPFL));
            iValues.WriteOnOff(PlayerKey(i, j, "UsePause"),
                               player.Options.Contains(TSASPlayerOption::spoUsePause));
        }
    // The number rises only when a line is written, which keeps the keys without gaps: "A", "",
    // "B" become OtherSource0 = A and OtherSource1 = B.
    int line = 0;
    for (const QString& source : OtherSources)
        if (!source.isEmpty())
            iValues.WriteString(QStringLiteral("OtherSource%1").arg(line++), source);
    for (int n = 1; n <= SAS_MAX_GPI; ++n) {
        const QString& on = GPIOnCommands[std::size_t(n - 1)];
        const QString& off = GPIOffCommands[std::size_t(n - 1)];
        if (!on.isEmpty())
            iValues.WriteString(QStringLiteral("GPI_%1_On").arg(n), on);
        if (!off.isEmpty())
            iValues.WriteString(QStringLiteral("GPI_%1_Off").arg(n), off);
    }
    iValues.WriteString(QStringLiteral("CartwallSource"), CartwallSource);
    iValues.WriteString(QStringLiteral("VTPlayerASource"), VTPlayerASource);
    iValues.WriteString(QStringLiteral("VTPlayerBSource"), VTPlayerBSource);
    iValues.WriteString(QStringLiteral("VTMicSource"), VTMicSource);
}

void TSASSettings::Read(IConfigValues& iValues) {
    for (std::size_t i = 0; i < Players.size(); ++i)
        for (std::size_t j = 0; j < Players[i].size(); ++j) {
            TSASPlayerConfig& player = Players[i][j];
            player.SourceName = iValues.ReadString(PlayerKey(i, j, "SourceName"), QString());
            // Include only adds, so the set is emptied first; otherwise an option stored as off
            // would survive from before. A missing key counts as on, which matches
            // cDefaultSASPlayerOptions.
            player.Options = {};
            if (iValues.ReadOnOff(PlayerKey(i, j, "PFL"), true))
                player.Options.Include(TSASPlayerOption::spoPFL);
            if (iValues.ReadOnOff(PlayerKey(i, j, "UsePause"), true))
                player.Options.Include(TSASPlayerOption::spoUsePause);
        }
    OtherSources.clear();
    // No count is stored, so the loop asks for one number after the other until a key yields an
    // empty text.
    for (int line = 0;; ++line) {
        const QString source = iValues.ReadString(QStringLiteral("OtherSource%1").arg(line), QString());
        if (source.isEmpty())
            break;
        OtherSources << source;
    }
    // Each slot is assigned, so a command without a stored key ends up empty rather than keeping
    // its old text.
    for (int n = 1; n <= SAS_MAX_GPI; ++n) {
        GPIOnCommands[std::size_t(n - 1)] = iValues.ReadString(QStringLiteral("GPI_%1_On").arg(n), QString());
        GPIOffCommands[std::size_t(n - 1)] =
            iValues.ReadString(QStringLiteral("GPI_%1_Off").arg(n), QString());
    }
    CartwallSource = iValues.ReadString(QStringLiteral("CartwallSource"), QString());
    VTPlayerASource = iValues.ReadString(QStringLiteral("VTPlayerASource"), QString());
    VTPlayerBSource = iValues.ReadString(QStringLiteral("VTPlayerBSource"), QString());
    VTMicSource = iValues.ReadString(QStringLiteral("VTMicSource"), QString());
}
