/*
 * Writes M3U texts into the test folder, imports them and checks the items, then exports lists and
 * reads the result back. A line that fails turns into an error item and the import goes on,
 * whereas containers nested beyond the importer's bound make the whole load fail. Helpers build
 * deeply nested texts, walk down the loaded containers and measure the heap, so that both the
 * depth and the memory for each container can be checked. The last tests watch the log for the
 * warning about commands in files from outside the instance's folder.
 */
#include "Playlist/StorageFixtures.h"

#include "Playlist/Files/M3UPlaylistExporter.h"
#include "Playlist/Files/M3UPlaylistImporter.h"

#include "Classes/Interfaces/Playlist/ContainerPlaylistItemInterface.h"
#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Routines/TextRoutines.h"
#include "Classes/Storage/XMLDocument.h"

#if defined(ONDALIS_MIMALLOC)
#include <mimalloc.h>
#else
#include <malloc.h>
#endif

namespace {

using T = TCuePositionType;

} // namespace

// Gives each test its own database, which Import hands to the loader so that ID lines can be
// looked up. Export returns the lines in memory, without writing a file, so they can be compared
// directly or fed to Import again.
class M3UPlaylistTest : public StorageFixture {
protected:
    // The database reference has to go before the base class tears down, and a field would be
    // released only after that.
    void TearDown() override {
        fDatabase.reset();
        StorageFixture::TearDown();
    }
    // The file name matters to some tests: relative entries and includes resolve against the
    // file's folder, and error messages and self-inclusion checks refer to its path.
    IPlaylistPtr Import(const QString& iText, const QString& iName = QStringLiteral("list.m3u")) {
        return Load(Write(iName, iText.toUtf8()), QString(), fDatabase);
    }
    QStringList Export(const IPlaylistPtr& iList, bool iExtended) {
        const IStringsPtr lines = std::make_shared<TStringsAdapter>();
        if (iExtended)
            CreateObject<TExtM3UPlaylistExporter>(fInstance)->SaveAsM3UData(iList, lines);
        else
            CreateObject<TM3UPlaylistExporter>(fInstance)->SaveAsM3UData(iList, lines);
        return Lines(lines);
    }
    // An error item carries the line that failed in its title and the reason in this attribute.
    static QString ErrorMessage(const IPlaylistItemPtr& iItem) {
        return iItem->GetAttributes()->GetValue(QStringLiteral("Error Message"));
    }

    std::shared_ptr<TItemDatabase> fDatabase = CreateObject<TItemDatabase>(fInstance);
};

TEST_F(M3UPlaylistTest, EveryDirectiveReadsAndTheExportWritesWhatItCanAndReadsBackTheSame) {
    // Written before the import, because the INCLUDE line is read while the list is loading.
    Write(QStringLiteral("included.m3u"), "#Ondalis DUMMY 3 Included\n");
    const IPlaylistPtr list =
        Import(QStringLiteral("#EXTM3U\n"
                              "#EXTINF:181,Artist - Song\n"
                              "Artist - Song.mp3\n"
                              "#Ondalis DUMMY 1:30 Talk over\n"
                              "#Ondalis SILENCE 5 Pause\n"
                              "#Ondalis BREAK Ad break\n"
                              "#Ondalis COMMAND [Lights] STUDIO LIGHT ON\n"
                              "#Ondalis STREAM 600 [Live] http://radio.example/live\n"
                              "#Ondalis FIXTIME 14:00:00\n"
                              "#Ondalis COLOR #FF0000\n"
                              "#Ondalis TYPE Jingle\n"
                              "#Ondalis ID 42\n"
                              "#Ondalis INCLUDE included.m3u\n"
                              "#Ondalis BEGINCONTAINER Block\n"
                              "#Ondalis SILENCE 7 Inner\n"
                              "#Ondalis ENDCONTAINER\n"
                              "#Ondalis BEGINREGIONCONTAINER Regional\n"
                              "#Ondalis BEGINREGION 2\n"
                              "#Ondalis SILENCE 8 North\n"
                              "#Ondalis ENDREGION\n"
                              "#Ondalis ENDREGIONCONTAINER\n"
                              "#EXTINF:SPL:SPL Artist|SPL Title|200,5|x|1500|2500|190000\n"
                              "spl.mp3\n"));
    // Eleven items at the top level. The included item takes the place of its INCLUDE line, while
    // "Inner" and "North" stay inside their containers and do not show here.
    ASSERT_EQ(Titles(list), (QStringList{"Song", "Talk over", "Pause", "Ad break", "Lights", "Live",
                                         "Item 42", "Included", "Block", "Regional", "SPL Title"}));
    const auto file = std::dynamic_pointer_cast<IFilePlaylistItem>(list->GetItem(0));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->GetFilename(), Path(QStringLiteral("Artist - Song.mp3")));
    // Artist and title come from the file name "Artist - Song.mp3". A plain EXTINF line does not
    // set them: elsewhere "A - B" before one.mp3 still gives the title "one".
    EXPECT_EQ(file->GetArtist(), QStringLiteral("Artist"));
    // The length was written as 1:30, which is 90 seconds; the export writes it back as plain
    // seconds.
    EXPECT_DOUBLE_EQ(list->GetItem(1)->GetDuration(), 90);
    EXPECT_TRUE(Supports<ISilencePlaylistItem>(list->GetItem(2)));
    EXPECT_TRUE(Supports<IBreakPlaylistItem>(list->GetItem(3)));
    // The text in brackets became the title and the rest is the command.
    EXPECT_EQ(std::dynamic_pointer_cast<ICommandPlaylistItem>(list->GetItem(4))->GetCommand(),
              QStringLiteral("STUDIO LIGHT ON"));
    const auto stream = std::dynamic_pointer_cast<IStreamPlaylistItem>(list->GetItem(5));
    EXPECT_EQ(stream->GetURL(), QStringLiteral("http://radio.example/live"));
    EXPECT_DOUBLE_EQ(stream->GetDuration(), 600);

    // FIXTIME, COLOR and TYPE went to the database item, and to it alone.
    const IPlaylistItemPtr byID = list->GetItem(6);
    EXPECT_EQ(byID->GetTiming(), TTiming::timHard);
    EXPECT_DOUBLE_EQ(byID->GetFixTime(), At(14, 0));
    EXPECT_EQ(byID->GetColor(), HTMLColorToColor(QStringLiteral("#FF0000"), 0));
    EXPECT_EQ(byID->GetItemType(), TPlaylistItemType::pitJingle);
    // These come after the database item: one from the included file, one container and one file.
    // None may inherit its timing or colour.
    for (int i : {7, 8, 10}) {
        EXPECT_NE(list->GetItem(i)->GetTiming(), TTiming::timHard) << i;
        EXPECT_NE(list->GetItem(i)->GetColor(), byID->GetColor()) << i;
    }
    EXPECT_EQ(Titles(std::dynamic_pointer_cast<IContainerPlaylistItem>(list->GetItem(8))->GetPlaylist()),
              QStringList{"Inner"});
    const auto regions = std::dynamic_pointer_cast<IRegionContainerPlaylistItem>(list->GetItem(9));
    ASSERT_TRUE(regions);
    EXPECT_EQ(Titles(regions->GetContent(2)), QStringList{"North"});
    // Only region 2 was filled, and a region without lines of its own has no content.
    EXPECT_FALSE(regions->HasContent(1));

    const IPlaylistItemPtr spl = list->GetItem(10);
    EXPECT_EQ(spl->GetArtist(), QStringLiteral("SPL Artist"));
    // The SPL length is in seconds with a decimal comma, so "200,5" is 200.5. The cue fields are
    // in milliseconds: 1500, 2500 and 190000 become 1.5, 2.5 and 190 seconds.
    EXPECT_DOUBLE_EQ(spl->GetDuration(), 200.5);
    EXPECT_DOUBLE_EQ(spl->GetCuePosition(T::ptCueIn), 1.5);
    EXPECT_DOUBLE_EQ(spl->GetCuePosition(T::ptRamp1), 2.5);
    EXPECT_DOUBLE_EQ(spl->GetCuePosition(T::ptFadeOut), 190);

    // A fraction shows the rounding: EXTINF lengths go up to the next whole second, 180.2 to 181
    // and 200.5 to 201.
    file->SetDuration(180.2);
    const QStringList exported = Export(list, true);
    // The export loses what the lines cannot hold. The database item becomes a dummy of length 0
    // without its ID, timing, colour or type, the included item is written in place without its
    // INCLUDE, and the SPL cue points are gone. The lines carry no #EXTM3U heading, which is why
    // it is put in front before they are read back.
    EXPECT_EQ(exported,
              (QStringList{"#EXTINF:181,Artist - Song", Path(QStringLiteral("Artist - Song.mp3")),
                           "#Ondalis DUMMY 90 Talk over", "#Ondalis SILENCE 5 Pause",
                           "#Ondalis BREAK Ad break", "#Ondalis COMMAND [Lights] STUDIO LIGHT ON",
                           "#Ondalis STREAM 600 [Live] http://radio.example/live", "#Ondalis DUMMY 0 Item 42",
                           "#Ondalis DUMMY 3 Included", "#Ondalis BEGINCONTAINER Block",
                           "#Ondalis SILENCE 7 Inner", "#Ondalis ENDCONTAINER",
                           "#Ondalis BEGINREGIONCONTAINER Regional", "#Ondalis BEGINREGION 2",
                           "#Ondalis SILENCE 8 North", "#Ondalis ENDREGION", "#Ondalis ENDREGIONCONTAINER",
                           "#EXTINF:201,SPL Artist - SPL Title", Path(QStringLiteral("spl.mp3"))}));
    // Plain M3U: the same without the EXTINF lines.
    QStringList plain = exported;
    plain.removeIf([](const QString& iLine) { return iLine.startsWith(QStringLiteral("#EXTINF")); });
    EXPECT_EQ(Export(list, false), plain);

    // Read back, it is the same list once more.
    const IPlaylistPtr again =
        Import(QStringLiteral("#EXTM3U\n") + exported.join(QLatin1Char('\n')), QStringLiteral("again.m3u"));
    // Without SPL data the last file keeps its name-derived title; nothing else differs.
    const QStringList back = Export(again, true);
    // The sizes must agree first, because the next comparison leaves lines out by counting from
    // both ends.
    ASSERT_EQ(back.size(), exported.size());
    // Of the 19 lines, the first two and the last two belong to the two file entries and are left
    // out; the 15 between them must match exactly.
    EXPECT_EQ(back.mid(2, back.size() - 4), exported.mid(2, exported.size() - 4));
}

TEST_F(M3UPlaylistTest, AttributesGoToTheNextItemOnlyAndSkipARegionContainer) {
    const IPlaylistPtr list = Import(QStringLiteral("#Ondalis FIXTIME 14:00:00\n"
                                                    "#Ondalis COLOR #FF0000\n"
                                                    "a.mp3\n"
                                                    "b.mp3\n"
                                                    "#Ondalis COLOR #00FF00\n"
                                                    "#Ondalis BEGINREGIONCONTAINER R\n"
                                                    "#Ondalis ENDREGIONCONTAINER\n"
                                                    "c.mp3\n"));
    ASSERT_EQ(Titles(list), (QStringList{"a", "b", "R", "c"}));
    // The time and the red colour stood before a.mp3 and are used up by it, so b.mp3 gets neither.
    EXPECT_EQ(list->GetItem(0)->GetTiming(), TTiming::timHard);
    EXPECT_DOUBLE_EQ(list->GetItem(0)->GetFixTime(), At(14, 0));
    EXPECT_EQ(list->GetItem(0)->GetColor(), HTMLColorToColor(QStringLiteral("#FF0000"), 0));
    EXPECT_EQ(list->GetItem(1)->GetTiming(), TTiming::timNormal);
    // Compared with its neighbour's colour, so the test does not depend on what the default colour
    // is.
    EXPECT_NE(list->GetItem(1)->GetColor(), list->GetItem(0)->GetColor());
    const TColor green = HTMLColorToColor(QStringLiteral("#00FF00"), 0);
    EXPECT_NE(list->GetItem(2)->GetColor(), green);
    // The region container neither takes the pending colour nor discards it: green waits until the
    // next item, c.mp3.
    EXPECT_EQ(list->GetItem(3)->GetColor(), green);
}

TEST_F(M3UPlaylistTest, PlainExtendedM3UGivesOneItemPerFileAndShortSPLDataOnlyStopsAutoCue) {
    const IPlaylistPtr list = Import(QStringLiteral("#EXTM3U\n#EXTINF:10,A - B\n/music/one.mp3\n"
                                                    "# a comment\n\n#EXTINF:SPL:a|b|3\n/music/two.mp3\n"));
    // The comment line and the blank line add no items, and neither EXTINF line changes a title.
    EXPECT_EQ(Titles(list), (QStringList{"one", "two"}));
    EXPECT_EQ(list->GetItem(1)->GetArtist(), QString()) << "six fields or fewer change nothing";

    // A dummy without title writes a trailing blank and comes back without a title.
    const auto dummy = NewItem<TDummyPlaylistItem>();
    dummy->SetTitle(QString());
    // A dummy's length is cut to whole seconds, so 5.9 is written as 5 and reads back as 5. An
    // EXTINF length is rounded up instead.
    dummy->SetDuration(5.9);
    const auto untitled = NewPlaylist();
    untitled->Add(dummy);
    const QStringList lines = Export(untitled, false);
    EXPECT_EQ(lines, QStringList{"#Ondalis DUMMY 5 "});
    const IPlaylistPtr back = Import(lines.join(QLatin1Char('\n')), QStringLiteral("untitled.m3u"));
    EXPECT_EQ(back->GetItem(0)->GetTitle(), QString());
    EXPECT_DOUBLE_EQ(back->GetItem(0)->GetDuration(), 5);
}

TEST_F(M3UPlaylistTest, RelativeNamesResolveAgainstThePlaylistsFolderWithoutChangingTheCurrentOne) {
    // The current folder belongs to the whole process, so an import that changed it would redirect
    // relative paths in other threads as well.
    const QString before = QDir::currentPath();
    // This entry has to resolve against the folder of part.m3u itself, shows/parts, and not
    // against that of the day.m3u which includes it.
    Write(QStringLiteral("shows/parts/part.m3u"), "inner.mp3\n");
    const IPlaylistPtr list = Import(QStringLiteral("song.mp3\n../up.mp3\n#Ondalis INCLUDE parts/part.m3u\n"
                                                    "http://radio.example/a.mp3\n/abs/b.mp3\n"),
                                     QStringLiteral("shows/day.m3u"));
    QStringList names;
    for (int i = 0; i < list->GetCount(); ++i)
        names.append(list->GetItem(i)->AsFile()->GetFilename());
    // The "../" is resolved away, so up.mp3 lies directly in the test folder. The web address and
    // the absolute path pass through as they stand.
    EXPECT_EQ(names,
              (QStringList{Path(QStringLiteral("shows/song.mp3")), Path(QStringLiteral("up.mp3")),
                           Path(QStringLiteral("shows/parts/inner.mp3")),
                           QStringLiteral("http://radio.example/a.mp3"), QStringLiteral("/abs/b.mp3")}));
    EXPECT_EQ(QDir::currentPath(), before);
}

TEST_F(M3UPlaylistTest, SelfInclusionAndIncludeCyclesEndAsErrorItems) {
    Write(QStringLiteral("b.m3u"), "#Ondalis DUMMY 1 In B\n#Ondalis INCLUDE a.m3u\n");
    const IPlaylistPtr cycle =
        Import(QStringLiteral("#Ondalis DUMMY 1 In A\n#Ondalis INCLUDE b.m3u\n"), QStringLiteral("a.m3u"));
    // The import reads a.m3u, then b.m3u, and stops when b.m3u asks for a.m3u again. The three
    // items are the dummy from each file and the error item in the place of that last INCLUDE.
    ASSERT_EQ(cycle->GetCount(), 3);
    EXPECT_EQ(Titles(cycle).mid(0, 2), (QStringList{"In A", "In B"}));
    EXPECT_EQ(cycle->GetItem(2)->GetTitle(), QStringLiteral("M3U IMPORT ERROR: #Ondalis INCLUDE a.m3u"));
    EXPECT_EQ(ErrorMessage(cycle->GetItem(2)),
              QStringLiteral("The playlist %1 includes itself").arg(Path(QStringLiteral("a.m3u"))));

    const IPlaylistPtr self =
        Import(QStringLiteral("#Ondalis INCLUDE self.m3u\nself.m3u\n#Ondalis DUMMY 1 After\n"),
               QStringLiteral("self.m3u"));
    // The playlist's own name is refused both in an INCLUDE line and as a bare file entry, and the
    // line after them is still read.
    EXPECT_EQ(Titles(self), (QStringList{"M3U IMPORT ERROR: #Ondalis INCLUDE self.m3u",
                                         "M3U IMPORT ERROR: self.m3u", "After"}));
}

namespace {

// Containers within containers, every third one a region container, around one silence;
// with iEmptyBeside, each level holds an empty container before the next level, so that
// the file holds twice as many containers as levels.
QString NestedM3U(int iLevels, bool iEmptyBeside = false) {
    QString text;
    // For three levels, i = 0 and i = 1 open plain containers and i = 2 opens a region container
    // with its region 1.
    for (int i = 0; i < iLevels; ++i) {
        if (iEmptyBeside)
            text += QStringLiteral("#Ondalis BEGINCONTAINER E\n#Ondalis ENDCONTAINER\n");
        text += i % 3 == 2 ? QStringLiteral("#Ondalis BEGINREGIONCONTAINER R\n#Ondalis BEGINREGION 1\n")
                           : QStringLiteral("#Ondalis BEGINCONTAINER C\n");
    }
    text += QStringLiteral("#Ondalis SILENCE 1 Inside\n");
    // Runs from the innermost level outwards with the same test on i, so each closing line matches
    // the container that was opened at that level.
    for (int i = iLevels - 1; i >= 0; --i)
        text += i % 3 == 2 ? QStringLiteral("#Ondalis ENDREGION\n#Ondalis ENDREGIONCONTAINER\n")
                           : QStringLiteral("#Ondalis ENDCONTAINER\n");
    return text;
}

// The list a container holds, or region 1 of a region container; null for other items.
IPlaylistPtr InnerList(const IPlaylistItemPtr& iItem) {
    if (const auto container = std::dynamic_pointer_cast<IContainerLikePlaylistItem>(iItem))
        return container->GetPlaylist();
    // NestedM3U puts its content into region 1, so that is the region to follow.
    if (const auto regions = std::dynamic_pointer_cast<IRegionContainerPlaylistItem>(iItem))
        return regions->GetContent(1);
    return nullptr;
}

// The levels of containers down to the first item that holds no list, and that item's title
// when it stands alone; with iEmptyBeside, each level's list holds an empty container "E"
// before the next level.
std::pair<int, QString> Innermost(IPlaylistPtr iList, bool iEmptyBeside = false) {
    // Counts one level for each list it descends into, so NestedM3U(3) gives 3 and "Inside". The
    // walk ends at the first item without an inner list, which the silence at the bottom provides.
    for (int levels = 0;; ++levels) {
        const int count = iList->GetCount();
        // The last item is the one that leads deeper, since an empty container beside it is
        // written first. An empty list gives null here and ends the walk with an empty title.
        const IPlaylistItemPtr item = count > 0 ? iList->GetItem(count - 1) : nullptr;
        const IPlaylistPtr inner = item ? InnerList(item) : nullptr;
        if (!inner)
            return {levels, count == 1 ? item->GetTitle() : QString()};
        const auto empty =
            count == 2 ? std::dynamic_pointer_cast<IContainerLikePlaylistItem>(iList->GetItem(0)) : nullptr;
        const bool emptyBeside =
            empty && empty->GetTitle() == QStringLiteral("E") && empty->GetPlaylist()->GetCount() == 0;
        // A level with the wrong number of items, or without its empty container "E", ends the
        // walk early with an empty title, so the caller's comparison with "Inside" fails. The
        // innermost list holds the silence alone in both shapes and has already returned above.
        if (count != (iEmptyBeside ? 2 : 1) || (iEmptyBeside && !emptyBeside))
            return {levels, QString()};
        iList = inner;
    }
}

// What the main thread's allocations hold now, in bytes.
std::size_t HeapInUse() {
#if defined(ONDALIS_MIMALLOC)
    std::size_t bytes = 0;
    // With false for the blocks, the visitor is called for each heap area and not for each block.
    // An area's used count is in blocks, so it is multiplied by the full block size to give bytes.
    mi_heap_visit_blocks(
        mi_heap_get_default(), false,
        [](const mi_heap_t*, const mi_heap_area_t* iArea, void*, std::size_t, void* ioBytes) {
            *static_cast<std::size_t*>(ioBytes) += iArea->used * iArea->full_block_size;
            // True lets the visit go on to the next area; false would stop it and leave the sum
            // short.
            return true;
        },
        &bytes);
    return bytes;
#else
    const struct mallinfo2 info = mallinfo2();
    // Large blocks that malloc maps on their own are not part of uordblks, so hblkhd is added to
    // count them too.
    return info.uordblks + info.hblkhd;
#endif
}

} // namespace

TEST_F(M3UPlaylistTest, AThousandContainersBesideAndWithinEachOtherToTheBoundLoadInLittleMemoryEach) {
#if defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "single-threaded, too large under the thread sanitizer";
#endif
    const int bound = TM3UPlaylistImporter::cMaxContainerDepth;
    // Each level has an empty container beside the nested one, so the file holds twice as many
    // containers as levels. The text is built before the first measurement and therefore does not
    // count as memory of the list.
    const QString text = NestedM3U(bound, true);
    const std::size_t before = HeapInUse();
    const IPlaylistPtr list = Import(text);
    // Taken while the list is still alive, so the difference is what the loaded list keeps.
    // Divided by the two containers of each level, it must stay under 18 KiB: 500 levels make 1000
    // containers and allow about 18 MB. Under the address sanitizer that check is compiled out,
    // which would leave the variable unused.
    [[maybe_unused]] const std::size_t held = HeapInUse() - before;
    ASSERT_EQ(Innermost(list, true), std::make_pair(bound, QStringLiteral("Inside")))
        << ErrorMessage(list->GetItem(0)).toStdString();
#if !defined(__SANITIZE_ADDRESS__)
    // An empty container, its playlist and a region's playlist need no more than their
    // fields: a structure each of them made before its first use, for every one of the
    // thousand, was what took the loader past the memory a check under the address
    // sanitizer gives it.
    EXPECT_LT(held / std::size_t(2 * bound), std::size_t(18 * 1024)) << held << " bytes";
#endif
    // One level more than the bound raises an error for the whole load. It does not become an
    // error item as other failing lines do.
    EXPECT_EQ(ErrorOf([&] { Import(NestedM3U(bound + 1, true)); }),
              QStringLiteral(
                  "Error loading playlist: Error loading %1: Containers are nested more than %2 levels deep")
                  .arg(Path(QStringLiteral("list.m3u")))
                  .arg(bound));
}

TEST_F(M3UPlaylistTest, ContainersNestUpToTheBoundInEveryFormatAndAFileNestedDeeperIsRefused) {
#if defined(__SANITIZE_THREAD__)
    // Single-threaded; its 500 levels of nesting take the thread sanitizer's build 16 GB of
    // memory (the others 72 MB), more than a machine running other tests beside it has.
    GTEST_SKIP() << "single-threaded, too large under the thread sanitizer";
#endif
    const int bound = TM3UPlaylistImporter::cMaxContainerDepth;
    // Exactly the bound must still load; the check further down adds one level and must fail. The
    // pair fixes the limit from both sides.
    const IPlaylistPtr deepest = Import(NestedM3U(bound));
    ASSERT_EQ(Innermost(deepest), std::make_pair(bound, QStringLiteral("Inside")))
        << ErrorMessage(deepest->GetItem(0)).toStdString();
    EXPECT_EQ(ErrorOf([&] { Import(NestedM3U(bound + 1)); }),
              QStringLiteral(
                  "Error loading playlist: Error loading %1: Containers are nested more than %2 levels deep")
                  .arg(Path(QStringLiteral("list.m3u")))
                  .arg(bound));
    // What was read saves and loads back as the playlist file and within a desktop.
    const QString kxp = Path(QStringLiteral("deep.kxp"));
    // Other formats must be able to carry whatever the M3U import accepts, so the deepest list
    // goes through a save and a load as well.
    deepest->SaveToFile(kxp);
    EXPECT_EQ(Innermost(Load(kxp)), std::make_pair(bound, QStringLiteral("Inside")));
    QByteArray document = ReadFileBytes(kxp);
    // Drops whatever stands before the root element, because the playlist is about to be placed
    // inside another document, where an XML declaration would not be allowed.
    document = document.mid(document.indexOf("<Playlist"));
    // Wraps the saved playlist in the two outer elements of a desktop. They make the XML two
    // levels deeper, and the deepest playlist must still fit.
    const QString desktop = Write(QStringLiteral("deep.kxd"),
                                  "<Ondalis><PlaybackControl>" + document + "</PlaybackControl></Ondalis>");
    EXPECT_EQ(Innermost(Load(desktop)), std::make_pair(bound, QStringLiteral("Inside")));
    // A document nested deeper than any playlist of the bound is refused before it is read.
    const auto containers = [](int iLevels) {
        // Each container adds two XML levels, its PlaylistItem and the Playlist within it. With
        // the outer Playlist, the silence item and its title, n containers are 2n + 3 elements
        // deep, so 500 containers give 1003.
        return "<Playlist>" + QByteArray("<PlaylistItem Class=\"Container\"><Playlist>").repeated(iLevels) +
               "<PlaylistItem Class=\"Silence\"><Title>Inside</Title></PlaylistItem>" +
               QByteArray("</Playlist></PlaylistItem>").repeated(iLevels) + "</Playlist>";
    };
    EXPECT_EQ(Innermost(Load(Write(QStringLiteral("written.kxp"), containers(bound)))),
              std::make_pair(bound, QStringLiteral("Inside")));
    // Twenty more containers add 40 XML levels, enough to pass cMaxXMLDepth. The message names the
    // XML limit and not the container bound, which shows that the document was stopped at the
    // earlier check.
    EXPECT_EQ(ErrorOf([&] { Load(Write(QStringLiteral("deeper.kxp"), containers(bound + 20))); }),
              QStringLiteral("Error loading playlist: XML elements are nested more than %1 levels deep")
                  .arg(cMaxXMLDepth));
}

TEST_F(M3UPlaylistTest, ALineThatFailsBecomesAnErrorDummyAndTheImportGoesOn) {
    // The lines fail in different ways: a time that does not exist, an ID that is not found, a
    // database name that is unknown and a region number out of range. Each must leave one item in
    // its place without stopping the import.
    const IPlaylistPtr list = Import(QStringLiteral("#Ondalis FIXTIME 25:00:00\n"
                                                    "#Ondalis ID x7\n"
                                                    "#Ondalis ID 5 Nowhere:9\n"
                                                    "#Ondalis COLOR #00FF00\n"
                                                    "#Ondalis BEGINREGIONCONTAINER Too far\n"
                                                    "#Ondalis BEGINREGION 256\n"
                                                    "#Ondalis DUMMY 1 Lost\n"
                                                    "#Ondalis ENDREGION\n"
                                                    "#Ondalis ENDREGIONCONTAINER\n"));
    // The lines after the refused region are read as they come.
    ASSERT_EQ(Titles(list), (QStringList{"M3U IMPORT ERROR: #Ondalis FIXTIME 25:00:00", "Item x7 not found",
                                         "Invalid database",
                                         "M3U IMPORT ERROR: #Ondalis BEGINREGIONCONTAINER Too far", "Lost"}));
    // A failed lookup gives a dummy with the artist "Error" and the reason as its title, unlike a
    // failed line, whose title repeats the line itself.
    EXPECT_EQ(list->GetItem(1)->GetArtist(), QStringLiteral("Error"));
    EXPECT_EQ(list->GetItem(2)->GetArtist(), QStringLiteral("Error"));
    // Region 256 is the cause, but the error item names the line that opened the container, since
    // the container as a whole is refused. This item takes a pending colour, which a region
    // container that loads would have passed on to the next item.
    EXPECT_EQ(ErrorMessage(list->GetItem(3)), QStringLiteral("Range check error"));
    // The colour pending before the failed line went to its error item.
    EXPECT_EQ(list->GetItem(3)->GetColor(), HTMLColorToColor(QStringLiteral("#00FF00"), 0));
}

TEST_F(M3UPlaylistTest, CommandsFromAFileOutsideTheInstanceAreLoadedAndLogged) {
    // Created before the import, so the warning written during loading reaches it.
    TLogWatcher log(fInstance);
    const IPlaylistPtr list = Import(QStringLiteral("#Ondalis COMMAND PLAYER 1-1 START\n"));
    ASSERT_EQ(list->GetCount(), 1);
    // The command is loaded unchanged; coming from outside the instance leads to a warning, not a
    // refusal.
    EXPECT_EQ(std::dynamic_pointer_cast<ICommandPlaylistItem>(list->GetItem(0))->GetCommand(),
              QStringLiteral("PLAYER 1-1 START"));
    QStringList warnings;
    // The first value of a log message is its category and the second its text. Lines of other
    // categories are passed over, so only warnings are compared.
    for (const IBaseMessagePtr& line : log.SettledLines())
        if (line->GetData(0).toInt() == int(TLogCategory::lcWarning))
            warnings.append(line->GetData(1).toString());
    EXPECT_EQ(warnings,
              QStringList{QStringLiteral("Playlist file %1 from outside the instance brings the command: "
                                         "PLAYER 1-1 START")
                              .arg(Path(QStringLiteral("list.m3u")))});
}

TEST_F(M3UPlaylistTest, CommandsFromTheInstancesOwnFolderAreNotLogged) {
    // The test folder becomes this instance's own folder, so a file written there in the usual way
    // counts as inside it.
    const auto instance = MakeTestInstance(nullptr, fFolder.path());
    // The new instance has its own factory, so the playlist formats are registered with it before
    // the list is loaded.
    RegisterPlaylistStorages(instance->GetFactory());
    TLogWatcher log(instance);
    const QString file = Write(QStringLiteral("own.m3u"), "#Ondalis COMMAND [T] PLAYER 1-1 START\n");
    const auto list = CreateObject<TPlaylist>(instance, false);
    list->LoadFromFile(file);
    // Proves that the command was read, so the missing warning below cannot come from a file that
    // was never loaded.
    ASSERT_EQ(list->GetCount(), 1);
    for (const IBaseMessagePtr& line : log.SettledLines())
        EXPECT_NE(line->GetData(0).toInt(), int(TLogCategory::lcWarning))
            << line->GetData(1).toString().toStdString();
}
