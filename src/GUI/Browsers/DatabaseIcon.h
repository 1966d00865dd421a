#pragma once

#include "Classes/Object/EnumKeys.h"

// The node images of the database trees; each is the PNG "dbicon_" with the value's key in
// lower case.
ONDALIS_ENUM(TDatabaseIcon, "di",
             (diFolder, diItem, diDisabled, diDatabase, diConnecting, diPlaylist, diArtists, diFolderRoot,
              diStorages, diScratchpadFolderRoot, diScratchpadUnsorted, diAttributes, diOriginalItem,
              diCustomizedItem, diForeignItem, diFixedTime, diTypes, diUnderrun, diEmpty, diAdvertising),
             ())
