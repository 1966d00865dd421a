/*
 * Checks how a storage folder is compared with the items a database holds, and how new files are
 * imported from it. The scan tests need no database: they lay out files in a temporary folder and
 * pass the stored names and IDs as lists. The import tests run on the SQLite fixture, put files
 * into its storage and look at the folders and items the import leaves in the database.
 */
#include "DB/Access/StorageSync.h"
#include "DB/Access/LocalConnectionFixtures.h"

#include "Classes/Lists/StringsAdapter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Creates the folders on the way, so a test can name a deep path at once.
void Touch(const QString& iPath, const QByteArray& iBytes = "not really audio") {
    QDir().mkpath(QFileInfo(iPath).path());
    QFile file(iPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(iBytes);
}

TStorageSyncImportOptions Preserving(const QString& iFolder) {
    TStorageSyncImportOptions result;
    result.Folder = iFolder;
    result.PreserveFolderStructure = true;
    return result;
}

// Ignores case, so CaseOnly.MP3 counts as audio while notes.txt does not.
bool IsMP3(const QString& iName) {
    return iName.endsWith(".mp3", Qt::CaseInsensitive);
}

IStringsPtr Lines(const QStringList& iLines) {
    auto result = std::make_shared<TStringsAdapter>();
    for (const QString& line : iLines)
        result->Add(line);
    return result;
}

TEST(StorageScanTest, TheScanHonoursMarkersLeftoversAndStoredNames) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString root = dir.path() + "/";
    Touch(root + "new.mp3");
    Touch(root + "known.mp3");
    // Stored below as "caseonly.mp3". The two match, so the file is neither new nor missing.
    Touch(root + "CaseOnly.MP3");
    Touch(root + "notes.txt");
    // This file and the .AppleDouble folder are side files of macOS and must not be offered as
    // new, although their names end in .mp3.
    Touch(root + "._new.mp3");
    Touch(root + ".AppleDouble/hidden.mp3");
    Touch(root + "Rock/Stored With Backslash.mp3");
    // This marker shuts out the folder and everything below it. The stored Skipped/gone.mp3 is
    // therefore reported missing although the file exists.
    Touch(root + "Skipped/" + TStorageScan::cExcludeMarker);
    Touch(root + "Skipped/gone.mp3");
    Touch(root + "Skipped/Deeper/gone too.mp3");
    // This marker covers just the files of its own folder; Half/Sub is still searched.
    Touch(root + "Half/" + TStorageScan::cExcludeThisMarker);
    Touch(root + "Half/own file.mp3");
    Touch(root + "Half/Sub/found below.mp3");

    // Names and IDs run in parallel: the fourth and fifth names are missing, so the IDs 4 and 5
    // are answered.
    TStorageScan scan(dir.path(),
                      Lines({"known.mp3", "caseonly.mp3", "Rock\\Stored With Backslash.mp3",
                             "Skipped/gone.mp3", "deleted.mp3"}),
                      Lines({"1", "2", "3", "4", "5"}), IsMP3);
    QStringList folders;
    ASSERT_TRUE(scan.Run(nullptr, [&](const QString& iFolder, int) { folders << iFolder; }));
    EXPECT_EQ(scan.NewFiles(), QStringList({"Half/Sub/found below.mp3", "new.mp3"}));
    EXPECT_EQ(scan.MissingFiles(), QStringList({"Skipped/gone.mp3", "deleted.mp3"}));
    EXPECT_EQ(scan.MissingIDs(), QStringList({"4", "5"}));
    // The callback gets folders relative to the root with a slash at the end. Excluded folders are
    // not even entered below their top.
    EXPECT_FALSE(folders.contains("Skipped/Deeper/"));
    EXPECT_FALSE(folders.contains(".AppleDouble/"));
    EXPECT_TRUE(scan.StorageReachable());
}

TEST(StorageScanTest, AStopEndsTheWalkAndAnEmptyRootIsUnreachable) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TStorageScan empty(dir.path() + "/not mounted", Lines({"a.mp3"}), Lines({"1"}), IsMP3);
    // A root that does not exist still counts as a completed run with every item missing, so
    // StorageReachable has to tell the cases apart.
    EXPECT_TRUE(empty.Run(nullptr, nullptr));
    EXPECT_EQ(empty.MissingFiles(), QStringList({"a.mp3"}));
    EXPECT_FALSE(empty.StorageReachable()) << "the window warns before offering every item for deletion";

    Touch(dir.path() + "/A/a.mp3");
    TStorageScan stopped(dir.path(), Lines({}), Lines({}), IsMP3);
    // The stop callback answers true at once, and Run reports the broken-off walk with false.
    EXPECT_FALSE(stopped.Run([] { return true; }, nullptr));
}

class StorageSyncImportTest : public LiteConnectionFixture {
protected:
    IPersistentArrayPtr FolderTree() {
        return fConnection->ProcessRequest("GET", "/folders/", nullptr, nullptr, nullptr)->AsArray();
    }
    // The folder tree as "depth:name" lines, parents first.
    QStringList FolderLines() {
        QStringList result;
        // Each entry holds the folder's ID as its name, the folder's name as its value and the
        // depth as its data.
        const IStringsPtr folders = fConnection->GetFolders(false);
        for (int i = 0; i < folders->GetCount(); ++i)
            result << QString("%1:%2").arg(folders->GetData(i)).arg(folders->GetValueFromIndex(i));
        return result;
    }
};

TEST_F(StorageSyncImportTest, PreservingFoldersCreatesEachFolderOnceAndFindsItAgain) {
    Touch(fStorage + "/Rock/Live/a.mp3");
    Touch(fStorage + "/Rock/b.mp3");
    Touch(fStorage + "/Rock/Live/c.mp3");
    Touch(fStorage + "/root.mp3");
    // The folder tree is read once, before any import, so Rock and Live are not in it; the second
    // BeginImport must still find them.
    TStorageSync sync(fInstance, fConnection, fStorage, FolderTree());
    sync.BeginImport(Preserving("12"));
    QStringList ids;
    // The first file creates Rock and Live below folder 12; the second finds Rock already there.
    for (const char* name : {"Rock/Live/a.mp3", "Rock/b.mp3"})
        ids << sync.ImportFile(name);
    // A second import of the same window finds the folders the first made.
    sync.BeginImport(Preserving("12"));
    ids << sync.ImportFile("Rock/Live/c.mp3") << sync.ImportFile("root.mp3");
    EXPECT_EQ(FolderLines(), QStringList({"0:Jingles", "1:Rock", "2:Live"}));
    EXPECT_EQ(ids.size(), 4);
    const IStringsPtr folders = fConnection->GetFolders(false);
    // Index 2 is Live, as the lines above show, and the name of the entry is the ID that
    // GetFolderContent takes.
    const QString live = folders->GetName(2);
    const IPlaylistPtr liveContent = fConnection->GetFolderContent(live);
    ASSERT_EQ(liveContent->GetCount(), 2);
    EXPECT_EQ(fConnection->GetFolderContent("12")->GetCount(), 1) << "a file of the root goes to the target";

    TStorageSync unsorted(fInstance, fConnection, fStorage, FolderTree());
    // The unsorted items are no folder that could hold others, so the import is refused before any
    // file is read in.
    EXPECT_THROW(unsorted.BeginImport(Preserving("unsorted")), EMessage);
}

TEST_F(StorageSyncImportTest, AFolderNamedInAnotherCaseIsNotReused) {
    Touch(fStorage + "/jingles/x.mp3");
    TStorageSync sync(fInstance, fConnection, fStorage, FolderTree());
    sync.BeginImport(Preserving("12"));
    sync.ImportFile("jingles/x.mp3");
    // Unlike file names in the scan, folder names are compared with case: "jingles" becomes a new
    // folder below the target "Jingles".
    EXPECT_EQ(FolderLines(), QStringList({"0:Jingles", "1:jingles"}));
}

} // namespace
