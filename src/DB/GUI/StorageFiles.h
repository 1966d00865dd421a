#pragma once

#include "DB/Access/DBConnection.h"

#include <QStringList>

// The local folders of the connection's storages (URLs, server and memory locations
// left out), as absolute paths without a trailing separator.
QStringList LocalStorageFolders(const IDBConnectionPtr& iConnection);

// Whether the local file lies inside one of the folders. Names are compared as the file
// system has them (with case), after "." and ".." are resolved and links followed, so
// that a name cannot climb out of a storage.
bool IsFileInsideFolders(const QString& iFilename, const QStringList& iFolders);
