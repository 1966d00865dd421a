#pragma once

#include "Classes/Interfaces/Playout/PlaybackControlOption.h"
#include "GUI/Controls/ProgressBarColors.h"
#include "GUI/Players/ControlBarOption.h"
#include "GUI/PlaylistView/PlaylistGUIOption.h"

#include <QString>
#include <QStringList>

class IConfiguration;

// The playout layout has at most this many playlists.
inline constexpr int cMaxPlaylistCount = 10;

// The settings of one playlist of the playout layout, as the playout reads them at its start:
// the playback control's keys in "Ondalis" and the playlist window's in "gui", sections
// "Playlist%d", "ControlBar%d" and "PlaylistColumns%d" by the playlist's index from 0.
struct TPlaylistConfig {
    // 1 to cMaxPlayerCount.
    int PlayerCount = 2;
    TPlaybackControlOptions ControlOptions;
    TPlaylistGUIOptions GUIOptions;
    TControlBarOptions ControlBarOptions;
    TProgressBarOptions ProgressBarOptions;
    int MaxHistoryCount = 0;
    QString TimeFormatDuration;
    QString TimeFormatRamp;
    QString TimeFormatRampOverlay;
    QString TimeFormatEOFWarningOverlay;
    // Lines separated by "\n" characters; the store holds the two characters "\" "n".
    QString AutoCommentFormat;
    QStringList AttributeColumns;
};

// "PlaylistCount" of "Ondalis"/"General", 1 when absent, held within 0 to cMaxPlaylistCount.
int ReadPlaylistCount(IConfiguration& iConfig);
void WritePlaylistCount(IConfiguration& iConfig, int iCount);

TPlaylistConfig ReadPlaylistConfig(IConfiguration& iConfig, int iPlaylist);
// Every key of the record; keys of the sections that the record does not hold stay.
void WritePlaylistConfig(IConfiguration& iConfig, int iPlaylist, const TPlaylistConfig& iPlaylistConfig);

// What a playlist does and shows while its settings say nothing else.
TPlaybackControlOptions DefaultPlaybackControlOptions();
TProgressBarOptions DefaultProgressBarOptions();
// The progress bar members that the utility shows and writes; the last one is only read.
TProgressBarOptions ShownProgressBarOptions();
