#pragma once

#include "Classes/Object/EnumKeys.h"

// When a cart's trigger fires: its cart starts, stops (or pauses), or reaches its start-next
// point.
ONDALIS_ENUM(TCartwallTriggerCondition, "tc", (tcOnStart, tcOnStop, tcOnStartNext),
             ("When item is started", "When item is stopped", "When reaching START NEXT marker"))
