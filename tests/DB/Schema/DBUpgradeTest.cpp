/*
 * Upgrades old SQLite files to schema version 23 and checks both the resulting structure and the
 * rows carried over. Test scripts build files of version 1 or 10, UpgradeDatabase takes them
 * forward one version at a time, and its callback reports each step reached. Tests throw from that
 * callback to halt at a chosen version, add rows in the layout of that time and then let the
 * upgrade continue. Other tests make a step fail, store unusable version numbers or kill the
 * process inside a step, and then check which version and tables the file is left with.
 */
#include "DB/Access/DBTools.h"
#include "DB/Schema/DBSchema.h"
#include "DB/Templates/RandomDBTemplateItem.h"
#include "DB/Templates/TemplateItemClasses.h"

#include "Classes/SQL/SQLConnection.h"
#include "Classes/Storage/XMLDocument.h"
#include "Classes/TestInstance.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "DB/SQLTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class DBUpgrade : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fDir.isValid()); }
    ISQLConnectionPtr Open(const QString& iName = "old.kxdb") {
        return CreateSQLConnection("DriverID=SQLite;Database=\"" + fDir.filePath(iName) +
                                   "\";OpenMode=CreateUTF8");
    }
    // A hand-built file of an old version.
    ISQLConnectionPtr OpenFixture(const QString& iFixture) {
        // The script creates its tables in old.kxdb, so the file must not hold them yet. A test
        // that needs a second old file has to delete the first one.
        const ISQLConnectionPtr connection = Open();
        RunTestScript(connection, iFixture);
        return connection;
    }
    ISQLConnectionPtr OpenVersion10() { return OpenFixture("schema_v10_lite.sql"); }
    QStringList Tables(const ISQLConnectionPtr& iConnection) {
        return QueryColumn(iConnection,
                           "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' "
                           "ORDER BY name");
    }
    QStringList Indices(const ISQLConnectionPtr& iConnection) {
        return QueryColumn(iConnection,
                           "SELECT name FROM sqlite_master WHERE type='index' AND name NOT LIKE 'sqlite_%' "
                           "ORDER BY name");
    }
    QStringList Columns(const ISQLConnectionPtr& iConnection, const QString& iTable) {
        return QueryColumn(iConnection, "SELECT name FROM pragma_table_info('" + iTable + "')");
    }

    // The upgraded file against a new one: the same tables and indices, no "temp" table;
    // columns added by later steps come last, and only the rebuilt playlist keeps a column more.
    void ExpectCurrentSchema(const ISQLConnectionPtr& iConnection) {
        EXPECT_EQ(ReadDBSchemaVersion(iConnection), 23);
        // The reference is a second file in the same directory, made by SetupDatabase. It has to
        // start out empty, so call this helper once per test.
        const ISQLConnectionPtr fresh = Open("new.kxdb");
        SetupDatabase(fresh, TDBDialect::ddLite);
        EXPECT_EQ(Tables(iConnection), Tables(fresh));
        EXPECT_FALSE(Tables(iConnection).contains("temp"));
        EXPECT_EQ(Indices(iConnection), Indices(fresh));
        for (const QString& table : Tables(fresh)) {
            QStringList expected = Columns(fresh, table);
            QStringList upgraded = Columns(iConnection, table);
            if (table == "playlist") {
                // The column is put where the rebuilt table has it, directly after pos, because
                // playlist is compared in order and not sorted.
                expected.insert(expected.indexOf("pos") + 1, "starttime");
            } else if (table != "items") {
                // SQLite's ADD COLUMN appends at the end of a table, so an upgraded table may hold
                // the same columns in another order. Sorting both lists compares the names alone;
                // items and playlist are left unsorted and must match in order too.
                expected.sort();
                upgraded.sort();
            }
            EXPECT_EQ(upgraded, expected) << table.toStdString();
        }
        EXPECT_TRUE(QueryColumn(iConnection, "SELECT name FROM sqlite_master WHERE type='view'").isEmpty());
        EXPECT_TRUE(QueryColumn(iConnection, "PRAGMA foreign_key_check").isEmpty());
        // From here on the checks are about rows, not structure. The fixtures of version 1 and
        // version 10 must therefore both hold this id, this folder link, this attribute and this
        // playlist entry.
        EXPECT_EQ(QueryColumn(iConnection, "SELECT value FROM config WHERE name='dbid'"),
                  QStringList{"{6F9619FF-8B86-D011-B42D-00C04FC964FF}"});
        EXPECT_EQ(QueryColumn(iConnection, "SELECT item || ':' || folder FROM item_folders"),
                  QStringList{"1:1"});
        EXPECT_EQ(QueryColumn(iConnection, "SELECT name || '=' || value FROM item_attributes"),
                  QStringList{"Mood=happy"});
        // In SQL, joining text with NULL gives NULL for the whole string, so starttime needs
        // IFNULL to show up as a word.
        EXPECT_EQ(QueryColumn(
                      iConnection,
                      "SELECT slot || '|' || subplaylist || '|' || IFNULL(starttime, 'null') FROM playlist"),
                  QStringList{"2010-01-01 10:00:00.000|0|null"});
        // Without any artist groups in the old file the configuration still gets an entry, an
        // empty array.
        EXPECT_EQ(QueryColumn(iConnection, "SELECT value FROM config WHERE name='ArtistGroups'"),
                  QStringList{"[]"});
    }
    void TearDown() override { ReleaseInstance(fInstance); }
    QTemporaryDir fDir;
    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance();
};

TEST_F(DBUpgrade, AVersion10FileReachesTheCurrentSchemaKeepingItsRows) {
    const ISQLConnectionPtr connection = OpenVersion10();
    QList<int> steps;
    UpgradeDatabase(connection, TDBDialect::ddLite, fInstance, [&](int iVersion) { steps << iVersion; });
    // The callback reports the version reached, so the list starts at 11, not at the 10 the file
    // had, and holds 13 steps.
    EXPECT_EQ(steps, QList<int>({11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23}));
    ExpectCurrentSchema(connection);
    EXPECT_EQ(
        QueryColumn(
            connection,
            "SELECT idx || '|' || title || '|' || artist || '|' || storage || '|' || filename || '|' || "
            "totalduration || '|' || type FROM items"),
        QStringList{"1|Song|Ann/Bob|1|pop/song.mp3|181.0|Music"});
    EXPECT_EQ(QueryColumn(connection, "SELECT name FROM folder_config"), QStringList{"Color"});
    // Nothing is left to do.
    steps.clear();
    // The file is at version 23 now, so a second call must not report a single step.
    UpgradeDatabase(connection, TDBDialect::ddLite, fInstance, [&](int iVersion) { steps << iVersion; });
    EXPECT_TRUE(steps.isEmpty());
}

TEST_F(DBUpgrade, AVersion1FileReachesTheCurrentSchemaWithoutItsDeletedItems) {
    const ISQLConnectionPtr connection = OpenFixture("schema_v1_lite.sql");
    QList<int> steps;
    UpgradeDatabase(connection, TDBDialect::ddLite, fInstance, [&](int iVersion) { steps << iVersion; });
    QList<int> expected;
    // Gives 2 to 23, which is 22 steps for a file that starts at version 1.
    for (int version = 2; version <= 23; ++version)
        expected << version;
    EXPECT_EQ(steps, expected);
    ExpectCurrentSchema(connection);
    // The artists of the old tables reach the item in their order; the deleted item and every
    // row that named it are gone.
    EXPECT_EQ(
        QueryColumn(connection,
                    "SELECT idx || '|' || title || '|' || artist || '|' || storage || '|' || filename || '|' "
                    "|| IFNULL(totalduration, 'null') || '|' || IFNULL(type, 'null') FROM items"),
        QStringList{"1|Song|Ann/Bob|1|pop/song.mp3|null|null"});
    EXPECT_EQ(QueryColumn(connection, "SELECT COUNT(*) FROM templates"), QStringList{"0"});
}

TEST_F(DBUpgrade, ArtistGroupsMoveIntoTheConfiguration) {
    // The test needs the artistgroups table while it still exists, so it halts the upgrade at 22,
    // fills the table and then runs the last step.
    const ISQLConnectionPtr connection = OpenVersion10();
    struct TStop {};
    EXPECT_THROW(UpgradeDatabase(connection, TDBDialect::ddLite, fInstance,
                                 [](int iVersion) {
                                     if (iVersion == 22)
                                         throw TStop();
                                 }),
                 TStop);
    // The exception leaves the callback after step 22 has been stored, so the file stays at 22 and
    // the next call goes on with 23.
    ASSERT_EQ(ReadDBSchemaVersion(connection), 22);
    connection
        ->PrepareStatement(
            "INSERT INTO artistgroups VALUES (3, 'Ann'), (3, 'Ann & Bob'), (7, 'Cy \"C\"'), (8, 'Dee')")
        ->ExecuteUpdatePrepared();
    UpgradeDatabase(connection, TDBDialect::ddLite, fInstance);
    // Rows that share a number become one inner array: the two rows of 3 give ["Ann","Ann & Bob"],
    // while 7 and 8 give one name each. The numbers themselves are not kept, the ampersand stays
    // as it is and the quotes in Cy "C" are escaped for JSON.
    EXPECT_EQ(QueryColumn(connection, "SELECT value FROM config WHERE name='ArtistGroups'"),
              QStringList{R"([["Ann","Ann & Bob"],["Cy \"C\""],["Dee"]])"});
    EXPECT_FALSE(Tables(connection).contains("artistgroups"));
}

TEST_F(DBUpgrade, AVersion16FileTurnsItsHourTemplatesIntoXMLAndItsArtistGroupsIntoArrays) {
    const ISQLConnectionPtr connection = OpenVersion10();
    struct TStop {};
    // Runs the upgrade until iStop is reached. TStop is a type local to this test, so an error
    // raised by the upgrade itself can't pass for the intended halt.
    const auto upgradeTo = [&](int iStop) {
        EXPECT_THROW(UpgradeDatabase(connection, TDBDialect::ddLite, fInstance,
                                     [iStop](int iVersion) {
                                         if (iVersion == iStop)
                                             throw TStop();
                                     }),
                     TStop);
    };
    // Version 16 is the last one that still has the templateitems table filled below.
    upgradeTo(16);
    ASSERT_EQ(ReadDBSchemaVersion(connection), 16);
    // Two templates in the old tables, positions out of order and one without attributes; a
    // type that names no item type reads as none.
    for (const char* statement :
         {"INSERT INTO templates VALUES (4, 'Morning', 'Weekdays'), (9, 'Night', '')",
          "INSERT INTO templateitems (template, pos, folder, itemtype) VALUES (4, 2, 1, 'Jingle'), "
          "(4, 1, 1, 'Music'), (9, 1, NULL, 'Nonsense')",
          "INSERT INTO templateitem_attributes VALUES (4, 1, 'Tempo', 'fast'), (4, 1, 'Mood', 'happy'), "
          "(4, 2, 'Mood', 'calm')"})
        connection->PrepareStatement(statement)->ExecuteUpdatePrepared();
    // Halts a second time, since the artist groups are to be added just before step 23 converts
    // them.
    upgradeTo(22);
    ASSERT_EQ(ReadDBSchemaVersion(connection), 22);
    connection->PrepareStatement("INSERT INTO artistgroups VALUES (3, 'Ann'), (3, 'Bob'), (7, 'Cy')")
        ->ExecuteUpdatePrepared();
    UpgradeDatabase(connection, TDBDialect::ddLite, fInstance);
    EXPECT_EQ(ReadDBSchemaVersion(connection), 23);
    EXPECT_EQ(QueryColumn(connection, "SELECT value FROM config WHERE name='ArtistGroups'"),
              QStringList{R"([["Ann","Bob"],["Cy"]])"});

    // The classes are registered after the upgrade has finished and before LoadFromXML builds the
    // items that are cast to IRandomDBTemplateItem below.
    RegisterDBTemplateItemClasses(fInstance->GetFactory());
    const ISQLResultSetPtr rows =
        connection->PrepareStatement("SELECT idx, name, description, xmldata FROM templates ORDER BY idx")
            ->ExecuteQueryPrepared();
    struct TPosition {
        QString Folder;
        TPlaylistItemType Type;
        QStringList Attributes;
    };
    // Items are expected by position, not by order of insertion: template 4 got position 2 first,
    // yet Music at position 1 leads. Its attributes were inserted as Tempo, Mood and are expected
    // as Mood, Tempo. The NULL folder of template 9 reads as an empty string.
    const QList<QList<TPosition>> expected = {
        {{"1", TPlaylistItemType::pitMusic, {"Mood=happy", "Tempo=fast"}},
         {"1", TPlaylistItemType::pitJingle, {"Mood=calm"}}},
        {{"", TPlaylistItemType::pitUnknown, {}}}};
    const QStringList names = {"4|Morning|Weekdays", "9|Night|"};
    for (int t = 0; t < 2; ++t) {
        // The result starts before its first row, so Next also fetches template 4 on the first
        // pass.
        ASSERT_TRUE(rows->Next());
        EXPECT_EQ(rows->GetString(1) + "|" + rows->GetString(2) + "|" + rows->GetString(3), names[t]);
        // The column holds the template document that the hour template editor reads.
        const auto hour = CreateObject<TDBTemplate>(fInstance);
        hour->LoadFromXML(CreateXMLDocFromXML(rows->GetMemo(4))->GetDocumentElement());
        // Section 1 is the middle part, so "4|Morning|Weekdays" gives "Morning"; the name inside
        // the document must match the one in the column.
        EXPECT_EQ(hour->GetName(), names[t].section('|', 1, 1));
        // This has to be an ASSERT: with more items than expected, the loop would read past the
        // end of expected[t].
        ASSERT_EQ(hour->GetCount(), expected[t].size());
        for (int i = 0; i < hour->GetCount(); ++i) {
            SCOPED_TRACE(i);
            // The cast gives null for an item of another class, and the ASSERT below ends the test
            // before it is used.
            const auto item = std::dynamic_pointer_cast<IRandomDBTemplateItem>(hour->GetItem(i));
            ASSERT_TRUE(item);
            EXPECT_EQ(item->GetFolder(), expected[t][i].Folder);
            EXPECT_EQ(item->GetItemType(), expected[t][i].Type);
            // Accepts both kinds of line end and drops empty parts, so an item without attributes
            // gives an empty list and not a list with one empty string.
            EXPECT_EQ(
                item->GetAttributes()->GetText().split(QRegularExpression("\\r?\\n"), Qt::SkipEmptyParts),
                expected[t][i].Attributes);
        }
    }
    EXPECT_FALSE(rows->Next());
}

TEST_F(DBUpgrade, AFailingStepRollsBackAndLeavesTheVersionsBeforeIt) {
    struct TCase {
        const char* Name;
        const char* Prepare;
        // The number of the step that must fail; the file is then expected to stay at Failing - 1,
        // so 11 for the first case and 19 for the second.
        int Failing;
        // Only the beginning of the message, as the full query text follows it.
        const char* Message;
    };
    const TCase cases[] = {
        {"a clash in a script", "CREATE TABLE playlistlog (x INT)", 12,
         "Error upgrading to version 12: SQL Error: \"table playlistlog already exists\". Query: \"CREATE "
         "TABLE playlistlog"},
        {"a table the step drops is missing", "DROP TABLE item_artists", 20,
         "Error upgrading to version 20: SQL Error: \"no such table: item_artists\". Query: \"DROP TABLE "
         "item_artists"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case needs an untouched version 10 file. The connection of the previous pass has
        // gone out of scope by now, and in the first pass there is simply nothing to remove.
        QFile::remove(fDir.filePath("old.kxdb"));
        const ISQLConnectionPtr connection = OpenVersion10();
        // Plants the fault before the upgrade starts. The steps ahead of the failing one don't
        // trip over it: the missing item_artists is first noticed by step 20.
        connection->PrepareStatement(c.Prepare)->ExecuteUpdatePrepared();
        const QStringList before = Tables(connection);
        try {
            UpgradeDatabase(connection, TDBDialect::ddLite, fInstance);
            ADD_FAILURE();
        } catch (const EMessage& e) {
            EXPECT_TRUE(e.Message().startsWith(c.Message)) << e.what();
        }
        // Read through the connection that failed, which must still be usable after the rollback.
        EXPECT_EQ(ReadDBSchemaVersion(connection), c.Failing - 1);
        EXPECT_FALSE(Tables(connection).contains("temp"));
        // What the failing step did is gone: the file is as the step before left it.
        const ISQLConnectionPtr reopened = Open();
        EXPECT_EQ(ReadDBSchemaVersion(reopened), c.Failing - 1);
        // Step 20 fails at a DROP, so these two checks look for other traces of it: item_filenames
        // must still be there and items must not have gained a filename column.
        if (c.Failing == 20) {
            EXPECT_TRUE(Tables(reopened).contains("item_filenames"));
            EXPECT_FALSE(Columns(reopened, "items").contains("filename"));
        }
    }
}

TEST_F(DBUpgrade, AVersionThatIsNoPlainNumberIsRefusedAndTheLargestRunsNoStep) {
    const ISQLConnectionPtr connection = OpenVersion10();
    // Writes the text into the config row as it is, so that values a proper upgrade would not
    // store can be tried.
    const auto store = [&](const QString& iVersion) {
        const ISQLPreparedStatementPtr update =
            connection->PrepareStatement("UPDATE config SET value=:value WHERE name='schemaversion'");
        update->SetStringByName("value", iVersion);
        update->ExecuteUpdatePrepared();
    };
    // The values cover text after the digits, a leading space, signs, an exponent and an empty
    // string. 2147483648 consists of digits only but is one more than a signed 32-bit integer can
    // hold.
    for (const QString version : {"abc", "22abc", "", " 10", "+10", "-1", "1e1", "2147483648"}) {
        SCOPED_TRACE(version.toStdString());
        store(version);
        const QStringList before = Tables(connection);
        try {
            UpgradeDatabase(connection, TDBDialect::ddLite, fInstance);
            ADD_FAILURE() << "upgraded";
        } catch (const EMessage& e) {
            EXPECT_EQ(e.Message(), "Invalid schema version: \"" + version + "\"");
        }
        // The refusal must come before the first step, so the set of tables is unchanged and the
        // same file can serve the next value.
        EXPECT_EQ(Tables(connection), before);
    }
    // Newer than any step: nothing to do, and no step numbered past the largest number.
    store("2147483647");
    const QStringList before = Tables(connection);
    UpgradeDatabase(connection, TDBDialect::ddLite, fInstance);
    EXPECT_EQ(ReadDBSchemaVersion(connection), 2147483647);
    EXPECT_EQ(Tables(connection), before);
}

using DBUpgradeDeathTest = DBUpgrade;

// Googletest runs suites whose name ends in DeathTest ahead of the others, which is the reason for
// the alias; a fork is best made before other tests could have started threads.
TEST_F(DBUpgradeDeathTest, AProcessKilledDuringAStepLeavesTheFileAtTheVersionBefore) {
    // The child is a fork of this process and finds the same file.
    GTEST_FLAG_SET(death_test_style, "fast");
    struct TStop {};
    // The connection is a temporary that is gone when this statement ends, and so is the one in
    // the check below. That matters because an SQLite connection must not be carried across a
    // fork.
    EXPECT_THROW(UpgradeDatabase(OpenVersion10(), TDBDialect::ddLite, fInstance,
                                 [](int iVersion) {
                                     if (iVersion == 16)
                                         throw TStop();
                                 }),
                 TStop);
    ASSERT_EQ(ReadDBSchemaVersion(Open()), 16);
    // Killed in the middle of step 17, after its script and version update ran.
    EXPECT_EXIT(
        {
            const ISQLConnectionPtr connection = Open();
            connection->BeginTransaction();
            RunSQLScriptResource(connection, "db_upgrade_17_lite", false);
            connection->PrepareStatement("UPDATE config SET value='17' WHERE name='schemaversion'")
                ->ExecuteUpdatePrepared();
            std::_Exit(7);
        },
        ::testing::ExitedWithCode(7), "");
    // The child ended through _Exit, which runs no destructors, so its transaction was still open
    // and never committed. SQLite discards such changes when the file is next used.
    const ISQLConnectionPtr connection = Open();
    EXPECT_EQ(ReadDBSchemaVersion(connection), 16);
    EXPECT_FALSE(Tables(connection).contains("temp"));
    // The version number alone would not show a step that was half kept, so tables and columns
    // touched by the script are checked as well.
    EXPECT_TRUE(Tables(connection).contains("templateitems"));
    EXPECT_FALSE(Columns(connection, "playlist").contains("category"));
    // The upgrade resumes where the file stands.
    UpgradeDatabase(connection, TDBDialect::ddLite, fInstance);
    // Reaching 23 also shows that step 17 can run again in full after the interrupted attempt.
    EXPECT_EQ(ReadDBSchemaVersion(connection), 23);
}

} // namespace
