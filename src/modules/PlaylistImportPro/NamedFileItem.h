#pragma once

#include "Classes/FileData/FileImportTask.h"
#include "Classes/Instance/InstanceDataPtr.h"
#include "Classes/Interfaces/Playlist/PlaylistItemInterface.h"

// The item of a file that an imported schedule names, made by the factory without a
// reference database. A schedule that names itself would be read into itself without end,
// so naming iImportedFilename fails.
IPlaylistItemPtr NamedFileItem(const IInstanceDataPtr& iInstance, const QString& iFilename,
                               TFileImportTasks iTasks, const QString& iImportedFilename);
