#pragma once

#include "Classes/Object/EnumKeys.h"

// The texts of a player panel that have fonts of their own; the key is the skin's font ID.
ONDALIS_ENUM(TPlayerFontCategory, "pfc", (pfcName, pfcTime, pfcTitle, pfcArtist, pfcState), ())
