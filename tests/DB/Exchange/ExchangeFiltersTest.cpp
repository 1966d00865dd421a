/*
 * Covers details of the text formats that a round trip would not show: the columns and padding of
 * the CSV file, the lines of the Raduga lists, the ways an import line names its item, and the
 * encoding and cue texts of the SAM4 song lists. Exports run on the fixture's stored items,
 * imports on hand-written files whose effect is read from the added and modified lists. The
 * imported changes are not saved here, so several imports in one test start from the same stored
 * items.
 */
#include "DB/Exchange/ExchangeLibraryFixture.h"

#include "DB/Exchange/CSVDBExporter.h"
#include "DB/Exchange/CSVDBImporter.h"
#include "DB/Exchange/RadugaAlbumDBExporter.h"
#include "DB/Exchange/RadugaRotationDBExporter.h"
#include "DB/Exchange/SAM4DBImporter.h"

#include "Classes/Config/Configuration.h"

namespace {

using TItems = std::vector<IPlaylistItemPtr>;

// Shows each line's message, as the import window lists them.
class TMessageProgress : public TDummyProgressIndicator {
public:
    void SetCurrentItem(const QString& iValue) override { fItems.append(iValue); }
    QStringList fItems;
};

// Cancels once that many items were done.
class TCancelingProgress : public TDummyProgressIndicator {
public:
    // Needs at least 1: the count is lowered first and compared with 0 after, so a start of 0
    // would go to -1 and not cancel.
    explicit TCancelingProgress(int iSteps) : fSteps(iSteps) {}
    void StepIt() override {
        // With 2 steps the first call leaves 1 and the second reaches 0 and cancels; later calls
        // go below 0 and do nothing more.
        if (--fSteps == 0)
            Cancel();
    }

private:
    int fSteps;
};

using ExchangeFiltersTest = ExchangeLibraryFixture;

// The CSV file holds its lines until the end: a cancel after most items leaves no file.
TEST_P(ExchangeFiltersTest, ACanceledExportWritesNoFile) {
    for (const auto& exporter : std::vector<IDBExporterPtr>{
             CreateObject<TCSVDBExporter>(fInstance), CreateObject<TRadugaRotationDBExporter>(fInstance)}) {
        // Both exporters use one file name, so the second check also depends on the first export
        // having left nothing.
        const QString filename = fDir.filePath("canceled.txt");
        EXPECT_THROW(
            exporter->ExportIDs(fConnection, FileIDs(), filename, std::make_shared<TCancelingProgress>(2)),
            EAbort);
        EXPECT_FALSE(QFile::exists(filename));
    }
}

TEST_P(ExchangeFiltersTest, TheCSVFileHasEveryColumnAndPadsTheLinesBeforeALateAttribute) {
    const QByteArray bytes = Read(Export<TCSVDBExporter>(IDs({fOne, fTwo, fJingle}), "items.csv"));
    ASSERT_TRUE(bytes.startsWith("\xef\xbb\xbf"));
    ASSERT_TRUE(bytes.endsWith("\r\n"));
    // The jingle's comment holds a line feed, inside its quotes.
    const QStringList lines = QString::fromUtf8(bytes.mid(3).chopped(2)).split("\r\n");
    ASSERT_EQ(lines.size(), 4);
    const QStringList header = SplitCSVRecord(lines[0]);
    // Column order: the fixed ones, the cue points, the standard attributes if the connection has
    // any, then other attributes as the items bring them up. An attribute that is already standard
    // gets no second column.
    QStringList expected = CSVFixedColumns();
    for (const char* cue : {"CueIn", "FadeIn", "Ramp1", "Ramp2", "Ramp3", "HookIn", "HookFade", "HookOut",
                            "LoopIn", "LoopOut", "Outro", "StartNext", "FadeOut", "CueOut", "Anchor"})
        expected << cue;
    if (const IStandardAttributeListPtr standard = fConnection->GetStandardAttributes())
        for (int i = 0; i < standard->GetNames()->GetCount(); ++i)
            expected << standard->GetNames()->GetItem(i);
    for (const char* name : {"Album", "Genre", "Year", "Mood"})
        if (!expected.contains(name))
            expected << name;
    EXPECT_EQ(header, expected);

    // Looks a value up by its column's name. A name that the header lacks gives index -1 and so an
    // empty text, which would pass a check for ""; use only names that the header check above
    // covers.
    const auto field = [&](int iLine, const QString& iColumn) {
        const QStringList fields = SplitCSVRecord(lines[iLine]);
        EXPECT_EQ(fields.size(), header.size()) << iLine;
        return fields.value(header.indexOf(iColumn));
    };
    // IDs are filled with zeros to 8 digits: 7 would read 00000007.
    EXPECT_EQ(field(1, "ID"), QString("%1").arg(fOne.toInt(), 8, 10, QChar('0')));
    EXPECT_EQ(field(1, "ID").size(), 8);
    EXPECT_EQ(field(1, "Filename"), fStorage + "/rock/one.mp3");
    EXPECT_EQ(field(1, "Duration"), "185.500");
    EXPECT_EQ(field(1, "CueIn"), "1.500");
    EXPECT_EQ(field(1, "Ramp1"), "12.250");
    // A cue point that is not set is an empty field, not 0.000.
    EXPECT_EQ(field(1, "Outro"), "");
    EXPECT_TRUE(lines[1].contains(",\"live, \"\"unplugged\"\"\twith a tab\",")) << lines[1].toStdString();
    // "Mood" came with the second item: the first line was padded to it.
    EXPECT_TRUE(lines[1].endsWith(',')) << lines[1].toStdString();
    EXPECT_EQ(field(2, "Mood"), "calm");
    EXPECT_EQ(field(3, "Filename"), "");
    EXPECT_EQ(field(3, "CueIn"), "");
    EXPECT_EQ(field(3, "Comment"), "first line\nsecond line");

    // The ID column stays in place but empty, so the external ID is still field 1.
    const QStringList noIDs =
        QString::fromUtf8(Read(Export<TCSVNoIDsDBExporter>(IDs({fOne}), "noids.csv")).mid(3)).split("\r\n");
    EXPECT_EQ(SplitCSVRecord(noIDs[1]).value(0), "");
    EXPECT_EQ(SplitCSVRecord(noIDs[1]).value(1), "EXT-1");
    // No items still give the header of the fixed columns.
    EXPECT_TRUE(
        Read(Export<TCSVDBExporter>(IDs({}), "none.csv")).startsWith("\xef\xbb\xbfID,ExternalID,Filename,"));
}

TEST_P(ExchangeFiltersTest, CSVLinesKeepADashClearAnEmptyFieldReadACommaAndFindOrMakeItems) {
    // The header and the first two lines are split at tabs, so the comma in 185,5 is a decimal
    // sign there, while the third is split at commas: the separator is found for each line. A "-"
    // leaves the stored value alone and an empty field clears it.
    const QByteArray text = "ID\tTitle\tDuration\tArtist\r\n" + fThree.toLatin1() + "\t-\t185,5\tNew\r\n" +
                            fTwo.toLatin1() + "\t\t185.5\t-\r\n" +
                            // Commas in this line, and an ID that names no item.
                            "99999,Ghost,12.5,Nobody\r\n"
                            "\r\n";
    TItems added, modified;
    Import<TCSVDBImporter>(Write("edit.csv", text), added, modified);
    ASSERT_EQ(modified.size(), 2u);
    EXPECT_EQ(modified[0]->GetDatabaseID(), fThree);
    EXPECT_EQ(modified[0]->GetTitle(), "Three");
    EXPECT_DOUBLE_EQ(modified[0]->GetDuration(), 185.5);
    EXPECT_EQ(modified[0]->GetArtist(), "New");
    EXPECT_EQ(modified[1]->GetTitle(), "");
    EXPECT_DOUBLE_EQ(modified[1]->GetDuration(), 185.5);
    EXPECT_EQ(modified[1]->GetArtist(), "Bob");
    ASSERT_EQ(added.size(), 2u);
    EXPECT_EQ(added[0]->GetTitle(), "Ghost");
    EXPECT_FALSE(added[0]->IsFile());
    EXPECT_TRUE(added[0]->GetDatabaseID().isEmpty());
    // The empty line: a dummy of no values of its own.
    EXPECT_EQ(added[1]->GetTitle(), CreateObject<TDummyPlaylistItem>(fInstance)->GetTitle());
    EXPECT_EQ(added[1]->GetArtist(), "");
    EXPECT_FALSE(added[1]->IsFile());

    // By file name: the database's item, or a new file item; an external ID goes with it.
    added.clear();
    modified.clear();
    // Two is found by its file name and loses its Mood to the empty field. The other name is not
    // in the library, so it makes a new file item, though the test puts no such file into the
    // folder.
    Import<TCSVDBImporter>(Write("files.csv", "Filename,Title,ExternalID,Mood\r\n" + FileOf(fTwo).toUtf8() +
                                                  ",\"Two words\",EXT-22,\r\n" + fStorage.toUtf8() +
                                                  "/new/four.mp3,Four,,happy\r\n"),
                           added, modified);
    ASSERT_EQ(modified.size(), 1u);
    EXPECT_EQ(modified[0]->GetDatabaseID(), fTwo);
    EXPECT_EQ(modified[0]->GetExternalID(), "EXT-22");
    EXPECT_EQ(modified[0]->GetAttributes()->GetValue("Mood"), "");
    ASSERT_EQ(added.size(), 1u);
    ASSERT_TRUE(added[0]->IsFile());
    EXPECT_EQ(added[0]->AsFile()->GetFilename(), fStorage + "/new/four.mp3");
    EXPECT_EQ(added[0]->GetAttributes()->GetValue("Mood"), "happy");

    // An external ID that would change the request path is refused, not looked up.
    EXPECT_EQ(ErrorOf([&] {
                  Import<TCSVDBImporter>(Write("bad.csv", "ExternalID\r\n1/attributes\r\n"), added, modified);
              }),
              "Line 2: The external ID \"1/attributes\" holds a character that the database cannot look up.");
    // Found by its ID, the item takes such an external ID, which then goes into no path; a
    // line that changes only the external ID is a change.
    added.clear();
    modified.clear();
    Import<TCSVDBImporter>(Write("slash.csv", "ID,ExternalID\r\n" + fOne.toLatin1() + ",2023/045\r\n"), added,
                           modified);
    EXPECT_TRUE(added.empty());
    ASSERT_EQ(modified.size(), 1u);
    EXPECT_EQ(modified[0]->GetExternalID(), "2023/045");
}

TEST_P(ExchangeFiltersTest, SAM4CueStringsHeadersAndSwitches) {
    // Builds a line of the 50-column layout: artist in field 1, title in 2, file name in 6 and cue
    // texts in 41. Quotes inside a value are not doubled, so pass none.
    const auto line = [&](const QString& iFile, const QString& iCues) {
        QStringList fields(50);
        fields[0] = "5";
        fields[1] = "Bob";
        fields[2] = "Two words";
        fields[6] = iFile;
        fields[41] = iCues;
        return "\"" + fields.join("\",\"").toUtf8() + "\"\r\n";
    };
    const IPlaylistItemPtr before = Load(fTwo);
    const auto progress = std::make_shared<TMessageProgress>();
    TItems added, modified;
    // The cue text has letters before "c=" and a semicolon after the number; neither may disturb
    // the 1500 ms.
    CreateObject<TSAM4NewDBImporter>(fInstance)->ImportFile(
        fConnection,
        Write("songs.csv", "\"songID\"" + QByteArray(",\"x\"").repeated(49) + "\r\n" +
                               line(fStorage + "/nowhere.mp3", "c=1") + line(FileOf(fTwo), "xyz c=1500;") +
                               // A blank last line, as some lists end.
                               "\r\n"),
        progress, added, modified);
    // Four lines give four messages: the header is skipped, the unknown file and the blank line
    // show an empty one, and Two shows its artist.
    EXPECT_EQ(progress->fItems, (QStringList{"(skipped)", "", "Bob", ""}));
    EXPECT_TRUE(added.empty());
    ASSERT_EQ(modified.size(), 1u);
    EXPECT_DOUBLE_EQ(modified[0]->GetCuePosition(TCuePositionType::ptCueIn), 1.5);
    for (int t = 1; t < cCuePositionTypeCount; ++t)
        EXPECT_DOUBLE_EQ(modified[0]->GetCuePosition(TCuePositionType(t)),
                         before->GetCuePosition(TCuePositionType(t)))
            << t;

    // With "ImportFadeOut" off neither the fade-out nor the start-next is taken.
    fInstance->GetConfig()->WriteOnOff(cMainCategory, "SAM4Import", "ImportFadeOut", false);
    modified.clear();
    // c=125 is Two's stored cue-in of 0.125 s, so only f and x could change it, to 100 s and 99 s.
    // An empty list shows that both were ignored.
    Import<TSAM4NewDBImporter>(Write("fade.csv", line(FileOf(fTwo), "c=125 f=100000 x=99000")), added,
                               modified);
    EXPECT_TRUE(modified.empty());

    // Milliseconds beyond an integer end the import.
    EXPECT_EQ(ErrorOf([&] {
                  Import<TSAM4NewDBImporter>(Write("big.csv", line(FileOf(fTwo), "c=99999999999")), added,
                                             modified);
              }),
              "Line 1: \"99999999999\" is not a valid integer value.");
}

// A byte-order mark makes the song list UTF-8; without one it is in the system's code page.
TEST_P(ExchangeFiltersTest, ASAM4ListIsReadInItsMarksEncodingOrTheCodePage) {
    QStringList fields(45);
    fields[0] = "5";
    fields[1] = FileOf(fOne);
    fields[14] = "Zo\u00eb";
    const QByteArray line = "\"" + fields.join("\",\"").toUtf8() + "\"\r\n";
    // The fields are UTF-8 bytes both times, where the last letter of the name is C3 AB. Without
    // the mark each byte becomes a character of its own, U+00C3 and U+00AB.
    for (const auto& [bytes, artist] : {std::pair{"\xef\xbb\xbf" + line, QString("Zo\u00eb")},
                                        std::pair{line, QString("Zo\u00c3\u00ab")}}) {
        TItems added, modified;
        Import<TSAM4DBImporter>(Write("songs.csv", bytes), added, modified);
        ASSERT_EQ(modified.size(), 1u);
        EXPECT_EQ(modified[0]->GetArtist(), artist);
    }
}

TEST_P(ExchangeFiltersTest, ARotationOfThreeItemsHasSixLinesAndANonFileItemWritesNoFile) {
    EXPECT_EQ(Lines(Export<TRadugaRotationDBExporter>(FileIDs(), "three.rotation")),
              (QStringList{"[playlist]", "NumberOfEntries=3", "NextIndex=1", "File1=" + FileOf(fOne),
                           "File2=" + FileOf(fTwo), "File3=" + FileOf(fThree)}));
    EXPECT_EQ(Lines(Export<TRadugaAlbumDBExporter>(FileIDs(), "three.alb")),
              (QStringList{FileOf(fOne), FileOf(fTwo), FileOf(fThree)}));

    // The jingle comes second in the list, behind a valid file item, so an exporter that wrote as
    // it went could leave a file with One in it. The trailing underscore is needed because export
    // is a C++ keyword.
    for (const auto& [name, export_] : std::vector<std::pair<QString, std::function<void(const QString&)>>>{
             {"x.rotation",
              [&](const QString& f) {
                  Export<TRadugaRotationDBExporter>(IDs({fOne, fJingle}), f);
              }},
             {"x.alb", [&](const QString& f) {
                  Export<TShuffledRadugaAlbumDBExporter>(IDs({fOne, fJingle}), f);
              }}}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(ErrorOf([&] { export_(name); }),
                  "Error: Cannot export the item \"Station ID\" - only files are supported.");
        EXPECT_FALSE(QFile::exists(fDir.filePath(name)));
    }

    EXPECT_EQ(Lines(Export<TShuffledRadugaRotationDBExporter>(IDs({}), "empty.rotation")),
              (QStringList{"[playlist]", "NumberOfEntries=0", "NextIndex=1"}));
    // Unlike a refused export, an empty one does create its file: Read() fails the test if it
    // cannot open it.
    EXPECT_EQ(Read(Export<TRadugaAlbumDBExporter>(IDs({}), "empty.alb")), QByteArray());
}

INSTANTIATE_TEST_SUITE_P(SQLite, ExchangeFiltersTest, ::testing::Values(TDBDialect::ddLite), DialectName);

} // namespace
