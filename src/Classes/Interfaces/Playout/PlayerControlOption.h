#pragma once

#include "Classes/Object/EnumKeys.h"

// The switches of a player; the key (the name without "po") is the word in option commands.
ONDALIS_ENUM(TPlayerControlOption, "po",
             (poAutoLoad, poAutoLoadOnDemand, poAutoLoadSingle, poAutoUnloadSTOP, poAutoUnloadEOF, poAutoStopOnEOF,
              poAutoReleasePause, poAutoPFLOff, poAutoStopPFL, poAutoFadeOut, poUseInAutomation, poHistoryOnClose,
              poHistoryOnCloseLoaded, poLogging, poIndependentPFL, poPFLOutputPlayback, poIndependentPFLEndMon,
              poLoopAudio, poHookMode, poResetLoop, poResetHook),
             ())

using TPlayerControlOptions = TEnumSet<TPlayerControlOption>;
