/*
 * Checks the import of an HRDat.txt file into an item database that already holds some of its
 * songs. A line is matched by its file name below the database's storage folder; a match updates
 * the stored item, and other lines change nothing. The fixture puts in items 1 and 2, and its
 * helpers form a chain: HRDatLine builds a line, Write puts the text on disk, and Import hands it
 * to a new importer and returns the items reported as modified. The last two tests cover a
 * database without a storage and damaged files.
 */
#include "modules/DRS2006/DRS2006Module.h"
#include "modules/DRS2006/DRS2006v3DBImporter.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/Translation.h"
#include "DB/ItemDBConnection.h"
#include "modules/ModuleTestSupport.h"
#include "Playlist/Items/FilePlaylistItem.h"

#include <QTemporaryDir>

namespace {

// Shows each line's message, as the import window lists them.
class TMessageProgress : public TDummyProgressIndicator {
public:
    // The tests expect the title for a line whose file is in the database, an empty text for an
    // unknown file and "?" for a line with too few or too many fields.
    void SetCurrentItem(const QString& iValue) override { fItems.append(iValue); }
    QStringList fItems;
};

// An HRDat.txt line of the fifteen fields, from the artist to the comment, each quoted as
// the exporting system writes texts with spaces.
QByteArray HRDatLine(const char* iArtist, const char* iTitle, const char* iFile,
                     const char* iRamp = "0:00:12", const char* iFadeOut = "0:03:05",
                     const char* iComment = "Fine") {
    // Fields go by position: 4 is the category, 5 the file, 9 the end type, 10 the ramp and 13 the
    // fade-out. The "x" fields are ones the tests do not check. Quotes inside a value are not
    // escaped, so the arguments must not hold any.
    QByteArrayList fields{iArtist, iTitle, "x", "Pop", iFile,    "Album A", "1999",  "x",
                          "Fade",  iRamp,  "x", "x",   iFadeOut, "x",       iComment};
    for (QByteArray& field : fields)
        field = '"' + field + '"';
    return fields.join(',') + "\r\n";
}

} // namespace

class DRS2006ImportTest : public DBConnectionFixture {
protected:
    void SetUp() override {
        DBConnectionFixture::SetUp();
        fInstance->GetFactory().RegisterClass<IPlaylistItem>(TFilePlaylistItem::ClassType().CreateAdapter(),
                                                             0);
        fDB = ConnectItemDB(fInstance, fStorage.path() + QStringLiteral("/"));
        fDB->Put(QStringLiteral("1"), Song("rock/one.mp3", "Old Artist", "Old Title"));
        fDB->Put(QStringLiteral("2"), Song("rock/two.mp3", "Same", "Same"));
    }
    void TearDown() override {
        // The database is disconnected before the base fixture, which set up the instance it was
        // connected with, is torn down.
        DisconnectItemDB(fDB);
        DBConnectionFixture::TearDown();
    }
    IPlaylistItemPtr Song(const char* iPath, const char* iArtist, const char* iTitle) {
        const auto item = CreateObject<TFilePlaylistItem>(fInstance);
        // No such file is created on disk; only the path counts, and it must lie below fStorage
        // for "rock/one.mp3" in a line to match it.
        item->SetFilename(fStorage.path() + QStringLiteral("/") + QString::fromLatin1(iPath));
        item->SetArtist(QString::fromLatin1(iArtist));
        item->SetTitle(QString::fromLatin1(iTitle));
        return item;
    }
    // Each call replaces the same HRDat.txt, so a name returned earlier then leads to the new
    // text. The QFile closes as the method returns, which flushes the text before an import reads
    // it.
    QString Write(const QByteArray& iText) {
        const QString filename = fFiles.filePath(QStringLiteral("HRDat.txt"));
        QFile file(filename);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(iText);
        return filename;
    }
    // The added list must stay empty, since lines for unknown files create no items. The result
    // has an entry for each line that changed something, so one item can appear twice.
    std::vector<IPlaylistItemPtr> Import(const QString& iFilename,
                                         const std::shared_ptr<TMessageProgress>& iProgress = nullptr) {
        std::vector<IPlaylistItemPtr> added, modified;
        CreateObject<TDRS2006v3DBImporter>(fInstance)->ImportFile(fDB, iFilename, iProgress, added, modified);
        EXPECT_TRUE(added.empty());
        return modified;
    }
    // An option that was not set counts as on: the tests that do not call this get their fields
    // imported.
    void SetOption(const char* iKey, bool iOn) {
        fInstance->GetConfig()->WriteOnOff(cMainCategory, QStringLiteral("DRS2006Import"),
                                           QString::fromLatin1(iKey), iOn);
    }

    QTemporaryDir fStorage;
    QTemporaryDir fFiles;
    std::shared_ptr<TItemDBConnection> fDB;
};

TEST_F(DRS2006ImportTest, TheModuleRegistersTheImporter) {
    QTemporaryDir root;
    auto instance = InstanceWithModule<TDRS2006Module>(root.path(), QStringLiteral("DRS2006"));
    EXPECT_EQ(instance->GetModules()->GetItem(0)->GetDescription(), "DRS2006 Database Import");
    EXPECT_EQ(ClassIDs(instance->GetFactory().GetClasses<IDBImporter>()), QStringList{"DRS2006v3"});
}

TEST_F(DRS2006ImportTest, KnownFilesGetTheirMetadataAndOnlyChangedItemsAreHandedBack) {
    const auto progress = std::make_shared<TMessageProgress>();
    const std::vector<IPlaylistItemPtr> modified =
        Import(Write(HRDatLine("New Artist", "New Title", "rock/one.mp3") +
                     HRDatLine("Someone", "Unknown", "rock/three.mp3") + "too,few,fields\r\n" +
                     HRDatLine("New Artist", "New Title", "rock/one.mp3", "no time") +
                     "a,b,c,d,e,f,g,h,i,j,k,l,m,n,o,p\r\n"),
               progress);
    EXPECT_EQ(progress->fItems, (QStringList{"New Title", "", "?", "New Title", "?"}));
    // The first and fourth lines each hand back item 1: the first sets its metadata, the fourth
    // only turns the ramp from 12 seconds into 0.
    ASSERT_EQ(modified.size(), 2u);
    const IPlaylistItemPtr item = modified[0];
    // The same object, not an equal one: the import changes the stored item in place.
    EXPECT_EQ(item, fDB->Stored("1"));
    EXPECT_EQ(item->GetArtist(), "New Artist");
    EXPECT_EQ(item->GetTitle(), "New Title");
    // The category has a fixed attribute name, while Album and Year are stored under their
    // translated names, so a lookup has to translate them too.
    EXPECT_EQ(item->GetAttributes()->GetValue("DRS2006 Category"), "Pop");
    EXPECT_EQ(item->GetAttributes()->GetValue(Translate("Album")), "Album A");
    EXPECT_EQ(item->GetAttributes()->GetValue(Translate("Year")), "1999");
    EXPECT_EQ(item->GetEndType(), "Fade");
    EXPECT_EQ(item->GetComment(), "Fine");
    // 0:03:05 is 3 * 60 + 5 = 185 seconds.
    EXPECT_DOUBLE_EQ(item->GetCuePosition(TCuePositionType::ptFadeOut), 185);
    // The second line for the same file holds no time for the ramp.
    EXPECT_DOUBLE_EQ(item->GetCuePosition(TCuePositionType::ptRamp1), 0);
}

TEST_F(DRS2006ImportTest, ALineEqualToTheItemOrOptionsAllOffChangeNothing) {
    // Equal values, applied once, leave the item as it is the second time.
    const QString same = Write(HRDatLine("Same", "Same", "rock/two.mp3"));
    // Artist and title match already, but the first import still counts as a change because of the
    // other fields, such as the album and the end type.
    EXPECT_EQ(Import(same).size(), 1u);
    EXPECT_TRUE(Import(same).empty());

    // With all nine switched off, even a line with a new artist and title leaves item 1 alone.
    for (const char* key : {"ImportArtist", "ImportTitle", "ImportAlbum", "ImportYear", "ImportComment",
                            "ImportEndType", "ImportRamp", "ImportFadeOut", "ImportCategory"})
        SetOption(key, false);
    EXPECT_TRUE(Import(Write(HRDatLine("Other", "Other", "rock/one.mp3"))).empty());
    EXPECT_EQ(fDB->Stored("1")->GetArtist(), "Old Artist");
}

TEST_F(DRS2006ImportTest, ADatabaseWithoutAStorageEndsTheImport) {
    // Connected without a path, so there is no folder for a line's file name. That ends the whole
    // import with an exception, whereas a damaged line is only skipped.
    auto bare = ConnectItemDB(fInstance);
    std::vector<IPlaylistItemPtr> added, modified;
    EXPECT_EQ(ErrorOf([&] {
                  CreateObject<TDRS2006v3DBImporter>(fInstance)->ImportFile(
                      bare, Write(HRDatLine("A", "T", "rock/one.mp3")), nullptr, added, modified);
              }),
              "Cannot determine storage.");
    // TearDown disconnects only fDB.
    DisconnectItemDB(bare);
}

TEST_F(DRS2006ImportTest, DamagedFilesAreSkippedLineByLine) {
    const QByteArray good = HRDatLine("New Artist", "New Title", "rock/one.mp3");
    // Half of the 118 bytes ends right after "Album A": item 1's file name is there, but only six
    // of the fifteen fields. The UTF-16 text takes two bytes a character, 236 in all. The binary
    // bytes need their length of 10, because the leading zero would end a C string. The last case
    // has 100 lines of 1,048,576 letters, each a single field.
    const struct {
        const char* Name;
        QByteArray Text;
    } cases[] = {
        {"truncated", good.left(good.size() / 2)},
        {"UTF-16",
         QByteArray(reinterpret_cast<const char*>(QString::fromLatin1(good).utf16()), good.size() * 2)},
        {"binary", QByteArray("\x00\xff\"\"\",\r\r\n\x01", 10).repeated(1000)},
        {"100 MB", (QByteArray("abcdefgh").repeated(128 * 1024) + '\n').repeated(100)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_TRUE(Import(Write(c.Text)).empty());
    }
    // The truncated and UTF-16 texts come from a line for item 1, so a change that went unreported
    // would show here.
    EXPECT_EQ(fDB->Stored("1")->GetArtist(), "Old Artist");
}
