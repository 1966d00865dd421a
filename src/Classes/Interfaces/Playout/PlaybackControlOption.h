#pragma once

#include "Classes/Object/EnumKeys.h"

// The switches of a playlist in playback; the key (the name without "plco") is the word in
// option commands.
ONDALIS_ENUM(TPlaybackControlOption, "plco",
             (plcoAllowAutomation, plcoAutomationSinglePlayer, plcoCleanUpHistory, plcoCleanUpHistoryTop,
              plcoCleanUpNonPlayables, plcoSaveEvents, plcoAutoSaveEvents, plcoUseRecycleBin,
              plcoAutoUnpackEmbeddedPlaylists, plcoUnpackEmbeddedPlaylistsDummy, plcoHandleFixedTime,
              plcoFixedTimeWaitHard, plcoFixedTimeWaitSoft, plcoLiveBacktiming),
             ("Allow automation mode", "Use only a single player in automation mode",
              "Move played items to Recycle Bin",
              "Only move played items at the top of the playlist to Recycle Bin",
              "Automatically mark non-playable items as played in assist mode",
              "Save event list contents in desktop files and templates (.kxd/.kxt)",
              "Automatically save event list at shutdown", "Move deleted items into Recycle Bin",
              "Automatically unpack embedded playlists", "Keep Embedded Playlist as Dummy after unpacking",
              "Automatically jump to fixed time items in automation mode", "Wait for hard fixed time items",
              "Wait for soft fixed time items", "Update backtiming with current time when idle"))

using TPlaybackControlOptions = TEnumSet<TPlaybackControlOption>;
