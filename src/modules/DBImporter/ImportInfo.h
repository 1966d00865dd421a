#pragma once

#include "modules/DBImporter/DBImporterFolder.h"

#include "Classes/Object/EnumKeys.h"
#include "Classes/Routines/DateTime.h"

#include <cstdint>

// Where a file of a monitored folder is on its way into the database.
ONDALIS_ENUM(TImportState, "is", (isWaiting, isReady, isConverting, isUploading, isDone, isError),
             ("Waiting...", "Ready for upload", "Converting...", "Uploading...", "Done", "Error"))

// One file of the importer's status list.
struct TImportInfo {
    TDateTime TimeFound = 0;
    // The full path in the monitored folder.
    QString Filename;
    qint64 FileSize = 0;
    // The monotonic tick (ms) when FileSize was recorded.
    std::uint64_t FileSizeAt = 0;
    TDateTime TimeStamp = 0;
    TImportState State = TImportState::isWaiting;
    QString ErrorMessage;
    // The database ID of the item the import made.
    QString ID;
    // Seen in the current pass.
    bool Marked = false;
    // The folder's settings as they were when the file became ready.
    IDBImporterFolderPtr Folder;
};
