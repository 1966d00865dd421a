#pragma once

#include "Classes/Object/EnumKeys.h"

// Where the aircheck recorder window stands: no file open, a file open with its encoder
// paused, or recording.
ONDALIS_ENUM(TAircheckState, "as", (asNotInitialized, asPaused, asActive), ())
