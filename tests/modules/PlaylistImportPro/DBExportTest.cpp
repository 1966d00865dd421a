/*
 * Runs three database exporters over the same three stored items and compares the bytes they write
 * with expected files or with single properties of the format. SetUp builds the instance's item
 * classes, the connection and the items anew for each test; Export sends a list of IDs through one
 * exporter and returns what it wrote. TearDown disconnects the database before it releases the
 * instance.
 */
#include "DB/ItemDBConnection.h"

#include "Classes/Object/Factory.h"
#include "Playlist/Items/DummyPlaylistItem.h"
#include "Playlist/Items/FilePlaylistItem.h"

#include "modules/PlaylistImportPro/MusicGenDBExporter.h"
#include "modules/PlaylistImportPro/MusicMasterDBExporter.h"
#include "modules/PlaylistImportPro/PowergoldDBExporter.h"
#include <QTemporaryDir>
#include "TargetPaths.h"

#ifndef ONDALIS_TEST_DATA
#error "ONDALIS_TEST_DATA names the folder of the expected exports"
#endif

namespace {

// The check is an EXPECT because an ASSERT cannot be used in a function that returns a value. If
// the file is missing, the test is marked as failed and goes on with empty bytes.
QByteArray Golden(const char* iName) {
    QFile file(ONDALIS_TEST_DATA + QStringLiteral("/") + QString::fromLatin1(iName));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << iName;
    return file.readAll();
}

} // namespace

class DBExportTest : public testing::Test {
protected:
    void SetUp() override {
        for (const TInstanceObjectClass* itemClass :
             {&TFilePlaylistItem::ClassType(), &TDummyPlaylistItem::ClassType()})
            fInstance->GetFactory().RegisterClass<IPlaylistItem>(itemClass->CreateAdapter(), 0);
        fConnection = ConnectItemDB(fInstance);
        const auto song = CreateObject<TFilePlaylistItem>(fInstance);
        song->SetFilename(QStringLiteral("/music/Caf\u00e9 Song.mp3"));
        // Fifty characters; the fixed-width format keeps forty.
        song->SetTitle(QStringLiteral("Fifty characters of title, cut to forty in columns"));
        song->SetArtist(QStringLiteral("Ren\u00e9e"));
        // The fractions show how a format converts times: 200.5 seconds are 200500 milliseconds,
        // and the jingle's 0.25 are 250.
        song->SetDuration(200.5);
        song->SetCuePosition(TCuePositionType::ptRamp1, 12.7);
        song->SetCuePosition(TCuePositionType::ptRamp3, 65);
        song->SetExternalID(QStringLiteral("EXT-7"));
        fConnection->Put(QStringLiteral("7"), song);
        const auto jingle = CreateObject<TDummyPlaylistItem>(fInstance);
        jingle->SetTitle(QStringLiteral("Short"));
        // The comma inside the artist matters for formats that separate their fields with commas.
        jingle->SetArtist(QStringLiteral("A, B"));
        jingle->SetDuration(0.25);
        fConnection->Put(QStringLiteral("42"), jingle);
        // An ID that is not a number, on an item with neither artist nor duration set.
        const auto talk = CreateObject<TDummyPlaylistItem>(fInstance);
        talk->SetTitle(QStringLiteral("Talk"));
        fConnection->Put(QStringLiteral("talk"), talk);
    }
    void TearDown() override {
        DisconnectItemDB(fConnection);
        ReleaseInstance(fInstance);
    }
    QString Path(const QString& iName) const { return fFolder.filePath(iName); }
    template <class TExporter>
    QByteArray Export(std::initializer_list<const char*> iIDs) {
        // Each export in a test uses this one name, so a test can also check that no file was left
        // there.
        const QString filename = Path(QStringLiteral("export.txt"));
        CreateObject<TExporter>(fInstance)->ExportIDs(fConnection, StringsOf(iIDs), filename, nullptr);
        return ReadLogFile(filename);
    }

    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance();
    QTemporaryDir fFolder;
    std::shared_ptr<TItemDBConnection> fConnection;
};

TEST_F(DBExportTest, PowergoldPadsDatabaseIDsToEightDigitsAndGivesMilliseconds) {
    EXPECT_EQ(Export<TPowergoldDBExporter>({"7", "42", "talk"}), Golden("powergold.txt"));
}

TEST_F(DBExportTest, PowergoldWritesExternalIDsAsTheyStandWhenTheDatabaseUsesThem) {
    fConnection->SetOptions(TDBOptions{TDBOption::dboUseExternalIDs});
    EXPECT_TRUE(Export<TPowergoldDBExporter>({"7"}).startsWith("EXT-7,"));
}

TEST_F(DBExportTest, MusicGenWritesAHeaderOf448AndItemLinesOf449Characters) {
    const QByteArray file = Export<TMusicGenDBExporter>({"7", "42"});
    EXPECT_EQ(file, Golden("musicgen.txt"));
    // Two items give four parts: the header, two item lines and the empty rest after the last
    // newline. Splitting at the newline leaves the CR on each line, hence the added one below.
    const QList<QByteArray> lines = file.split('\n');
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0].size(), 448 + 1) << "with its CR";
    EXPECT_EQ(lines[1].size(), 449 + 1);
    EXPECT_EQ(lines[2].size(), 449 + 1);
}

TEST_F(DBExportTest, MusicMasterSeparatesItsNineFieldsWithTabs) {
    EXPECT_EQ(Export<TMusicMasterDBExporter>({"7", "42"}), Golden("musicmaster.txt"));
}

TEST_F(DBExportTest, AnIDTheDatabaseDoesNotKnowFailsTheExportAndWritesNoFile) {
    // The known ID comes first, so the export fails when it already has one good item, and still
    // no partial file may remain.
    EXPECT_EQ(ErrorOf([&] { Export<TPowergoldDBExporter>({"7", "99"}); }), "Item 99 not found");
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("export.txt"))));
}
