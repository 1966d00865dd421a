#pragma once

#include "Classes/Object/EnumKeys.h"

// How a source control plays its item: the fade at the FadeOut marker, the end at the CueOut
// marker, rewinding at the end, only the hook, looping, and what it asks of its audio source
// (the play log, the item's start and stop actions).
ONDALIS_ENUM(TSourceControlOption, "sco",
             (scoAutoFadeOut, scoAutoCueOut, scoAutoRewind, scoHookMode, scoLoop, scoLogging,
              scoWorkActionLists),
             ())

using TSourceControlOptions = TEnumSet<TSourceControlOption>;
