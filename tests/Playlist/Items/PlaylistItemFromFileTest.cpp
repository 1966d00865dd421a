/*
 * Checks how files on disk become playlist items. An import takes artist, title and cue numbers
 * from the file name, then duration, tags, automatic cue points and peak level from a handler and
 * a cue engine that are registered in SetUp and answer with fixed values, so no real audio is
 * needed. Text files turn into dummies, playlist files into containers or single items, and
 * folders into the files below them. The last tests build hook containers from cueable items and
 * frame them with the files named in the configuration.
 */
#include "Playlist/StorageFixtures.h"

#include "Classes/Audio/BaseFileTypeHandler.h"
#include "Classes/FileData/FileData.h"
#include "Classes/Interfaces/Audio/AutoCueEngineInterface.h"
#include "Classes/Lists/StringsAdapter.h"
#include "Playlist/Items/HookContainer.h"
#include "Playlist/Items/PlaylistItemFromFile.h"

namespace {

using T = TCuePositionType;

// Reads a duration of 200 s from every file, and native tags that name no cue markers.
class TDurationHandler : public TBaseFileTypeHandler {
    ONDALIS_OBJECT(TDurationHandler, TBaseFileTypeHandler)
public:
    using TBaseFileTypeHandler::TBaseFileTypeHandler;
    // Accepts every item, whatever its extension or content, so the files written by the tests
    // need not be valid audio.
    static int ClassSupportsItem(const IFilePlaylistItemPtr&) { return 1; }
    static IFactoryClassPtr ClassCreateAdapter(const TInstanceObjectClass& iClass) {
        return std::make_shared<TFileTypeHandlerClassAdapter>(iClass, &ClassSupportsItem);
    }
    TFileTypeHandlerCapabilities GetCapabilities() override {
        return {TFileTypeHandlerCapability::fthcReadDuration, TFileTypeHandlerCapability::fthcReadNativeTags};
    }
    void ReadDuration() override { GetItem()->SetDuration(200); }
    // Both flags must be set, as they tell the caller whether the tags supplied these values. With
    // false in both, cue points and amplification are left to the other import steps.
    void ReadNativeTagsEx(bool& oCueMarkersFound, bool& oAmplificationFound) override {
        oCueMarkersFound = false;
        oAmplificationFound = false;
    }
};

// Sets every position it is asked for to 4.5 s; a file that holds "silent" is silent, any
// other peaks at -6 dB.
class TFakeAutoCue : public TInstanceObject, public virtual IAutoCueEngine {
    ONDALIS_OBJECT(TFakeAutoCue, TInstanceObject)
public:
    using TInstanceObject::TInstanceObject;
    // Only the requested types are touched, so a position still at 0 afterwards was not asked for.
    void PerformAutoCueSelective(const IFilePlaylistItemPtr& iItem, TCuePositionTypes iTypes) override {
        for (int t = 0; t < cCuePositionTypeCount; ++t)
            if (iTypes.Contains(T(t)))
                iItem->SetCuePosition(T(t), 4.5);
    }
    double GetPeakLevel(const IFileDataPtr& iFileData, const IProgressIndicatorPtr&) override {
        char head[6] = {};
        // The content decides, not the file name. Missing file data or fewer than 6 bytes count as
        // not silent, and the length is passed to QByteArray because head has no terminating zero.
        const bool silent = iFileData && iFileData->Read(0, head, 6) == 6 && QByteArray(head, 6) == "silent";
        return silent ? cPeakLevelSilent : -6;
    }
    void PerformAutoCue(const IFilePlaylistItemPtr&) override {}
    void NormalizeFile(const IPlaylistItemPtr&, const IProgressIndicatorPtr&) override {}
    void NormalizeFiles(const IPlaylistPtr&, const IProgressIndicatorPtr&) override {}
};

} // namespace

class PlaylistItemFromFileTest : public StorageFixture {
protected:
    // The base set-up runs first; the two classes then go into the factory of this test's
    // instance, where the import looks them up.
    void SetUp() override {
        StorageFixture::SetUp();
        IFactory& factory = fInstance->GetFactory();
        factory.RegisterClass<IFileTypeHandler>(TDurationHandler::ClassType().CreateAdapter(), 0);
        factory.RegisterClass<IAutoCueEngine>(TFakeAutoCue::ClassType().CreateAdapter(), 0);
    }
    // The file is written before the item is created, since the import reads it from disk at once.
    // The default content is no audio, so whatever an item reports comes from its name or from the
    // two classes above.
    IFilePlaylistItemPtr Import(const QString& iName, TFileImportTasks iTasks,
                                const QByteArray& iContent = "not really audio") {
        return CreateFilePlaylistItem(fInstance, Write(iName, iContent), iTasks);
    }
};

// The double dash splits before the single one, so "Title - Live" stays whole. Otherwise the last
// single dash splits, which gives "A - B" and "C", but only after a trailing year has been taken
// off. Numbers before a bracketed artist or before the title are dropped, as is everything from
// the tilde on.
TEST_F(PlaylistItemFromFileTest, FileNamesGiveArtistTitleExternalIDYearAndCueNumbers) {
    const struct {
        const char* Name;
        // These stand in the order of the parser's last three parameters. When both external ID
        // flags are set, using the whole name wins: "Song##A123" is then title and ID alike, not
        // cut at the "##".
        bool AsExternalID, ExtractExternalID, ArtistTitle;
        const char *Artist, *Title, *ExternalID, *Year;
    } cases[] = {
        {"Artist -- Title~x", false, false, true, "Artist", "Title", "", ""},
        {"Artist -- Title - Live", false, false, true, "Artist", "Title - Live", "", ""},
        {"Artist - Title", false, false, true, "Artist", "Title", "", ""},
        {"Artist - Title - 1999", false, false, true, "Artist", "Title", "", "1999"},
        {"A - B - C", false, false, true, "A - B", "C", "", ""},
        {"01 (Artist) 05 Title", false, false, true, "Artist", "Title", "", ""},
        {"(Artist) Title", false, false, true, "Artist", "Title", "", ""},
        {"Artist - Title", false, false, false, "", "Artist - Title", "", ""},
        {"Song##A123", false, true, true, "", "Song", "A123", ""},
        {"Song##A123", true, true, true, "", "Song##A123", "Song##A123", ""},
        {"Plain", false, false, true, "", "Plain", "", ""},
    };
    for (const auto& c : cases) {
        const TFilenameConvention result = ParseFilenameConvention(QString::fromUtf8(c.Name), c.AsExternalID,
                                                                   c.ExtractExternalID, c.ArtistTitle);
        EXPECT_EQ(result.Artist, QString::fromUtf8(c.Artist)) << c.Name;
        EXPECT_EQ(result.Title, QString::fromUtf8(c.Title)) << c.Name;
        EXPECT_EQ(result.ExternalID, QString::fromUtf8(c.ExternalID)) << c.Name;
        EXPECT_EQ(result.Year, QString::fromUtf8(c.Year)) << c.Name;
        EXPECT_FALSE(result.HasCueNumbers) << c.Name;
    }
    const TFilenameConvention numbers =
        ParseFilenameConvention(QStringLiteral("My Song [12-150-30-5]"), false, false, true);
    EXPECT_EQ(numbers.Title, QStringLiteral("My Song"));
    ASSERT_TRUE(numbers.HasCueNumbers);
    // The parser returns the numbers as they are written; the import turns them into seconds.
    EXPECT_EQ(std::vector<qint64>(numbers.CueNumbers, numbers.CueNumbers + 4),
              (std::vector<qint64>{12, 150, 30, 5}));
}

TEST_F(PlaylistItemFromFileTest, TheImportSetsWhatTheNameTellsAndAutoCuesOnlyWhatIsLeft) {
    const TFileImportTasks tasks{TFileImportTask::fitDuration, TFileImportTask::fitNativeTags,
                                 TFileImportTask::fitAutoCue};
    const IFilePlaylistItemPtr plain = Import(QStringLiteral("Band - Tune - 2001.mp3"), tasks);
    EXPECT_EQ(plain->GetArtist(), QStringLiteral("Band"));
    EXPECT_EQ(plain->GetTitle(), QStringLiteral("Tune"));
    EXPECT_EQ(plain->GetAttributes()->GetValue(QStringLiteral("Year")), QStringLiteral("2001"));
    EXPECT_DOUBLE_EQ(plain->GetDuration(), 200);
    for (T type : {T::ptCueIn, T::ptFadeOut, T::ptCueOut})
        EXPECT_DOUBLE_EQ(plain->GetCuePosition(type), 4.5) << int(type);
    // Start next stays at 0 because the import does not request it from the cue engine.
    EXPECT_DOUBLE_EQ(plain->GetCuePosition(T::ptStartNext), 0);

    // Cue numbers in the name replace the automatic cue points; D picks the end position.
    const struct {
        const char* Name;
        T Kind;
    } ends[] = {{"My Song [12-150-30-5].mp3", T::ptFadeOut},
                {"My Song [12-150-30-0].mp3", T::ptStartNext},
                {"My Song [12-150-30-10].mp3", T::ptCueOut}};
    // The first three numbers are tenths of a second: 12 gives a cue in of 1.2, 150 a ramp of 15,
    // and 30 an end 3 seconds before the duration, 200 - 3 = 197. The fourth selects the end
    // position: 5 for fade out, 0 for start next, 10 for cue out.
    for (const auto& e : ends) {
        const IFilePlaylistItemPtr item = Import(QString::fromLatin1(e.Name), tasks);
        EXPECT_EQ(item->GetTitle(), QStringLiteral("My Song")) << e.Name;
        EXPECT_DOUBLE_EQ(item->GetCuePosition(T::ptCueIn), 1.2) << e.Name;
        EXPECT_DOUBLE_EQ(item->GetCuePosition(T::ptRamp1), 15) << e.Name;
        EXPECT_DOUBLE_EQ(item->GetCuePosition(e.Kind), 197) << e.Name;
        // The two ends not chosen must be 0; a 4.5 here would mean that the cue engine had run in
        // spite of the numbers.
        for (T other : {T::ptFadeOut, T::ptStartNext, T::ptCueOut})
            if (other != e.Kind) {
                EXPECT_DOUBLE_EQ(item->GetCuePosition(other), 0) << e.Name << " " << int(other);
            }
    }
}

TEST_F(PlaylistItemFromFileTest, NormalisationRaisesToTheTargetButNeverASilentFile) {
    IFactory& factory = fInstance->GetFactory();
    // The options are read, extended and written back, so that those already set stay in force.
    // The local value has no effect until it is set on the factory.
    TFileImportOptions options = factory.GetFileImportOptions();
    options.Include(TFileImportOption::fioNormalize);
    factory.SetFileImportOptions(options);
    fInstance->GetConfig()->WriteFloat(cMainCategory, QStringLiteral("Normalization"),
                                       QStringLiteral("PeakTargetLevel"), -1);
    const IFilePlaylistItemPtr loud = Import(QStringLiteral("loud.mp3"), {TFileImportTask::fitNormalize});
    // The gain is the target less the peak: -1 - (-6) = 5 dB.
    EXPECT_DOUBLE_EQ(loud->GetAmplification(), 5);
    const IFilePlaylistItemPtr silent =
        Import(QStringLiteral("silent.mp3"), {TFileImportTask::fitNormalize}, "silent");
    EXPECT_DOUBLE_EQ(silent->GetAmplification(), 0);
    // Silence has no usable peak to measure from, so the amplification must stay at 0 and may
    // never become infinite.
    EXPECT_TRUE(std::isfinite(silent->GetAmplification()));
}

// Leading directives fill the fields and the remaining lines become the comment. The extension is
// matched regardless of case, and a duration of 1:30 is read as 90 seconds.
TEST_F(PlaylistItemFromFileTest, TextFilesBecomeDummiesDescribedByTheirDirectives) {
    const IPlaylistItemPtr news = CreatePlaylistItemFromFile(
        fInstance,
        Write(QStringLiteral("News.TXT"), "#TITLE Morning news\r\n#DURATION 1:30\r\nRead slowly\r\n"), {},
        nullptr);
    ASSERT_TRUE(Supports<IDummyPlaylistItem>(news));
    EXPECT_EQ(news->GetTitle(), QStringLiteral("Morning news"));
    EXPECT_DOUBLE_EQ(news->GetDuration(), 90);
    EXPECT_EQ(news->GetComment(), QStringLiteral("Read slowly\r\n"));

    const IPlaylistItemPtr plain = CreatePlaylistItemFromFile(
        fInstance, Write(QStringLiteral("notes.v2.txt"), "#ARTIST Desk\nfirst\nsecond"), {}, nullptr);
    // Without a title directive the file name serves, less its last extension only.
    EXPECT_EQ(plain->GetTitle(), QStringLiteral("notes.v2"));
    EXPECT_EQ(plain->GetArtist(), QStringLiteral("Desk"));
    // Every comment line ends in CR LF, even where the file has bare line feeds or none after the
    // last line.
    EXPECT_EQ(plain->GetComment(), QStringLiteral("first\r\nsecond\r\n"));
    // Even where a playlist importer claims ".txt", a text file is a dummy.
    EXPECT_THROW(CreatePlaylistItemFromFile(fInstance, Path(QStringLiteral("missing.txt")), {}, nullptr),
                 Exception);
}

TEST_F(PlaylistItemFromFileTest, PlaylistFilesAreEmbeddedOrUnpacked) {
    const QString m3u = Write(QStringLiteral("Set.m3u"), "#Ondalis DUMMY 1 One\n#Ondalis DUMMY 2 Two\n");
    // Without the unpack task the whole playlist becomes one container item, named after the file.
    const IPlaylistItemPtr embedded = CreatePlaylistItemFromFile(fInstance, m3u, {}, nullptr);
    const auto container = std::dynamic_pointer_cast<IContainerLikePlaylistItem>(embedded);
    ASSERT_TRUE(container);
    EXPECT_EQ(embedded->GetTitle(), QStringLiteral("Set"));
    EXPECT_EQ(Titles(container->GetPlaylist()), (QStringList{"One", "Two"}));

    const auto list = NewPlaylist();
    list->Add(Cueable(5));
    // InsertFile returns how many items it added. Unpacking puts One and Two before the existing
    // item, then the embedded container goes in at index 1 as a single item: One, Set, Two and the
    // old item, four in all.
    EXPECT_EQ(list->InsertFile(0, m3u, {TFileImportTask::fitUnpackPlaylists}), 2);
    EXPECT_EQ(list->InsertFile(1, m3u, {}), 1);
    ASSERT_EQ(list->GetCount(), 4);
    EXPECT_EQ(Titles(list).mid(0, 3), (QStringList{"One", "Set", "Two"}));
}

TEST_F(PlaylistItemFromFileTest, FolderInsertionFollowsLinksButNotRoundALoop) {
    Write(QStringLiteral("music/b.mp3"), "b");
    Write(QStringLiteral("music/a/a1.mp3"), "a1");
    Write(QStringLiteral("music/a/.hidden.mp3"), "h");
    // This link points from inside the folder back to its top, so following it would never end.
    // The next one points to a sibling folder and is harmless.
    ASSERT_TRUE(QFile::link(Path(QStringLiteral("music")), Path(QStringLiteral("music/a/loop"))));
    ASSERT_TRUE(QFile::link(Path(QStringLiteral("music/a")), Path(QStringLiteral("music/c"))));
    const auto list = NewPlaylist();
    const IStringsPtr names = std::make_shared<TStringsAdapter>();
    names->Add(Path(QStringLiteral("music")));
    // Two files in "a", the same two again through "c", and "b.mp3" make five. Hidden files count
    // too.
    EXPECT_EQ(list->InsertFiles(0, names, {}), 5);
    QStringList files;
    for (int i = 0; i < list->GetCount(); ++i)
        files.append(list->GetItem(i)->AsFile()->GetFilename().mid(fFolder.path().size() + 1));
    // "c" is "a" again by another way, and is inserted again; "a/loop" leads back up.
    EXPECT_EQ(files, (QStringList{"music/a/.hidden.mp3", "music/a/a1.mp3", "music/b.mp3",
                                  "music/c/.hidden.mp3", "music/c/a1.mp3"}));
}

TEST_F(PlaylistItemFromFileTest, AHookContainerPlaysTheHooksOfTheCueableItems) {
    const auto items = NewPlaylist();
    // This item has no cue points and must not appear among the hooks. It also shifts the indexes:
    // the first hook belongs to item 1 of the source list.
    items->Add(NewItem<TTestItem>());
    for (const char* title : {"A", "B"}) {
        const auto item = NewItem<TTestCueableItem>();
        item->SetTitle(QString::fromLatin1(title));
        item->SetDuration(200);
        item->SetDatabaseID(QStringLiteral("7"));
        item->SetCuePosition(T::ptRamp1, 3);
        item->SetCuePosition(T::ptHookIn, 60);
        item->SetCuePosition(T::ptHookFade, 70);
        item->SetCuePosition(T::ptHookOut, 72);
        items->Add(item);
    }
    const IContainerPlaylistItemPtr hooks = CreateHookContainer(fInstance, items);
    EXPECT_EQ(hooks->GetTitle(), QStringLiteral("A, B"));
    EXPECT_EQ(hooks->GetArtist(), QStringLiteral("Hook Container"));
    EXPECT_TRUE(hooks->GetOptions().Contains(TPlaylistItemOption::pioNoLogging));
    const IPlaylistPtr content = hooks->GetPlaylist();
    ASSERT_EQ(Titles(content), (QStringList{"A", "B"}));
    const IPlaylistItemPtr hook = content->GetItem(0);
    EXPECT_NE(hook, items->GetItem(1)) << "a clone";
    // The hook positions take over as the played range: hook in becomes cue in, hook fade becomes
    // fade out and hook out becomes cue out.
    EXPECT_DOUBLE_EQ(hook->GetCuePosition(T::ptCueIn), 60);
    EXPECT_DOUBLE_EQ(hook->GetCuePosition(T::ptFadeOut), 70);
    EXPECT_DOUBLE_EQ(hook->GetCuePosition(T::ptCueOut), 72);
    // The old markers go: a ramp at 3 would lie before the new cue in at 60, and the hook
    // positions have done their work.
    for (T cleared : {T::ptRamp1, T::ptHookIn, T::ptHookFade, T::ptHookOut})
        EXPECT_DOUBLE_EQ(hook->GetCuePosition(cleared), 0) << int(cleared);
    // The hook is a shortened copy, so it does not keep the database ID of the full item.
    EXPECT_EQ(hook->GetDatabaseID(), QString());
    EXPECT_DOUBLE_EQ(items->GetItem(1)->GetCuePosition(T::ptHookIn), 60) << "the item itself is untouched";

    fInstance->SetOptions({TGlobalOption::goReverseHookContainers});
    EXPECT_EQ(CreateHookContainer(fInstance, items)->GetTitle(), QStringLiteral("B, A"));
}

// The configuration is read each time a container is created, so every write below shows in the
// next call. The items have no hook positions and are still taken.
TEST_F(PlaylistItemFromFileTest, TheRepositorysOpenerSweeperAndCloserFrameTheHooks) {
    const auto items = NewPlaylist();
    for (const char* title : {"A", "B", "C"}) {
        const auto item = NewItem<TTestCueableItem>();
        item->SetTitle(QString::fromLatin1(title));
        items->Add(item);
    }
    const IConfigurationPtr config = fInstance->GetConfig();
    const QString section = QStringLiteral("Repository");
    config->WriteString(cMainCategory, section, "HookSweeper", Write("Sweep.mp3", "not audio"));
    // The sweeper goes between neighbouring hooks, never at either end: three hooks need two.
    EXPECT_EQ(Titles(CreateHookContainer(fInstance, items)->GetPlaylist()),
              (QStringList{"A", "Sweep", "B", "Sweep", "C"}));
    config->WriteString(cMainCategory, section, "HookOpener", Write("Open.mp3", "not audio"));
    config->WriteString(cMainCategory, section, "HookCloser", Write("Close.mp3", "not audio"));
    const IContainerPlaylistItemPtr hooks = CreateHookContainer(fInstance, items);
    EXPECT_EQ(Titles(hooks->GetPlaylist()), (QStringList{"Open", "A", "Sweep", "B", "Sweep", "C", "Close"}));
    // The title lists the hooks alone; opener, sweeper and closer are not named in it.
    EXPECT_EQ(hooks->GetTitle(), QStringLiteral("A, B, C"));
    // Indexes 2 and 4 are the two sweepers, which must be separate objects although they come from
    // one file.
    EXPECT_NE(hooks->GetPlaylist()->GetItem(2), hooks->GetPlaylist()->GetItem(4)) << "a clone each time";
    // Without hooks the sweeper has nothing to stand between.
    const auto one = NewPlaylist();
    one->Add(items->GetItem(0));
    EXPECT_EQ(Titles(CreateHookContainer(fInstance, one)->GetPlaylist()),
              (QStringList{"Open", "A", "Close"}));
    // A file the container cannot play is left out.
    config->WriteString(cMainCategory, section, "HookCloser", Write("close.txt", "#TITLE Close\n"));
    // A text file becomes a dummy item, so this closer is dropped while the opener stays.
    EXPECT_EQ(Titles(CreateHookContainer(fInstance, one)->GetPlaylist()), (QStringList{"Open", "A"}));
}
