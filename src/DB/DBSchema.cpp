/*
 * Creates a database, brings an existing one up to cDBSchemaVersion, and gives a server database
 * its roles and grants. Most of the SQL lies in resources whose names are built from the dialect;
 * the code here chooses the resource and keeps the config row "schemaversion" in step with what
 * has run. SetupDatabase writes that row, ReadDBSchemaVersion reads it, and UpgradeDatabase starts
 * from it and moves it on. CreateDBRoles has to come before SetDBRolePermissions, since a GRANT
 * needs its role to exist.
 */
#include "DB/DBSchema.h"

#include "DB/DBTools.h"
#include "DB/DBUserLevel.h"

#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/FileRoutines.h"

#include <nlohmann/json.hpp>

#include <QRegularExpression>
#include <QUuid>

namespace {

void Execute(const ISQLConnectionPtr& iConnection, const QString& iSQL) {
    iConnection->PrepareStatement(iSQL)->ExecuteUpdatePrepared();
}

// A plain INSERT: it does not replace a row of the same name, so a caller that may meet one
// deletes it first, as the step to version 23 does.
void WriteConfig(const ISQLConnectionPtr& iConnection, const QString& iName, const QString& iValue) {
    const ISQLPreparedStatementPtr insert =
        iConnection->PrepareStatement(QStringLiteral("INSERT INTO config VALUES(:name, :value)"));
    insert->SetStringByName(QStringLiteral("name"), iName);
    insert->SetStringByName(QStringLiteral("value"), iValue);
    insert->ExecuteUpdatePrepared();
}

// The first upgrade script of version iVersion that the program holds.
void RunUpgradeScript(const ISQLConnectionPtr& iConnection, TDBDialect iDialect, int iVersion) {
    // The names go from the general to the special and then to the family. Version 17 on ddProPG
    // tries db_upgrade_17, db_upgrade_17_pro_pg and db_upgrade_17_pro; ddLite has no family and
    // tries only the first two.
    const QString base = QStringLiteral("db_upgrade_%1").arg(iVersion);
    QStringList names{base, base + QLatin1Char('_') + DBDialectName(iDialect)};
    if (!DBDialectFamily(iDialect).isEmpty())
        names << base + QLatin1Char('_') + DBDialectFamily(iDialect);
    for (qsizetype i = 0; i < names.size(); ++i) {
        try {
            // Loaded only to learn whether the resource exists; the data is dropped.
            LoadResourceData(names[i].toUpper(), QStringLiteral("RCDATA"));
        } catch (const EResNotFound&) {
            if (i + 1 < names.size())
                continue;
            // With the last name missing too, the step must fail: returning quietly would let
            // UpgradeDatabase record a version whose script never ran.
            throw;
        }
        // Outside the try, so that an error raised while the script runs ends the step instead of
        // passing for a missing resource and starting the next name.
        RunSQLScriptResource(iConnection, names[i], false);
        return;
    }
}

// The artist groups of the old table as one JSON array of arrays, a group per idx.
QString LoadArtistGroups(const ISQLConnectionPtr& iConnection) {
    const ISQLResultSetPtr rows =
        iConnection->PrepareStatement(QStringLiteral("SELECT idx, artist FROM artistgroups ORDER BY idx"))
            ->ExecuteQueryPrepared();
    // Only neighbouring rows are joined, which is why the query sorts by idx. The rows (0, A), (0,
    // B), (2, C) give [["A","B"],["C"]]: the idx values themselves are not kept, and an empty
    // table gives [].
    nlohmann::ordered_json groups = nlohmann::ordered_json::array();
    // Needed because group starts at 0, which may also be the first idx; without the flag that row
    // would be added to a group that does not exist yet.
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

// Names from a permission list reach GRANT as identifiers: only plain lower-case names.
const QString& CheckedIdentifier(const QString& iName) {
    static const QRegularExpression cIdentifier(QStringLiteral("^[a-z_][a-z0-9_]*$"));
    if (!cIdentifier.match(iName).hasMatch())
        throw EMessage(QStringLiteral("Invalid name \"%1\" in the permission list").arg(iName));
    return iName;
}

} // namespace

// These texts are parts of resource names, such as sql_schema_lite. SetDBRolePermissions cuts off
// the first four characters, so a server dialect's name has to keep its "pro_" in front.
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

// The order matters: the indices and the initial data need the tables, and WriteConfig needs the
// config table. A new database starts at cDBSchemaVersion without any upgrade step, so a schema
// change belongs both in the schema scripts and in an upgrade script. Returns the new "dbid", an
// upper-case UUID in braces, as stored.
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
    return rows->GetString(1).toInt();
}

// Each version has a transaction of its own, holding the script and the new version number
// together. If 19 fails on the way from 17 to 23 and is rolled back, the database stays at 18 and
// the next call resumes with 19. A database already at cDBSchemaVersion or above is left alone.
void UpgradeDatabase(const ISQLConnectionPtr& iConnection, TDBDialect iDialect,
                     const std::function<void(int)>& iStepDone) {
    const int current = ReadDBSchemaVersion(iConnection);
    for (int version = current + 1; version <= cDBSchemaVersion; ++version) {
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
            // Read before the script, while the artistgroups table is still as the previous
            // version left it, and carried in memory until the script is through.
            if (version == 23)
                artistGroups = LoadArtistGroups(iConnection);
            RunUpgradeScript(iConnection, iDialect, version);
            const ISQLPreparedStatementPtr update = iConnection->PrepareStatement(
                QStringLiteral("UPDATE config SET value=:value WHERE name=:name"));
            update->SetStringByName(QStringLiteral("value"), QString::number(version));
            update->SetStringByName(QStringLiteral("name"), QStringLiteral("schemaversion"));
            update->ExecuteUpdatePrepared();
            if (version == 23) {
                // Removes an entry that may already be there, so that the insert after it leaves a
                // single row of this name.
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
            // The version is filled in first and the message last, so a "%1" inside the message
            // text stays as it is.
            throw EMessage(
                QStringLiteral("Error upgrading to version %1: %2").arg(version).arg(ExceptionMessage(e)));
        }
        // Runs after the commit, so the index script meets the tables as the step left them;
        // iStepDone hears of the version only after that.
        RunSQLScriptResource(iConnection, QStringLiteral("sql_indices"), true);
        if (iStepDone)
            iStepDone(version);
    }
}

// Can be repeated: a role that exists is reported and skipped, the others are created. The report
// has one line per user level, in the order of the levels.
QStringList CreateDBRoles(const ISQLConnectionPtr& iConnection, TDBDialect iDialect) {
    if (iDialect == TDBDialect::ddLite)
        throw EMessage(QStringLiteral("A database file has no roles"));
    // pg_group lists the roles that cannot log in, which fits the NOLOGIN given to new ones below.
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

// Reads lines such as "r_all=a b" and turns this one, for a role r, into GRANT ALL ON a TO r and
// GRANT ALL ON b TO r. It only grants; rights that a role already has are not taken away.
void SetDBRolePermissions(const ISQLConnectionPtr& iConnection, TDBDialect iDialect) {
    const QString list = QString::fromLatin1(
        LoadResourceData(QStringLiteral("DB_PERMISSIONS_") + DBDialectName(iDialect).mid(4).toUpper(),
                         QStringLiteral("RCDATA")));
    QHash<QString, QString> lines;
    for (const QString& line : list.split(QLatin1Char('\n'))) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Lines without "=" or with nothing before it are passed over. Trimming also removes the
        // carriage return of a Windows line end, and of two lines with the same key the later one
        // counts.
        if (eq > 0)
            lines.insert(line.left(eq).trimmed().toLower(), line.mid(eq + 1).trimmed());
    }
    for (int level = 0; level < EnumCountOf(TDBUserLevel{}); ++level) {
        const QString role = GetDBRoleName(TDBUserLevel(level));
        // A role without a line for a suffix yields an empty text, hence no names and no GRANT.
        for (const auto& [suffix, right] : {std::pair{QStringLiteral("_all"), QStringLiteral("ALL")},
                                            std::pair{QStringLiteral("_select"), QStringLiteral("SELECT")}})
            for (const QString& name : lines.value(role + suffix).split(QLatin1Char(' '), Qt::SkipEmptyParts))
                Execute(iConnection, QStringLiteral("GRANT %1 ON %2 TO %3")
                                         .arg(right, CheckedIdentifier(name), CheckedIdentifier(role)));
    }
}
