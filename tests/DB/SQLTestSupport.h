#pragma once

#include "DB/Access/DBTools.h"

#include "Classes/SQL/ResultRows.h"
#include "Classes/SQL/SQLInterface.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include "TargetPaths.h"

// The first column of every row of the query, as text.
inline QStringList QueryColumn(const ISQLConnectionPtr& iConnection, const QString& iSQL) {
    QStringList result;
    const ISQLResultSetPtr rows = iConnection->PrepareStatement(iSQL)->ExecuteQueryPrepared();
    while (rows->Next())
        result << rows->GetString(1);
    return result;
}

// Runs the statements of a script of the test data (its "--" comments left out).
inline void RunTestScript(const ISQLConnectionPtr& iConnection, const QString& iName) {
    QFile file(ONDALIS_TEST_DATA + QStringLiteral("/") + iName);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("missing test script " + iName.toStdString());
    QString script = QString::fromUtf8(file.readAll());
    script.remove(QRegularExpression("--[^\n]*"));
    for (const QString& statement : SplitSQLScript(script))
        iConnection->PrepareStatement(statement)->ExecuteUpdatePrepared();
}

// Every row of the table in the given columns, ordered, each as its values' texts joined by "|".
inline QStringList TableRows(const ISQLConnectionPtr& iConnection, const QString& iTable,
                             const QStringList& iColumns) {
    return ResultRows(iConnection
                          ->PrepareStatement("SELECT " + iColumns.join(", ") + " FROM " + iTable +
                                             " ORDER BY " + iColumns.join(", "))
                          ->ExecuteQueryPrepared());
}

// The names of the table's columns.
inline QStringList TableColumns(const ISQLConnectionPtr& iConnection, const QString& iTable) {
    const ISQLResultSetPtr shape =
        iConnection->PrepareStatement("SELECT * FROM " + iTable + " WHERE 1 = 0")->ExecuteQueryPrepared();
    QStringList result;
    for (int i = 1; i <= shape->GetColumnCount(); ++i)
        result << shape->GetColumnName(i);
    return result;
}

// The tables of a SQLite file, by name.
inline QStringList SQLiteTables(const ISQLConnectionPtr& iConnection) {
    return QueryColumn(iConnection,
                       "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' "
                       "ORDER BY name");
}
