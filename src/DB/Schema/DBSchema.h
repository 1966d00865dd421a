#pragma once

#include "DB/Templates/DBTemplate.h"

#include "Classes/Instance/InstanceDataPtr.h"
#include "Classes/SQL/SQLInterface.h"

#include <QDate>

#include <QString>
#include <QStringList>

#include <functional>

// The music database's schema: setting a new database up, upgrading an old one step by
// step, and the roles of the server dialects. The scripts are resources of the program
// ("sql_schema_" + dialect, "sql_indices", "sql_initdata", "db_upgrade_" + version with an
// optional dialect or family suffix, "db_permissions_" + server dialect).

constexpr int cDBSchemaVersion = 23;

enum class TDBDialect { ddLite, ddProPG, ddProMSSQL };

// "lite", "pro_pg", "pro_mssql".
QString DBDialectName(TDBDialect iDialect);
// "pro" for both server dialects; empty for the file.
QString DBDialectFamily(TDBDialect iDialect);

// Creates the tables (errors stop it), the indices and the first station (errors ignored:
// what exists already stays), and writes "dbid" (a new GUID in braces, returned) and
// "schemaversion".
QString SetupDatabase(const ISQLConnectionPtr& iConnection, TDBDialect iDialect);

// Raises what the user is told when a database stands at another version than this
// program's: "Please upgrade your database." below it, "Please upgrade the ... software"
// above it.
void CheckDBSchemaVersion(int iVersion);

// The "schemaversion" of the database; "Cannot retrieve schema version." without one.
int ReadDBSchemaVersion(const ISQLConnectionPtr& iConnection);

// Brings the database from its version to the current one, step by step; iStepDone hears
// each version once it is done. A failing step is undone and raises "Error upgrading to
// version %d: %s"; the versions before it stay. A file upgrades in one transaction, so that a
// process that dies on the way leaves it at its old version. The hour templates of the old
// tables become XML with iInstance's classes.
void UpgradeDatabase(const ISQLConnectionPtr& iConnection, TDBDialect iDialect,
                     const IInstanceDataPtr& iInstance, const std::function<void(int)>& iStepDone = {});

// The hour template of index iIndex in the tables of versions before 17: one random item
// per position with its folder, item type and attributes; "Invalid ID: %d" without it.
IDBTemplatePtr LoadLegacyTemplate(const ISQLConnectionPtr& iConnection, const IInstanceDataPtr& iInstance,
                                  int iIndex);

// Creates the role of every user level that the server lacks (server dialects); one line
// per role, "%s: created" or "%s: already exists".
QStringList CreateDBRoles(const ISQLConnectionPtr& iConnection, TDBDialect iDialect);

// Grants each role its rights from the dialect's permission list; the first failure stops.
void SetDBRolePermissions(const ISQLConnectionPtr& iConnection, TDBDialect iDialect);

// What a copy takes: the playlists and the play history, each from a day on when that is
// valid, the item icons, and the database ID of the copy (empty: the source's).
struct TDBCopyOptions {
    bool IncludePlaylists = true;
    QDate PlaylistsSince;
    bool IncludeHistory = true;
    QDate HistorySince;
    bool IncludeIcons = true;
    QString DatabaseID;
};

// Hears every copied row with the table, the rows copied and the rows to copy; false
// cancels the copy, which then raises EAbort.
using TDBCopyProgress = std::function<bool(const QString& iTable, qint64 iDone, qint64 iTotal)>;

// Copies the database, which must stand at the current version, into the empty target: its
// tables first (any error stops it), then in one transaction the rows of every table and the
// indices over them. Keys the target generates go on after the copied ones. Returns the rows copied.
qint64 CopyDatabase(const ISQLConnectionPtr& iSource, const ISQLConnectionPtr& iTarget,
                    TDBDialect iTargetDialect, const TDBCopyOptions& iOptions = {},
                    const TDBCopyProgress& iProgress = {});

// The copy into a new SQLite file, written without waiting for the disk and without checking
// foreign keys; it replaces an existing file of the name only once it is complete, and never
// the source's own file. A source that is a file is read by the copy's own connection, in its
// transaction, a table or a range of rows at a time; the progress then hears those rows after
// each such step.
qint64 CopyDatabaseToFile(const ISQLConnectionPtr& iSource, const QString& iFilename,
                          const TDBCopyOptions& iOptions = {}, const TDBCopyProgress& iProgress = {});
