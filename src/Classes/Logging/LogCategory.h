#pragma once

#include "Classes/Object/EnumKeys.h"

// The category of a system-log entry; its caption (TEnum::ToCaption, translated) names it
// in the log files and the settings.
ONDALIS_ENUM(TLogCategory, "lc", (lcInfo, lcError, lcWarning, lcStatus, lcPlaylist, lcDebug, lcUnknown),
             ("Information", "Error", "Warning", "Status", "Playlist", "Debug", "Unknown"))

using TLogCategories = TEnumSet<TLogCategory>;
