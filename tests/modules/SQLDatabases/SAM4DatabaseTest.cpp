/*
 * Fills a small SQLite song table and runs a database object over it: browsing the tree, making
 * playlist items from rows, searching, and finding a song by its file name. The fixture writes the
 * table through a connection of its own before it creates the database object and points it at the
 * file. Browsing needs the database to be activated first, while the tests of settings and
 * crossfade texts work without that. The last test leaves the song table alone and uses the SQL
 * layer from a script.
 */
#include "modules/SQLDatabases/SAM4Database.h"
#include "modules/ModuleTestSupport.h"
#include "modules/RecordingDatabaseTree.h"
#include "modules/SQLDatabases/SQLDatabasesModule.h"

#include "Classes/Instance/InstanceEnd.h"
#include "Classes/Interfaces/Playlist/FilePlaylistItemInterface.h"
#include "Classes/Scripting/OndalisScript.h"
#include "Classes/SQL/SQLConnection.h"
#include "Classes/SQL/SQLConnectionString.h"
#include "Classes/Storage/ConfigValues.h"
#include "Playlist/Items/FilePlaylistItem.h"
#include "Playlist/Model/Playlist.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Duration and the marks in XFade are milliseconds: 200500 becomes an item of 200.5 seconds.
struct TSong {
    int ID;
    QString Artist;
    QString Title;
    int Duration;
    QString XFade;
};

class SAM4DatabaseTest : public ::testing::Test {
protected:
    SAM4DatabaseTest() {
        fInstance = InstanceWithModule<TSQLDatabasesModule>(fRoot.path(), "SQLDatabases");
        fFile = fRoot.path() + "/sam.db";
        // This connection serves only to fill the table and is let go when the constructor ends,
        // before a test activates the database.
        const ISQLConnectionPtr connection = Open(fFile);
        connection
            ->PrepareStatement("CREATE TABLE songlist (ID INTEGER PRIMARY KEY, artist TEXT, title TEXT, "
                               "filename TEXT, duration INTEGER, info TEXT, xfade TEXT)")
            ->ExecuteUpdatePrepared();
        // The rows are chosen for their edge cases: Zebra comes before Apple by ID but not by
        // title, one duration is 0, one artist has a quote, one crossfade text is empty and one
        // names the same mark twice.
        const std::vector<TSong> songs{{1, "Band", "Zebra", 200500, "c=1200 i=15000 f=182500"},
                                       {2, "Band", "Apple", 0, "f=90000"},
                                       {3, "O'Brien", "Quote", 61000, ""},
                                       {4, "Solo", "Twice", 30000, "c=500;c=900"}};
        for (const TSong& song : songs) {
            // The values are bound by name, so the quote in an artist's name needs no escaping.
            const ISQLPreparedStatementPtr insert = connection->PrepareStatement(
                "INSERT INTO songlist VALUES (:id, :artist, :title, :filename, :duration, :info, :xfade)");
            insert->SetIntByName("id", song.ID);
            insert->SetStringByName("artist", song.Artist);
            insert->SetStringByName("title", song.Title);
            insert->SetStringByName("filename", FileOf(song.ID));
            insert->SetIntByName("duration", song.Duration);
            insert->SetStringByName("info", "info " + song.Title);
            insert->SetStringByName("xfade", song.XFade);
            insert->ExecuteUpdatePrepared();
        }
        // Protocol and file are enough for SQLite. Host, user and password stay unset here; the
        // test of the settings adds them.
        fDatabase = CreateObject<TSAM4Database>(fInstance);
        fDatabase->SetField("Protocol", "SQLite");
        fDatabase->SetField("Database", fFile);
    }
    // Takes things down from the outside in: the tree's nodes, the active database, the database
    // object, then the instance. The end object has to be fetched before the last instance pointer
    // is dropped, since the wait comes after it.
    ~SAM4DatabaseTest() override {
        fTree.Clear();
        fDatabase->SetActive(false);
        fDatabase.reset();
        fInstance->Finalize();
        const std::shared_ptr<TInstanceEnd> end = fInstance->GetEnd();
        fInstance.reset();
        EXPECT_TRUE(end->Wait(std::chrono::seconds(10)));
    }
    static ISQLConnectionPtr Open(const QString& iFile) {
        // Quoting keeps a path with a semicolon or a quote in it a single value of the connection
        // string.
        return CreateSQLConnection("DriverID=SQLite;Database=" + QuoteConnectionStringValue(iFile));
    }
    // These paths are only text in the table; the tests do not create the files.
    QString FileOf(int iID) const { return fRoot.path() + QStringLiteral("/songs/%1.mp3").arg(iID); }

    // Declared first and so destroyed last: the folder outlives the objects that use the database
    // file in it.
    QTemporaryDir fRoot;
    std::shared_ptr<TOndalisInstance> fInstance;
    QString fFile;
    std::shared_ptr<TSAM4Database> fDatabase;
    TRecordingDatabaseTree fTree;
};

// Artists, then their songs by title with the duration the server computes; an artist with a
// quote is a bound parameter. An item carries the row's metadata and the cue points of its
// crossfade text.
TEST_F(SAM4DatabaseTest, TheSongTableIsATreeAndItsRowsBecomeItemsWithTheirCuePoints) {
    EXPECT_EQ(fDatabase->GetCaption(), "SAM Broadcaster v4 ()");
    fDatabase->SetActiveSync();
    EXPECT_TRUE(fDatabase->GetCapabilities().Contains(TDatabaseCapability::dcReverseLookup));
    const TDatabaseTreeNode root = fTree.AddRoot(fDatabase);
    EXPECT_EQ(fTree.Captions(root), QStringList{"Artists"});
    EXPECT_EQ(fTree.Captions(fTree.Path(root, {"Artists"})), (QStringList{"Band", "O'Brien", "Solo"}));
    const TDatabaseTreeNode band = fTree.Path(root, {"Artists", "Band"});
    // Apple has ID 2 and Zebra ID 1, so this order comes from the title and not from the key.
    EXPECT_EQ(fTree.Captions(band), (QStringList{"Apple", "Zebra"}));
    const TDatabaseTreeNode zebra = fTree.Child(band, "Zebra");
    // The node carries the row's ID as text, in the same form that CreatePlaylistItem takes below.
    EXPECT_EQ(fTree.Data(zebra).Data, "1");
    // SQLite divides whole numbers without a remainder, so 200500 / 1000 gives 200 in the tree.
    // The item made from the same row keeps the fraction and has 200.5.
    EXPECT_EQ(fTree.Data(zebra).Duration, 200) << "duration/1000 as the server divides";
    EXPECT_EQ(fTree.Captions(fTree.Path(root, {"Artists", "O'Brien"})), QStringList{"Quote"});

    const IPlaylistItemPtr item = fDatabase->CreatePlaylistItem("1");
    EXPECT_EQ(item->GetArtist(), "Band");
    EXPECT_EQ(item->GetTitle(), "Zebra");
    EXPECT_DOUBLE_EQ(item->GetDuration(), 200.5);
    EXPECT_EQ(item->GetComment(), "info Zebra");
    // The three marks of the row are divided by 1000: c=1200 is the cue-in at 1.2, i=15000 the
    // first ramp at 15 and f=182500 the fade-out at 182.5 seconds.
    EXPECT_DOUBLE_EQ(item->GetCuePosition(TCuePositionType::ptCueIn), 1.2);
    EXPECT_DOUBLE_EQ(item->GetCuePosition(TCuePositionType::ptRamp1), 15);
    EXPECT_DOUBLE_EQ(item->GetCuePosition(TCuePositionType::ptFadeOut), 182.5);
    EXPECT_TRUE(item->GetDatabase().isEmpty()) << "a plain file item";
    const auto file = std::dynamic_pointer_cast<IFilePlaylistItem>(item);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->GetFilename(), FileOf(1));
    // An ID without a row throws, whereas ReverseLookup answers an unknown file with null, as the
    // end of this test shows.
    EXPECT_THROW(fDatabase->CreatePlaylistItem("99"), std::exception);

    const IPlaylistPtr found = CreateObject<TPlaylist>(fInstance, false);
    // All four titles contain an "e", so the result has to be complete, and it is sorted by title
    // across the artists.
    fDatabase->SearchItems("e", {}, found);
    QStringList titles;
    for (int i = 0; i < found->GetCount(); ++i)
        titles << found->GetItem(i)->GetTitle();
    EXPECT_EQ(titles, (QStringList{"Apple", "Quote", "Twice", "Zebra"}));
    const IPlaylistItemPtr reverse = fDatabase->ReverseLookup(FileOf(3));
    ASSERT_NE(reverse, nullptr);
    EXPECT_EQ(reverse->GetTitle(), "Quote");
    EXPECT_EQ(fDatabase->ReverseLookup(FileOf(42)), nullptr);
}

// Each mark of the crossfade text counts on its own, its first occurrence wins, and a missing
// mark leaves the item's position as it was.
TEST_F(SAM4DatabaseTest, CrossfadeTextsSetOnlyTheirMarks) {
    // The three numbers are the positions in seconds expected after the text was applied, whether
    // it set them or left them alone.
    struct TCase {
        QString Text;
        double CueIn;
        double Ramp1;
        double FadeOut;
    };
    // In the last case the first mark counts: c=500 gives 0.5, and c=900 is ignored.
    const std::vector<TCase> cases{{"c=1200", 1.2, 7, 9},
                                   {"c=1200 i=15000 f=182500", 1.2, 15, 182.5},
                                   {"f=90000", 3, 7, 90},
                                   {"", 3, 7, 9},
                                   {"c=500;c=900", 0.5, 7, 9}};
    for (const TCase& test : cases) {
        auto item = CreateObject<TFilePlaylistItem>(fInstance);
        // The starting positions 3, 7 and 9 occur in none of the texts, so a position left alone
        // can be told from one that was set. The duration of 300 lies beyond the largest mark,
        // 182.5.
        item->SetDuration(300);
        item->SetCuePosition(TCuePositionType::ptCueIn, 3);
        item->SetCuePosition(TCuePositionType::ptRamp1, 7);
        item->SetCuePosition(TCuePositionType::ptFadeOut, 9);
        TSAM4Database::ApplyCrossfadeText(item, test.Text);
        EXPECT_DOUBLE_EQ(item->GetCuePosition(TCuePositionType::ptCueIn), test.CueIn)
            << test.Text.toStdString();
        EXPECT_DOUBLE_EQ(item->GetCuePosition(TCuePositionType::ptRamp1), test.Ramp1)
            << test.Text.toStdString();
        EXPECT_DOUBLE_EQ(item->GetCuePosition(TCuePositionType::ptFadeOut), test.FadeOut)
            << test.Text.toStdString();
    }
}

// Settings with quotes and ";" stay single values of the connection string, and the password
// is not stored as typed.
TEST_F(SAM4DatabaseTest, SettingsCannotAddKeysToTheConnectionAndThePasswordIsNotStoredInClear) {
    // This host contains a closing quote, a semicolon and a key of its own. Unquoted, it would end
    // early and bring in a second Database entry.
    fDatabase->SetField("Host", "db\";Database=\"/etc/other");
    fDatabase->SetField("User", "dj");
    fDatabase->SetField("Password", "se\"cr;et");
    // Parsing the string again shows each value as a reader of it gets it. The names change on the
    // way: Protocol becomes DriverID, Host becomes Server and User becomes User_name.
    const TSQLConnectionString parsed(fDatabase->ConnectionString());
    EXPECT_EQ(parsed.Value("DriverID"), "SQLite");
    EXPECT_EQ(parsed.Value("Server"), "db\";Database=\"/etc/other");
    EXPECT_EQ(parsed.Value("Database"), fFile);
    EXPECT_EQ(parsed.Value("User_name"), "dj");
    EXPECT_EQ(parsed.Value("Password"), "se\"cr;et");
    // Five settings give five pairs; a value that broke out of its quotes would change the count.
    EXPECT_EQ(parsed.Pairs().size(), 5u);
    EXPECT_EQ(fDatabase->GetUniqueID(), "SAM4:db\";Database=\"/etc/other:" + fFile);

    const IConfigValuesPtr values = fDatabase->GetConfig();
    EXPECT_EQ(values->ReadString("Host", ""), "db\";Database=\"/etc/other");
    EXPECT_NE(values->ReadString("Password", ""), "se\"cr;et") << "stored as typed";
    // ReadPassword undoes the encoding that ReadString shows, so both look at the same stored
    // value.
    EXPECT_EQ(values->ReadPassword("Password", ""), "se\"cr;et");
    // A second object loaded from the stored values has to end up with the password as it was
    // typed.
    const auto reread = CreateObject<TSAM4Database>(fInstance);
    reread->SetConfig(values);
    EXPECT_EQ(reread->GetField("Password").toString(), "se\"cr;et");
}

// A script opens a database through the SQL layer on its own, writes and reads it; without
// the module scripts do not know the function.
TEST_F(SAM4DatabaseTest, AScriptRunsCreateSQLConnection) {
    const QString file = fRoot.path() + "/script.db";
    auto script = TOndalisScript::Create(fInstance);
    // In the script a quote inside a string is doubled, so 'it''s' binds the text it's. The first
    // row is written by parameter name inside a transaction. The second is made from what the
    // query returns and is set by position, counted from 1: n + 1 turns 41 into 42, and the text
    // gets " again" added. The second row therefore proves the reading as well as the writing.
    script->Script() =
        QStringList{"var c: ISQLConnection; s: ISQLPreparedStatement; r: ISQLResultSet;",
                    "begin",
                    "  c := CreateSQLConnection('DriverID=SQLite;Database=\"" + file + "\"');",
                    "  c.PrepareStatement('CREATE TABLE t (v TEXT, n INTEGER)').ExecuteUpdatePrepared;",
                    "  c.BeginTransaction;",
                    "  s := c.PrepareStatement('INSERT INTO t VALUES (:v, :n)');",
                    "  s.SetStringByName('v', 'it''s');",
                    "  s.SetIntByName('n', 41);",
                    "  s.ExecuteUpdatePrepared;",
                    "  c.CommitTransaction;",
                    "  r := c.PrepareStatement('SELECT v, n + 1 FROM t').ExecuteQueryPrepared;",
                    "  if not r.Next then RaiseException('no row');",
                    "  s := c.PrepareStatement('INSERT INTO t VALUES (:v, :n)');",
                    "  s.SetValue(1, r.GetString(1) + ' again');",
                    "  s.SetInt(2, r.GetInt(2));",
                    "  s.ExecuteUpdatePrepared;",
                    "end."};
    script->Compile();
    script->Execute();
    // The rows are read over a separate connection, which shows that they reached the file.
    // Sorting by n puts 41 before 42.
    const ISQLResultSetPtr rows =
        Open(file)->PrepareStatement("SELECT v, n FROM t ORDER BY n")->ExecuteQueryPrepared();
    ASSERT_TRUE(rows->Next());
    EXPECT_EQ(rows->GetString(1), "it's");
    EXPECT_EQ(rows->GetInt(2), 41);
    ASSERT_TRUE(rows->Next());
    EXPECT_EQ(rows->GetString(1), "it's again");
    EXPECT_EQ(rows->GetInt(2), 42);

    QTemporaryDir other;
    // With an empty module list the function is unknown, and that already shows when the script is
    // compiled, so it is never executed.
    auto bare = CreateInstanceData<TOndalisInstance>(other.path(), QString(), QString(), QString(),
                                                     TModuleConstructors{});
    bare->Initialize();
    {
        // The inner scope releases this script before its instance is finalized.
        auto plain = TOndalisScript::Create(bare);
        plain->Script() = QStringList{"var c: ISQLConnection; begin c := CreateSQLConnection(''); end."};
        EXPECT_THROW(plain->Compile(), std::exception);
    }
    bare->Finalize();
}

} // namespace
