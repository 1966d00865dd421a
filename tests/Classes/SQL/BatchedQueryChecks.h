#pragma once

#include "Classes/SQL/ResultRows.h"
#include "Classes/SQL/SQLRowBatches.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

// What a query in batches must do on every driver, on a table "b" made here of iConnection's
// database; iOther is a second connection to the same database.
inline void ExpectQueriesInBatches(const ISQLConnectionPtr& iConnection, const ISQLConnectionPtr& iOther) {
    const auto run = [&](const QString& iSQL) {
        return iConnection->PrepareStatement(iSQL)->ExecuteUpdatePrepared();
    };
    run("CREATE TABLE b (n INT, name VARCHAR)");
    run("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 25) INSERT INTO b "
        "SELECT i, 'row ' || i FROM n");
    struct TCase {
        const char* Where;
        std::vector<int> Sizes;
    };
    // Short last batch, batches that end with the rows, fewer rows than a batch, and none.
    const TCase cases[] = {{"n <= 25", {10, 10, 5}}, {"n <= 20", {10, 10}}, {"n <= 9", {9}}, {"n < 0", {0}}};
    for (const TCase& c : cases) {
        const QString sql =
            QStringLiteral("SELECT name, n %2 2 FROM b WHERE %1 ORDER BY n").arg(c.Where, "%");
        std::vector<int> sizes;
        QStringList rows;
        QueryInBatches(iConnection->PrepareStatement(sql), 10, [&](const ISQLResultSetPtr& iRows) {
            EXPECT_EQ(iRows->GetColumnCount(), 2);
            const QStringList batch = ResultRows(iRows);
            rows << batch;
            sizes.push_back(int(batch.size()));
        });
        EXPECT_EQ(sizes, c.Sizes) << c.Where;
        EXPECT_EQ(rows, ResultRows(iConnection->PrepareStatement(sql)->ExecuteQueryPrepared())) << c.Where;
    }
    // What the batch's handler throws ends the query there: the connection takes the next
    // statement, another connection writes the table at once, and the query runs again from its
    // first row.
    const ISQLPreparedStatementPtr all = iConnection->PrepareStatement("SELECT name FROM b ORDER BY n");
    int batches = 0;
    EXPECT_THROW(QueryInBatches(all, 10,
                                [&](const ISQLResultSetPtr&) {
                                    ++batches;
                                    throw std::runtime_error("enough");
                                }),
                 std::runtime_error);
    EXPECT_EQ(batches, 1);
    EXPECT_EQ(run("UPDATE b SET name = name WHERE n = 1"), 1);
    EXPECT_EQ(iOther->PrepareStatement("DELETE FROM b WHERE n > 20")->ExecuteUpdatePrepared(), 5);
    QStringList first;
    QueryInBatches(all, 100, [&](const ISQLResultSetPtr& iRows) {
        if (iRows->First())
            first << iRows->GetString(1);
    });
    EXPECT_EQ(first, QStringList{"row 1"});
}
