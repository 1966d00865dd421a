#pragma once

#include "DB/Access/DBConnection.h"

// What the library exports of other systems write of an item.

// The external ID when the connection uses them, else the database ID.
QString ExportedID(const IDBConnectionPtr& iConnection, const IPlaylistItemPtr& iItem);
// The file name of a file item; empty for other items.
QString ExportedFilename(const IPlaylistItemPtr& iItem);
// The whole milliseconds of a time value, cut.
std::int64_t WholeMilliseconds(TTimeValue iValue);
