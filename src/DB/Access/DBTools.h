#pragma once

#include "DB/Access/DBConnection.h"
#include "DB/Access/DBOption.h"
#include "DB/Access/DBUserLevel.h"
#include "DB/Backend/DBBackend.h"
#include "DB/Scheduling/DBSchedulerOption.h"

#include "Classes/Instance/InstanceDataPtr.h"
#include "Classes/Interfaces/Database/DatabaseInterface.h"
#include "Classes/Routines/DateTime.h"
#include "Classes/SQL/SQLInterface.h"

#include <array>

// Routines shared by the connections, the playlist generator and the database windows.
//
// A lookup table holds lines "prefix=replacement": the forward table maps a storage URL
// prefix ("storage:///3/") to the storage's local location, the backward table a location
// to the prefix, the backup table the prefix to a backup location. A prefix applies to a
// path that begins with it, compared with case; the first such line decides. What follows
// the prefix is a path inside the storage: written by another system it may hold '\',
// which becomes '/' on its way out of a storage URL, and a path that would climb out of
// its storage with ".." is left as it is, so it reaches no file outside the storage.

// "storage:///" + the storage ID + "/".
QString StorageURLPrefix(const QString& iStorageID);

// iPath with the first matching prefix replaced; unchanged when none matches; empty text
// without a table.
QString ReplaceStoragePrefix(const QString& iPath, const IStringsPtr& iTable);

struct TMappedStoragePath {
    QString Path;
    // The backup table's location for the matching prefix (names compared without case)
    // followed by the same rest; empty when there is none.
    QString BackupPath;
};
// iBackupTable may be none.
TMappedStoragePath MapStoragePath(const QString& iPath, const IStringsPtr& iTable,
                                  const IStringsPtr& iBackupTable);

// Maps the file names of the file items in the item, or in the playlist, and of every item
// nested in them, each once: the file name becomes the mapped path, the backup file name
// the mapped backup path, or empty when it would equal the file name.
void AdjustFilePaths(const IPlaylistItemPtr& iItem, const IStringsPtr& iTable,
                     const IStringsPtr& iBackupTable);
void AdjustFilePaths(const IPlaylistPtr& iPlaylist, const IStringsPtr& iTable,
                     const IStringsPtr& iBackupTable);

// The database role of the level: "ondalis_" and the level's key in lower case.
QString GetDBRoleName(TDBUserLevel iLevel);
TDBUserLevel MinUserLevel(TDBUserLevel iA, TDBUserLevel iB);

// Each option is set when its database configuration value (named by its key) is exactly
// "on"; a value the database does not hold counts as "on" for the options in iDefault.
// Raises what the request raises.
TDBSchedulerOptions LoadDBSchedulerOptions(const IDBConnectionPtr& iConnection, TDBSchedulerOptions iDefault);

// "/playlists/yyyy/mm/dd/hh" of the slot's date and hour, which the sub-playlist's number
// and the hour's routes follow.
QString HourPlaylistPath(TDateTime iSlot);

// The template IDs of a week: row 0 is Monday, column the hour.
using TTemplateAssignmentGrid = std::array<std::array<QString, 24>, 7>;
// Clears the grid and fills it from the objects of the answer of the template assignment
// routes: "Day" 1 to 7, "Hour" 0 to 23, "Template" the ID; others are ignored.
void ParseTemplateAssignments(const IPersistentStoragePtr& iAssignments, TTemplateAssignmentGrid& oGrid);

// Whether an ID read from outside (a template file, a peer) can stand as one segment of a
// request path: letters, digits, "-", "_" and "." only, and not "." or "..".
bool IsPlainDBID(const QString& iID);
// The item's title; "?" when it cannot be loaded.
QString GetDBItemTitle(const IDatabasePtr& iDatabase, const QString& iID);
// "ID: title"; empty for an empty ID.
QString FormatDBItemCaption(const IDatabasePtr& iDatabase, const QString& iID);

// The folder tree answer (folders with "_id", "Name" and "Subfolders") as lines "ID=name",
// parents before their subfolders, with the depth (0 at the top) as each line's data
// value; with iIncludeUnsorted a last line "unsorted=" and the translated "Unsorted".
// Raises for a folder without its "Subfolders" array.
IStringsPtr FolderTreeToStrings(const IPersistentStoragePtr& iTree, bool iIncludeUnsorted);

// iFolder joined with iPattern, in which "%B", "%2B", "%3B" become the block number
// (padded to 2 and 3 digits) and "%N", "%2N", "%3N" the region number; the remaining
// variables are the date and time parts of iSlot.
QString ExpandImportFilename(const IInstanceDataPtr& iInstance, const QString& iFolder,
                             const QString& iPattern, int iRegion, int iBlock, TDateTime iSlot);

// Raises unless iFilename, as ExpandImportFilename made it of iFolder, lies inside that
// folder (when one is named) and is no device, pipe or folder: the folder and pattern come
// from the database, which every generating computer shares, so they must not make it read
// other local files into playlists.
void CheckImportFilename(const QString& iFolder, const QString& iFilename);

// Backends take none of the connection's options.
TDBBackendOptions ToBackendOptions(TDBOptions iOptions);

// Runs every statement of the program's SQL script iName (name without case) on the
// connection, in order, opening no transaction of its own. Statements end with ";", which
// the scripts hold nowhere else. A failing statement raises "SQL Error: \"%s\". Query:
// \"%s\"" unless iIgnoreErrors; a missing script raises EResNotFound.
void RunSQLScriptResource(const ISQLConnectionPtr& iConnection, const QString& iName, bool iIgnoreErrors);
// The statements of a script's text, as the runner splits them.
QStringList SplitSQLScript(const QString& iScript);
