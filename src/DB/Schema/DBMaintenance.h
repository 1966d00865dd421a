#pragma once

#include "Classes/SQL/SQLInterface.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

// The administrator's tasks on a database that this computer opens itself: clearing out old
// playlists, old play history and the item icons, compacting a file, keeping a copy of a file
// before its upgrade, and setting a new file up.

// Deletes the hour playlists of slots before iToday minus iMaxAgeDays days.
void DeleteOldPlaylists(const ISQLConnectionPtr& iConnection, const QDate& iToday, int iMaxAgeDays);
// Deletes the play history that started before iToday minus iMaxAgeDays days.
void DeleteOldHistory(const ISQLConnectionPtr& iConnection, const QDate& iToday, int iMaxAgeDays);
void DeleteItemIcons(const ISQLConnectionPtr& iConnection);
// Gives a file the space of its deleted rows back.
void VacuumDatabase(const ISQLConnectionPtr& iConnection);

// Copies the file to its name + "." + iVersion before an upgrade, never over an existing
// copy, and returns the copy's name; "Error copying "%s" to "%s". Upgrade canceled." when it
// cannot.
QString BackupDatabaseFile(const QString& iFilename, const QString& iVersion);

// A new database file of the current schema under iFilename, with a new database ID
// (returned). An existing file of that name is replaced only once the new one is complete, and
// never a file of iFilesInUse (the databases open now).
QString SetupDatabaseFile(const QString& iFilename, const QStringList& iFilesInUse = {});

// Whether both names lead to one file; a file that does not exist yet is named by its
// folder's real path.
bool IsSameFile(const QString& iFile, const QString& iOther);

// Has iWrite write a database file under a temporary name beside iFilename and then gives it
// that name at once: the name holds the old file or the whole new one, never a part. A failure
// removes the part.
void WriteDatabaseFileWhole(const QString& iFilename,
                            const std::function<void(const QString& iPart)>& iWrite);
