#pragma once

#include "Classes/Object/EnumKeys.h"

// What the time of a player panel counts.
ONDALIS_ENUM(TPlayerDisplayMode, "dm", (dmElapsed, dmRemain, dmBoth, dmBacktime),
             ("Elapsed time", "Remaining time", "Elapsed and remaining time", "Backtiming mode"))
