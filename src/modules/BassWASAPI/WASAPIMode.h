#pragma once

#include "Classes/Object/EnumKeys.h"

// How a device is opened: on the server's own format, or on one of the program's choice,
// which the server then converts ("Shared", "Exclusive").
ONDALIS_ENUM(TWASAPIMode, "wm", (wmShared, wmExclusive), ())
