#pragma once

#include "Classes/Object/EnumKeys.h"

// How a connection saves an item: soAddItem lets an item that does not belong to the
// database be added as a new one; soForceFolder sets an updated item's folder membership to
// the default folder.
ONDALIS_ENUM(TDBSaveOption, "so", (soAddItem, soForceFolder), ())
using TDBSaveOptions = TEnumSet<TDBSaveOption>;

// What an upload into a storage does when the target file exists already.
ONDALIS_ENUM(TDBOverwritePolicy, "op", (opRename, opReplace, opSkip), ("Rename", "Replace", "Skip"))
