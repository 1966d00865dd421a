/*
 * Runs the SQL layer's ODBC path against a real PostgreSQL server and checks the strings it builds
 * for the driver manager. Before each fixture test a database is requested, a connection opened
 * and the table t created; the test then works through that connection and opens others where it
 * must see what was committed or log in as someone else. Statements go from text with named
 * parameters and driver conditionals to a prepared statement, and come back as a row count or a
 * result set. The last test compares strings only and needs neither server nor driver.
 */
#include "Classes/PGTestServer.h"

#include "Classes/SQL/ODBCDriver.h"
#include "Classes/SQL/SQLConnection.h"
#include "Classes/SQL/SQLConnectionString.h"

#include <QDateTime>
#include <QDir>

#include <gtest/gtest.h>

namespace {

// The PostgreSQL ODBC driver's library, named by its path so that no driver needs to be
// registered with the driver manager; empty when the package is missing.
QString PGODBCDriver() {
    // Multiarch systems keep libraries in folders such as x86_64-linux-gnu. The first such folder
    // that holds the driver wins, and the plain /usr/lib/odbc is tried only when none does.
    for (const QString& folder : QDir("/usr/lib").entryList({"*-linux-gnu*"}, QDir::Dirs))
        if (QFile::exists("/usr/lib/" + folder + "/odbc/psqlodbcw.so"))
            return "/usr/lib/" + folder + "/odbc/psqlodbcw.so";
    return QFile::exists("/usr/lib/odbc/psqlodbcw.so") ? QString("/usr/lib/odbc/psqlodbcw.so") : QString();
}

// The ODBC path runs against the tests' PostgreSQL server through that server's ODBC driver:
// "ODBC" with a string of the driver's own keys, and "MSSQL" with the keys the program
// writes for SQL Server, pointed at the same driver.
class ODBCConnection : public ::testing::Test {
protected:
    // The order matters: the server and the driver's library are checked before anything uses
    // them, since the connection string needs the server's port and the library's path.
    void SetUp() override {
        ONDALIS_REQUIRE_PG_SERVER();
        if (PGODBCDriver().isEmpty())
            SKIP_OR_FAIL_ON_CI("the PostgreSQL ODBC driver is not installed (package odbc-postgresql)");
        // This runs before each test, and the CREATE TABLE below has no IF NOT EXISTS, so the
        // database must come without a table t. Tests can therefore count rows and rely on idx
        // starting at 1.
        TPGTestServer::Shared().CreateDatabase("odbc");
        fConnection = CreateSQLConnection(ODBCString("odbc"));
        Run("CREATE TABLE t (idx SERIAL PRIMARY KEY, name VARCHAR, note TEXT, amount REAL, ratio FLOAT, flag "
            "INT, data BYTEA, day DATE, at TIME, stamp TIMESTAMP, big BIGINT)");
    }
    // The keys after DriverID are the driver's own. The database and the user are parameters so
    // that a test can make the login fail on just one of them.
    static QString ODBCString(const QString& iDatabase, const QString& iUser = "ondalis") {
        return QString("DriverID=ODBC;Driver=%1;Server=127.0.0.1;Port=%2;Database=%3;UID=%4")
            .arg(PGODBCDriver())
            .arg(TPGTestServer::Shared().Port())
            .arg(iDatabase, iUser);
    }
    // The values are quoted for the program's own connection string, so one with a semicolon stays
    // one value there. The four texts go in with a single arg call, which keeps a %2 inside one of
    // them from being filled with another; the port follows as %5.
    static QString MSSQLString(const QString& iDatabase, const QString& iUser, const QString& iPassword) {
        return QString("DriverID=MSSQL;ODBCDriver=\"%1\";Server=\"127.0.0.1\";Database=%2;User_name=%3;"
                       "Password=%4;Port=%5")
            .arg(PGODBCDriver(), QuoteConnectionStringValue(iDatabase), QuoteConnectionStringValue(iUser),
                 QuoteConnectionStringValue(iPassword))
            .arg(TPGTestServer::Shared().Port());
    }
    // Returns the number of rows the statement changed. It uses the fixture's connection, so it
    // takes part in a transaction open there.
    int Run(const QString& iSQL) { return fConnection->PrepareStatement(iSQL)->ExecuteUpdatePrepared(); }
    // Reads the first column of the first row as text. EXPECT is used because the ASSERT macros
    // return without a value and so cannot stand in a function that returns one.
    QString Single(const ISQLConnectionPtr& iConnection, const QString& iSQL) {
        const ISQLResultSetPtr rows = iConnection->PrepareStatement(iSQL)->ExecuteQueryPrepared();
        EXPECT_TRUE(rows->First()) << iSQL.toStdString();
        return rows->GetString(1);
    }
    ISQLConnectionPtr fConnection;
};

// One statement runs twice, first with values and then with nulls in the same ten parameters, and
// both rows are read back in the order of idx.
TEST_F(ODBCConnection, ValuesRoundTripAndNullsReadAsEmptyValues) {
    const TDateTime stamp = EncodeDateTime(QDate(2024, 2, 29), QTime(13, 45, 7, 250));
    // Longer than one part of a fetch, with characters outside the Basic Multilingual Plane.
    const QString longText = QString::fromUtf8("Dvořák 𝄞 ").repeated(3000);
    const ISQLPreparedStatementPtr insert = fConnection->PrepareStatement(
        "INSERT INTO t (name, note, amount, ratio, flag, data, day, at, stamp, big) "
        "VALUES (:name, :note, :amount, :ratio, :flag, :data, :day, :at, :stamp, :big)");
    // The quote and the semicolon would end the literal if the value were pasted into the SQL;
    // bound as a parameter, they come back unchanged.
    insert->SetStringByName("name", QString::fromUtf8("Dvořák 'Largo'; DROP TABLE t"));
    insert->SetMemoByName("note", longText);
    insert->SetFloatByName("amount", 2.5);
    insert->SetFloatByName("ratio", 0.1);
    insert->SetBooleanByName("flag", true);
    // 4 bytes repeated 5000 times make 20000, with a zero byte in each group, so a value cut at a
    // zero or after one part of a fetch would not compare equal.
    insert->SetBinaryStreamByName("data", QByteArray("\0\1\2\xff", 4).repeated(5000));
    insert->SetDateByName("day", stamp);
    insert->SetTimeByName("at", stamp);
    insert->SetTimestampByName("stamp", stamp);
    // 2 to the power of 40 does not fit in 32 bits, so a value narrowed to INT on the way would
    // show.
    insert->SetValueByName("big", qint64(1) << 40);
    EXPECT_EQ(insert->ExecuteUpdatePrepared(), 1);
    // The types stand in the order of the statement's parameters, one for each column named in the
    // INSERT.
    const TFieldType nullTypes[] = {TFieldType::ftString,  TFieldType::ftMemo,    TFieldType::ftFloat,
                                    TFieldType::ftFloat,   TFieldType::ftInteger, TFieldType::ftBlob,
                                    TFieldType::ftDate,    TFieldType::ftTime,    TFieldType::ftDateTime,
                                    TFieldType::ftLargeint};
    // Parameters count from 1 and the array from 0. All ten are replaced, so nothing of the first
    // row is left in the second.
    for (int i = 0; i < 10; ++i)
        insert->SetNull(i + 1, nullTypes[i]);
    EXPECT_EQ(insert->ExecuteUpdatePrepared(), 1);

    const ISQLResultSetPtr rows =
        fConnection
            ->PrepareStatement(
                "SELECT name, note, amount, ratio, flag, data, day, at, stamp, big FROM t ORDER BY idx")
            ->ExecuteQueryPrepared();
    ASSERT_TRUE(rows->Next());
    EXPECT_EQ(rows->GetString(1), QString::fromUtf8("Dvořák 'Largo'; DROP TABLE t"));
    EXPECT_EQ(rows->GetMemo(2), longText);
    EXPECT_DOUBLE_EQ(rows->GetFloat(3), 2.5);
    EXPECT_DOUBLE_EQ(rows->GetFloat(4), 0.1);
    EXPECT_EQ(rows->GetInt(5), 1);
    EXPECT_EQ(rows->GetBinaryStream(6), QByteArray("\0\1\2\xff", 4).repeated(5000));
    EXPECT_DOUBLE_EQ(rows->GetDate(7), EncodeDateTime(QDate(2024, 2, 29)));
    // A date-time counts days, with the time as the fraction: 45351 is 2024-02-29, and
    // 13:45:07.250 is 49507.25 / 86400, about 0.573. The tolerance of 1e-9 day is under a tenth of
    // a millisecond.
    EXPECT_NEAR(rows->GetTime(8), stamp - 45351.0, 1e-9);
    EXPECT_NEAR(rows->GetTimestamp(9), stamp, 1e-9);
    EXPECT_EQ(rows->GetValue(10).toLongLong(), qint64(1) << 40);
    for (const auto& [column, type] : {std::pair{3, TFieldType::ftSingle}, std::pair{4, TFieldType::ftFloat},
                                       std::pair{5, TFieldType::ftInteger}, std::pair{7, TFieldType::ftDate},
                                       std::pair{8, TFieldType::ftTime}, std::pair{9, TFieldType::ftDateTime},
                                       std::pair{10, TFieldType::ftLargeint}})
        EXPECT_EQ(rows->GetColumnFieldType(column), type) << column;
    EXPECT_EQ(rows->GetColumnName(9), "stamp");
    ASSERT_TRUE(rows->Next());
    for (int i = 1; i <= 10; ++i)
        EXPECT_TRUE(rows->IsNull(i)) << i;
    // A null reads as the empty value of the type asked for, so only IsNull tells it from a stored
    // empty text or zero.
    EXPECT_EQ(rows->GetString(1), "");
    EXPECT_EQ(rows->GetInt(5), 0);
    EXPECT_EQ(rows->GetFloat(3), 0);
    EXPECT_FALSE(rows->GetBoolean(5));
    EXPECT_TRUE(rows->GetBinaryStream(6).isEmpty());
    EXPECT_EQ(rows->GetTimestamp(9), 0);
    EXPECT_FALSE(rows->Next());
}

TEST_F(ODBCConnection, ParametersConditionalsTransactionsAndErrors) {
    // One name in two places binds once; the statement is prepared once and run again.
    const ISQLPreparedStatementPtr insert =
        fConnection->PrepareStatement("INSERT INTO t (name, note) VALUES (:name, :name || '!')");
    for (const char* name : {"Abc", "abd", "xyz"}) {
        // Position 1 stands for both uses of :name, so "Abc" is stored with the note "Abc!".
        insert->SetString(1, name);
        EXPECT_EQ(insert->ExecuteUpdatePrepared(), 1);
    }
    // On this connection the text becomes "name ILIKE :pattern ORDER BY idx": IIF takes its first
    // choice for ODBC, and the part for MSSQL drops out. ILIKE ignores case, so ab% finds Abc as
    // well as abd; LIKE would find abd alone.
    const ISQLPreparedStatementPtr select =
        fConnection->PrepareStatement("SELECT note FROM t WHERE name {IIF (ODBC, ILIKE, LIKE)} :pattern{IF "
                                      "MSSQL} COLLATE x{FI} ORDER BY idx");
    select->SetStringByName("pattern", "ab%");
    QStringList notes;
    for (const ISQLResultSetPtr rows = select->ExecuteQueryPrepared(); rows->Next();)
        notes << rows->GetString(1);
    EXPECT_EQ(notes, QStringList({"Abc!", "abd!"}));
    EXPECT_THROW(select->SetStringByName("nothing", "x"), ESQLError);
    const ISQLResultSetPtr empty =
        fConnection->PrepareStatement("SELECT idx, name FROM t WHERE 1 = 0")->ExecuteQueryPrepared();
    EXPECT_FALSE(empty->First());
    EXPECT_FALSE(empty->Next());
    // The columns are known even when no row came back.
    EXPECT_EQ(empty->GetColumnCount(), 2);
    EXPECT_EQ(fConnection->PrepareStatement("DELETE FROM t WHERE idx < 0")->ExecuteUpdatePrepared(), 0);

    // The level is set before the transaction begins, and the server itself is asked which one is
    // in force.
    fConnection->SetIsolationLevel(TSQLIsolationLevel::ilReadCommitted);
    fConnection->BeginTransaction();
    EXPECT_EQ(Single(fConnection, "SELECT current_setting('transaction_isolation')"), "read committed");
    // The three rows deleted here come back with the rollback, and the later counts depend on
    // that.
    EXPECT_EQ(Run("DELETE FROM t"), 3);
    fConnection->RollbackTransaction();
    fConnection->SetIsolationLevel(TSQLIsolationLevel::ilSerializable);
    fConnection->BeginTransaction();
    EXPECT_EQ(Single(fConnection, "SELECT current_setting('transaction_isolation')"), "serializable");
    Run("UPDATE t SET note = 'changed' WHERE name = 'xyz'");
    fConnection->CommitTransaction();
    // The transaction has just ended, so a second commit has nothing to commit and must raise an
    // error.
    EXPECT_THROW(fConnection->CommitTransaction(), ESQLError);
    // Outside a transaction each statement commits on its own: another connection sees it.
    Run("INSERT INTO t (name) VALUES ('own')");
    const ISQLConnectionPtr other = CreateSQLConnection(ODBCString("odbc"));
    // Three rows from the loop and the one just inserted make 4.
    EXPECT_EQ(Single(other, "SELECT COUNT(*) FROM t"), "4");
    EXPECT_EQ(Single(other, "SELECT note FROM t WHERE name = 'xyz'"), "changed");
    EXPECT_TRUE(fConnection->PingServer());

    struct TFailure {
        const char* SQL;
        const char* Message;
    };
    // The second statement repeats idx 1, which the first row inserted took from the sequence. All
    // three run outside a transaction, so a failure leaves none to be rolled back.
    const TFailure failures[] = {
        {"INSERT INTO nowhere VALUES (1)", "relation \"nowhere\" does not exist"},
        {"INSERT INTO t (idx) VALUES (1)", "duplicate key value violates unique constraint"},
        {"SELEC 1", "syntax error"},
    };
    for (const TFailure& failure : failures)
        try {
            Run(failure.SQL);
            ADD_FAILURE() << failure.SQL;
        } catch (const ESQLError& e) {
            EXPECT_TRUE(e.Message().contains(failure.Message)) << e.what();
        }
    // The connection goes on after its errors.
    EXPECT_EQ(Single(fConnection, "SELECT COUNT(*) FROM t"), "4");
}

TEST_F(ODBCConnection, OpeningFailuresCarryTheDriversMessage) {
    struct TCase {
        QString ConnectionString;
        const char* Message;
    };
    // Each case fails at another stage: loading the driver's library, finding the database, and
    // logging in. The message must name what was wrong in each.
    const TCase cases[] = {
        {"DriverID=ODBC;Driver=/nonexistent/libnothing.so", "libnothing.so"},
        {ODBCString("no_such_database"), "no_such_database"},
        {ODBCString("odbc", "nobody_here"), "nobody_here"},
    };
    for (const TCase& c : cases)
        try {
            CreateSQLConnection(c.ConnectionString);
            ADD_FAILURE() << c.ConnectionString.toStdString();
        } catch (const ESQLError& e) {
            EXPECT_TRUE(e.Message().contains(c.Message)) << e.what();
        }
}

TEST_F(ODBCConnection, TheSQLServerStringReachesTheDriverAndItsValuesStayValues) {
    {
        const ISQLConnectionPtr admin = CreateSQLConnection(TPGTestServer::Shared().ConnectionString());
        // Roles belong to the whole server and not to a database, so one left by an earlier run
        // would outlive a new database and make CREATE ROLE fail.
        admin->PrepareStatement("DROP ROLE IF EXISTS odbc_guest")->ExecuteUpdatePrepared();
        admin->PrepareStatement("CREATE ROLE odbc_guest LOGIN")->ExecuteUpdatePrepared();
    }
    // The driver manager reads a password that names another driver as a password.
    const ISQLConnectionPtr connection =
        CreateSQLConnection(MSSQLString("odbc", "odbc_guest", "x;DRIVER=/nonexistent/libother.so"));
    // The conditional follows the DriverID and not the server behind it: the part for MSSQL is
    // kept although PostgreSQL answers, which gives "odbc+".
    EXPECT_EQ(Single(connection, "SELECT current_database() {IF MSSQL}|| '+'{FI}"), "odbc+");
    EXPECT_EQ(Single(connection, "SELECT current_user"), "odbc_guest");
}

TEST(MSSQLConnectionString, LoginValuesStayValuesAndOSAuthenticationPassesNoLogin) {
    struct TCase {
        const char* Settings;
        const char* ODBC;
    };
    // A plain value goes in bare, even with a "}" inside; a leading blank or a semicolon calls for
    // braces. With OSAuthent the user and password are left out and Trusted_Connection takes their
    // place, but the same words inside a password switch nothing on. A setting that is not given,
    // such as the database in the last case, yields no key.
    const TCase cases[] = {
        {R"(DriverID=MSSQL;Server="db1\SQLEXPRESS";Database="Music";User_name="ann";Password="p}w=d")",
         R"(DRIVER={FreeTDS};SERVER=db1\SQLEXPRESS;DATABASE=Music;UID=ann;PWD=p}w=d;)"},
        {R"(DriverID=MSSQL;Server="db1";Database="Music";User_name="";Password="secret";OSAuthent=True)",
         "DRIVER={FreeTDS};SERVER=db1;DATABASE=Music;Trusted_Connection=Yes;"},
        {R"(DriverID=MSSQL;Server="db1";User_name=" x";Password="a;OSAuthent=True;Server=evil";TDS_Version=7.4)",
         "DRIVER={FreeTDS};SERVER=db1;UID={ x};PWD={a;OSAuthent=True;Server=evil};TDS_Version=7.4;"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(MSSQLODBCConnectionString(TSQLConnectionString(c.Settings)), c.ODBC) << c.Settings;
    // FreeTDS would end the braced value at its "}" and read the rest as pairs.
    try {
        MSSQLODBCConnectionString(TSQLConnectionString(
            R"(DriverID=MSSQL;Server="db1";User_name="x";Password="a};Server=evil;x={")"));
        ADD_FAILURE();
    } catch (const ESQLError& e) {
        // The error names the setting at fault but must not repeat its value, which is a password.
        EXPECT_TRUE(e.Message().contains("Password")) << e.what();
        EXPECT_FALSE(e.Message().contains("evil")) << e.what();
    }
    // For plain ODBC the keys pass through in their order without DriverID. The driver's name
    // keeps the braces it came with, and the password gets them for its leading blank and
    // semicolon.
    EXPECT_EQ(ODBCConnectionString(
                  TSQLConnectionString(R"(DriverID=ODBC;Driver={PostgreSQL Unicode};Server=h;Pwd=" a;b")")),
              "Driver={PostgreSQL Unicode};Server=h;Pwd={ a;b};");
}

} // namespace
