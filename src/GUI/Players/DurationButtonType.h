#pragma once

#include "Classes/Object/EnumKeys.h"

// What the item-count box of a playlist window shows beside the count; a click goes on to
// the next.
ONDALIS_ENUM(TDurationButtonType, "dbt", (dbtEndTime, dbtRemainingTime, dbtTotalTime), ())
