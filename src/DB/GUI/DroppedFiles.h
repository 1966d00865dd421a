#pragma once

#include "Classes/FileData/FileImportTask.h"
#include "Classes/Instance/InstanceDataPtr.h"
#include "Classes/Lists/Strings.h"
#include "Playlist/Model/Playlist.h"

class QMimeData;

// The local files of a drop from the desktop's file manager, in their order, with their
// whole names; an empty list when the drop holds none.
IStringsPtr GetDroppedFiles(const QMimeData& iData);
// A new playlist of the dropped files, made by the import tasks with their progress window.
IPlaylistPtr InsertDroppedFiles(const IInstanceDataPtr& iInstance, const QMimeData& iData,
                                TFileImportTasks iTasks);
