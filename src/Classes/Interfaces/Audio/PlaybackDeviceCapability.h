#pragma once

#include "Classes/Object/EnumKeys.h"

// What an output can do beyond playing sources: pdcMultiRegion, two or more regions, each
// on channels of its own, so that a container can play each region's items apart.
ONDALIS_ENUM(TPlaybackDeviceCapability, "pdc", (pdcMultiRegion), ())
using TPlaybackDeviceCapabilities = TEnumSet<TPlaybackDeviceCapability>;
