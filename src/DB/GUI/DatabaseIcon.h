#pragma once

#include "Classes/Object/EnumKeys.h"

#include <QIcon>

class TPngImageList;

// The images of the database views, by their place in the shared list; a node's image index
// is the ordinal of its icon.
ONDALIS_ENUM(TDatabaseIcon, "di",
             (diFolder, diItem, diDisabled, diDatabase, diConnecting, diPlaylist, diArtists, diFolderRoot,
              diStorages, diScratchpadFolderRoot, diScratchpadUnsorted, diAttributes, diOriginalItem,
              diCustomizedItem, diForeignItem, diFixedTime, diTypes, diUnderrun, diEmpty, diAdvertising),
             ())

// The one 16-pixel list of the database icons ("dbicon_" and the lower-case key of each),
// made at the first call and shared by every view and combo box of the process. GUI thread.
TPngImageList& DatabaseImageList();
QIcon DatabaseIconImage(TDatabaseIcon iIcon);
