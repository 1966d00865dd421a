#pragma once

#include "Classes/Object/EnumKeys.h"

// What a kind of tool window offers beyond the common settings: hiding itself when it has
// nothing to show, and text commands addressed to it by its remote ID.
ONDALIS_ENUM(TToolWindowCapability, "twc", (twcAutoHide, twcExecuteCommand), ())
using TToolWindowCapabilities = TEnumSet<TToolWindowCapability>;
