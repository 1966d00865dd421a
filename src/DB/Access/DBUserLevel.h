#pragma once

#include "Classes/Object/EnumKeys.h"

// The rights under which a database request runs, from least to most; a request passes a
// gate when its level is the gate's level or above. The key ("DJ") is the stored form, the
// caption ("DJ", translated) what users and the access error see.
ONDALIS_ENUM(TDBUserLevel, "ul", (ulReadOnly, ulStudio, ulDJ, ulFolderManager, ulManager, ulAdmin),
             ("read-only", "Studio", "DJ", "Folder Manager", "Manager", "Administrator"))

// E403 "You must be %s to perform this operation" with iNeeded's caption unless iGranted is
// iNeeded or above.
void RequireUserLevel(TDBUserLevel iNeeded, TDBUserLevel iGranted);
