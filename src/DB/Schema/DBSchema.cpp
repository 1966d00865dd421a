#include "DB/Schema/DBSchema.h"

#include "DB/Access/DBTools.h"
#include "DB/Access/DBUserLevel.h"

#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/FileRoutines.h"
#include "Classes/Routines/Translation.h"
#include "Classes/SQL/SQLConnection.h"
#include "Classes/SQL/SQLConnectionString.h"

#include <nlohmann/json.hpp>

#include <QFile>
#include <QRegularExpression>
#include <QUuid>

#include <algorithm>
#include <cstdio>

namespace {

void Execute(const ISQLConnectionPtr& iConnection, const QString& iSQL) {
    iConnection->PrepareStatement(iSQL)->ExecuteUpdatePrepared();
}

void WriteConfig(const ISQLConnectionPtr& iConnection, const QString& iName, const QString& iValue) {
    const ISQLPreparedStatementPtr insert =
        iConnection->PrepareStatement(QStringLiteral("INSERT INTO config VALUES(:name, :value)"));
    insert->SetStringByName(QStringLiteral("name"), iName);
    insert->SetStringByName(QStringLiteral("value"), iValue);
    insert->ExecuteUpdatePrepared();
}

// The first upgrade script of version iVersion that the program holds.
void RunUpgradeScript(const ISQLConnectionPtr& iConnection, TDBDialect iDialect, int iVersion) {
    const QString base = QStringLiteral("db_upgrade_%1").arg(iVersion);
    QStringList names{base, base + QLatin1Char('_') + DBDialectName(iDialect)};
    if (!DBDialectFamily(iDialect).isEmpty())
        names << base + QLatin1Char('_') + DBDialectFamily(iDialect);
    for (qsizetype i = 0; i < names.size(); ++i) {
        try {
            LoadResourceData(names[i].toUpper(), QStringLiteral("RCDATA"));
        } catch (const EResNotFound&) {
            if (i + 1 < names.size())
                continue;
            throw;
        }
        RunSQLScriptResource(iConnection, names[i], false);
        return;
    }
}

// The artist groups of the old table as one JSON array of arrays, a group per idx.
QString LoadArtistGroups(const ISQLConnectionPtr& iConnection) {
    const ISQLResultSetPtr rows =
        iConnection->PrepareStatement(QStringLiteral("SELECT idx, artist FROM artistgroups ORDER BY idx"))
            ->ExecuteQueryPrepared();
    nlohmann::ordered_json groups = nlohmann::ordered_json::array();
    bool first = true;
    int group = 0;
    while (rows->Next()) {
        if (first || rows->GetInt(1) != group) {
            groups.push_back(nlohmann::ordered_json::array());
            group = rows->GetInt(1);
            first = false;
        }
        groups.back().push_back(rows->GetString(2).toStdString());
    }
    return QString::fromStdString(groups.dump());
}

// Names from a permission list or a database's own columns reach SQL as identifiers: only
// plain names, which need no quoting in any dialect.
const QString& CheckedIdentifier(const QString& iName, const char* iWhere = "the permission list") {
    static const QRegularExpression cIdentifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!cIdentifier.match(iName).hasMatch())
        throw EMessage(QStringLiteral("Invalid name \"%1\" in %2").arg(iName, QLatin1String(iWhere)));
    return iName;
}

// The tables of the current schema, each after the tables its keys refer to.
const char* const cSchemaTables[] = {"config",
                                     "stations",
                                     "station_config",
                                     "folders",
                                     "folder_config",
                                     "storages",
                                     "items",
                                     "item_folders",
                                     "item_attributes",
                                     "item_cuemarkers",
                                     "item_cuedata",
                                     "item_containercontent",
                                     "item_icons",
                                     "item_restrictions",
                                     "item_campaigns",
                                     "item_campaign_stations",
                                     "item_campaign_regions",
                                     "item_campaign_entries",
                                     "subplaylists",
                                     "playlist",
                                     "playlist_info",
                                     "playlist_attributes",
                                     "templates",
                                     "musictemplates",
                                     "transitiontemplates",
                                     "template_assignment",
                                     "musictemplate_assignment",
                                     "transitiontemplate_assignment",
                                     "playlistlog"};

// The tables whose key the database generates.
const char* const cGeneratedKeyTables[] = {"stations",  "folders",        "storages",           "items",
                                           "templates", "musictemplates", "transitiontemplates"};

bool IsGeneratedKeyTable(const QString& iTable) {
    for (const char* table : cGeneratedKeyTables)
        if (iTable == QLatin1String(table))
            return true;
    return false;
}

// The rows of the table in the columns the target's table has (an upgraded file keeps a
// column more than a new one).
void CopyTableRows(const ISQLConnectionPtr& iSource, const ISQLConnectionPtr& iTarget, const QString& iTable,
                   TDBDialect iTargetDialect) {
    const ISQLResultSetPtr shape =
        iTarget->PrepareStatement(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(iTable))
            ->ExecuteQueryPrepared();
    QStringList columns;
    QStringList params;
    std::vector<TFieldType> types;
    for (int i = 1; i <= shape->GetColumnCount(); ++i) {
        columns << CheckedIdentifier(shape->GetColumnName(i), "the database");
        params << QStringLiteral(":c%1").arg(i);
        types.push_back(shape->GetColumnFieldType(i));
    }
    const ISQLResultSetPtr rows =
        iSource
            ->PrepareStatement(
                QStringLiteral("SELECT %1 FROM %2").arg(columns.join(QStringLiteral(", ")), iTable))
            ->ExecuteQueryPrepared();
    const bool identity = iTargetDialect == TDBDialect::ddProMSSQL && IsGeneratedKeyTable(iTable);
    if (identity)
        Execute(iTarget, QStringLiteral("SET IDENTITY_INSERT %1 ON").arg(iTable));
    const ISQLPreparedStatementPtr insert = iTarget->PrepareStatement(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(iTable, columns.join(QStringLiteral(", ")), params.join(QStringLiteral(", "))));
    while (rows->Next()) {
        for (int i = 1; i <= int(types.size()); ++i) {
            if (rows->IsNull(i)) {
                insert->SetNull(i, types[std::size_t(i - 1)]);
                continue;
            }
            insert->SetValue(i, rows->GetValue(i));
            // A date-time value is written in the form of its column: a time of day as a time.
            insert->SetFieldType(i, rows->GetColumnFieldType(i));
        }
        insert->ExecuteUpdatePrepared();
    }
    if (identity)
        Execute(iTarget, QStringLiteral("SET IDENTITY_INSERT %1 OFF").arg(iTable));
}

} // namespace

QString DBDialectName(TDBDialect iDialect) {
    switch (iDialect) {
    case TDBDialect::ddLite:
        return QStringLiteral("lite");
    case TDBDialect::ddProPG:
        return QStringLiteral("pro_pg");
    case TDBDialect::ddProMSSQL:
        return QStringLiteral("pro_mssql");
    }
    return QString();
}

QString DBDialectFamily(TDBDialect iDialect) {
    return iDialect == TDBDialect::ddLite ? QString() : QStringLiteral("pro");
}

QString SetupDatabase(const ISQLConnectionPtr& iConnection, TDBDialect iDialect) {
    RunSQLScriptResource(iConnection, QStringLiteral("sql_schema_") + DBDialectName(iDialect), false);
    RunSQLScriptResource(iConnection, QStringLiteral("sql_indices"), true);
    RunSQLScriptResource(iConnection, QStringLiteral("sql_initdata"), true);
    QString id = QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
    WriteConfig(iConnection, QStringLiteral("dbid"), id);
    WriteConfig(iConnection, QStringLiteral("schemaversion"), QString::number(cDBSchemaVersion));
    return id;
}

int ReadDBSchemaVersion(const ISQLConnectionPtr& iConnection) {
    const ISQLResultSetPtr rows =
        iConnection->PrepareStatement(QStringLiteral("SELECT value FROM config WHERE name='schemaversion'"))
            ->ExecuteQueryPrepared();
    if (!rows->First())
        throw EMessage(QStringLiteral("Cannot retrieve schema version."));
    // Read as 0, a damaged value would run every upgrade over a current schema.
    const QString text = rows->GetString(1);
    bool ok = false;
    const int version = text.toInt(&ok);
    const bool digitsOnly =
        !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
    if (!ok || !digitsOnly)
        throw EMessage(QStringLiteral("Invalid schema version: \"%1\"").arg(text));
    return version;
}

void UpgradeDatabase(const ISQLConnectionPtr& iConnection, TDBDialect iDialect,
                     const std::function<void(int)>& iStepDone) {
    const int current = ReadDBSchemaVersion(iConnection);
    // A newer schema has no step here (and its version may be the largest number).
    for (int version = std::min(current, cDBSchemaVersion) + 1; version <= cDBSchemaVersion; ++version) {
        iConnection->BeginTransaction();
        try {
            if (version == 17) {
                // Hour templates of older versions are kept in tables that this step
                // replaces by XML; until they can be converted, such a database stays at
                // its version rather than losing them.
                const ISQLResultSetPtr templates =
                    iConnection->PrepareStatement(QStringLiteral("SELECT COUNT(*) FROM templates"))
                        ->ExecuteQueryPrepared();
                if (templates->First() && templates->GetInt(1) > 0)
                    throw EMessage(QStringLiteral("The database's hour templates cannot be converted"));
            }
            QString artistGroups;
            if (version == 23)
                artistGroups = LoadArtistGroups(iConnection);
            RunUpgradeScript(iConnection, iDialect, version);
            const ISQLPreparedStatementPtr update = iConnection->PrepareStatement(
                QStringLiteral("UPDATE config SET value=:value WHERE name=:name"));
            update->SetStringByName(QStringLiteral("value"), QString::number(version));
            update->SetStringByName(QStringLiteral("name"), QStringLiteral("schemaversion"));
            update->ExecuteUpdatePrepared();
            if (version == 23) {
                const ISQLPreparedStatementPtr remove =
                    iConnection->PrepareStatement(QStringLiteral("DELETE FROM config WHERE name=:name"));
                remove->SetStringByName(QStringLiteral("name"), QStringLiteral("ArtistGroups"));
                remove->ExecuteUpdatePrepared();
                WriteConfig(iConnection, QStringLiteral("ArtistGroups"), artistGroups);
            }
            iConnection->CommitTransaction();
        } catch (const std::exception& e) {
            try {
                iConnection->RollbackTransaction();
            } catch (const std::exception&) {
                // The error of the step is the one to report.
            }
            throw EMessage(
                QStringLiteral("Error upgrading to version %1: %2").arg(version).arg(ExceptionMessage(e)));
        }
        RunSQLScriptResource(iConnection, QStringLiteral("sql_indices"), true);
        if (iStepDone)
            iStepDone(version);
    }
}

QStringList CreateDBRoles(const ISQLConnectionPtr& iConnection, TDBDialect iDialect) {
    if (iDialect == TDBDialect::ddLite)
        throw EMessage(QStringLiteral("A database file has no roles"));
    const QString query = iDialect == TDBDialect::ddProPG
                              ? QStringLiteral("SELECT groname FROM pg_group")
                              : QStringLiteral("SELECT name FROM sysusers WHERE issqlrole=1");
    QStringList existing;
    const ISQLResultSetPtr rows = iConnection->PrepareStatement(query)->ExecuteQueryPrepared();
    while (rows->Next())
        existing << rows->GetString(1);
    QStringList report;
    for (int level = 0; level < EnumCountOf(TDBUserLevel{}); ++level) {
        const QString role = GetDBRoleName(TDBUserLevel(level));
        if (existing.contains(role, Qt::CaseInsensitive)) {
            report << QStringLiteral("%1: already exists").arg(role);
            continue;
        }
        Execute(iConnection, (iDialect == TDBDialect::ddProPG ? QStringLiteral("CREATE ROLE %1 NOLOGIN")
                                                              : QStringLiteral("CREATE ROLE %1"))
                                 .arg(CheckedIdentifier(role)));
        report << QStringLiteral("%1: created").arg(role);
    }
    return report;
}

void SetDBRolePermissions(const ISQLConnectionPtr& iConnection, TDBDialect iDialect) {
    const QString list = QString::fromLatin1(
        LoadResourceData(QStringLiteral("DB_PERMISSIONS_") + DBDialectName(iDialect).mid(4).toUpper(),
                         QStringLiteral("RCDATA")));
    QHash<QString, QString> lines;
    for (const QString& line : list.split(QLatin1Char('\n'))) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq > 0)
            lines.insert(line.left(eq).trimmed().toLower(), line.mid(eq + 1).trimmed());
    }
    for (int level = 0; level < EnumCountOf(TDBUserLevel{}); ++level) {
        const QString role = GetDBRoleName(TDBUserLevel(level));
        for (const auto& [suffix, right] : {std::pair{QStringLiteral("_all"), QStringLiteral("ALL")},
                                            std::pair{QStringLiteral("_select"), QStringLiteral("SELECT")}})
            for (const QString& name : lines.value(role + suffix).split(QLatin1Char(' '), Qt::SkipEmptyParts))
                Execute(iConnection, QStringLiteral("GRANT %1 ON %2 TO %3")
                                         .arg(right, CheckedIdentifier(name), CheckedIdentifier(role)));
    }
}

void CopyDatabase(const ISQLConnectionPtr& iSource, const ISQLConnectionPtr& iTarget,
                  TDBDialect iTargetDialect) {
    // Rows of another version would not fit the tables made for this one.
    if (ReadDBSchemaVersion(iSource) != cDBSchemaVersion)
        throw EMessage(
            QStringLiteral("Only a database of schema version %1 can be copied.").arg(cDBSchemaVersion));
    RunSQLScriptResource(iTarget, QStringLiteral("sql_schema_") + DBDialectName(iTargetDialect), false);
    RunSQLScriptResource(iTarget, QStringLiteral("sql_indices"), false);
    iTarget->BeginTransaction();
    try {
        for (const char* table : cSchemaTables)
            CopyTableRows(iSource, iTarget, QLatin1String(table), iTargetDialect);
        // The server's sequences go on after the copied keys, as they would after those rows' inserts.
        if (iTargetDialect == TDBDialect::ddProPG)
            for (const char* table : cGeneratedKeyTables)
                iTarget
                    ->PrepareStatement(
                        QStringLiteral(
                            "SELECT setval('%1_idx_seq', (SELECT COALESCE(MAX(idx), 0) + 1 FROM %1), false)")
                            .arg(QLatin1String(table)))
                    ->ExecuteQueryPrepared();
        iTarget->CommitTransaction();
    } catch (...) {
        try {
            iTarget->RollbackTransaction();
        } catch (const std::exception&) {
            // The error of the copy is the one to report.
        }
        throw;
    }
}

void CopyDatabaseToFile(const ISQLConnectionPtr& iSource, const QString& iFilename) {
    const QString part = iFilename + QStringLiteral(".part");
    if (QFile::exists(part) && !QFile::remove(part))
        throw EMessage(QStringLiteral("Cannot delete \"%1\".").arg(part));
    {
        const ISQLConnectionPtr target = CreateSQLConnection(
            QStringLiteral(
                "DriverID=SQLite;Database=%1;Synchronous=OFF;OpenMode=CreateUTF8;SharedCache=False;"
                "LockingMode=Normal;StringFormat=Unicode;DateTimeFormat=String;ForeignKeys=Off")
                .arg(QuoteConnectionStringValue(part)));
        try {
            CopyDatabase(iSource, target, TDBDialect::ddLite);
        } catch (...) {
            QFile::remove(part);
            throw;
        }
    }
    // The target holds its old content or the whole copy, never a part of it.
    if (std::rename(QFile::encodeName(part).constData(), QFile::encodeName(iFilename).constData()) != 0) {
        QFile::remove(part);
        throw EMessage(QStringLiteral("Cannot replace \"%1\".").arg(iFilename));
    }
}

void CheckDBSchemaVersion(int iVersion) {
    if (iVersion < cDBSchemaVersion)
        throw EMessage(Translate("Invalid schema version (found %1, need %2). Please upgrade your database.")
                           .arg(iVersion)
                           .arg(cDBSchemaVersion));
    if (iVersion > cDBSchemaVersion)
        throw EMessage(Translate("Invalid schema version (found %1, need %2). Please upgrade the %3 software "
                                 "on this computer.")
                           .arg(iVersion)
                           .arg(cDBSchemaVersion)
                           .arg(QStringLiteral("VELMAR CORAVEL")));
}
