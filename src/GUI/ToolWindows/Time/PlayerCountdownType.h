#pragma once

#include "Classes/Object/EnumKeys.h"

// The figure a player countdown shows of the item on the newest started player.
ONDALIS_ENUM(TPlayerCountdownType, "pct", (pctRemain, pctElapsed, pctDuration, pctRamp, pctEOF, pctOutro),
             ("Remaining time", "Elapsed time", "Duration", "Remaining ramp", "EOF warning",
              "Remaining time to outro"))

ONDALIS_ENUM(TPlayerCountdownOption, "pco", (pcoNearestRamp, pcoEOFWarningAfterEffectiveEnd),
             ("Show only nearest ramp", "Show EOF warning after effective end"))
using TPlayerCountdownOptions = TEnumSet<TPlayerCountdownOption>;
