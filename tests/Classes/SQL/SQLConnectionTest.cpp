/*
 * Runs the SQLite driver through the general connection, statement and result interfaces against a
 * real file in a temporary directory. The fixture opens the file and creates table t before a test
 * starts; the tests then write through prepared statements and read back through result sets.
 * Where separation matters, a second connection is opened on the same file. The later tests cover
 * statements shared by their text, stored date forms and interruption, including one from another
 * thread.
 */
#include "Classes/SQL/SQLConnection.h"
#include "Classes/SQL/BatchedQueryChecks.h"
#include "Classes/SQL/ResultRows.h"

#include <QDateTime>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ctime>
#include <future>
#include <vector>

namespace {

// Gives a test its own directory, database file and connection, so rows, settings and a pending
// interruption do not carry over from one test to the next.
class SQLiteConnection : public ::testing::Test {
protected:
    // A fatal assertion here keeps the test body from running, so no test goes on without a
    // directory or a table.
    void SetUp() override {
        ASSERT_TRUE(fDir.isValid());
        fConnection = Open();
        Run("CREATE TABLE t (idx INTEGER PRIMARY KEY AUTOINCREMENT, name VARCHAR, note TEXT, amount REAL, "
            "flag INT, data BLOB, day DATE, at TIME, stamp DATETIME)");
    }
    // Makes a further connection to the same file at each call. iExtra goes last, and since a
    // later key wins in a connection string, it can also override the settings before it. The
    // quotes keep a path with a semicolon or blank in one piece.
    ISQLConnectionPtr Open(const QString& iExtra = QString()) {
        return CreateSQLConnection("DriverID=SQLite;Database=\"" + File() + "\";OpenMode=CreateUTF8;" +
                                   iExtra);
    }
    QString File() const { return fDir.filePath("test.kxdb"); }
    // Runs a single statement without parameters on fConnection. For an INSERT the result is the
    // number of rows added; a failure leaves as an exception, which the tests catch or expect.
    int Run(const QString& iSQL) { return fConnection->PrepareStatement(iSQL)->ExecuteUpdatePrepared(); }
    // Counts the rows of t as the given connection sees them, its own uncommitted ones included.
    // The check is an EXPECT because a fatal assertion returns without a value and so cannot stand
    // in a function that returns int.
    int Count(const ISQLConnectionPtr& iConnection) {
        const ISQLResultSetPtr rows =
            iConnection->PrepareStatement("SELECT COUNT(*) FROM t")->ExecuteQueryPrepared();
        EXPECT_TRUE(rows->First());
        return rows->GetInt(1);
    }

    // Declared before the connection because members are destroyed in reverse order: the
    // connection goes first, and only then is the directory with its file removed.
    QTemporaryDir fDir;
    ISQLConnectionPtr fConnection;
};

TEST_F(SQLiteConnection, ValuesRoundTripThroughTheFile) {
    const TDateTime stamp = EncodeDateTime(QDate(2024, 2, 29), QTime(13, 45, 7, 250));
    // idx is left out, so SQLite assigns it; the first row of the new table gets 1, which is
    // checked below.
    const ISQLPreparedStatementPtr insert =
        fConnection->PrepareStatement("INSERT INTO t (name, note, amount, flag, data, day, at, stamp) "
                                      "VALUES (:name, :note, :amount, :flag, :data, :day, :at, :stamp)");
    insert->SetStringByName("name", QString::fromUtf8("Dvořák \"Largo\""));
    insert->SetMemoByName("note", "long text");
    insert->SetFloatByName("amount", 2.5);
    insert->SetBooleanByName("flag", true);
    // The length has to be given: the data starts with a zero byte, and without a length the array
    // would end there and be empty.
    insert->SetBinaryStreamByName("data", QByteArray("\0\1\2", 3));
    insert->SetDateByName("day", stamp);
    insert->SetTimeByName("at", stamp);
    insert->SetTimestampByName("stamp", stamp);
    EXPECT_EQ(insert->ExecuteUpdatePrepared(), 1);

    // Dates are text in the file, in the forms other programs read.
    const ISQLResultSetPtr raw =
        fConnection->PrepareStatement("SELECT day || '|' || at || '|' || stamp FROM t")
            ->ExecuteQueryPrepared();
    ASSERT_TRUE(raw->Next());
    // The joined text is an expression without a declared column type, so it shows what is stored
    // rather than a converted date. DATE keeps the day alone, TIME the time alone, DATETIME both.
    EXPECT_EQ(raw->GetString(1), "2024-02-29|13:45:07.250|2024-02-29 13:45:07.250");

    const ISQLResultSetPtr rows =
        fConnection->PrepareStatement("SELECT idx, name, note, amount, flag, data, day, at, stamp FROM t")
            ->ExecuteQueryPrepared();
    ASSERT_TRUE(rows->Next());
    EXPECT_EQ(rows->GetInt(1), 1);
    EXPECT_EQ(rows->GetString(2), QString::fromUtf8("Dvořák \"Largo\""));
    EXPECT_EQ(rows->GetMemo(3), "long text");
    EXPECT_DOUBLE_EQ(rows->GetFloat(4), 2.5);
    EXPECT_TRUE(rows->GetBoolean(5));
    EXPECT_EQ(rows->GetBinaryStream(6), QByteArray("\0\1\2", 3));
    // Only the day was stored, so the value equals midnight of that day and not the full stamp
    // that was bound.
    EXPECT_DOUBLE_EQ(rows->GetDate(7), EncodeDateTime(QDate(2024, 2, 29)));
    EXPECT_EQ(rows->GetValue(9).typeId(), QMetaType::QDateTime);
    // A TDateTime counts days, so 1e-9 is about 0.09 milliseconds: rounding of the floating point
    // value passes, while a lost millisecond does not.
    EXPECT_NEAR(rows->GetTimestamp(9), stamp, 1e-9);
    // 45351 is the day number of 2024-02-29 counted from 1899-12-30. Taking it off leaves the
    // fraction of the day, about 0.573 for 13:45:07.250.
    EXPECT_NEAR(rows->GetTime(8), stamp - 45351.0, 1e-9);
    EXPECT_EQ(rows->GetColumnCount(), 9);
    EXPECT_EQ(rows->GetColumnName(2), "name");
    // The types follow the declared columns, not the setters used: flag was bound as a boolean but
    // is declared INT and so reads as an integer. VARCHAR and TEXT differ too, as string and memo.
    const TFieldType types[] = {TFieldType::ftInteger, TFieldType::ftWideString, TFieldType::ftWideMemo,
                                TFieldType::ftFloat,   TFieldType::ftInteger,    TFieldType::ftBlob,
                                TFieldType::ftDate,    TFieldType::ftTime,       TFieldType::ftDateTime};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(rows->GetColumnFieldType(i + 1), types[i]) << i;
    EXPECT_FALSE(rows->Next());
}

// Stored times are wall-clock times: the hour that a clock change skips or repeats in the
// computer's zone is stored and read as it was given.
TEST_F(SQLiteConnection, TimesInTheHourOfAClockChangeRoundTripUnchanged) {
    // A null array here means that TZ was not set at all, which has to be told apart from an empty
    // value when it is put back.
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "Europe/Berlin");
    // The C library reads TZ again at this call; it is needed after each change of the variable.
    tzset();
    // In Berlin the clock went from 02:00 to 03:00 on this day, so 02:30 did not exist; on 26
    // October 2025 the hour from 02:00 ran twice. A conversion through local time could move
    // either value by an hour.
    const TDateTime skipped = EncodeDateTime(QDate(2025, 3, 30), QTime(2, 30));
    const TDateTime repeated = EncodeDateTime(QDate(2025, 10, 26), QTime(2, 30));
    const ISQLPreparedStatementPtr insert =
        fConnection->PrepareStatement("INSERT INTO t (stamp) VALUES (:stamp)");
    for (const TDateTime stamp : {skipped, repeated}) {
        insert->SetTimestampByName("stamp", stamp);
        insert->ExecuteUpdatePrepared();
    }
    // The second column is an expression and gives the stored text, so a shift while writing
    // cannot be hidden by an opposite shift while reading.
    const ISQLResultSetPtr rows =
        fConnection->PrepareStatement("SELECT stamp, stamp || '' FROM t ORDER BY idx")
            ->ExecuteQueryPrepared();
    QStringList texts;
    std::vector<TDateTime> read;
    while (rows->Next()) {
        read.push_back(rows->GetTimestamp(1));
        texts << rows->GetString(2);
    }
    // The zone belongs to the whole process. It is put back before the checks, because a failed
    // fatal assertion would return and leave Berlin time to the tests that follow.
    if (zone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", zone);
    tzset();
    EXPECT_EQ(texts, (QStringList{"2025-03-30 02:30:00.000", "2025-10-26 02:30:00.000"}));
    ASSERT_EQ(read.size(), 2u);
    EXPECT_NEAR(read[0], skipped, 1e-9);
    EXPECT_NEAR(read[1], repeated, 1e-9);
}

TEST_F(SQLiteConnection, NullsReadAsEmptyValues) {
    Run("INSERT INTO t (name) VALUES (NULL)");
    const ISQLResultSetPtr rows =
        fConnection->PrepareStatement("SELECT name, flag, amount, data, stamp FROM t")
            ->ExecuteQueryPrepared();
    ASSERT_TRUE(rows->First());
    // A null reads as an empty text, zero, false or empty data through the typed getters, so only
    // IsNull or GetValue tells it from a stored 0 or ''.
    for (int column = 1; column <= 5; ++column) {
        EXPECT_TRUE(rows->IsNull(column));
        EXPECT_TRUE(rows->GetValue(column).isNull());
    }
    EXPECT_EQ(rows->GetString(1), "");
    EXPECT_EQ(rows->GetInt(2), 0);
    EXPECT_EQ(rows->GetFloat(3), 0.0);
    EXPECT_FALSE(rows->GetBoolean(2));
    EXPECT_TRUE(rows->GetBinaryStream(4).isEmpty());
    EXPECT_EQ(rows->GetTimestamp(5), 0.0);
}

// A text that has the bytes of the one above it may share that one's characters; one that
// differs in its length or in a character of the same length in bytes ("é" and "ab") must
// not, nor may a null between two texts change what either reads.
TEST_F(SQLiteConnection, ValuesThatRepeatDownAColumnReadAsEachRowHoldsThem) {
    // The values are given as name, note, flag but read as name, flag, note. The quoted '1' goes
    // into an INT column, where SQLite turns it into the number 1, so that row reads like the
    // others.
    Run(QString::fromUtf8(
        "INSERT INTO t (name, note, flag) VALUES ('A', '', 1), ('A', '', 1), ('AB', NULL, 12), "
        "(NULL, '', NULL), ('é', 'x', 1), ('ab', 'x', '1'), ('ab', 'Dvořák', 2), "
        "('ab', 'Dvořák', 2)"));
    const QStringList read = ResultRows(
        fConnection->PrepareStatement("SELECT name, flag, note FROM t ORDER BY idx")->ExecuteQueryPrepared());
    EXPECT_EQ(read,
              (QStringList{"A|1|", "A|1|", "AB|12|<null>", "<null>|<null>|", QString::fromUtf8("é|1|x"),
                           "ab|1|x", QString::fromUtf8("ab|2|Dvořák"), QString::fromUtf8("ab|2|Dvořák")}));
}

TEST_F(SQLiteConnection, AnEmptyResultStillHasItsColumns) {
    const ISQLResultSetPtr rows =
        fConnection->PrepareStatement("SELECT idx, name FROM t")->ExecuteQueryPrepared();
    // With no row there is no current one to read from: moving answers false, the columns can
    // still be counted, and reading a value throws.
    EXPECT_FALSE(rows->First());
    EXPECT_FALSE(rows->Next());
    EXPECT_EQ(rows->GetColumnCount(), 2);
    EXPECT_THROW(rows->GetString(1), ERangeError);
}

TEST_F(SQLiteConnection, AQueryInBatchesHandsEveryRowInOrderInSetsOfTheSizeAsked) {
    ExpectQueriesInBatches(fConnection, Open());
}

TEST_F(SQLiteConnection, ARepeatedParameterBindsOnceAndAStatementRunsAgainWithNewValues) {
    // :name stands twice but is one parameter, so :flag has index 2 and not 3. With i = 1 the row
    // becomes n1, n1! and 1.
    const ISQLPreparedStatementPtr insert =
        fConnection->PrepareStatement("INSERT INTO t (name, note, flag) VALUES (:name, :name || '!', :flag)");
    for (int i = 0; i < 3; ++i) {
        insert->SetString(1, QString("n%1").arg(i));
        insert->SetInt(2, i);
        EXPECT_EQ(insert->ExecuteUpdatePrepared(), 1);
    }
    const ISQLPreparedStatementPtr select = fConnection->PrepareStatement(
        "SELECT name, note FROM t WHERE flag=:flag OR name=:other ORDER BY idx");
    // The first run finds flag 2 or name n0, that is n0 and n2. For the second only flag is set
    // again; other keeps n0, so the rows are n0 and n1.
    select->SetIntByName("flag", 2);
    select->SetStringByName("other", "n0");
    const ISQLResultSetPtr first = select->ExecuteQueryPrepared();
    select->SetIntByName("flag", 1);
    const ISQLResultSetPtr second = select->ExecuteQueryPrepared();
    // The first result stays readable after the statement ran again.
    QStringList names;
    while (first->Next())
        names << first->GetString(1) + "/" + first->GetString(2);
    EXPECT_EQ(names, QStringList({"n0/n0!", "n2/n2!"}));
    ASSERT_TRUE(second->First());
    EXPECT_EQ(second->GetString(1), "n0");
    ASSERT_TRUE(second->Next());
    EXPECT_EQ(second->GetString(1), "n1");
}

TEST_F(SQLiteConnection, BindingFailuresAndDriverErrors) {
    const ISQLPreparedStatementPtr insert =
        fConnection->PrepareStatement("INSERT INTO t (name) VALUES (:name)");
    try {
        // The misspelt name has to fail at the setter and be named in the message; FAIL ends the
        // test if the setter lets it through.
        insert->SetStringByName("nmae", "x");
        FAIL();
    } catch (const ESQLError& e) {
        EXPECT_EQ(e.Message(), "Invalid param: nmae");
    }
    // Indexes count from 1 and the statement has one parameter, so 2 is out of range.
    EXPECT_THROW(insert->SetInt(2, 1), ESQLError);
    try {
        fConnection->PrepareStatement("SELEKT 1")->ExecuteQueryPrepared();
        FAIL();
    } catch (const ESQLError& e) {
        EXPECT_TRUE(e.Message().contains("syntax error")) << e.what();
    }
    // REFERENCES without a column means the primary key, here idx. t has no row 42, so the insert
    // fails, which shows that foreign keys are enforced by default.
    Run("CREATE TABLE child (parent INT NOT NULL REFERENCES t)");
    EXPECT_THROW(Run("INSERT INTO child VALUES (42)"), ESQLError);
    EXPECT_THROW(CreateSQLConnection("DriverID=Nope"), ESQLError);
    // ReadWrite opens only a file that exists, unlike the CreateUTF8 mode used by Open, and this
    // name was never created.
    EXPECT_THROW(CreateSQLConnection("DriverID=SQLite;OpenMode=ReadWrite;Database=\"" +
                                     fDir.filePath("none.kxdb") + "\""),
                 ESQLError);
}

TEST_F(SQLiteConnection, ATextOfMoreThanOneStatementIsRefusedAndRunsNothing) {
    // Each text starts with an INSERT that is valid by itself, so a driver that ran the first
    // statement before looking further would leave a row. The variants put an empty statement, a
    // faulty one or a comment ended by a line break in between; the message is the same for all.
    for (const QString sql :
         {"INSERT INTO t (name) VALUES ('a'); DELETE FROM t",
          "INSERT INTO t (name) VALUES ('a');;DROP TABLE t", "INSERT INTO t (name) VALUES ('a'); SELEKT",
          "INSERT INTO t (name) VALUES ('a') -- x\n; DELETE FROM t"}) {
        SCOPED_TRACE(sql.toStdString());
        try {
            Run(sql);
            // Does not end the test, unlike FAIL, so the remaining texts are still tried and the
            // trace names the one that ran.
            ADD_FAILURE() << "ran";
        } catch (const ESQLError& e) {
            EXPECT_EQ(e.Message(), "Cannot run more than one SQL statement at once");
        }
    }
    EXPECT_EQ(Count(fConnection), 0);
    // What may follow the one statement: blanks, comments and semicolons.
    EXPECT_EQ(Run("INSERT INTO t (name) VALUES ('a');"), 1);
    EXPECT_EQ(Run("INSERT INTO t (name) VALUES ('b') ; -- done\n /* really */ ;\n"), 1);
    EXPECT_EQ(Count(fConnection), 2);
}

TEST_F(SQLiteConnection, TheSchemaCannotBeWrittenAndDoesNotCallUnsafeFunctions) {
    // At 0, SQLite refuses to let views, triggers and other parts of the schema call functions
    // that are not marked as innocuous.
    const ISQLResultSetPtr trusted =
        fConnection->PrepareStatement("PRAGMA trusted_schema")->ExecuteQueryPrepared();
    ASSERT_TRUE(trusted->First());
    EXPECT_EQ(trusted->GetInt(1), 0);
    Run("PRAGMA writable_schema = ON");
    EXPECT_THROW(Run("UPDATE sqlite_master SET sql = 'CREATE TABLE t (x)' WHERE name = 't'"), ESQLError);
    EXPECT_THROW(Run("DELETE FROM sqlite_master"), ESQLError);
    EXPECT_EQ(Run("INSERT INTO t (name) VALUES ('still here')"), 1);
}

TEST_F(SQLiteConnection, ForeignKeysCanBeSwitchedOff) {
    Run("CREATE TABLE child (parent INT NOT NULL REFERENCES t)");
    // SQLite keeps foreign key enforcement per connection, so this one accepts parent 42 without a
    // matching row in t, which a connection with the default settings refuses.
    const ISQLConnectionPtr loose = Open("ForeignKeys=Off;Synchronous=OFF");
    EXPECT_EQ(loose->PrepareStatement("INSERT INTO child VALUES (42)")->ExecuteUpdatePrepared(), 1);
}

TEST_F(SQLiteConnection, TransactionsCommitOrRollBackAndOthersSeeOnlyCommittedRows) {
    const ISQLConnectionPtr other = Open();
    fConnection->BeginTransaction();
    Run("INSERT INTO t (name) VALUES ('a')");
    // The writing connection sees its own open transaction, the other one only what is committed;
    // after the rollback the row is gone for the writer too.
    EXPECT_EQ(Count(fConnection), 1);
    EXPECT_EQ(Count(other), 0);
    fConnection->RollbackTransaction();
    EXPECT_EQ(Count(fConnection), 0);
    // Setting a level must not throw, not even for a number cast to the type, and the transaction
    // after it has to begin and commit as usual.
    fConnection->SetIsolationLevel(TSQLIsolationLevel::ilReadCommitted);
    fConnection->SetIsolationLevel(TSQLIsolationLevel(99));
    fConnection->BeginTransaction();
    Run("INSERT INTO t (name) VALUES ('b')");
    fConnection->CommitTransaction();
    EXPECT_EQ(Count(other), 1);
    EXPECT_TRUE(fConnection->PingServer());
    // The transaction has ended with the commit above, so there is none left to commit, and that
    // is an error rather than a silent success.
    EXPECT_THROW(fConnection->CommitTransaction(), ESQLError);
}

TEST_F(SQLiteConnection, ColumnTypeHintsAndDriverConditionals) {
    Run("INSERT INTO t (name, stamp) VALUES ('b', '2024-01-01 10:00:00.000'), ('A', '2024-01-01 "
        "11:00:00.000')");
    // MAX(stamp) has no declared column type. The ending ::DATETIME in the alias supplies one and
    // is cut from the column name; the same expression without it reads as plain text.
    const ISQLResultSetPtr rows =
        fConnection->PrepareStatement("SELECT MAX(stamp) AS \"last::DATETIME\", MAX(stamp) AS plain FROM t")
            ->ExecuteQueryPrepared();
    ASSERT_TRUE(rows->First());
    EXPECT_EQ(rows->GetColumnName(1), "last");
    EXPECT_EQ(rows->GetColumnFieldType(1), TFieldType::ftDateTime);
    EXPECT_EQ(rows->GetValue(1).toDateTime(), QDateTime(QDate(2024, 1, 1), QTime(11, 0)));
    EXPECT_EQ(rows->GetColumnFieldType(2), TFieldType::ftWideString);
    // Only the SQLITE part stays in the text. Were the PG part kept as well, DESC would put 'b'
    // first.
    const ISQLResultSetPtr sorted =
        fConnection
            ->PrepareStatement(
                "SELECT name FROM t ORDER BY name{IF SQLITE} COLLATE NOCASE{FI}{IF PG} DESC{FI}")
            ->ExecuteQueryPrepared();
    ASSERT_TRUE(sorted->Next());
    EXPECT_EQ(sorted->GetString(1), "A");
    // This collation is not one of SQLite's own, so the connection has to provide it. It ignores
    // case: 'a' matches the stored 'A' and not 'b', which gives 1.
    const ISQLResultSetPtr collated =
        fConnection->PrepareStatement("SELECT COUNT(*) FROM t WHERE name = 'a' COLLATE W32CompareNoCase")
            ->ExecuteQueryPrepared();
    ASSERT_TRUE(collated->First());
    EXPECT_EQ(collated->GetInt(1), 1);
}

// A connection hands a statement that has run on to the next one who asks for its text:
// each one asking keeps values of its own, and one that ran before reads a table as it
// stands now.
TEST_F(SQLiteConnection, StatementsOfOneTextKeepTheirOwnValuesAndFollowTheSchema) {
    Run("INSERT INTO t (name, flag) VALUES ('one', 1), ('two', 2)");
    const QString sql = "SELECT name FROM t WHERE flag = :flag OR name = :name";
    const auto names = [](const ISQLPreparedStatementPtr& iStatement) {
        QStringList result;
        const ISQLResultSetPtr rows = iStatement->ExecuteQueryPrepared();
        while (rows->Next())
            result << rows->GetString(1);
        return result;
    };
    {
        // Both statements are alive at once with the same text. :name is left unset and acts as
        // null, which equals nothing, so flag alone picks the row. Running first again after
        // second shows that neither disturbed the other's values.
        const ISQLPreparedStatementPtr first = fConnection->PrepareStatement(sql);
        first->SetIntByName("flag", 1);
        const ISQLPreparedStatementPtr second = fConnection->PrepareStatement(sql);
        second->SetIntByName("flag", 2);
        EXPECT_EQ(names(first), QStringList{"one"});
        EXPECT_EQ(names(second), QStringList{"two"});
        EXPECT_EQ(names(first), QStringList{"one"});
    }
    // What the statement let go was bound to is not the next one's.
    const ISQLPreparedStatementPtr next = fConnection->PrepareStatement(sql);
    // Only name is set here. A flag of 1 left over from the released statement would add 'one' to
    // the result.
    next->SetStringByName("name", "two");
    EXPECT_EQ(names(next), QStringList{"two"});

    const QString read = "SELECT v FROM u ORDER BY v";
    Run("CREATE TABLE u (v INT)");
    Run("INSERT INTO u VALUES (7)");
    // This result stays alive while its table is dropped below. SQLite refuses to drop a table
    // during a running read, so the result must not keep its statement in the middle of one.
    const ISQLResultSetPtr before = fConnection->PrepareStatement(read)->ExecuteQueryPrepared();
    ASSERT_TRUE(before->First());
    EXPECT_EQ(before->GetInt(1), 7);
    Run("DROP TABLE u");
    // v moves from the first column to the second and from number to text, so anything remembered
    // about the old table would give a wrong value or type.
    Run("CREATE TABLE u (w INT, v VARCHAR)");
    Run("INSERT INTO u VALUES (1, 'seven')");
    const ISQLResultSetPtr after = fConnection->PrepareStatement(read)->ExecuteQueryPrepared();
    ASSERT_TRUE(after->First());
    EXPECT_EQ(after->GetString(1), "seven");
    // Asked twice on purpose: a text that failed once must fail in the same way again and not come
    // back as a usable statement.
    EXPECT_THROW(fConnection->PrepareStatement("SELECT x FROM u")->ExecuteQueryPrepared(), ESQLError);
    EXPECT_THROW(fConnection->PrepareStatement("SELECT x FROM u")->ExecuteQueryPrepared(), ESQLError);
}

// Dates as the file stores them, in the usual forms and the rarer ones, and texts that only
// look like them.
TEST_F(SQLiteConnection, StoredDateTimesReadInEveryForm) {
    // The expected values are in UTC, so no clock change can alter them. A fraction of .25 means
    // 250 milliseconds, digits past the third are dropped, a missing time is midnight, and a time
    // alone falls on 1899-12-30, the day from which a TDateTime counts.
    const struct {
        const char* Stored;
        QDateTime Read;
    } cases[] = {
        {"2024-02-29 13:45:07.250", QDateTime(QDate(2024, 2, 29), QTime(13, 45, 7, 250), Qt::UTC)},
        {"2024-02-29T13:45:07.250", QDateTime(QDate(2024, 2, 29), QTime(13, 45, 7, 250), Qt::UTC)},
        {"2024-02-29 13:45:07", QDateTime(QDate(2024, 2, 29), QTime(13, 45, 7), Qt::UTC)},
        {"2024-02-29 13:45:07.25", QDateTime(QDate(2024, 2, 29), QTime(13, 45, 7, 250), Qt::UTC)},
        {"2024-02-29 13:45:07.123456", QDateTime(QDate(2024, 2, 29), QTime(13, 45, 7, 123), Qt::UTC)},
        {" 2024-02-29 13:45 ", QDateTime(QDate(2024, 2, 29), QTime(13, 45), Qt::UTC)},
        {"2024-02-29", QDateTime(QDate(2024, 2, 29), QTime(0, 0), Qt::UTC)},
        {"13:45:07.250", QDateTime(QDate(1899, 12, 30), QTime(13, 45, 7, 250), Qt::UTC)},
    };
    const ISQLPreparedStatementPtr insert =
        fConnection->PrepareStatement("INSERT INTO t (stamp) VALUES (:stamp)");
    // Leaves the stored text as the only row and reads it back through the DATETIME column. It is
    // bound as a string, so the setter for timestamps does not bring it into the usual form first.
    const auto read = [&](const char* iStored) {
        Run("DELETE FROM t");
        insert->SetStringByName("stamp", QString::fromLatin1(iStored));
        insert->ExecuteUpdatePrepared();
        const ISQLResultSetPtr rows =
            fConnection->PrepareStatement("SELECT stamp FROM t")->ExecuteQueryPrepared();
        return rows->First() ? rows->GetValue(1) : QVariant();
    };
    for (const auto& entry : cases) {
        const QVariant value = read(entry.Stored);
        // The type is checked first because a QVariant that holds a text can convert itself to a
        // date, which would hide a value the driver left unread.
        EXPECT_EQ(value.typeId(), QMetaType::QDateTime) << entry.Stored;
        EXPECT_EQ(value.toDateTime(), entry.Read) << entry.Stored;
        // Two QDateTime values are equal when they mean the same instant, so the time
        // specification needs a check of its own.
        EXPECT_EQ(value.toDateTime().timeSpec(), Qt::UTC) << entry.Stored;
    }
    // Not a date that exists, or not a date at all: the text as it was.
    for (const char* text : {"2023-02-29 13:45:07.250", "2024-02-29 24:00:00.000", "2024-02-29 13:45:07,250",
                             "2024-1-29 13:45:07.2500", "abcd-ef-gh ij:kl:mn.opq"})
        EXPECT_EQ(read(text), QVariant(QString::fromLatin1(text))) << text;
}

// Counts without end: only an interruption ends it.
const char* const cEndlessCount = "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) "
                                  "SELECT COUNT(*) FROM c";

TEST_F(SQLiteConnection, AnInterruptionFromAnotherThreadEndsTheRunningStatementAndTheConnectionGoesOn) {
    Run("INSERT INTO t (name) VALUES ('kept')");
    std::promise<void> started;
    // The async policy is required: a deferred task would start only when its future is asked, and
    // the wait for started below would never end.
    auto ended = std::async(std::launch::async, [&] {
        const ISQLPreparedStatementPtr endless = fConnection->PrepareStatement(cEndlessCount);
        // Signalled before the query runs, so the interruption may arrive a little early. It ends
        // the query in that case too, since it stays pending for the next statement.
        started.set_value();
        endless->ExecuteQueryPrepared();
    });
    started.get_future().wait();
    fConnection->Interrupt();
    ASSERT_EQ(ended.wait_for(std::chrono::seconds(60)), std::future_status::ready);
    // get throws the exception of the other thread again in this one, where its type can be
    // checked.
    EXPECT_THROW(ended.get(), ESQLInterrupted);
    // The connection answers as before, a statement of many steps too.
    EXPECT_EQ(Count(fConnection), 1);
    EXPECT_EQ(Run("INSERT INTO t (name) VALUES ('more')"), 1);
    // Long enough that an interruption left over from before would show, yet bounded: x runs from
    // 1 to 1000, which gives a count of 1000.
    const ISQLResultSetPtr bounded =
        fConnection
            ->PrepareStatement("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c "
                               "WHERE x < 1000) SELECT COUNT(*) FROM c")
            ->ExecuteQueryPrepared();
    ASSERT_TRUE(bounded->First());
    EXPECT_EQ(bounded->GetInt(1), 1000);
}

TEST_F(SQLiteConnection, AnInterruptionWithNothingRunningEndsTheNextStatementUnlessWithdrawn) {
    // With nothing running, the interruption waits and ends one statement. The INSERT adds no row,
    // and the count after it already runs normally because the interruption is used up.
    fConnection->Interrupt();
    EXPECT_THROW(Run("INSERT INTO t (name) VALUES ('never')"), ESQLInterrupted);
    EXPECT_EQ(Count(fConnection), 0);
    EXPECT_EQ(Run("INSERT INTO t (name) VALUES ('after')"), 1);

    fConnection->Interrupt();
    // Withdraws the pending interruption, so the next INSERT goes through; with 'after' that makes
    // two rows.
    fConnection->ClearInterrupt();
    EXPECT_EQ(Run("INSERT INTO t (name) VALUES ('withdrawn')"), 1);
    EXPECT_EQ(Count(fConnection), 2);

    // Other failures stay what they were.
    try {
        // The table does not exist, an ordinary error. Handlers are tried in order, so the one for
        // interruptions stands before the general one and catches a wrong type.
        Run("INSERT INTO nowhere VALUES (1)");
        ADD_FAILURE() << "no error";
    } catch (const ESQLInterrupted&) {
        ADD_FAILURE() << "a missing table taken for an interruption";
    } catch (const ESQLError&) {
    }
}

TEST(SQLDrivers, ListNamesEveryBuiltDriver) {
    // The old entry shows that the list is replaced and not added to.
    QStringList drivers{"stale"};
    ListSQLDrivers(drivers);
    EXPECT_TRUE(drivers.contains("SQLite"));
    EXPECT_FALSE(drivers.contains("stale"));
}

} // namespace
