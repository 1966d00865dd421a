/*
 * Checks how the SQLite connection builds its connection string, which files it agrees to open,
 * how its settings survive a round trip and how it lists the files of a storage. The first test
 * calls the static ConnectionString() and needs no database. The others take new connections or
 * the fixture's own one; the fixture's connection is shut first where its file is copied or only
 * settings are examined.
 */
#include "DB/Access/LocalConnectionFixtures.h"

#include "Classes/Routines/PathRoutines.h"
#include "Classes/SQL/SQLConnectionString.h"

#include <gtest/gtest.h>

namespace {

TEST(DBConnectionLite, TheConnectionStringQuotesTheFileAndLeavesAnEmptySynchronousModeToTheDriver) {
    const QString plain = TDBConnectionLite::ConnectionString("/data/music.kxdb", "", "Extra=1");
    // An empty mode still writes the key, but with no value after it. The extra options are added
    // unchanged at the end.
    EXPECT_EQ(plain,
              "DriverID=SQLite;Database=\"/data/music.kxdb\";Synchronous=;OpenMode=CreateUTF8;"
              "SharedCache=False;LockingMode=Normal;StringFormat=Unicode;DateTimeFormat=String;Extra=1");
    // A file name cannot add a key of its own.
    const QString hostile = "/data/a\";Synchronous=OFF;x=\"";
    const TSQLConnectionString parsed(TDBConnectionLite::ConnectionString(hostile, "NORMAL", ""));
    EXPECT_EQ(parsed.Value("Database"), hostile);
    EXPECT_EQ(parsed.Value("Synchronous"), "NORMAL");
    EXPECT_FALSE(parsed.Has("x"));
}

class DBConnectionLiteTest : public LiteConnectionFixture {};

TEST_F(DBConnectionLiteTest, AMissingFileOrAnotherExtensionNeverConnectsAndCreatesNoFile) {
    // Closed before the copies are made, so that they are taken from a file that is no longer in
    // use.
    fConnection->SetActive(false);
    QFile::copy(fFilename, fDir.filePath("UPPER.KXDB"));
    QFile::copy(fFilename, fDir.filePath("old.db"));
    struct TCase {
        QString Name;
        QString Message;
    };
    // The extension is compared without regard to case, so UPPER.KXDB opens. old.db is a copy of
    // the same working database and is still refused: the extension decides, not the content.
    const std::vector<TCase> cases = {
        {"UPPER.KXDB", "no error"},
        {"missing.kxdb", "File not found."},
        {"old.db",
         "This does not seem to be a Unicode database file. Please perform a Unicode conversion from "
         "the database connection properties dialog."},
    };
    for (const TCase& c : cases) {
        const auto connection = NewConnection();
        connection->SetFilename(fDir.filePath(c.Name));
        QString message = "no error";
        try {
            connection->SetActiveSync();
        } catch (const Exception& e) {
            message = e.Message();
        }
        EXPECT_EQ(message, c.Message) << c.Name.toStdString();
        connection->SetActive(false);
    }
    // The connection string asks SQLite to create a file that does not exist, so the test for the
    // file has to come before the open. Otherwise a mistyped name would leave an empty database
    // behind.
    EXPECT_FALSE(QFileInfo::exists(fDir.filePath("missing.kxdb")));
}

TEST_F(DBConnectionLiteTest, AFileBelowTheRootFolderIsStoredRelativeToItAndTheModeOnlyWhenSet) {
    fConnection->SetActive(false);
    const QString root = fInstance->GetRootFolder();
    const auto connection = NewConnection();
    connection->SetFilename(IncludeTrailingDelimiter(root) + "db/music.kxdb");
    IConfigValuesPtr config = connection->GetConfig();
    // The root folder and its delimiter are replaced by "$DATAFOLDER\", while the rest of the path
    // keeps its own slashes.
    EXPECT_EQ(config->ReadString("Filename", ""), "$DATAFOLDER\\db/music.kxdb");
    // A mode that is not set leaves no key at all, so the default comes back. Extra options are
    // written even when empty.
    EXPECT_EQ(config->ReadString("Synchronous", "<none>"), "<none>");
    EXPECT_EQ(config->ReadString("ExtraConnectionOptions", "<none>"), "");
    connection->SetSynchronousMode("NORMAL");
    connection->SetExtraConnectionOptions("Cache=1");
    config = connection->GetConfig();
    EXPECT_EQ(config->ReadString("Synchronous", ""), "NORMAL");

    const auto restored = NewConnection();
    // Written with backslashes throughout, to show that loading turns them into forward slashes as
    // well as putting the root folder back.
    config->WriteString("Filename", "$DATAFOLDER\\db\\music.kxdb");
    restored->SetConfig(config);
    EXPECT_EQ(restored->GetFilename(), IncludeTrailingDelimiter(root) + "db/music.kxdb");
    EXPECT_EQ(restored->GetSynchronousMode(), "NORMAL");
    EXPECT_EQ(restored->GetExtraConnectionOptions(), "Cache=1");
    EXPECT_EQ(restored->GetDBCapabilities(), TDBCapabilities{TDBCapability::dbcStorageRedirection});
    EXPECT_EQ(CreateObject<TDBConnectionLite>(fInstance)->GetObjectClassID(), "OndalisDBLite");
}

TEST_F(DBConnectionLiteTest, TheStorageFileListComesFromTheDatabase) {
    fConnection->SavePlaylistItemEx(LooseFileItem("B", fStorage + "/b.mp3"), {TDBSaveOption::soAddItem}, "");
    const IPlaylistItemPtr a = fConnection->SavePlaylistItemEx(LooseFileItem("A", fStorage + "/a.mp3"),
                                                               {TDBSaveOption::soAddItem}, "");
    IStringsPtr files, ids;
    fConnection->GetFilenamesForStorage("1", files, ids);
    // B was saved before A, yet a.mp3 comes first, so the list is not in the order of saving.
    // Names are relative to the storage, and both lists run in parallel: ids[0] belongs to
    // files[0].
    ASSERT_EQ(files->GetCount(), 2);
    EXPECT_EQ(files->GetItem(0), "a.mp3");
    EXPECT_EQ(ids->GetItem(0), a->GetDatabaseID());
}

} // namespace
