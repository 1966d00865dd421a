#pragma once

#include "Classes/Object/EnumKeys.h"

// Where a source control stands: stopped (a cueable source back at its cue-in or hook-in),
// playing, paused, fading out, or ended and parked at its end.
ONDALIS_ENUM(TSourceControlState, "scs", (scsStopped, scsPlaying, scsPaused, scsFading, scsEOF), ())
