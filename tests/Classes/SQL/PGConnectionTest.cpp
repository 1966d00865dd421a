/*
 * Runs the SQL layer's PostgreSQL connection against a real server: transactions and their
 * conflicts, interruption, values in both directions, reuse of prepared texts and the options of a
 * connection string. Before each test a database is requested, a connection opened and the table t
 * created. The tests send SQL through that connection and read result sets back; where it matters
 * what others see, or who logs in, they open further connections to the same server. Errors are
 * checked by type and, where the cause matters, by the server's message.
 */
#include "Classes/PGTestServer.h"

#include "Classes/SQL/BatchedQueryChecks.h"
#include "Classes/SQL/ResultRows.h"
#include "Classes/SQL/SQLConnection.h"
#include "Classes/SQL/SQLConnectionString.h"

#include <QDateTime>

#include <chrono>
#include <cmath>
#include <future>
#include <limits>
#include <thread>

#include <gtest/gtest.h>

namespace {

// The connection string is kept beside the connection so that a test can open a second session on
// the same database.
class PGConnection : public ::testing::Test {
protected:
    void SetUp() override {
        // The server is required before anything asks it for a database or a connection string.
        ONDALIS_REQUIRE_PG_SERVER();
        TPGTestServer& server = TPGTestServer::Shared();
        fConnectionString = server.ConnectionString(server.CreateDatabase("layer"));
        fConnection = CreateSQLConnection(fConnectionString);
        // The table has both an INT flag and a real BOOLEAN, since a boolean parameter must fit
        // either. The serial idx gives the order of insertion by which the tests sort.
        Run("CREATE TABLE t (idx SERIAL PRIMARY KEY, name VARCHAR, note TEXT, amount REAL, ratio FLOAT, flag "
            "INT, "
            "yes BOOLEAN, data BYTEA, day DATE, at TIME, stamp TIMESTAMP, big BIGINT)");
    }
    // Returns the number of rows changed, and works inside a transaction that is open on the
    // fixture's connection.
    int Run(const QString& iSQL) { return fConnection->PrepareStatement(iSQL)->ExecuteUpdatePrepared(); }
    QString fConnectionString;
    ISQLConnectionPtr fConnection;
};

// Two serializable transactions read the same row and both update it. The first to commit wins,
// and the other must fail with the type that marks a conflict, while an ordinary error must not
// carry that type.
TEST_F(PGConnection, AnUpdateThatMeetsAnotherSerializableTransactionIsAConflictOtherErrorsAreNot) {
    Run("INSERT INTO t (name) VALUES ('first')");
    const ISQLConnectionPtr other = CreateSQLConnection(fConnectionString);
    // Both levels are set before the transactions begin, so that each of them starts as
    // serializable.
    fConnection->SetIsolationLevel(TSQLIsolationLevel::ilSerializable);
    other->SetIsolationLevel(TSQLIsolationLevel::ilSerializable);
    fConnection->BeginTransaction();
    other->BeginTransaction();
    // Both see the row as it was.
    fConnection->PrepareStatement("SELECT name FROM t")->ExecuteQueryPrepared();
    // PostgreSQL takes the snapshot of a serializable transaction at its first query, not at its
    // beginning. Without this read, other would first look after the commit below, see the new row
    // and update it without a conflict.
    other->PrepareStatement("SELECT name FROM t")->ExecuteQueryPrepared();
    Run("UPDATE t SET name = 'mine'");
    fConnection->CommitTransaction();
    EXPECT_THROW(other->PrepareStatement("UPDATE t SET name = 'theirs'")->ExecuteUpdatePrepared(),
                 ESQLTransactionConflict);
    // The failed update leaves the transaction aborted, and the server accepts nothing but its
    // end.
    other->RollbackTransaction();

    // Handlers are tried in order, so the one for a conflict stands first and reports the wrong
    // type before the general one is reached.
    try {
        Run("UPDATE nowhere SET name = 'x'");
        ADD_FAILURE() << "no error";
    } catch (const ESQLTransactionConflict&) {
        ADD_FAILURE() << "a missing table taken for a conflict";
    } catch (const ESQLError& e) {
        EXPECT_TRUE(e.Message().contains("nowhere")) << e.Message().toStdString();
    }
}

TEST_F(PGConnection, AnInterruptionFromAnotherThreadEndsTheRunningStatementAndTheConnectionGoesOn) {
    Run("INSERT INTO t (name) VALUES ('kept')");
    // The statement blocks its own thread, which leaves this one free to interrupt it. The
    // exception it ends with is held in the future until get is called. The literal 'slept' serves
    // as a mark to find the statement by.
    auto ended = std::async(std::launch::async, [&] {
        fConnection->PrepareStatement("SELECT pg_sleep(600), 'slept'")->ExecuteQueryPrepared();
    });
    // Interrupted once the server runs it, so that the server is what breaks it off.
    const ISQLConnectionPtr watcher = CreateSQLConnection(fConnectionString);
    // The doubled quotes stand for single ones, so the pattern looks for 'slept' with its quotes.
    // The text of this query holds that too, hence the condition that leaves out its own backend.
    const ISQLPreparedStatementPtr running = watcher->PrepareStatement(
        "SELECT COUNT(*) FROM pg_stat_activity WHERE state = 'active' AND query LIKE '%''slept''%' "
        "AND pid <> pg_backend_pid()");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (;;) {
        // Each run is a transaction of its own and so gets a fresh view of the activity; inside
        // one transaction the server could keep showing the first.
        const ISQLResultSetPtr rows = running->ExecuteQueryPrepared();
        ASSERT_TRUE(rows->First());
        if (rows->GetInt(1) > 0)
            break;
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the statement never ran";
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    fConnection->Interrupt();
    // 60 seconds is far below the 600 of the sleep, so a statement that merely ran to its end
    // cannot pass for an interrupted one.
    ASSERT_EQ(ended.wait_for(std::chrono::seconds(60)), std::future_status::ready);
    // Rethrows here what the other thread's statement threw.
    EXPECT_THROW(ended.get(), ESQLInterrupted);

    // The interruption was used up by the statement it ended, so the next ones run as usual.
    const ISQLResultSetPtr rows = fConnection->PrepareStatement("SELECT name FROM t")->ExecuteQueryPrepared();
    ASSERT_TRUE(rows->First());
    EXPECT_EQ(rows->GetString(1), "kept");
    EXPECT_EQ(Run("INSERT INTO t (name) VALUES ('more')"), 1);
    // Inside a transaction: it fails, rolls back, and the next one commits.
    fConnection->BeginTransaction();
    Run("INSERT INTO t (name) VALUES ('rolled back')");
    // No statement is running now: the interruption waits and refuses the next one. The rollback
    // after it must still go through.
    fConnection->Interrupt();
    EXPECT_THROW(Run("INSERT INTO t (name) VALUES ('refused')"), ESQLInterrupted);
    fConnection->RollbackTransaction();
    fConnection->BeginTransaction();
    Run("INSERT INTO t (name) VALUES ('committed')");
    fConnection->CommitTransaction();
    const ISQLResultSetPtr count =
        fConnection->PrepareStatement("SELECT COUNT(*) FROM t")->ExecuteQueryPrepared();
    ASSERT_TRUE(count->First());
    // The rows are "kept", "more" and "committed"; the one rolled back and the one refused are not
    // there.
    EXPECT_EQ(count->GetInt(1), 3);
}

TEST_F(PGConnection, AQueryInBatchesHandsEveryRowInOrderInSetsOfTheSizeAsked) {
    // The second connection goes to the same database because the check writes the table through
    // it, which shows that a query broken off midway holds no lock in its way.
    ExpectQueriesInBatches(fConnection, CreateSQLConnection(fConnectionString));
}

TEST_F(PGConnection, ValuesRoundTripAndNullsReadAsEmptyValues) {
    const TDateTime stamp = EncodeDateTime(QDate(2024, 2, 29), QTime(13, 45, 7, 250));
    const ISQLPreparedStatementPtr insert = fConnection->PrepareStatement(
        "INSERT INTO t (name, note, amount, ratio, flag, yes, data, day, at, stamp, big) "
        "VALUES (:name, :note, :amount, :ratio, :flag, :yes, :data, :day, :at, :stamp, :big)");
    insert->SetStringByName("name", QString::fromUtf8("Dvořák 'Largo'; DROP TABLE t"));
    insert->SetMemoByName("note", "long text");
    insert->SetFloatByName("amount", 2.5);
    insert->SetFloatByName("ratio", 0.1);
    // True goes into an INT column here and into a BOOLEAN one on the next line; the first reads
    // back as 1.
    insert->SetBooleanByName("flag", true);
    insert->SetBooleanByName("yes", true);
    insert->SetBinaryStreamByName("data", QByteArray("\0\1\2\xff", 4));
    // The whole stamp is handed over for all three columns. The DATE one keeps the day alone,
    // 45351, and the TIME one the fraction alone.
    insert->SetDateByName("day", stamp);
    insert->SetTimeByName("at", stamp);
    insert->SetTimestampByName("stamp", stamp);
    insert->SetValueByName("big", qint64(1) << 40);
    EXPECT_EQ(insert->ExecuteUpdatePrepared(), 1);
    // Every null is given as a string, whatever its column holds, and the server must still take
    // it for numbers, dates and bytes.
    for (int i = 1; i <= 11; ++i)
        insert->SetNull(i, TFieldType::ftString);
    EXPECT_EQ(insert->ExecuteUpdatePrepared(), 1);

    const ISQLResultSetPtr rows =
        fConnection
            ->PrepareStatement(
                "SELECT name, note, amount, ratio, flag, yes, data, day, at, stamp, big FROM t ORDER BY idx")
            ->ExecuteQueryPrepared();
    ASSERT_TRUE(rows->Next());
    EXPECT_EQ(rows->GetString(1), QString::fromUtf8("Dvořák 'Largo'; DROP TABLE t"));
    EXPECT_EQ(rows->GetMemo(2), "long text");
    EXPECT_DOUBLE_EQ(rows->GetFloat(3), 2.5);
    EXPECT_DOUBLE_EQ(rows->GetFloat(4), 0.1);
    EXPECT_EQ(rows->GetInt(5), 1);
    EXPECT_TRUE(rows->GetBoolean(6));
    EXPECT_EQ(rows->GetBinaryStream(7), QByteArray("\0\1\2\xff", 4));
    EXPECT_DOUBLE_EQ(rows->GetDate(8), EncodeDateTime(QDate(2024, 2, 29)));
    EXPECT_NEAR(rows->GetTime(9), stamp - 45351.0, 1e-9);
    EXPECT_NEAR(rows->GetTimestamp(10), stamp, 1e-9);
    EXPECT_EQ(rows->GetValue(11).toLongLong(), qint64(1) << 40);
    // The types are listed in the order of the SELECT, so entry i belongs to column i + 1.
    const TFieldType types[] = {TFieldType::ftWideString, TFieldType::ftWideMemo, TFieldType::ftSingle,
                                TFieldType::ftFloat,      TFieldType::ftInteger,  TFieldType::ftBoolean,
                                TFieldType::ftBlob,       TFieldType::ftDate,     TFieldType::ftTime,
                                TFieldType::ftDateTime,   TFieldType::ftLargeint};
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(rows->GetColumnFieldType(i + 1), types[i]) << i;
    ASSERT_TRUE(rows->Next());
    for (int i = 1; i <= 11; ++i)
        EXPECT_TRUE(rows->IsNull(i)) << i;
    EXPECT_EQ(rows->GetString(1), "");
    EXPECT_EQ(rows->GetInt(5), 0);
    EXPECT_FALSE(rows->GetBoolean(6));
    EXPECT_TRUE(rows->GetBinaryStream(7).isEmpty());
    EXPECT_FALSE(rows->Next());
}

// The values as the server writes them: special and extreme numbers, and date-times with
// and without every digit of a fraction.
TEST_F(PGConnection, NumbersAndDatesReadAsTheServerWritesThem) {
    // -2147483648 is the smallest 32-bit integer, and 9007199254740993 is 2 to the power of 53
    // plus 1, which a double cannot hold: a BIGINT read by way of one would come back as
    // 9007199254740992.
    Run("INSERT INTO t (ratio, amount, flag, big, stamp) VALUES ('NaN', -0.5, -2147483648, "
        "9007199254740993, '2025-06-03 05:00:00'), (1e300, 0.1, 0, -1, '2024-02-29 23:59:59.999'), "
        "(-2.5e-300, 1, 7, 0, '1999-12-31 00:00:00.5'), ('Infinity', '-Infinity', 0, 0, NULL)");
    const ISQLResultSetPtr rows =
        fConnection->PrepareStatement("SELECT ratio, amount, flag, big, stamp FROM t ORDER BY idx")
            ->ExecuteQueryPrepared();
    ASSERT_TRUE(rows->Next());
    // NaN is not equal even to itself, so it needs its own test.
    EXPECT_TRUE(std::isnan(rows->GetFloat(1)));
    EXPECT_EQ(rows->GetFloat(2), -0.5);
    EXPECT_EQ(rows->GetInt(3), std::numeric_limits<int>::min());
    EXPECT_EQ(rows->GetValue(4).toLongLong(), 9007199254740993LL);
    EXPECT_EQ(rows->GetValue(5).toDateTime(), QDateTime(QDate(2025, 6, 3), QTime(5, 0), Qt::UTC));
    ASSERT_TRUE(rows->Next());
    EXPECT_EQ(rows->GetFloat(1), 1e300);
    // The column is REAL, yet the value must equal the double 0.1. Widening the 4-byte number
    // would give about 0.10000000149, while the text "0.1" read as a double gives the match.
    EXPECT_EQ(rows->GetFloat(2), 0.1);
    EXPECT_EQ(rows->GetValue(4).toLongLong(), -1);
    EXPECT_EQ(rows->GetValue(5).toDateTime(), QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59, 999), Qt::UTC));
    ASSERT_TRUE(rows->Next());
    EXPECT_EQ(rows->GetFloat(1), -2.5e-300);
    // The server drops trailing zeros, so ".5" means 500 milliseconds and not 5.
    EXPECT_EQ(rows->GetValue(5).toDateTime(), QDateTime(QDate(1999, 12, 31), QTime(0, 0, 0, 500), Qt::UTC));
    ASSERT_TRUE(rows->Next());
    EXPECT_EQ(rows->GetFloat(1), std::numeric_limits<double>::infinity());
    EXPECT_EQ(rows->GetFloat(2), -std::numeric_limits<double>::infinity());
    EXPECT_FALSE(rows->Next());
}

// A value that has the bytes of the one above it may share that one's text; one that
// differs only in its length or in a byte of its own length must not.
TEST_F(PGConnection, ValuesThatRepeatDownAColumnReadAsEachRowHoldsThem) {
    // From row 2 to 3 the values grow from A to AB and from 1 to 12, with the same first byte;
    // from row 5 to 6 they change at the same length. The nulls between them check that a null
    // neither takes the text above it nor passes as an empty one.
    Run("INSERT INTO t (name, flag, note) VALUES ('A', 1, ''), ('A', 1, ''), ('AB', 12, NULL), "
        "(NULL, NULL, ''), ('A', 1, 'x'), ('B', 2, 'x')");
    const QStringList read = ResultRows(
        fConnection->PrepareStatement("SELECT name, flag, note FROM t ORDER BY idx")->ExecuteQueryPrepared());
    EXPECT_EQ(read, (QStringList{"A|1|", "A|1|", "AB|12|<null>", "<null>|<null>|", "A|1|x", "B|2|x"}));
}

TEST_F(PGConnection, ParametersConditionalsAndTransactions) {
    const ISQLPreparedStatementPtr insert =
        fConnection->PrepareStatement("INSERT INTO t (name, note) VALUES (:name, :name || '!')");
    for (const char* name : {"Abc", "abd", "xyz"}) {
        insert->SetString(1, name);
        EXPECT_EQ(insert->ExecuteUpdatePrepared(), 1);
    }
    // For PG the text becomes "name ILIKE :pattern ORDER BY idx", as the part for SQLite drops
    // out. The pattern ab% then finds Abc too, which LIKE would miss.
    const ISQLPreparedStatementPtr select =
        fConnection->PrepareStatement("SELECT note FROM t WHERE name {IIF (PG, ILIKE, LIKE)} :pattern{IF "
                                      "SQLite} COLLATE NOCASE{FI} ORDER BY idx");
    select->SetStringByName("pattern", "ab%");
    const ISQLResultSetPtr rows = select->ExecuteQueryPrepared();
    QStringList notes;
    while (rows->Next())
        notes << rows->GetString(1);
    EXPECT_EQ(notes, QStringList({"Abc!", "abd!"}));
    const ISQLResultSetPtr empty =
        fConnection->PrepareStatement("SELECT idx, name FROM t WHERE false")->ExecuteQueryPrepared();
    EXPECT_FALSE(empty->First());
    EXPECT_EQ(empty->GetColumnCount(), 2);

    fConnection->SetIsolationLevel(TSQLIsolationLevel::ilReadCommitted);
    fConnection->BeginTransaction();
    const ISQLResultSetPtr level =
        fConnection->PrepareStatement("SELECT current_setting('transaction_isolation')")
            ->ExecuteQueryPrepared();
    ASSERT_TRUE(level->First());
    EXPECT_EQ(level->GetString(1), "read committed");
    Run("DELETE FROM t");
    fConnection->RollbackTransaction();
    fConnection->SetIsolationLevel(TSQLIsolationLevel::ilSerializable);
    fConnection->BeginTransaction();
    // The count and the level come from one query: 3 shows that the rollback undid the DELETE, and
    // the level shows that the new setting took hold for the next transaction.
    const ISQLResultSetPtr count =
        fConnection
            ->PrepareStatement("SELECT COUNT(*), current_setting('transaction_isolation') "
                               "FROM t")
            ->ExecuteQueryPrepared();
    ASSERT_TRUE(count->First());
    EXPECT_EQ(count->GetInt(1), 3);
    EXPECT_EQ(count->GetString(2), "serializable");
    fConnection->CommitTransaction();
    EXPECT_TRUE(fConnection->PingServer());
    EXPECT_THROW(Run("INSERT INTO nowhere VALUES (1)"), ESQLError);
}

TEST_F(PGConnection, LoginValuesCannotAddSettingsOfTheirOwn) {
    TPGTestServer& server = TPGTestServer::Shared();
    Run("CREATE ROLE guest LOGIN");
    // A user name that tries to pass another database and server is one user name.
    const QString user = "guest\" dbname=template1 host=10.255.255.1 x=\"";
    try {
        // The quoting keeps the name whole in the program's own string. The name's quotes, blanks
        // and equals signs must then also survive the step to the library's settings.
        CreateSQLConnection(QString("DriverID=PG;Server=127.0.0.1;Port=%1;Database=layer;User_name=%2")
                                .arg(server.Port())
                                .arg(QuoteConnectionStringValue(user)));
        FAIL();
    } catch (const ESQLError& e) {
        // This is the server's answer to an unknown role, so the login reached the server named in
        // the string, with the whole text as its user.
        EXPECT_TRUE(e.Message().contains("does not exist")) << e.what();
    }
    const ISQLConnectionPtr guest = CreateSQLConnection(server.ConnectionString("layer", "guest"));
    // The guest may log in but was granted nothing on t, so the refusal shows that the session
    // really runs as that role.
    EXPECT_THROW(guest->PrepareStatement("SELECT * FROM t")->ExecuteQueryPrepared(), ESQLError);
    EXPECT_THROW(CreateSQLConnection(server.ConnectionString("layer", "nobody_here")), ESQLError);
}

TEST_F(PGConnection, ATextWithANulIsRefusedRatherThanCut) {
    const ISQLPreparedStatementPtr insert =
        fConnection->PrepareStatement("INSERT INTO t (name, note) VALUES (:name, :note)");
    insert->SetStringByName("name", "whole");
    // The library takes a text parameter as a C string that ends at the first zero, so without a
    // check only "before" would be stored.
    insert->SetMemoByName("note", QString("before") + QChar(0) + "after");
    try {
        insert->ExecuteUpdatePrepared();
        FAIL() << "stored";
    } catch (const ESQLError& e) {
        // Parameters are counted from 1 in the message, and :note is the second.
        EXPECT_EQ(e.Message(), "Parameter 2 holds the character U+0000, which the server cannot store");
    }
    const ISQLResultSetPtr rows =
        fConnection->PrepareStatement("SELECT COUNT(*) FROM t")->ExecuteQueryPrepared();
    ASSERT_TRUE(rows->First());
    EXPECT_EQ(rows->GetInt(1), 0);
}

// The connection prepares a text once and runs it again for the next one who asks for it: a
// table dropped and made anew with other types of columns is read as it stands now, and each
// one asking keeps the values they bound.
TEST_F(PGConnection, ATextThatRanBeforeFollowsTheSchemaAndKeepsItsOwnValues) {
    // With :any at 0 only rows that have a value count; with 1 every row does.
    const QString read = "SELECT v FROM u WHERE v IS NOT NULL OR :any = 1";
    // Prepares the same text anew on each call. "(none)" stands for no row, which keeps it apart
    // from a null, read as an empty text.
    const auto first = [&](int iAny) {
        const ISQLPreparedStatementPtr query = fConnection->PrepareStatement(read);
        query->SetIntByName("any", iAny);
        const ISQLResultSetPtr rows = query->ExecuteQueryPrepared();
        return rows->First() ? rows->GetString(1) : QString("(none)");
    };
    Run("CREATE TABLE u (v INT)");
    Run("INSERT INTO u VALUES (7)");
    EXPECT_EQ(first(0), "7");
    // The second call asks for a text that has already run, before the table changes beneath it.
    EXPECT_EQ(first(0), "7");
    Run("DROP TABLE u");
    // The column v is now the second one and a VARCHAR, so a plan or a column type remembered from
    // the old table would no longer fit.
    Run("CREATE TABLE u (w INT, v VARCHAR)");
    Run("INSERT INTO u VALUES (1, NULL)");
    EXPECT_EQ(first(0), "(none)");
    EXPECT_EQ(first(1), "");
    // USING 5 turns the null into 5, so the row now passes the condition, and the column is an INT
    // again.
    Run("ALTER TABLE u ALTER COLUMN v TYPE INT USING 5");
    EXPECT_EQ(first(0), "5");

    const ISQLPreparedStatementPtr one = fConnection->PrepareStatement("SELECT :value::INT + 1");
    const ISQLPreparedStatementPtr two = fConnection->PrepareStatement("SELECT :value::INT + 1");
    one->SetIntByName("value", 1);
    two->SetIntByName("value", 10);
    const auto value = [](const ISQLPreparedStatementPtr& iStatement) {
        const ISQLResultSetPtr rows = iStatement->ExecuteQueryPrepared();
        return rows->First() ? rows->GetInt(1) : -1;
    };
    EXPECT_EQ(value(one), 2);
    EXPECT_EQ(value(two), 11);
    // The first statement still adds to its own 1, although the other ran the same text with 10 in
    // between.
    EXPECT_EQ(value(one), 2);
}

TEST_F(PGConnection, ExtraOptionsOfTheLibraryReachTheConnection) {
    TPGTestServer& server = TPGTestServer::Shared();
    const QString base = server.ConnectionString("layer");
    // The test server speaks no TLS: a connection that demands it must not go in clear.
    try {
        CreateSQLConnection(base + ";sslmode=require");
        FAIL() << "connected without TLS";
    } catch (const ESQLError& e) {
        EXPECT_TRUE(e.Message().contains("SSL", Qt::CaseInsensitive)) << e.what();
    }
    // The key is written in another case and must still count. Were it dropped as unknown, the
    // connection would open without TLS.
    EXPECT_THROW(CreateSQLConnection(base + ";SSLMode=verify-full"), ESQLError);
    // Any key the library knows is passed as written; ours and unknown ones are not its.
    const ISQLConnectionPtr named = CreateSQLConnection(
        base + ";application_name=\"studio; one\";sslmode=disable;Synchronous=OFF;client_encoding=LATIN1");
    const ISQLResultSetPtr rows =
        named
            ->PrepareStatement(
                "SELECT current_setting('application_name'), current_setting('client_encoding')")
            ->ExecuteQueryPrepared();
    ASSERT_TRUE(rows->First());
    // The semicolon within the quotes belongs to the value and does not begin another setting.
    EXPECT_EQ(rows->GetString(1), "studio; one");
    // The encoding asked for was LATIN1, but the layer keeps its own, UTF8. Synchronous is no
    // option of the library, which would refuse it, so the open connection shows that it was held
    // back.
    EXPECT_EQ(rows->GetString(2), "UTF8");
}

} // namespace
