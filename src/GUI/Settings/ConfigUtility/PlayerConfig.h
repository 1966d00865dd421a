#pragma once

#include "Classes/Interfaces/Playlist/PlaylistItemType.h"
#include "Classes/Interfaces/Playout/PlayerCommand.h"
#include "Classes/Interfaces/Playout/PlayerControlOption.h"
#include "Classes/Object/Types.h"
#include "GUI/Controls/Peakmeter.h"
#include "GUI/Controls/ProgressBarColors.h"
#include "GUI/Players/PlayerButton.h"
#include "GUI/Players/PlayerDisplayMode.h"
#include "GUI/Players/PlayerOption.h"
#include "GUI/Waveform/WaveformOption.h"

#include <QString>

class IConfiguration;

// A playlist of the playout layout has at most this many players.
inline constexpr int cMaxPlayerCount = 10;

// The settings of one player of a playlist, as the playout reads them at its start: the
// player's keys in "Ondalis" and its panel's in "gui", section "Player%d_%d" by the
// playlist's and the player's index from 0.
struct TPlayerConfig {
    QString Name;
    TColor Color = 0;
    // Seconds, 0 to 1000.
    int EOFWarning = 10;
    // Milliseconds, 0 to 20000; 0 is the default fade.
    int FadeDuration = 0;
    TPlayerOptions GUIOptions;
    TPlayerControlOptions ControlOptions;
    TPlayerButtons Buttons;
    TProgressBarOptions ProgressBarOptions;
    TWaveformOptions WaveformOptions;
    TPeakmeterOptions PeakmeterOptions;
    TPlayerCommand ClickCommand = TPlayerCommand::pcNone;
    TPlayerDisplayMode DisplayMode = TPlayerDisplayMode::dmRemain;
    QString TimeFormatRemain;
    QString TimeFormatElapsed;
    QString TimeFormatRamp;
    TPlaylistItemTypes AutoLoadItemTypes;
};

// "A" for the first player, "B" for the second ...
QString DefaultPlayerName(int iPlayer);
// By the player's index modulo 4: red, sky blue, yellow, lime.
TColor DefaultPlayerColor(int iPlayer);

TPlayerConfig ReadPlayerConfig(IConfiguration& iConfig, int iPlaylist, int iPlayer);
// The keys of the record; of the panel options and the waveform only those shown.
void WritePlayerConfig(IConfiguration& iConfig, int iPlaylist, int iPlayer,
                       const TPlayerConfig& iPlayerConfig);

TPlayerControlOptions DefaultPlayerControlOptions();
TPlayerOptions DefaultPlayerOptions();
TWaveformOptions DefaultPlayerWaveformOptions();
// The members that the utility shows and writes; the others are only read.
TPlayerOptions ShownPlayerOptions();
TWaveformOptions ShownWaveformOptions();
