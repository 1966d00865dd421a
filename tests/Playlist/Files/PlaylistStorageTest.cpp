/*
 * Drives playlists through their file storages: finding a storage class by extension or filter,
 * loading and saving with it, and cutting one long list into hours and blocks. Errors are checked
 * by their full text where the playlist code words them, and a failed call must leave the target
 * list as it was. TCountingImporter stands in for a real line format, which makes the number of
 * file reads and the handling of a rejected line visible. Most tests write their input files
 * themselves and read them back by title.
 */
#include "Playlist/StorageFixtures.h"

#include "Playlist/Files/CSVPlaylistImporter.h"
#include "Playlist/Files/KXDPlaylistImporter.h"
#include "Playlist/Files/LineBasedPlaylistImporter.h"
#include "Playlist/Files/M3UPlaylistExporter.h"
#include "Playlist/Files/PlaylistStorage.h"

#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Logging/Logger.h"

namespace {

// The cast gives null for a class whose adapter is no file storage class. Callers use the result
// unchecked, so pass only storage classes.
IFileStorageClassPtr StorageClass(const TInstanceObjectClass& iClass) {
    return std::dynamic_pointer_cast<IFileStorageClass>(iClass.CreateAdapter());
}

// Counts its reads; each line "title,minutes,fixed" becomes a dummy of that length, hard
// timed at 06:00 when fixed is "h". A line "bad" is rejected.
class TCountingImporter : public TLineBasedPlaylistImporter {
    // The filter string expected by the first test has no entry for cnt, so this class must not
    // turn up among the instance's supported playlist files.
    ONDALIS_OBJECT(TCountingImporter, TLineBasedPlaylistImporter, ClassIDAttribute("Counting"),
                   ClassDescriptionAttribute("Counting"), SupportsExtensionAttribute("cnt"))
public:
    using TLineBasedPlaylistImporter::TLineBasedPlaylistImporter;
    int fReads = 0;

protected:
    // Counting here, before the inherited method goes through the lines, shows whether a request
    // for an hour or block went back to the file or used the list already read.
    IPlaylistPtr DoLoadPlaylist(const QString& iFilename, const IDatabasePtr& iDatabase,
                                const IProgressIndicatorPtr& iProgress) override {
        ++fReads;
        return TLineBasedPlaylistImporter::DoLoadPlaylist(iFilename, iDatabase, iProgress);
    }
    // Fields that are absent read as empty strings, since value() does not fail past the end.
    // "A,10,h" gives A with 600 seconds, hard timed; "B,10" has no third field and keeps its
    // default timing.
    void ParseLine(const QString& iLine, const IPlaylistPtr& iPlaylist, int, int, const IDatabasePtr&,
                   const IProgressIndicatorPtr&) override {
        // The text of this exception ends up as the title of the error item that takes the place
        // of the line.
        if (iLine == QStringLiteral("bad"))
            throw EInvalidLine(QStringLiteral("rejected"));
        const QStringList fields = iLine.split(QLatin1Char(','));
        const auto item = CreateObject<TDummyPlaylistItem>(fInstance);
        item->SetTitle(fields.value(0));
        item->SetDuration(fields.value(1).toDouble() * 60);
        if (fields.value(2) == QStringLiteral("h")) {
            item->SetTiming(TTiming::timHard);
            item->SetFixTime(At(6, 0));
        }
        iPlaylist->Add(item);
    }
};

// Cancels once the first line was read.
class TCancellingProgress : public TDummyProgressIndicator {
public:
    void StepIt() override { Cancel(); }
};

} // namespace

class PlaylistStorageTest : public StorageFixture {};

TEST_F(PlaylistStorageTest, StorageClassesTellOnlyTheirOwnExtensionsAndFilters) {
    const auto csv = StorageClass(TCSVPlaylistImporter::ClassType());
    // Extensions match without regard to case but only as a whole, so "cs" is not accepted as a
    // beginning of "csv".
    EXPECT_TRUE(csv->SupportsExtension(QStringLiteral("CSV")));
    EXPECT_FALSE(csv->SupportsExtension(QStringLiteral("cs")));
    EXPECT_EQ(Lines(csv->GetFileFilter()), QStringList{QStringLiteral("CSV file (*.csv)=*.csv")});
    const auto kxd = StorageClass(TKXDPlaylistImporter::ClassType());
    EXPECT_EQ(kxd->GetDefaultExtension(), QStringLiteral("kxd"));
    EXPECT_EQ(Lines(kxd->GetExtensions()), (QStringList{QStringLiteral("kxd"), QStringLiteral("kxt")}));
    // A parent's declarations are not a child's, nor a child's its parent's.
    EXPECT_EQ(StorageClass(TLineBasedPlaylistImporter::ClassType())->GetDefaultExtension(), QString());
    EXPECT_EQ(StorageClass(TBaseM3UPlaylistExporter::ClassType())->GetExtensions()->GetCount(), 0);
    // These questions are answered from the class alone, without creating an importer. The need
    // for a database shows again below, where loading a CSV file without one fails.
    EXPECT_TRUE(TBasePlaylistImporter::SupportsHourFilter(TCSVPlaylistImporter::ClassType()));
    EXPECT_TRUE(TBasePlaylistImporter::RequiresDatabase(TCSVPlaylistImporter::ClassType()));
    EXPECT_FALSE(TBasePlaylistImporter::SupportsHourFilter(TLineBasedPlaylistImporter::ClassType()));
    EXPECT_FALSE(TBasePlaylistImporter::SupportsBlockFilter(TCSVPlaylistImporter::ClassType()));
    EXPECT_EQ(csv->GetClassTypeDescription(), QStringLiteral("Playlist import filter"));

    // Importers' extensions are playlist files; an exporter's alone is not.
    IFactory& factory = fInstance->GetFactory();
    // The whole path may be passed, and case does not matter here either.
    EXPECT_TRUE(factory.IsPlaylistFile(QStringLiteral("/x/Day.M3U")));
    EXPECT_TRUE(factory.IsPlaylistFile(QStringLiteral("show.kxt")));
    EXPECT_FALSE(factory.IsPlaylistFile(QStringLiteral("print.html")));

    std::vector<IFileStorageClassPtr> classes;
    EXPECT_EQ(PlaylistFileFilter(fInstance, classes),
              QStringLiteral("All supported files|*.kxp;*.kxd;*.kxt;*.m3u;*.csv|Playlist (*.kxp)|*.kxp|"
                             "Desktop (*.kxd)|*.kxd|Desktop (*.kxt)|*.kxt|M3U Playlist (*.m3u)|*.m3u|"
                             "CSV file (*.csv)|*.csv|All files|*.*"));
    // One class per file type, without entries for "All supported files" and "All files": seven
    // filters, five classes. The desktop class fills two places, for kxd and kxt, so index 2 is
    // still KXD and M3U follows at index 3. Code that maps a chosen filter to a class has to allow
    // for the leading entry.
    ASSERT_EQ(classes.size(), 5u);
    EXPECT_EQ(classes[2]->GetClassID(), QStringLiteral("KXD"));
    EXPECT_EQ(classes[3]->GetClassID(), QStringLiteral("M3U"));
}

TEST_F(PlaylistStorageTest, StoragesAreChosenByFilterOrExtensionAndAFailedLoadChangesNothing) {
    const QString m3u = Write(QStringLiteral("list.m3u"), "#Ondalis DUMMY 10 From M3U\n");
    // A file named .kxp but read with the M3U filter: the filter decides.
    const QString misnamed = Write(QStringLiteral("m3u-inside.kxp"), "#Ondalis DUMMY 20 Misnamed\n");
    EXPECT_EQ(Titles(Load(m3u)), QStringList{QStringLiteral("From M3U")});
    EXPECT_EQ(Titles(Load(misnamed, QStringLiteral("M3U"))), QStringList{QStringLiteral("Misnamed")});

    // One item and a title are enough to notice a load that clears the list before it knows that
    // it can succeed.
    const auto list = NewPlaylist();
    list->SetTitle(QStringLiteral("Kept"));
    list->Add(Cueable(10));
    const QString broken = Write(QStringLiteral("broken.kxp"), "<Playlist><Entry");
    // The calls are kept as functions so that each runs inside ErrorOf, which catches its message.
    // CSV can be read but not written, so saving reports it as unknown both as an extension and as
    // a filter. For a.m3u the explicit CSV filter is what gets refused, as the filter goes before
    // the extension when saving too.
    const struct {
        std::function<void()> Call;
        QString Expected;
    } cases[] = {
        {[&] { list->LoadFromFileEx(Path(QStringLiteral("a.xyz")), QString(), nullptr, nullptr); },
         QStringLiteral("Error loading playlist: Unknown file extension: .xyz")},
        {[&] { list->LoadFromFileWithFilter(m3u, QStringLiteral("Nope")); },
         QStringLiteral("Error loading playlist: Unknown file filter: Nope")},
        {[&] { list->LoadFromFile(Path(QStringLiteral("noextension"))); },
         QStringLiteral("Error loading playlist: Unknown file extension: ")},
        {[&] { list->SaveToFileWithFilter(Path(QStringLiteral("a.csv")), QString()); },
         QStringLiteral("Error saving playlist: Unknown file extension: .csv")},
        {[&] { list->SaveToFileWithFilter(Path(QStringLiteral("a.m3u")), QStringLiteral("CSV")); },
         QStringLiteral("Error saving playlist: Unknown file filter: CSV")},
        {[&] { list->LoadFromFile(Path(QStringLiteral("missing.m3u"))); },
         QStringLiteral("Error loading playlist: Error loading ") + Path(QStringLiteral("missing.m3u"))},
        {[&] { list->LoadFromFileWithFilter(Write(QStringLiteral("day.csv"), "06:00,1\n"), QString()); },
         QStringLiteral("Error loading playlist: This import filter needs a working database connection.")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ErrorOf(c.Call), c.Expected);
        EXPECT_EQ(list->GetCount(), 1) << c.Expected.toStdString();
        EXPECT_EQ(list->GetTitle(), QStringLiteral("Kept"));
    }
    // The XML layer's own message, wrapped.
    const QString error = ErrorOf([&] { list->LoadFromFile(broken); });
    // Only the prefix is compared, because the rest is worded by the XML layer.
    EXPECT_TRUE(error.startsWith(QStringLiteral("Error loading playlist: "))) << error.toStdString();
    EXPECT_EQ(list->GetCount(), 1);
    // The storage is looked up before anything is written, so the refused save leaves no file
    // behind.
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("a.csv"))));
}

TEST_F(PlaylistStorageTest, AKXPSavedThroughItsStorageLoadsBackAndDesktopsYieldTheirPlaylist) {
    const auto list = NewPlaylist();
    list->SetTitle(QStringLiteral("Morning"));
    const auto item = NewItem<TDummyPlaylistItem>();
    item->SetTitle(QStringLiteral("Intro"));
    item->SetDuration(12);
    list->Add(item);
    const QString kxp = Path(QStringLiteral("morning.kxp"));
    list->SaveToFile(kxp);
    const IPlaylistPtr again = Load(kxp);
    EXPECT_EQ(again->GetTitle(), QStringLiteral("Morning"));
    EXPECT_EQ(Titles(again), QStringList{QStringLiteral("Intro")});
    EXPECT_EQ(again->GetItem(0)->GetDuration(), 12);

    // A desktop and its template hold the playlist in playback.
    QByteArray document = ReadFileBytes(kxp);
    // Drops whatever stands before the root element. An XML declaration is allowed only at the
    // very start of a document, so it could not be carried into the desktop element below.
    document = document.mid(document.indexOf("<Playlist"));
    const QByteArray desktop = "<Ondalis><PlaybackControl>" + document + "</PlaybackControl></Ondalis>";
    for (const char* name : {"show.kxd", "show.kxt"})
        EXPECT_EQ(Titles(Load(Write(QString::fromLatin1(name), desktop))),
                  QStringList{QStringLiteral("Intro")})
            << name;
    // A well-formed desktop without a playlist is an error, not an empty list.
    EXPECT_EQ(ErrorOf([&] { Load(Write(QStringLiteral("empty.kxd"), "<Ondalis><Cartwall/></Ondalis>")); }),
              QStringLiteral("Error loading playlist: Cannot find playlist in desktop file."));
}

TEST_F(PlaylistStorageTest, DatedFileNamesGiveTheirSlot) {
    const auto importer = CreateObject<TCountingImporter>(fInstance);
    // The style decides which parts the name must have: "2016-05-31" is a day but no hour. Years
    // may have two digits, so 160531 is 31 May 2016. Month 13 and hour 25 are refused, not carried
    // over into the next year or day.
    const struct {
        const char* Name;
        TPlaylistImportStyle Style;
        bool Found;
        QDate Date;
        int Hour;
        int Block;
    } cases[] = {
        {"C:/x/2016-05-31.csv", TPlaylistImportStyle::isDay, true, QDate(2016, 5, 31), 0, 0},
        {"/lists/160531.csv", TPlaylistImportStyle::isDay, true, QDate(2016, 5, 31), 0, 0},
        {"2016-05-31-14.txt", TPlaylistImportStyle::isHour, true, QDate(2016, 5, 31), 14, 0},
        {"20160531-14-3.txt", TPlaylistImportStyle::isBlock, true, QDate(2016, 5, 31), 14, 3},
        {"report.csv", TPlaylistImportStyle::isDay, false, {}, 0, 0},
        {"2016-05-31.csv", TPlaylistImportStyle::isHour, false, {}, 0, 0},
        {"2016-13-01.csv", TPlaylistImportStyle::isDay, false, {}, 0, 0},
        {"2016-05-31-25.csv", TPlaylistImportStyle::isHour, false, {}, 0, 0},
    };
    for (const auto& c : cases) {
        // No case expects -7, so the value shows that a name without a slot leaves both output
        // arguments untouched. When a slot is found both are written, the block as 0 if the style
        // has none.
        TDateTime slot = -7;
        int block = -7;
        EXPECT_EQ(importer->FilenameToSlot(QString::fromLatin1(c.Name), c.Style, slot, block), c.Found)
            << c.Name;
        if (c.Found) {
            // Times are counted in days, so hour 14 adds 14 / 24, about 0.583. The block is not
            // part of the slot; it comes back separately.
            EXPECT_DOUBLE_EQ(slot, EncodeDateTime(c.Date) + c.Hour / 24.0) << c.Name;
            EXPECT_EQ(block, c.Block) << c.Name;
        } else {
            EXPECT_EQ(slot, -7) << c.Name;
            EXPECT_EQ(block, -7) << c.Name;
        }
    }
}

TEST_F(PlaylistStorageTest, SplittingByFixedTimeDurationAndTitle) {
    const auto source = NewPlaylist();
    const auto add = [&](const char* iTitle, TTimeValue iMinutes, TTiming iTiming = TTiming::timNormal) {
        const auto item = NewItem<TDummyPlaylistItem>();
        item->SetTitle(QString::fromLatin1(iTitle));
        item->SetDuration(iMinutes * 60);
        item->SetTiming(iTiming);
        // Every item gets a fixed time, even Song with its normal timing. Song still opens no
        // part, so it is the timing that counts and not the presence of a time.
        item->SetFixTime(At(6, 0));
        source->Add(item);
    };
    add("News A", 40, TTiming::timHard);
    add("Song", 10);
    add("News B", 20, TTiming::timSoft);
    const auto partTitles = [&](TPlaylistSplitMode iMode, const QString& iParameter) {
        TPlaylistParts parts;
        // The keys expected below begin at the 1 passed here.
        TBasePlaylistImporter::SplitPlaylist(fInstance, source, iMode, 1, parts, iParameter);
        std::map<int, QStringList> result;
        for (const auto& [number, part] : parts)
            result[number] = Titles(part);
        return result;
    };
    using M = std::map<int, QStringList>;
    // The hard-timed first item opens the first part, not a second one.
    EXPECT_EQ(partTitles(TPlaylistSplitMode::smFixedTime, QString()),
              (M{{1, {"News A", "Song"}}, {2, {"News B"}}}));
    // Parts consist of whole items and may run longer than the given duration: 40 and 10 minutes
    // stay together although 30 were asked for.
    EXPECT_EQ(partTitles(TPlaylistSplitMode::smDuration, QStringLiteral("00:30:00")),
              (M{{1, {"News A", "Song"}}, {2, {"News B"}}}));
    // "News" is found in both "News A" and "News B"; the first match opens part 1 without leaving
    // an empty part before it.
    EXPECT_EQ(partTitles(TPlaylistSplitMode::smTitle, QStringLiteral("News")),
              (M{{1, {"News A", "Song"}}, {2, {"News B"}}}));
    // The exact title matches only the second item. News A comes before any match and still forms
    // part 1, so nothing ahead of the first match is lost.
    EXPECT_EQ(partTitles(TPlaylistSplitMode::smExactTitle, QStringLiteral("Song")),
              (M{{1, {"News A"}}, {2, {"Song", "News B"}}}));
    EXPECT_EQ(partTitles(TPlaylistSplitMode::smNone, QString()), (M{{1, {"News A", "Song", "News B"}}}));
    // A duration of zero could never fill a part, and an empty title gives nothing to look for, so
    // both are refused instead of returning the list unsplit.
    EXPECT_EQ(ErrorOf([&] { partTitles(TPlaylistSplitMode::smDuration, QStringLiteral("00:00:00")); }),
              QStringLiteral("When splitting by duration, a valid duration must be specified."));
    EXPECT_EQ(ErrorOf([&] { partTitles(TPlaylistSplitMode::smTitle, QString()); }),
              QStringLiteral("Title was not specified."));
}

TEST_F(PlaylistStorageTest, HoursOfOneFileAreReadOnceAndAMissingHourIsEmpty) {
    // The hard items A, C and E each open an hour, counted from 0: A and B, then C and D, then E.
    // All three have the same fixed time of 06:00, so the hour number is the position of the part
    // and not a time of day.
    const QString day = Write(QStringLiteral("day.cnt"), "A,10,h\nB,10\nC,10,h\nD,10\nE,10,h\n");
    const auto importer = CreateObject<TCountingImporter>(fInstance);
    const auto hour = [&](int iHour) {
        return Titles(importer->LoadPlaylistHour(day, iHour, TPlaylistSplitMode::smFixedTime, QString(),
                                                 nullptr, nullptr));
    };
    EXPECT_EQ(hour(1), (QStringList{"C", "D"}));
    EXPECT_EQ(hour(2), QStringList{"E"});
    // The file has only hours 0 to 2. A later one gives an empty playlist and not null or an
    // exception.
    EXPECT_EQ(hour(5), QStringList());
    EXPECT_EQ(importer->fReads, 1);
    // Blocks of hour 0, split by title.
    EXPECT_EQ(Titles(importer->LoadPlaylistBlock(day, 0, 2, TPlaylistSplitMode::smFixedTime, QString(),
                                                 TPlaylistSplitMode::smExactTitle, QStringLiteral("B"),
                                                 nullptr, nullptr)),
              QStringList{"B"});
    // Hour 0 holds A and B, and the exact title B cuts it into block 1 with A and block 2 with B.
    // Blocks thus count from 1 while hours count from 0. The block came from the list already in
    // memory, so the count stays at one.
    EXPECT_EQ(importer->fReads, 1);
    // Automatic splitting is refused separately for hours and for blocks. In the second call the
    // hours are split by fixed time, so only the block mode can cause the error.
    EXPECT_EQ(ErrorOf([&] {
                  importer->LoadPlaylistHour(day, 0, TPlaylistSplitMode::smAutomatic, QString(), nullptr,
                                             nullptr);
              }),
              QStringLiteral("Automatic splitting of hours is not supported for this file type."));
    EXPECT_EQ(ErrorOf([&] {
                  importer->LoadPlaylistBlock(day, 0, 1, TPlaylistSplitMode::smFixedTime, QString(),
                                              TPlaylistSplitMode::smAutomatic, QString(), nullptr, nullptr);
              }),
              QStringLiteral("Automatic splitting of blocks is not supported for this file type."));
}

TEST_F(PlaylistStorageTest, ARejectedLineBecomesAnErrorItemNamingItAndACancelDropsTheImport) {
    // The error item notes the time of the import in its comment, so the clock is held still to
    // make that text predictable.
    fInstance->SetClock([] { return EncodeDateTime(QDate(2026, 12, 27), QTime(9, 30)); });
    const QString file = Write(QStringLiteral("lines.cnt"), "A,1\nB,1\nbad\nD,1\n");
    const auto importer = CreateObject<TCountingImporter>(fInstance);
    const IPlaylistPtr list = importer->LoadPlaylist(file, nullptr, nullptr);
    // Four lines give four items: the rejected one is replaced in its place, and reading goes on
    // with D.
    ASSERT_EQ(list->GetCount(), 4);
    EXPECT_EQ(Titles(list), (QStringList{"A", "B", "rejected", "D"}));
    const IPlaylistItemPtr error = list->GetItem(2);
    EXPECT_TRUE(Supports<IErrorPlaylistItem>(error));
    EXPECT_EQ(error->GetComment().split(QLatin1Char('\r')),
              (QStringList{file, FormatDateTime(QStringLiteral("ddddd ttt"), fInstance->FakeNow()),
                           QStringLiteral("Line 2"), QStringLiteral("bad")}));

    // The import ends with an exception, so the caller gets no half-filled list.
    EXPECT_THROW(importer->LoadPlaylist(file, nullptr, std::make_shared<TCancellingProgress>()), EAbort);
}

TEST_F(PlaylistStorageTest, CommandItemsOfAPlaylistDocumentFromOutsideTheInstanceAreLoadedAndLogged) {
    const auto list = NewPlaylist();
    const auto command = NewItem<TCommandPlaylistItem>();
    command->SetCommand(QStringLiteral("AUTOMATION 1 OFF"));
    list->Add(command);
    list->Add(Cueable(5));
    const QString kxp = Path(QStringLiteral("foreign.kxp"));
    list->SaveToXMLFile(kxp);
    // Set up before the load, so that the warning falls within the time it watches.
    TLogWatcher log(fInstance);
    const IPlaylistPtr loaded = Load(kxp);
    // The warning does not hold the command back: the item is loaded along with the other one.
    ASSERT_EQ(loaded->GetCount(), 2);
    QStringList warnings;
    // The first data field of a message is its category and the second its text. Other categories
    // are skipped, so further log lines do not disturb the comparison.
    for (const IBaseMessagePtr& line : log.SettledLines())
        if (line->GetData(0).toInt() == int(TLogCategory::lcWarning))
            warnings.append(line->GetData(1).toString());
    // Comparing the whole list also proves that the cueable item raises no warning and that the
    // command is reported just once.
    EXPECT_EQ(warnings,
              QStringList{QStringLiteral("Playlist file %1 from outside the instance brings the command: "
                                         "AUTOMATION 1 OFF")
                              .arg(kxp)});
}
