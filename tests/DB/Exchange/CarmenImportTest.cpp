/*
 * Checks how the two Carmen importers turn the rows of an Access table into changes of stored
 * items. Each test writes a small .mdb file into the fixture's temporary folder, runs an importer
 * on it and compares the items handed back with the values of the fixture's library. A row finds
 * its item by the file name in its first column; a row whose file the library lacks ends up in
 * neither list. The test that needs the changes in the database saves them itself.
 */
#include "DB/Exchange/ExchangeLibraryFixture.h"

#include "DB/Exchange/AccessFileWriter.h"
#include "DB/Exchange/CarmenDBImporter.h"

#include "Classes/TestSupport.h"

namespace {

using TItems = std::vector<IPlaylistItemPtr>;
using TType = TAccessTable::TColumnType;

// Keeps the rows' messages and the row count it was given.
class TImportProgress : public TDummyProgressIndicator {
public:
    void SetMax(std::int64_t iValue) override { fMax = iValue; }
    void SetCurrentItem(const QString& iValue) override { fItems.append(iValue); }
    // Starts at -1, so a count of 0 rows would still differ from SetMax() never being called.
    std::int64_t fMax = -1;
    QStringList fItems;
};

// The order counts twice: the rows in Audio() give their 13 values by position, and the last test
// changes columns 3 ("Intro") and 6 ("OuttroMix") by index.
const std::vector<TAccessTable::TColumn> cAudioColumns{{"path"},
                                                       {"Artiest"},
                                                       {"Titel"},
                                                       {"Intro", TType::ctLong},
                                                       {"StartPos", TType::ctLong},
                                                       {"Outtro", TType::ctLong},
                                                       {"OuttroMix", TType::ctLong},
                                                       {"TrackID", TType::ctLong},
                                                       {"Componist"},
                                                       {"Jaartal"},
                                                       {"Taal"},
                                                       {"Tempo"},
                                                       {"Genre"}};

// There is no start position here, so a jingle's stored cue-in stays as it was. The ID is a text
// such as "J-1", while "TrackID" above is a number.
const std::vector<TAccessTable::TColumn> cJinglesColumns{{"path"},
                                                         {"Titel"},
                                                         {"Omschrijving"},
                                                         {"Intro", TType::ctLong},
                                                         {"Outtro", TType::ctLong},
                                                         {"Mix", TType::ctLong},
                                                         {"IDtext"},
                                                         {"Tempo"},
                                                         {"Categorie"}};

class CarmenImportTest : public ExchangeLibraryFixture {
protected:
    QString WriteTable(const QString& iName, const TAccessTable& iTable) {
        const QString filename = fDir.filePath(iName);
        WriteAccessFile(filename, iTable);
        return filename;
    }
    // Two, a file that is not in the database, and one (whose Genre and Year the nulls remove).
    TAccessTable Audio() {
        const QVariant null;
        // Items come back in row order, so Two is modified[0] and One is modified[1]; the unknown
        // file between them leaves no gap.
        return {
            "audio",
            cAudioColumns,
            {{FileOf(fTwo), "Dee", "New two", 2500, 500, 8000, 3000, 77, "Bach", "2001", "NL", "fast", "Pop"},
             {fStorage + "/nowhere.mp3", "X", "Y", 1, 1, 1, 1, 1, "", "", "", "", ""},
             {FileOf(fOne), null, "New one", 0, 0, 0, 0, 5, null, null, null, null, null}}};
    }
};

TEST_P(CarmenImportTest, AMusicRecordSetsItsFieldsAndOnlyTheCuePointsAbove0) {
    const IPlaylistItemPtr oneBefore = Load(fOne);
    const auto progress = std::make_shared<TImportProgress>();
    TItems added, modified;
    CreateObject<TCarmenDigitalDBImporter>(fInstance)->ImportFile(
        fConnection, WriteTable("digital.mdb", Audio()), progress, added, modified);
    EXPECT_TRUE(added.empty());
    ASSERT_EQ(modified.size(), 2u);
    const IPlaylistItemPtr two = modified[0], one = modified[1];
    EXPECT_EQ(two->GetDatabaseID(), fTwo);
    EXPECT_EQ(one->GetDatabaseID(), fOne);
    // The file that the database lacks gives no message.
    EXPECT_EQ(progress->fMax, 3);
    EXPECT_EQ(progress->fItems, (QStringList{two->GetSummary(), one->GetSummary()}));

    EXPECT_EQ(two->GetArtist(), "Dee");
    EXPECT_EQ(two->GetTitle(), "New two");
    EXPECT_EQ(two->GetExternalID(), "77");
    // 2500 ms become 2.5 s, and the 500 ms of "StartPos" replace the stored cue-in of 0.125 s.
    EXPECT_DOUBLE_EQ(two->GetCuePosition(TCuePositionType::ptRamp1), 2.5);
    EXPECT_DOUBLE_EQ(two->GetCuePosition(TCuePositionType::ptCueIn), 0.5);
    // 200 s long: 8000 ms and 3000 ms before its end.
    EXPECT_DOUBLE_EQ(two->GetCuePosition(TCuePositionType::ptOutro), 192);
    EXPECT_DOUBLE_EQ(two->GetCuePosition(TCuePositionType::ptFadeOut), 197);
    // Mood was stored before and no column carries it, so it stays and keeps its place; the new
    // attributes follow it.
    EXPECT_EQ(two->GetAttributes()->GetCommaText(),
              QString("Mood=calm,Composer=Bach,Year=2001,Language=NL,Tempo=fast,Genre=Pop"));

    // Nulls read as empty texts, which clear the artist and remove the attributes.
    EXPECT_EQ(one->GetArtist(), "");
    EXPECT_EQ(one->GetTitle(), "New one");
    EXPECT_EQ(one->GetExternalID(), "5");
    // Album has no column in this table, so of One's three attributes it alone is left.
    EXPECT_EQ(one->GetAttributes()->GetCommaText(), QString("Album=First"));
    // All four times in One's row are 0, which here means not set: its cue-in of 1.5 s, ramp of
    // 12.25 s and fade-out of 180 s must survive.
    for (int t = 0; t < cCuePositionTypeCount; ++t)
        EXPECT_DOUBLE_EQ(one->GetCuePosition(TCuePositionType(t)),
                         oneBefore->GetCuePosition(TCuePositionType(t)))
            << t;

    // Once saved, the same file changes nothing.
    for (const IPlaylistItemPtr& item : modified)
        fConnection->SavePlaylistItemEx(item, {}, "");
    modified.clear();
    // The second import compares with what was just saved; an item whose new values did not
    // survive the database would turn up here again.
    Import<TCarmenDigitalDBImporter>(fDir.filePath("digital.mdb"), added, modified);
    EXPECT_TRUE(modified.empty());
    EXPECT_TRUE(added.empty());
}

TEST_P(CarmenImportTest, AJingleRecordSetsEveryCuePointEvenAt0) {
    const QString filename = WriteTable(
        "jingles.mdb", {"Jingles",
                        cJinglesColumns,
                        {{FileOf(fOne), "Station", "Morning ID", 0, 5000, 0, "J-1", "slow", "Opener"},
                         {fStorage + "/nowhere.mp3", "X", "Y", 1, 1, 1, "", "", ""}}});
    TItems added, modified;
    Import<TCarmenJinglesDBImporter>(filename, added, modified);
    EXPECT_TRUE(added.empty());
    ASSERT_EQ(modified.size(), 1u);
    const IPlaylistItemPtr one = modified[0];
    // For jingles "Titel" goes to the artist and "Omschrijving" to the title, unlike the music
    // table, where "Titel" is the title.
    EXPECT_EQ(one->GetArtist(), "Station");
    EXPECT_EQ(one->GetTitle(), "Morning ID");
    EXPECT_EQ(one->GetExternalID(), "J-1");
    // One is 185.5 s long and had its ramp at 12.25 s and its fade-out at 180 s.
    EXPECT_DOUBLE_EQ(one->GetCuePosition(TCuePositionType::ptRamp1), 0);
    // Both times count back from the end: 185.5 - 5 = 180.5 for the outro, and a "Mix" of 0 puts
    // the fade-out at the very end, 185.5 - 0, instead of keeping 180.
    EXPECT_DOUBLE_EQ(one->GetCuePosition(TCuePositionType::ptOutro), 180.5);
    EXPECT_DOUBLE_EQ(one->GetCuePosition(TCuePositionType::ptFadeOut), 185.5);
    EXPECT_DOUBLE_EQ(one->GetCuePosition(TCuePositionType::ptCueIn), 1.5);
    EXPECT_EQ(one->GetAttributes()->GetCommaText(),
              QString("Album=First,Genre=Rock,Year=1999,Tempo=slow,\"Carmen Jingle Category=Opener\""));
}

// A file that is no such database, or one without the table or a field, ends the import; the
// rows done before the failing one stay in the lists.
TEST_P(CarmenImportTest, AFileWithoutTheTableOrAFieldEndsTheImportAndKeepsTheRowsDone) {
    std::vector<TAccessTable::TColumn> withoutMix = cAudioColumns;
    // Takes out "OuttroMix" and leaves 12 columns, which is why the row written to nomix.mdb has
    // 12 values.
    withoutMix.erase(withoutMix.begin() + 6);
    std::vector<TAccessTable::TColumn> textIntro = cAudioColumns;
    textIntro[3].Type = TType::ctText;
    TAccessTable badIntro = Audio();
    badIntro.Columns = textIntro;
    badIntro.Rows.erase(badIntro.Rows.begin() + 1);
    // A number held as text is still read: this row succeeds, and only "soon" in the next one
    // fails.
    badIntro.Rows[0][3] = "2500";
    badIntro.Rows[1][3] = "soon";

    // The content decides, not the extension: this is plain text under an Access file name.
    const QString text = Write("text.mdb", QByteArray("path,Titel\r\n").repeated(400));
    const QString jingles = WriteTable("jingles.mdb", {"Jingles", cAudioColumns, Audio().Rows});
    const QString noMix =
        WriteTable("nomix.mdb",
                   {"audio", withoutMix, {{FileOf(fTwo), "Dee", "New two", 1, 1, 1, 1, "", "", "", "", ""}}});
    const QString wrongIntro = WriteTable("intro.mdb", badIntro);
    // RowsDone is 0 for the missing field although nomix.mdb has a row for Two, since that error
    // comes before any row is done. The bad number is met in the second row, after Two was
    // changed.
    const struct {
        QString File, Error;
        std::size_t RowsDone;
    } cases[] = {
        {text, QString("Cannot open \"%1\" as an Access database.").arg(text), 0},
        {fDir.filePath("missing.mdb"),
         QString("Cannot open \"%1\" as an Access database.").arg(fDir.filePath("missing.mdb")), 0},
        {jingles, QString("The Access database \"%1\" has no table \"audio\".").arg(jingles), 0},
        {noMix, "The table \"audio\" has no field \"OuttroMix\".", 0},
        {wrongIntro, "The field \"Intro\" of the table \"audio\" holds \"soon\", not a number.", 1},
    };
    for (const auto& c : cases) {
        TItems added, modified;
        EXPECT_EQ(ErrorOf([&] { Import<TCarmenDigitalDBImporter>(c.File, added, modified); }), c.Error);
        EXPECT_EQ(modified.size(), c.RowsDone) << c.File.toStdString();
        if (!modified.empty()) {
            EXPECT_EQ(modified[0]->GetTitle(), "New two");
        }
    }
}

} // namespace

INSTANTIATE_TEST_SUITE_P(SQLite, CarmenImportTest, ::testing::Values(TDBDialect::ddLite), DialectName);
