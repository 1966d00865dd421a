/*
 * Runs TDBFileImport on small files in a temporary folder and checks the state of each entry, the
 * rows in the database and the files in the storage. Source() creates an input file, Items() wraps
 * the entries in a playlist and Options() aims at storage 1 and folder 12. An import object keeps
 * the state of its entries between runs, and several tests call Run() twice on one object to see
 * what is left to do. The progress callback runs during Run() itself, which lets a test act in the
 * middle of an import.
 */
#include "DB/Access/DBImportFiles.h"
#include "DB/Access/LocalConnectionFixtures.h"

#include "Classes/FileData/FileData.h"
#include "Classes/Object/UpdateObject.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Writes the source's bytes into the target with ".wav" added, or fails when told to.
class TCopyEncoder : public TUpdateObject, public virtual IFileEncoder {
public:
    using TUpdateObject::TUpdateObject;
    void EncodeFileData(const IFileEncoderSettingsPtr&, const IFileDataPtr&, QString& ioFilename,
                        const IProgressIndicatorPtr&) override {
        // The name is changed in place, and this is how the caller learns which file was written.
        ioFilename += ".wav";
        QFile file(ioFilename);
        if (!file.open(QIODevice::WriteOnly))
            throw EMessage("cannot write");
        file.write("RIFF converted");
        // Fails after the file has been written, so that a failed conversion really leaves
        // something to clean up.
        if (fFail)
            throw EMessage("the encoder gave up");
    }
    bool fFail = false;
};

class DBImportFilesTest : public LiteConnectionFixture {
protected:
    void SetUp() override {
        LiteConnectionFixture::SetUp();
        // The base SetUp() runs first. Both folders are checked with ASSERT, as the tests cannot
        // write their inputs without them.
        ASSERT_TRUE(QDir().mkpath(fTemp));
        ASSERT_TRUE(QDir().mkpath(fDir.filePath("incoming")));
    }
    // The content includes the name, so that the files of one test differ from each other.
    QString Source(const QString& iName) {
        const QString name = fDir.filePath("incoming/" + iName);
        QFile file(name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("audio of " + iName.toUtf8());
        return name;
    }
    IPlaylistPtr Items(const std::vector<IPlaylistItemPtr>& iItems) {
        auto playlist = CreateObject<TPlaylist>(fInstance);
        for (const IPlaylistItemPtr& item : iItems)
            playlist->Add(item);
        return playlist;
    }
    TDBImportFilesOptions Options() {
        TDBImportFilesOptions options;
        options.Storage = "1";
        options.Folder = "12";
        options.TempFolder = fTemp;
        return options;
    }
    // States are turned into their names, so a failed comparison prints words such as "Error"
    // instead of numbers.
    QStringList States(const TDBFileImport& iImport) {
        QStringList result;
        for (int i = 0; i < iImport.GetCount(); ++i)
            result << TEnum<TImportFilesState>::ToKey(iImport.GetState(i));
        return result;
    }

    // Can be built from fDir because the members of the base class are constructed before those of
    // this one.
    QString fTemp = fDir.filePath("temp");
};

TEST_F(DBImportFilesTest, ASecondRunRetriesOnlyTheEntriesThatFailed) {
    // No file exists at this path yet, so the second entry has to fail in the first run.
    const QString missing = fDir.filePath("incoming/later.mp3");
    TDBFileImport import(
        fInstance, fConnection,
        Items({LooseFileItem("First", Source("first.mp3")), LooseFileItem("Later", missing)}));
    // Run() returns how many entries it completed in this call: here one of two, with the other
    // left in the state "Error".
    EXPECT_EQ(import.Run(Options(), nullptr), 1);
    EXPECT_EQ(States(import), QStringList({"OK", "Error"}));
    EXPECT_TRUE(import.GetStatusText(0).startsWith("Done, ID: "));
    EXPECT_TRUE(import.GetStatusText(1).startsWith("Error: "));
    EXPECT_TRUE(import.DidAddSomething());

    // Puts a file at the missing path. The same import object then returns 1 again, for the entry
    // that had failed; the finished one is passed over.
    QFile::copy(Source("first.mp3"), missing);
    EXPECT_EQ(import.Run(Options(), nullptr), 1);
    EXPECT_EQ(States(import), QStringList({"OK", "OK"}));
    EXPECT_EQ(ItemRows().size(), 2) << "the entry already done was not imported twice";
    EXPECT_EQ(StorageFiles(), QStringList({"first.mp3", "later.mp3"}));
}

TEST_F(DBImportFilesTest, TagsCannotSteerAFileOutOfItsStorage) {
    const auto item = LooseFileItem("../../../escaped", Source("tagged.mp3"));
    item->SetArtist("AC/DC");
    TDBImportFilesOptions options = Options();
    // The artist and title are filled in for %a and %b, and a slash inside a value becomes an
    // underscore, so only the slash of the pattern separates folders. "AC/DC" gives "AC_DC". The
    // title "../../../escaped" also loses its leading dots and gives "_.._.._escaped", a plain
    // folder name.
    options.StorageSubfolder = "%a/%b";
    TDBFileImport import(fInstance, fConnection, Items({item}));
    import.Run(options, nullptr);
    ASSERT_EQ(import.GetState(0), TImportFilesState::isOK) << import.GetErrorMessage(0).toStdString();
    EXPECT_EQ(StorageFiles(), QStringList({"AC_DC/_.._.._escaped/tagged.mp3"}));
}

TEST_F(DBImportFilesTest, AConversionLeavesNoTemporaryFileWhetherItWorkedOrNot) {
    auto encoder = std::make_shared<TCopyEncoder>(fInstance);
    TDBImportFilesOptions options = Options();
    options.Encoder = encoder;
    TDBFileImport import(fInstance, fConnection, Items({LooseFileItem("Song", Source("song.mp3"))}));
    std::vector<TImportFilesState> seen;
    import.Run(options, [&](int iIndex) { seen.push_back(import.GetState(iIndex));
});
// The callback comes once for each change of state, in the order of the work. Without an encoder
// there would be nothing to convert.
EXPECT_EQ(seen, std::vector<TImportFilesState>({TImportFilesState::isConverting,
                                                TImportFilesState::isUploading, TImportFilesState::isOK}));
EXPECT_EQ(StorageFiles(), QStringList({"song.wav"})) << "the base name with the encoder's extension";

// The options hold the same encoder object, so the flag set here takes effect in the second
// import.
encoder->fFail = true;
TDBFileImport failing(fInstance, fConnection, Items({LooseFileItem("Other", Source("other.mp3"))}));
failing.Run(options, nullptr);
EXPECT_EQ(failing.GetErrorMessage(0), "the encoder gave up");
// Looked at after both imports, so it covers the converted file that was uploaded as well as the
// one left by the failure.
EXPECT_TRUE(QDir(fTemp).isEmpty());
} // namespace

TEST_F(DBImportFilesTest, ACancelEndsTheRunAfterTheCurrentEntryAndAClickDuringARunDoesNothing) {
    std::vector<IPlaylistItemPtr> items;
    for (int i = 0; i < 4; ++i)
        items.push_back(LooseFileItem(QString("Track %1").arg(i), Source(QString("t%1.mp3").arg(i))));
    TDBFileImport import(fInstance, fConnection, Items(items));
    int secondClick = -1;
    import.Run(Options(), [&](int iIndex) {
        // Acts while the second entry is being uploaded. The nested Run() returns 0 at once
        // because a run is in progress, and the cancel takes effect after this entry: 0 and 1 end
        // as "OK", 2 and 3 stay "New".
        if (import.GetState(iIndex) == TImportFilesState::isUploading && iIndex == 1) {
            secondClick = import.Run(Options(), nullptr);
    import.Cancel();
}
});
EXPECT_EQ(secondClick, 0);
EXPECT_FALSE(import.IsRunning());
EXPECT_EQ(States(import), QStringList({"OK", "OK", "New", "New"}));
// The cancel applies to the run it interrupted and not to the object, so a further run takes up
// the two remaining entries and brings the rows to four.
EXPECT_EQ(import.Run(Options(), nullptr), 2);
EXPECT_EQ(ItemRows().size(), 4);
}

TEST_F(DBImportFilesTest, WithoutAStorageFilesFailAndOtherItemsAreSaved) {
    auto dummy = CreateObject<TDummyPlaylistItem>(fInstance);
    dummy->SetTitle("Marker");
    TDBImportFilesOptions options = Options();
    // A file needs a storage to be copied into, so its entry fails. The dummy item has no file and
    // is saved all the same; one failed entry does not end the run.
    options.Storage.clear();
    TDBFileImport import(fInstance, fConnection, Items({LooseFileItem("Song", Source("s.mp3")), dummy}));
    import.Run(options, nullptr);
    EXPECT_EQ(States(import), QStringList({"Error", "OK"}));
    EXPECT_FALSE(import.GetItem(1)->GetDatabaseID().isEmpty());
}

TEST_F(DBImportFilesTest, ReplaceModeGivesAnItemOfThisDatabaseTheNewFile) {
    auto placeholder = CreateObject<TDummyPlaylistItem>(fInstance);
    placeholder->SetTitle("To record");
    const IPlaylistItemPtr stored =
        fConnection->SavePlaylistItemEx(placeholder, TDBSaveOptions{TDBSaveOption::soAddItem}, "12");
    const auto recording = LooseFileItem("Recorded", Source("take.mp3"));
    // The recording is linked by hand to the stored placeholder. In replace mode this link selects
    // the row that gets the new file, and the ID stays the same.
    recording->SetDatabase(fConnection->GetUniqueID());
    recording->SetDatabaseID(stored->GetDatabaseID());
    const auto foreign = LooseFileItem("Foreign", Source("foreign.mp3"));
    foreign->SetDatabase("OndalisDB:elsewhere");
    // Has the same ID as the placeholder but a different database. If the ID alone decided, both
    // entries would land in one row; instead this one is added as new, which makes two rows.
    foreign->SetDatabaseID(stored->GetDatabaseID());
    TDBImportFilesOptions options = Options();
    options.ReplaceMode = true;
    TDBFileImport replace(fInstance, fConnection, Items({recording, foreign}));
    replace.Run(options, nullptr);
    ASSERT_EQ(States(replace), QStringList({"OK", "OK"})) << replace.GetErrorMessage(0).toStdString();
    EXPECT_EQ(replace.GetItem(0)->GetDatabaseID(), stored->GetDatabaseID());
    EXPECT_NE(replace.GetItem(1)->GetDatabaseID(), stored->GetDatabaseID())
        << "another database's item is new";
    EXPECT_EQ(ItemRows().size(), 2);
}

} // namespace
