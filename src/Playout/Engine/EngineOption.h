#pragma once

#include "Classes/Object/EnumKeys.h"

// The switches of the playback engine, read from the configuration section "Engine"; none is
// in use yet.
ONDALIS_ENUM(TEngineOption, "eo", (eoDummy), ())

using TEngineOptions = TEnumSet<TEngineOption>;
