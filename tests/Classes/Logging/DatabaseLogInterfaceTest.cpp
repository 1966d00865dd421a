/*
 * Tests the database log against a real SQLite file in a temporary folder. The fixture creates the
 * table, points the log at the file and activates it; tests then set a statement with % variables,
 * log an item and read the rows back through a connection of their own. PrepareStatement is also
 * checked alone, to see which SQL and values would be sent. The remaining tests cover error
 * reporting, masking of the password and how the connection string is stored.
 */
#include "Classes/Lists/ConfigStringList.h"
#include "Classes/LocaleScope.h"
#include "Classes/LogFixtures.h"
#include "Classes/Logging/DatabaseLogInterface.h"
#include "Classes/Logging/LogDatabaseConnection.h"

#include <QTemporaryDir>

#include <sqlite3.h>

#include <gtest/gtest.h>

namespace {

class DatabaseLogInterfaceTest : public ::testing::Test {
protected:
    DatabaseLogInterfaceTest() {
        // Runs before the log gets its URL: opening the path creates the database file, so the
        // table exists once the log is active.
        Sql("CREATE TABLE plays (title TEXT, artist TEXT, played TEXT)");
        fLog->SetURL("DriverID=SQLite;Database=" + Database());
        fLog->SetActive(true);
    }
    QString Database() const { return fFolder.filePath("log.db"); }
    // Runs SQL of the test itself and gives the rows as "a|b|c".
    std::vector<QString> Sql(const QString& iSQL) {
        // Opens a separate connection for every call, so a query sees only what the log has really
        // committed to the file.
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(Database().toUtf8().constData(), &db), SQLITE_OK);
        std::vector<QString> rows;
        sqlite3_exec(
            db, iSQL.toUtf8().constData(),
            [](void* iRows, int iCount, char** iValues, char**) {
                QStringList row;
                // A database null becomes the text NULL, which keeps it apart from an empty string
                // in the joined row.
                for (int i = 0; i < iCount; ++i)
                    row << QString::fromUtf8(iValues[i] ? iValues[i] : "NULL");
                static_cast<std::vector<QString>*>(iRows)->push_back(row.join('|'));
                return 0;
            },
            &rows, nullptr);
        sqlite3_close(db);
        return rows;
    }

    // Fixes the decimal point, so a duration reads 187.25 whatever the locale of the machine.
    TLocaleScope fLocale{"en_US"};
    QTemporaryDir fFolder;
    // Rooted in the test's folder: the bug reports of debug mode go to the root folder.
    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance(nullptr, fFolder.path() + "/");
    // Members are built in this order, since the instance needs the folder and the log needs the
    // instance. Destruction runs backwards, so the log is released before the folder is removed.
    std::shared_ptr<TDatabaseLogInterface> fLog = CreateObject<TDatabaseLogInterface>(fInstance);
};

TEST_F(DatabaseLogInterfaceTest, ValuesAreBoundAndStoredUnchanged) {
    // Parameters are numbered by their place in the statement: %b, the title, becomes p1 although
    // the artist's %a would come first in the alphabet. A start has no duration yet, so %e gives
    // 0.
    fLog->SetStartStatement("INSERT INTO plays (title, artist, played) VALUES (%b, %a, %e)");
    // The quote and the SQL inside the title would break or change the statement if the text were
    // pasted into it; as a bound value it is stored as it is.
    const QString title = "Don't Stop'); DROP TABLE plays; --";
    const auto item = MakeItem(fInstance, title, TPlaylistItemType::pitMusic, "O'Brien");

    const TParameterizedStatement statement = fLog->PrepareStatement(fLog->GetStartStatement(), {item}, 0, "u");
    EXPECT_EQ(statement.SQL, "INSERT INTO plays (title, artist, played) VALUES (:p1, :p2, :p3)");
    EXPECT_EQ(statement.Values, (std::vector<std::pair<QString, QString>>{{"p1", title}, {"p2", "O'Brien"}, {"p3", "0"}}));

    fLog->StartLog(item, 0, "u");
    EXPECT_EQ(Sql("SELECT title, artist, played FROM plays"), (std::vector<QString>{title + "|O'Brien|0"}));
}

TEST_F(DatabaseLogInterfaceTest, StopsGetTheDurationAndEmptyStatementsRunNothing) {
    fLog->SetStopStatement("INSERT INTO plays (title, played, artist) VALUES (%b, %e, %+b)");
    const auto item = MakeItem(fInstance, "Song");
    // No start statement is set, so this call adds no row and the single row found below comes
    // from the stop. With just one item logged, %+b comes out empty.
    fLog->StartLog(item, 0, "u");
    fLog->StopLog(item, 0, "u", 187.25);
    EXPECT_EQ(Sql("SELECT title, played, artist FROM plays"), (std::vector<QString>{"Song|187.25|"}));
}

TEST_F(DatabaseLogInterfaceTest, EveryVariableIsAParameterEvenWhenRepeated) {
    // A repeated %b gets a second parameter instead of sharing the first. The % after 50 takes the
    // closing quote as its variable letter, so both become :p3 with an empty value. %T is replaced
    // together with its braces, and the lone % at the end stays.
    const TParameterizedStatement statement = fLog->PrepareStatement(
        "SELECT %b, %b WHERE x LIKE '50%' AND y = %T{yyyy} %", {MakeItem(fInstance, "T")}, 0, "u");
    EXPECT_EQ(statement.SQL, "SELECT :p1, :p2 WHERE x LIKE '50:p3 AND y = :p4 %");
    ASSERT_EQ(statement.Values.size(), 4u);
    EXPECT_EQ(statement.Values[2].second, "");
}

TEST_F(DatabaseLogInterfaceTest, FailuresBecomeOneLoggingErrorAndTheDebugLineHidesThePassword) {
    fInstance->SetOptions(TGlobalOptions{TGlobalOption::goDebugMode});
    TLogWatcher watcher(fInstance);
    fLog->SetURL("DriverID=SQLite;Database=" + Database() + ";Password=secret42");
    fLog->SetStartStatement("INSERT INTO missing (title) VALUES (%b)");
    // The log is called through a list, which turns the exception of the failed insert into a log
    // line instead of passing it on.
    auto list = CreateObject<TLogInterfaceList>(fInstance);
    list->SetActive(true);
    list->Add(fLog);
    list->StartLog(MakeItem(fInstance, "Song"), 0, "u");

    // The debug line with the masked URL comes first and the error second, so both must have
    // arrived before they are compared by index.
    ASSERT_TRUE(watcher.fLines.WaitFor(2));
    const auto lines = watcher.fLines.Messages();
    EXPECT_EQ(lines[0]->GetData(1).toString(),
              "Database log: url=DriverID=SQLite;Database=" + Database() + ";Password=***");
    EXPECT_EQ(lines[0]->GetData(0).toInt(), int(TLogCategory::lcInfo));
    EXPECT_EQ(lines[1]->GetData(1).toString(), "Logging error (SQL Database): no such table: missing");
    EXPECT_EQ(lines[1]->GetData(0).toInt(), int(TLogCategory::lcError));
    for (const auto& line : lines)
        EXPECT_FALSE(line->GetData(1).toString().contains("secret42"));
    EXPECT_TRUE(QFile::exists(fFolder.path() + "/bugreport.txt")) << "the bug report of debug mode";
}

TEST_F(DatabaseLogInterfaceTest, TheConnectionStringIsStoredAsAPassword) {
    auto config = std::make_shared<TTestConfiguration>();
    const QString url = "DriverID=PG;Server=db;User_Name=log;Password=secret42;Database=d";
    fLog->SetURL(url);
    config->WriteSectionValues("logging", "LogInterface0", fLog->GetConfig());
    // Writes the values out, so that the file read next holds them.
    config->Flush();
    QFile file(config->ConfigFolder() + "/logging.ini");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray stored = file.readAll();
    EXPECT_FALSE(stored.contains("secret42")) << stored.toStdString();
    // Plain Base64 would hide the password from the check above, so the start of that encoding is
    // ruled out too. Twenty characters cover the first 15 bytes, "DriverID=PG;Ser".
    EXPECT_FALSE(stored.contains(url.toUtf8().toBase64().left(20))) << stored.toStdString();

    // A new object makes sure that the URL comes from the configuration and not from the earlier
    // SetURL.
    const auto reread = CreateObject<TDatabaseLogInterface>(fInstance);
    reread->SetConfig(config->ReadSectionValues("logging", "LogInterface0"));
    EXPECT_EQ(reread->GetURL(), url);
    // An older configuration holds the string as it stands.
    config->WriteString("logging", "Older", "URL", "DriverID=SQLite;Database=/srv/log.db");
    reread->SetConfig(config->ReadSectionValues("logging", "Older"));
    EXPECT_EQ(reread->GetURL(), "DriverID=SQLite;Database=/srv/log.db");
}

TEST_F(DatabaseLogInterfaceTest, ConnectionStringsNameTheirDriver) {
    // An unknown driver name raises an error instead of falling back to some other driver.
    EXPECT_THROW(OpenLogDatabaseConnection("DriverID=Nope;Database=x"), EMessage);
    // The key is found in lower case here and as "Password" in the test above. Only its value is
    // replaced, and the fields after it are kept.
    EXPECT_EQ(MaskConnectionStringPassword("DriverID=PG;Server=db;User_Name=log;password=pw;Database=d"),
              "DriverID=PG;Server=db;User_Name=log;password=***;Database=d");
}

} // namespace
