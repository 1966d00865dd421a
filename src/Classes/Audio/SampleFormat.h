#pragma once

#include "Classes/Object/EnumKeys.h"

// The form of raw samples: 32-bit float or 16-bit signed integer.
ONDALIS_ENUM(TSampleFormat, "sf", (sfFloat, sf16bit), ())
