#pragma once

#include "Classes/Object/EnumKeys.h"

// The state of a player. A player takes only the values up to psStopped; the others are
// display states that views work out for playlist entries and player panels. The key (the
// name without "ps") is the word skins use ("Playing", "History", "Underrun").
ONDALIS_ENUM(TPlayerState, "ps",
             (psEmpty, psLoading, psLoaded, psPlaying, psFading, psEOF, psError, psPaused, psStopped, psPFL,
              psFlashEOF, psNext, psHistory, psOverflow, psUnderrun, psRegion, psOffAir),
             ())

// Which kind of owner a player belongs to; every player message starts with it, the owner's
// index and the player's index, so observers can tell players of different owners apart.
ONDALIS_ENUM(TPlayerType, "pt", (ptOrdinaryPlayer, ptPFLPlayer, ptErrorCheck), ())

// The playback state of a playlist entry as views show it.
ONDALIS_ENUM(TPlaybackState, "pbs",
             (pbsNone, pbsBuffered, pbsPlaying, pbsPaused, pbsFading, pbsEOF, pbsError), ())
