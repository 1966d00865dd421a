#include "DB/Schema/DBSchema.h"

#include "DB/Schema/DBMaintenance.h"

#include "DB/Access/DBTools.h"
#include "DB/Access/DBUserLevel.h"
#include "DB/Templates/DBTemplate.h"
#include "DB/Templates/RandomDBTemplateItem.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/FileRoutines.h"
#include "Classes/Routines/Translation.h"
#include "Classes/SQL/SQLConnection.h"
#include "Classes/SQL/SQLConnectionString.h"
#include "Classes/SQL/SQLRowBatches.h"

#include <nlohmann/json.hpp>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

#include <algorithm>
#include <limits>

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

// The tables of the current schema, each after the tables its keys refer to, with the part
// of the content that each belongs to.
enum class TCopyPart { cpAlways, cpIcons, cpPlaylists, cpHistory };
struct TCopyTable {
    const char* Name;
    TCopyPart Part;
};
const TCopyTable cSchemaTables[] = {{"config", TCopyPart::cpAlways},
                                    {"stations", TCopyPart::cpAlways},
                                    {"station_config", TCopyPart::cpAlways},
                                    {"folders", TCopyPart::cpAlways},
                                    {"folder_config", TCopyPart::cpAlways},
                                    {"storages", TCopyPart::cpAlways},
                                    {"items", TCopyPart::cpAlways},
                                    {"item_folders", TCopyPart::cpAlways},
                                    {"item_attributes", TCopyPart::cpAlways},
                                    {"item_cuemarkers", TCopyPart::cpAlways},
                                    {"item_cuedata", TCopyPart::cpAlways},
                                    {"item_containercontent", TCopyPart::cpAlways},
                                    {"item_icons", TCopyPart::cpIcons},
                                    {"item_restrictions", TCopyPart::cpAlways},
                                    {"item_campaigns", TCopyPart::cpAlways},
                                    {"item_campaign_stations", TCopyPart::cpAlways},
                                    {"item_campaign_regions", TCopyPart::cpAlways},
                                    {"item_campaign_entries", TCopyPart::cpAlways},
                                    {"subplaylists", TCopyPart::cpAlways},
                                    {"playlist", TCopyPart::cpPlaylists},
                                    {"playlist_info", TCopyPart::cpPlaylists},
                                    {"playlist_attributes", TCopyPart::cpPlaylists},
                                    {"templates", TCopyPart::cpAlways},
                                    {"musictemplates", TCopyPart::cpAlways},
                                    {"transitiontemplates", TCopyPart::cpAlways},
                                    {"template_assignment", TCopyPart::cpAlways},
                                    {"musictemplate_assignment", TCopyPart::cpAlways},
                                    {"transitiontemplate_assignment", TCopyPart::cpAlways},
                                    {"playlistlog", TCopyPart::cpHistory}};

// Whether the table is copied, and the condition on its rows (empty: all of them).
bool CopyFilter(const TCopyTable& iTable, const TDBCopyOptions& iOptions, QString& oFilter) {
    // The date reaches the text as digits of a QDate, never as text of the user's.
    const auto since = [](const char* iColumn, const QDate& iDate) {
        return iDate.isValid()
                   ? QStringLiteral("%1 >= '%2'").arg(QLatin1String(iColumn), iDate.toString(u"yyyy-MM-dd"))
                   : QString();
    };
    oFilter.clear();
    switch (iTable.Part) {
    case TCopyPart::cpAlways:
        return true;
    case TCopyPart::cpIcons:
        return iOptions.IncludeIcons;
    case TCopyPart::cpPlaylists:
        oFilter = since("slot", iOptions.PlaylistsSince);
        return iOptions.IncludePlaylists;
    case TCopyPart::cpHistory:
        oFilter = since("starttime", iOptions.HistorySince);
        return iOptions.IncludeHistory;
    }
    return false;
}

// The tables whose key the database generates.
const char* const cGeneratedKeyTables[] = {"stations",  "folders",        "storages",           "items",
                                           "templates", "musictemplates", "transitiontemplates"};

bool IsGeneratedKeyTable(const QString& iTable) {
    for (const char* table : cGeneratedKeyTables)
        if (iTable == QLatin1String(table))
            return true;
    return false;
}

// The rows copied so far of all to copy, and who hears of each.
struct TDBCopyRun {
    qint64 Done;
    qint64 Total;
    const TDBCopyProgress& Progress;
};

// The rows of a table the copy reads at a time.
constexpr std::size_t cCopyBatchRows = 10000;

// The rows of a table of the file attached to the target file's connection as iSource, a range
// of keys at a time, each range copied by the engine itself: read into values and written again,
// a row costs many times what the engine's own copy of it does.
void CopyAttachedTableRows(const ISQLConnectionPtr& iTarget, const QString& iSource, const QString& iTable,
                           const QString& iColumns, const QString& iFilter,
                           const std::function<void(qint64 iRows)>& iRowsDone) {
    const ISQLPreparedStatementPtr bound = iTarget->PrepareStatement(
        QStringLiteral("SELECT rowid FROM %1.%2 WHERE rowid >= :first ORDER BY rowid LIMIT 1 OFFSET %3")
            .arg(iSource, iTable)
            .arg(cCopyBatchRows - 1));
    const ISQLPreparedStatementPtr insert = iTarget->PrepareStatement(
        QStringLiteral(
            "INSERT INTO main.%1 (%2) SELECT %2 FROM %3.%1 WHERE rowid BETWEEN :first AND :last %4")
            .arg(iTable, iColumns, iSource,
                 iFilter.isEmpty() ? QString() : QStringLiteral("AND (%1)").arg(iFilter)));
    constexpr qint64 cLastKey = std::numeric_limits<qint64>::max();
    qint64 first = std::numeric_limits<qint64>::min();
    for (;;) {
        bound->SetValue(1, first);
        const ISQLResultSetPtr end = bound->ExecuteQueryPrepared();
        const bool more = end->First();
        const qint64 last = more ? end->GetValue(1).toLongLong() : cLastKey;
        insert->SetValue(1, first);
        insert->SetValue(2, last);
        iRowsDone(insert->ExecuteUpdatePrepared());
        if (last == cLastKey)
            return;
        first = last + 1;
    }
}

// The rows of the table in the columns the target's table has (an upgraded file keeps a
// column more than a new one): from the file attached to the target's connection under the
// name iAttachedSource, or else through iSource.
void CopyTableRows(const ISQLConnectionPtr& iSource, const ISQLConnectionPtr& iTarget, const QString& iTable,
                   const QString& iFilter, TDBDialect iTargetDialect, const QString& iAttachedSource,
                   TDBCopyRun& ioRun) {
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
    const auto rowsDone = [&](qint64 iRows) {
        for (qint64 row = 0; row < iRows; ++row) {
            ++ioRun.Done;
            if (ioRun.Progress && !ioRun.Progress(iTable, ioRun.Done, ioRun.Total))
                throw EAbort();
        }
    };
    if (!iAttachedSource.isEmpty()) {
        // A whole table of the same columns goes over as the engine's own copy of a file does,
        // its indices' entries with it, in order.
        const ISQLResultSetPtr sourceShape =
            iTarget
                ->PrepareStatement(
                    QStringLiteral("SELECT * FROM %1.%2 WHERE 1 = 0").arg(iAttachedSource, iTable))
                ->ExecuteQueryPrepared();
        QStringList sourceColumns;
        for (int i = 1; i <= sourceShape->GetColumnCount(); ++i)
            sourceColumns << sourceShape->GetColumnName(i);
        if (iFilter.isEmpty() && sourceColumns == columns)
            rowsDone(iTarget
                         ->PrepareStatement(QStringLiteral("INSERT INTO main.%1 SELECT * FROM %2.%1")
                                                .arg(iTable, iAttachedSource))
                         ->ExecuteUpdatePrepared());
        else
            CopyAttachedTableRows(iTarget, iAttachedSource, iTable, columns.join(QStringLiteral(", ")),
                                  iFilter, rowsDone);
        return;
    }
    const ISQLPreparedStatementPtr select = iSource->PrepareStatement(
        QStringLiteral("SELECT %1 FROM %2 %3")
            .arg(columns.join(QStringLiteral(", ")), iTable,
                 iFilter.isEmpty() ? QString() : QStringLiteral("WHERE ") + iFilter));
    const bool identity = iTargetDialect == TDBDialect::ddProMSSQL && IsGeneratedKeyTable(iTable);
    if (identity)
        Execute(iTarget, QStringLiteral("SET IDENTITY_INSERT %1 ON").arg(iTable));
    const ISQLPreparedStatementPtr insert = iTarget->PrepareStatement(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(iTable, columns.join(QStringLiteral(", ")), params.join(QStringLiteral(", "))));
    // The rows a batch at a time as they are read: a table of millions of play-log rows is never
    // held whole.
    QueryInBatches(select, cCopyBatchRows, [&](const ISQLResultSetPtr& iRows) {
        while (iRows->Next()) {
            for (int i = 1; i <= int(types.size()); ++i) {
                if (iRows->IsNull(i)) {
                    insert->SetNull(i, types[std::size_t(i - 1)]);
                    continue;
                }
                insert->SetValue(i, iRows->GetValue(i));
                // A date-time value is written in the form of its column: a time of day as a time.
                insert->SetFieldType(i, iRows->GetColumnFieldType(i));
            }
            insert->ExecuteUpdatePrepared();
            rowsDone(1);
        }
    });
    if (identity)
        Execute(iTarget, QStringLiteral("SET IDENTITY_INSERT %1 OFF").arg(iTable));
}

// One step inside its transaction: the script and the version, and what the program moves
// itself around the scripts of steps 17 and 23.
void RunUpgradeStep(const ISQLConnectionPtr& iConnection, TDBDialect iDialect,
                    const IInstanceDataPtr& iInstance, int iVersion) {
    // The hour templates of the old tables, read before the script of step 17 removes them.
    std::vector<IDBTemplatePtr> templates;
    if (iVersion == 17) {
        const ISQLResultSetPtr rows =
            iConnection->PrepareStatement(QStringLiteral("SELECT idx FROM templates"))
                ->ExecuteQueryPrepared();
        while (rows->Next()) {
            if (!iInstance)
                throw EMessage(QStringLiteral("The database's hour templates cannot be converted"));
            templates.push_back(LoadLegacyTemplate(iConnection, iInstance, rows->GetInt(1)));
        }
    }
    QString artistGroups;
    if (iVersion == 23)
        artistGroups = LoadArtistGroups(iConnection);
    RunUpgradeScript(iConnection, iDialect, iVersion);
    const ISQLPreparedStatementPtr update =
        iConnection->PrepareStatement(QStringLiteral("UPDATE config SET value=:value WHERE name=:name"));
    update->SetStringByName(QStringLiteral("value"), QString::number(iVersion));
    update->SetStringByName(QStringLiteral("name"), QStringLiteral("schemaversion"));
    update->ExecuteUpdatePrepared();
    if (!templates.empty()) {
        const ISQLPreparedStatementPtr store = iConnection->PrepareStatement(
            QStringLiteral("UPDATE templates SET xmldata=:xmldata WHERE idx=:idx"));
        for (const IDBTemplatePtr& hour : templates) {
            const ISXMLDocumentPtr document = iInstance->GetFactory().CreateXMLDocument();
            document->SetDocumentElement(
                std::dynamic_pointer_cast<ISerializable>(hour)->SaveAsXML(document, 0));
            store->SetMemoByName(QStringLiteral("xmldata"), document->GetXML(false));
            store->SetIntByName(QStringLiteral("idx"), hour->GetID().toInt());
            store->ExecuteUpdatePrepared();
        }
    }
    if (iVersion == 23) {
        const ISQLPreparedStatementPtr remove =
            iConnection->PrepareStatement(QStringLiteral("DELETE FROM config WHERE name=:name"));
        remove->SetStringByName(QStringLiteral("name"), QStringLiteral("ArtistGroups"));
        remove->ExecuteUpdatePrepared();
        WriteConfig(iConnection, QStringLiteral("ArtistGroups"), artistGroups);
    }
}

} // namespace

IDBTemplatePtr LoadLegacyTemplate(const ISQLConnectionPtr& iConnection, const IInstanceDataPtr& iInstance,
                                  int iIndex) {
    const auto result = CreateObject<TDBTemplate>(iInstance);
    result->BeginUpdate();
    try {
        const ISQLPreparedStatementPtr head = iConnection->PrepareStatement(
            QStringLiteral("SELECT name, description FROM templates WHERE idx=:idx"));
        head->SetIntByName(QStringLiteral("idx"), iIndex);
        const ISQLResultSetPtr row = head->ExecuteQueryPrepared();
        if (!row->First())
            throw EMessage(QStringLiteral("Invalid ID: %1").arg(iIndex));
        result->SetID(QString::number(iIndex));
        result->SetName(row->GetString(1));
        result->SetDescription(row->GetString(2));
        const ISQLPreparedStatementPtr positions = iConnection->PrepareStatement(QStringLiteral(
            "SELECT folder, itemtype, pos FROM templateitems WHERE template=:template ORDER BY pos"));
        positions->SetIntByName(QStringLiteral("template"), iIndex);
        const ISQLPreparedStatementPtr attributes = iConnection->PrepareStatement(QStringLiteral(
            "SELECT name, value FROM templateitem_attributes WHERE template=:template AND pos=:pos "
            "ORDER BY name"));
        const ISQLResultSetPtr items = positions->ExecuteQueryPrepared();
        while (items->Next()) {
            const auto item = CreateObject<TRandomDBTemplateItem>(iInstance);
            item->SetFolder(items->GetString(1));
            TPlaylistItemType type = TPlaylistItemType::pitUnknown;
            if (!TEnum<TPlaylistItemType>::FromKey(items->GetString(2), type))
                type = TPlaylistItemType::pitUnknown;
            item->SetItemType(type);
            attributes->SetIntByName(QStringLiteral("template"), iIndex);
            attributes->SetIntByName(QStringLiteral("pos"), items->GetInt(3));
            const ISQLResultSetPtr values = attributes->ExecuteQueryPrepared();
            while (values->Next())
                item->GetAttributes()->SetValue(values->GetString(1), values->GetString(2));
            result->Add(item);
        }
    } catch (...) {
        result->EndUpdate();
        throw;
    }
    result->EndUpdate();
    return result;
}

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
                     const IInstanceDataPtr& iInstance, const std::function<void(int)>& iStepDone) {
    const int current = ReadDBSchemaVersion(iConnection);
    // A file upgrades in one transaction with a savepoint per step: a process that dies on the
    // way leaves the file at the version it had, while a step that fails still keeps the steps
    // before it. A server commits step by step, since its index script would break a
    // transaction with the errors it ignores.
    const bool whole = iDialect == TDBDialect::ddLite;
    if (whole)
        iConnection->BeginTransaction();
    try {
        // A newer schema has no step here (and its version may be the largest number).
        for (int version = std::min(current, cDBSchemaVersion) + 1; version <= cDBSchemaVersion; ++version) {
            if (whole)
                Execute(iConnection, QStringLiteral("SAVEPOINT upgrade_step"));
            else
                iConnection->BeginTransaction();
            try {
                RunUpgradeStep(iConnection, iDialect, iInstance, version);
                if (whole)
                    Execute(iConnection, QStringLiteral("RELEASE upgrade_step"));
                else
                    iConnection->CommitTransaction();
            } catch (const std::exception& e) {
                try {
                    if (whole) {
                        Execute(iConnection, QStringLiteral("ROLLBACK TO upgrade_step"));
                        Execute(iConnection, QStringLiteral("RELEASE upgrade_step"));
                    } else {
                        iConnection->RollbackTransaction();
                    }
                } catch (const std::exception&) {
                    // The error of the step is the one to report.
                }
                throw EMessage(QStringLiteral("Error upgrading to version %1: %2")
                                   .arg(version)
                                   .arg(ExceptionMessage(e)));
            }
            RunSQLScriptResource(iConnection, QStringLiteral("sql_indices"), true);
            if (iStepDone)
                iStepDone(version);
        }
    } catch (...) {
        // The steps done before the failure stay.
        if (whole)
            iConnection->CommitTransaction();
        throw;
    }
    if (whole)
        iConnection->CommitTransaction();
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

namespace {

// The copy, with the rows read from the file attached to the target's connection under the
// name iAttachedSource when that is given (the same rows as iSource's), or else through iSource.
qint64 CopyDatabaseRows(const ISQLConnectionPtr& iSource, const ISQLConnectionPtr& iTarget,
                        TDBDialect iTargetDialect, const TDBCopyOptions& iOptions,
                        const TDBCopyProgress& iProgress, const QString& iAttachedSource) {
    // Rows of another version would not fit the tables made for this one.
    if (ReadDBSchemaVersion(iSource) != cDBSchemaVersion)
        throw EMessage(
            QStringLiteral("Only a database of schema version %1 can be copied.").arg(cDBSchemaVersion));
    TDBCopyRun run{0, 0, iProgress};
    QString filter;
    for (const TCopyTable& table : cSchemaTables) {
        if (!CopyFilter(table, iOptions, filter))
            continue;
        const ISQLResultSetPtr count =
            iSource
                ->PrepareStatement(QStringLiteral("SELECT COUNT(*) FROM %1 %2")
                                       .arg(QLatin1String(table.Name),
                                            filter.isEmpty() ? QString() : QStringLiteral("WHERE ") + filter))
                ->ExecuteQueryPrepared();
        if (count->First())
            run.Total += count->GetValue(1).toLongLong();
    }
    RunSQLScriptResource(iTarget, QStringLiteral("sql_schema_") + DBDialectName(iTargetDialect), false);
    // An index made over rows written one by one sorts them once; one made before takes each
    // row at its place, which in a table of millions of rows costs most of the copy. The
    // engine's own copy of a table takes the source's index entries as they stand, in order.
    const bool indicesFirst = !iAttachedSource.isEmpty();
    if (indicesFirst)
        RunSQLScriptResource(iTarget, QStringLiteral("sql_indices"), false);
    iTarget->BeginTransaction();
    try {
        for (const TCopyTable& table : cSchemaTables)
            if (CopyFilter(table, iOptions, filter))
                CopyTableRows(iSource, iTarget, QLatin1String(table.Name), filter, iTargetDialect,
                              iAttachedSource, run);
        if (!indicesFirst)
            RunSQLScriptResource(iTarget, QStringLiteral("sql_indices"), false);
        if (!iOptions.DatabaseID.isEmpty()) {
            const ISQLPreparedStatementPtr update =
                iTarget->PrepareStatement(QStringLiteral("UPDATE config SET value=:dbid WHERE name='dbid'"));
            update->SetStringByName(QStringLiteral("dbid"), iOptions.DatabaseID);
            update->ExecuteUpdatePrepared();
        }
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
    return run.Done;
}

} // namespace

qint64 CopyDatabase(const ISQLConnectionPtr& iSource, const ISQLConnectionPtr& iTarget,
                    TDBDialect iTargetDialect, const TDBCopyOptions& iOptions,
                    const TDBCopyProgress& iProgress) {
    return CopyDatabaseRows(iSource, iTarget, iTargetDialect, iOptions, iProgress, QString());
}

namespace {

QString SQLiteDatabaseFile(const ISQLConnectionPtr& iConnection) {
    try {
        const ISQLResultSetPtr rows =
            iConnection->PrepareStatement(QStringLiteral("PRAGMA database_list"))->ExecuteQueryPrepared();
        while (rows->Next())
            if (rows->GetString(2) == QLatin1String("main"))
                return rows->GetString(3);
    } catch (const ESQLError&) {
        // A server has no file.
    }
    return QString();
}

} // namespace

qint64 CopyDatabaseToFile(const ISQLConnectionPtr& iSource, const QString& iFilename,
                          const TDBCopyOptions& iOptions, const TDBCopyProgress& iProgress) {
    // Replacing the file that is read would delete the live database under its connections.
    const QString sourceFile = SQLiteDatabaseFile(iSource);
    if (IsSameFile(iFilename, sourceFile))
        throw EMessage(QStringLiteral("\"%1\" is the database that is copied. Please choose another file.")
                           .arg(QDir::toNativeSeparators(iFilename)));
    qint64 rows = 0;
    WriteDatabaseFileWhole(iFilename, [&](const QString& iPart) {
        const ISQLConnectionPtr target = CreateSQLConnection(
            QStringLiteral(
                "DriverID=SQLite;Database=%1;Synchronous=OFF;OpenMode=CreateUTF8;SharedCache=False;"
                "LockingMode=Normal;StringFormat=Unicode;DateTimeFormat=String;ForeignKeys=Off")
                .arg(QuoteConnectionStringValue(iPart)));
        // A file is read by the engine of the copy itself (in the transaction of the copy, so
        // that every table comes from one state of the file); a file that cannot be attached
        // is read through its connection.
        QString attached;
        if (!sourceFile.isEmpty()) {
            try {
                const ISQLPreparedStatementPtr attach =
                    target->PrepareStatement(QStringLiteral("ATTACH DATABASE :file AS copy_source"));
                attach->SetStringByName(QStringLiteral("file"), sourceFile);
                attach->ExecuteUpdatePrepared();
                attached = QStringLiteral("copy_source");
            } catch (const ESQLError&) {
                // Read through its connection then.
            }
        }
        rows = CopyDatabaseRows(iSource, target, TDBDialect::ddLite, iOptions, iProgress, attached);
    });
    return rows;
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
