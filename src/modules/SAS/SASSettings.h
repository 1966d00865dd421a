#pragma once

#include "modules/SAS/SASTypes.h"

#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <vector>

class IConfigValues;
class IEngineInfo;

// The console source of one player; an empty name leaves the player unbound.
struct TSASPlayerConfig {
    QString SourceName;
    TSASPlayerOptions Options = cDefaultSASPlayerOptions;
    bool operator==(const TSASPlayerConfig&) const = default;
};

// What a console remote is told to do with the system's sources and the console's GPIs.
struct TSASSettings {
    // Per playlist, per player; sized to the engine.
    std::vector<std::vector<TSASPlayerConfig>> Players;
    // Index 0 is GPI 1.
    std::array<QString, SAS_MAX_GPI> GPIOnCommands;
    std::array<QString, SAS_MAX_GPI> GPIOffCommands;
    QString CartwallSource;
    QString VTPlayerASource;
    QString VTPlayerBSource;
    QString VTMicSource;
    // Further sources, for actions and scripts.
    QStringList OtherSources;

    bool operator==(const TSASSettings&) const = default;

    // One entry per playlist and player of the engine; existing entries keep their values.
    void Resize(IEngineInfo& iEngine);
    // Every configured source name, sorted.
    QStringList AllSources() const;
    // Raise ERangeError outside the table or outside 1 to 64.
    TSASPlayerConfig& Player(int iPlaylist, int iPlayer);
    QString& GPICommand(bool iOn, int iNumber);

    // Empty other sources are not written: the first missing line ends the list on reading.
    void Write(IConfigValues& iValues) const;
    void Read(IConfigValues& iValues);
};
