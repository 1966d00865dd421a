#pragma once

#include "Classes/Object/EnumKeys.h"

// The switches of a playlist in playback; the key (the name without "plco") is the word in
// option commands.
ONDALIS_ENUM(TPlaybackControlOption, "plco",
             (plcoAllowAutomation, plcoAutomationSinglePlayer, plcoCleanUpHistory, plcoCleanUpHistoryTop,
              plcoCleanUpNonPlayables, plcoSaveEvents, plcoAutoSaveEvents, plcoUseRecycleBin,
              plcoAutoUnpackEmbeddedPlaylists, plcoUnpackEmbeddedPlaylistsDummy, plcoHandleFixedTime,
              plcoFixedTimeWaitHard, plcoFixedTimeWaitSoft, plcoLiveBacktiming),
             ())

using TPlaybackControlOptions = TEnumSet<TPlaybackControlOption>;
