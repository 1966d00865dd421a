#pragma once

#include "Classes/Object/EnumKeys.h"

// Operator features that a configuration may switch off (or, for the context menu of the
// directory browsers, on).
ONDALIS_ENUM(TOndalisFeature, "mf",
             (mfExtraPFL, mfProperties, mfSaveToTag, mfSaveToKMD, mfSaveToDatabase, mfMixdown, mfAttributeEditing,
              mfRuntimePlaylistOptions, mfRuntimePlayerOptions, mfSaveDefaultDesktop, mfDirectoryContextMenu),
             ())

using TOndalisFeatures = TEnumSet<TOndalisFeature>;
