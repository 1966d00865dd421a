#pragma once

#include "Classes/Object/EnumKeys.h"

// The steps that turning a file into a playlist item takes, as a caller asks for them.
ONDALIS_ENUM(TFileImportTask, "fit",
             (fitKMD, fitTags, fitNativeTags, fitDuration, fitTilde, fitAutoCue, fitNormalize, fitDatabaseLookup,
              fitUnpackPlaylists),
             ("Read KMD file", "Read XML file tag", "Read native file tag", "Determine playback duration",
              "Process tilde information", "Perform Auto Cue", "Perform normalization", "Look up file in databases",
              "Unpack embedded playlists"))

// A mask, bit n for the n-th task.
using TFileImportTasks = TEnumSet<TFileImportTask>;
