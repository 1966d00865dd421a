#pragma once

#include "Classes/Object/EnumKeys.h"

// Options of a PulseAudio device, stored as one on/off key each ("EventDrivenBuffering").
ONDALIS_ENUM(TWASAPIOption, "wo", (woEventDrivenBuffering), ("Use event-driven buffering"))
using TWASAPIOptions = TEnumSet<TWASAPIOption>;
