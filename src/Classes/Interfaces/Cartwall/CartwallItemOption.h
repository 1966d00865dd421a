#pragma once

#include "Classes/Object/EnumKeys.h"

// The switches of one cart; the caption is what the cart dialog lists.
ONDALIS_ENUM(TCartwallItemOption, "cio", (cioLoop, cioExitLoop, cioFadeOnStopCommand, cioNoIcon),
             ("Enable loop", "Exit loop on click", "Fade out when stopped", "Don't use icon"))

using TCartwallItemOptions = TEnumSet<TCartwallItemOption>;
