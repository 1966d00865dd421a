#pragma once

#include "Classes/Object/EnumKeys.h"

// How the extended button acts on a click: a push button, or a switch that latches.
ONDALIS_ENUM(TButtonStyle, "bs", (bsButton, bsToggle), ())
