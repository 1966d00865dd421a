/*
 * Checks that the exchange formats bring the library back as it was and that a damaged file
 * changes nothing. The first test makes a file from the stored items, imports it, changes the
 * items in the database, imports the same file again, saves the result and compares. The second
 * feeds broken files to the CSV and the newer SAM4 importer and expects an error with a line
 * number and empty lists. Snapshot() is the yardstick in both, and each test runs on SQLite and on
 * PostgreSQL.
 */
#include "DB/Exchange/ExchangeLibraryFixture.h"

#include "DB/Exchange/CSVDBExporter.h"
#include "DB/Exchange/CSVDBImporter.h"
#include "DB/Exchange/RadugaAlbumDBExporter.h"
#include "DB/Exchange/RadugaRotationDBExporter.h"
#include "DB/Exchange/SAM4DBImporter.h"

#include "Classes/Routines/Translation.h"

namespace {

using TItems = std::vector<IPlaylistItemPtr>;

class ExchangeRoundTripTest : public ExchangeLibraryFixture {
protected:
    // A song list line of the older (45) or newer (50) layout for the stored item, every
    // field quoted as the other system writes them.
    QByteArray SAM4Line(const QString& iID, bool iNewer) {
        const IPlaylistItemPtr item = Load(iID);
        QStringList fields(iNewer ? 50 : 45);
        // Takes the field's index in the older and in the newer layout and uses the one that
        // applies; a negative index would leave the value out.
        const auto put = [&](int iOld, int iNew, const QString& iValue) {
            if (const int index = iNewer ? iNew : iOld; index >= 0)
                fields[index] = iValue;
        };
        const auto ms = [&](TCuePositionType iType) {
            return QString::number(qRound64(item->GetCuePosition(iType) * 1000));
        };
        const IStringsPtr attributes = item->GetAttributes();
        // The same number stands in each line, so the importer has to find the items by file name.
        fields[0] = "7";
        put(1, 6, item->AsFile()->GetFilename());
        put(14, 1, item->GetArtist());
        put(15, 2, item->GetTitle());
        put(29, 34, item->GetComment());
        // For One this gives "c=1500 i=12250 f=180000 x=179500", in whole milliseconds.
        put(36, 41,
            QString("c=%1 i=%2 f=%3 x=%4")
                .arg(ms(TCuePositionType::ptCueIn), ms(TCuePositionType::ptRamp1),
                     ms(TCuePositionType::ptFadeOut), ms(TCuePositionType::ptStartNext)));
        put(16, 21, attributes->GetValue(Translate("Album")));
        put(21, 26, attributes->GetValue(Translate("ISRC")));
        put(25, 30, attributes->GetValue(Translate("Year")));
        put(26, 31, attributes->GetValue(Translate("Genre")));
        // The loop copies each field because replace() changes it in place: quotes are doubled, so
        // One's comment holds ""unplugged"" in the line.
        QByteArray line;
        for (QString field : fields)
            line += (line.isEmpty() ? "\"" : ",\"") + field.replace("\"", "\"\"").toLatin1() + "\"";
        return line + "\r\n";
    }
    // Each file item's values that every format carries, changed in the database.
    void ChangeFileItems() {
        // The jingle is left out, as the song lists built here carry files only and could not
        // restore it.
        for (const QString& id : {fOne, fTwo, fThree}) {
            const IPlaylistItemPtr item = Load(id);
            item->SetTitle("changed");
            item->SetArtist("changed");
            item->SetComment("changed");
            item->SetCuePosition(TCuePositionType::ptCueIn, 3);
            // Two had no Album, so an import must also remove an attribute again and not merely
            // overwrite values.
            item->GetAttributes()->SetValue("Album", "changed");
            fConnection->SavePlaylistItemEx(item, {}, "");
        }
    }
    // The file names of a rotation list's entries, checking that they count up from 1.
    QStringList RotationFiles(const QString& iFilename, int iEntries) {
        const QStringList lines = Lines(iFilename);
        EXPECT_EQ(lines.mid(0, 3),
                  (QStringList{"[playlist]", QString("NumberOfEntries=%1").arg(iEntries), "NextIndex=1"}));
        QStringList files;
        // Entries begin at index 3, so their number is i - 2: the first must start with "File1=".
        for (qsizetype i = 3; i < lines.size(); ++i) {
            const QString prefix = QString("File%1=").arg(i - 2);
            EXPECT_TRUE(lines[i].startsWith(prefix)) << lines[i].toStdString();
            files << lines[i].mid(prefix.size());
        }
        return files;
    }
    // The items of the files, in file order, as the database finds them by name.
    QStringList FoundIDs(const QStringList& iFiles) {
        QStringList ids;
        for (const QString& file : iFiles) {
            const IPlaylistItemPtr item = fConnection->ReverseLookup(file);
            // A name without an item becomes a text that matches no ID, so the failed comparison
            // shows which file was lost.
            ids << (item ? item->GetDatabaseID() : "not found: " + file);
        }
        return ids;
    }
};

// Each filter's file, read back by its import, finds every item again unchanged; after the
// items were changed in the database the same file gives them back as they were. The
// list exports are read back by the database's own file name lookup.
TEST_P(ExchangeRoundTripTest, EachFiltersFileReadsBackAsTheSameItemsAndAttributes) {
    const QStringList original = Snapshot();
    const QStringList fileIDs{fOne, fTwo, fThree};
    struct TCase {
        const char* Name;
        std::function<QString()> Write;
        std::function<void(const QString&, TItems&, TItems&)> Import;
    };
    // The functions run later, in the loop, so each file is written from the library as the case
    // before left it. The CSV cases carry all four items; without IDs the jingle, which has no
    // file name, has to be found by its external ID. The SAM4 headers have 45 and 50 columns, like
    // their lines.
    const TCase imports[] = {
        {"CSV", [&] { return Export<TCSVDBExporter>(AllIDs(), "all.csv"); },
         [&](const QString& f, TItems& a, TItems& m) { Import<TCSVDBImporter>(f, a, m); }},
        {"CSVNoIDs", [&] { return Export<TCSVNoIDsDBExporter>(AllIDs(), "noids.csv"); },
         [&](const QString& f, TItems& a, TItems& m) { Import<TCSVDBImporter>(f, a, m); }},
        {"SAM4",
         [&] {
             return Write("sam4.csv", "\"ID\"" + QByteArray(",\"x\"").repeated(44) + "\r\n" +
                                          SAM4Line(fOne, false) + SAM4Line(fTwo, false) +
                                          SAM4Line(fThree, false));
         },
         [&](const QString& f, TItems& a, TItems& m) { Import<TSAM4DBImporter>(f, a, m); }},
        {"SAM4New",
         [&] {
             return Write("sam4new.csv", "\"songID\"" + QByteArray(",\"x\"").repeated(49) + "\r\n" +
                                             SAM4Line(fOne, true) + SAM4Line(fTwo, true) +
                                             SAM4Line(fThree, true));
         },
         [&](const QString& f, TItems& a, TItems& m) { Import<TSAM4NewDBImporter>(f, a, m); }},
    };
    for (const TCase& c : imports) {
        SCOPED_TRACE(c.Name);
        const QString file = c.Write();
        TItems added, modified;
        c.Import(file, added, modified);
        EXPECT_TRUE(added.empty());
        EXPECT_TRUE(modified.empty());

        ChangeFileItems();
        added.clear();
        c.Import(file, added, modified);
        EXPECT_TRUE(added.empty());
        // Three and not four: the jingle was not changed, so its CSV line matches the stored item.
        ASSERT_EQ(modified.size(), 3u);
        for (const IPlaylistItemPtr& item : modified)
            fConnection->SavePlaylistItemEx(item, {}, "");
        // This also matters to the next case, which starts from the library that this one
        // restored.
        EXPECT_EQ(Snapshot(), original);
    }

    // The list exports: in item order, or shuffled with every item once.
    QStringList sorted = fileIDs;
    sorted.sort();
    // Sorts a copy, so the order drawn by the shuffle does not matter while a missing or doubled
    // item still does.
    const auto shuffled = [&](QStringList iIDs) {
        iIDs.sort();
        return iIDs;
    };
    EXPECT_EQ(FoundIDs(Lines(Export<TRadugaAlbumDBExporter>(FileIDs(), "a.alb"))), fileIDs);
    EXPECT_EQ(shuffled(FoundIDs(Lines(Export<TShuffledRadugaAlbumDBExporter>(FileIDs(), "s.alb")))), sorted);
    EXPECT_EQ(FoundIDs(RotationFiles(Export<TRadugaRotationDBExporter>(FileIDs(), "a.rotation"), 3)),
              fileIDs);
    EXPECT_EQ(shuffled(FoundIDs(
                  RotationFiles(Export<TShuffledRadugaRotationDBExporter>(FileIDs(), "s.rotation"), 3))),
              sorted);
    EXPECT_EQ(Snapshot(), original);
}

// A damaged file is refused with the number of its line before anything reaches the
// caller, so that nothing is saved and the database stays as it was; the lines before the
// damage would each have changed an item.
TEST_P(ExchangeRoundTripTest, ADamagedFileIsRefusedWithItsLineAndLeavesTheDatabase) {
    const QByteArray csv = Read(Export<TCSVDBExporter>(AllIDs(), "all.csv"));
    ChangeFileItems();
    const QStringList original = Snapshot();
    const QByteArray csvHeader = csv.left(csv.indexOf("\r\n") + 2);
    // One's record with its CR LF. Its comment has a tab and quotes but no line break, so the next
    // CR LF is the end of the record.
    const QByteArray csvFirst =
        csv.mid(csvHeader.size(), csv.indexOf("\r\n", csvHeader.size()) + 2 - csvHeader.size());
    const QByteArray sam4 = "\"songID\"" + QByteArray(",\"x\"").repeated(49) + "\r\n";
    // 3 + 3 + 1 + 43 fields make the 50 of the newer layout, with the file name at index 6.
    const QByteArray sam4Line = "\"1\",\"New\",\"Title\"" + QByteArray(",\"\"").repeated(3) + ",\"" +
                                FileOf(fOne).toUtf8() + "\"" + QByteArray(",\"\"").repeated(43);
    struct TCase {
        const char* Name;
        bool SAM4;
        QByteArray Bytes;
        const char* Message;
    };
    const TCase cases[] = {
        // The jingle's comment holds a line break: its record takes lines 5 and 6.
        {"CSV, a field too many", false, csv + csvFirst.left(csvFirst.size() - 2) + ",extra\r\n", "Line 7: "},
        {"CSV, fields missing", false, csvHeader + csvFirst + "\"00000001\",x,y\r\n", "Line 3: "},
        {"CSV, not UTF-8", false, csvHeader + csvFirst + QByteArray(csvFirst).replace("One", "On\xe9"),
         "Line 3: "},
        {"CSV, cut off in a line", false, csvHeader + csvFirst + csvFirst.left(20), "Line 3: "},
        {"CSV, cut off in quotes", false, csvHeader + csvFirst + "\"00000002\",\"a\r\nb", "Line 3: "},
        {"SAM4, wrong column count", true, sam4 + sam4Line + "\r\n" + sam4Line + ",\"\"\r\n",
         "Line 3: [wrong column count]"},
        {"SAM4, a blank outside quotes", true, sam4 + "\"1\",New Artist" + sam4Line.mid(9) + "\r\n",
         "Line 2: [wrong column count]"},
        {"SAM4, UTF-16 without its mark", true,
         sam4 + QByteArray(reinterpret_cast<const char*>(QString::fromLatin1(sam4Line + "\r\n").utf16()),
                           (sam4Line.size() + 2) * 2),
         "Line 2: "},
        {"SAM4, cut off", true, sam4 + sam4Line + "\r\n" + sam4Line.left(40), "Line 3: "},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString file = Write("damaged.csv", c.Bytes);
        TItems added, modified;
        const QString error = ErrorOf([&] {
            if (c.SAM4)
                Import<TSAM4NewDBImporter>(file, added, modified);
            else
                Import<TCSVDBImporter>(file, added, modified);
        });
        // Only the start is compared, as some cases name no more than the line number.
        EXPECT_TRUE(error.startsWith(c.Message)) << error.toStdString();
        // The good records before the damage are not handed out either, unlike in the Carmen
        // import, which keeps the rows done.
        EXPECT_TRUE(added.empty());
        EXPECT_TRUE(modified.empty());
    }
    EXPECT_EQ(Snapshot(), original);
}

INSTANTIATE_TEST_SUITE_P(Databases, ExchangeRoundTripTest,
                         ::testing::Values(TDBDialect::ddLite, TDBDialect::ddProPG), DialectName);

} // namespace
