/*
 * Checks the helper functions around the database: translating file paths between local and
 * storage form, user levels, scheduler options, template assignments, captions, folder trees and
 * import file names. Most are plain functions, so the tests run tables of inputs and expected
 * results against them. Only the scheduler options need a connection, with a backend that gives
 * prepared answers. The path helpers build on each other: a prefix is replaced in one string, then
 * mapped together with its backup, then applied to all file items of a playlist.
 */
#include "DB/Access/DBTools.h"

#include "DB/DBFixtures.h"

#include "Classes/FakeDatabase.h"
#include "Classes/Interfaces/Playlist/ContainerPlaylistItemInterface.h"
#include "Classes/Lists/StringsAdapter.h"
#include "Playlist/Items/FilePlaylistItem.h"
#include "Playlist/Items/PlaylistItem.h"
#include "Playlist/Model/Playlist.h"
#include "Playlist/PlaylistItemFixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

TEST(StoragePrefix, TheFirstPrefixOfTheExactCaseIsReplacedAndNothingLeavesItsStorage) {
    const IStringsPtr backward =
        StringsOf({"/srv/music/=storage:///3/", "/srv/music/jingles/=storage:///4/"});
    const IStringsPtr forward = StringsOf({"storage:///3/=/srv/music/", "storage:///4/=dbserver:main:4:"});
    struct TCase {
        const char* Path;
        IStringsPtr Table;
        const char* Result;
    };
    // Dots are resolved before the result is accepted: "sub/../a.mp3" stays inside the storage and
    // is shortened to "a.mp3", while "../etc/passwd" would leave it and the path comes back
    // untouched. Backslashes become slashes only when a storage path is turned into a local one,
    // where they count as separators. "..\..\etc\passwd" is therefore recognized as leaving the
    // storage too.
    const std::vector<TCase> cases = {
        {"/srv/music/a.mp3", backward, "storage:///3/a.mp3"},
        {"/srv/Music/a.mp3", backward, "/srv/Music/a.mp3"},
        {"/srv/music/jingles/x.mp3", backward, "storage:///3/jingles/x.mp3"},
        {"/other/a.mp3", backward, "/other/a.mp3"},
        {"/srv/music/sub/../a.mp3", backward, "storage:///3/a.mp3"},
        {"/srv/music/../etc/passwd", backward, "/srv/music/../etc/passwd"},
        // A local name may hold a backslash.
        {"/srv/music/AC\\DC.mp3", backward, "storage:///3/AC\\DC.mp3"},
        // Stored by a Windows studio.
        {"storage:///3/Rock\\Live\\a.mp3", forward, "/srv/music/Rock/Live/a.mp3"},
        {"storage:///3/..\\..\\etc\\passwd", forward, "storage:///3/..\\..\\etc\\passwd"},
        {"storage:///4/Rock\\a.mp3", forward, "dbserver:main:4:Rock/a.mp3"},
        {"storage:///30/a.mp3", forward, "storage:///30/a.mp3"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(ReplaceStoragePrefix(c.Path, c.Table), c.Result) << c.Path;
    // No table gives an empty string, unlike a table without a matching prefix, which gives the
    // path back.
    EXPECT_EQ(ReplaceStoragePrefix("/srv/music/a.mp3", nullptr), "");
}

TEST(StoragePrefix, MappingTakesTheBackupOfTheSamePrefixWhenItHasOne) {
    const IStringsPtr lookup = StringsOf({"storage:///3/=/srv/music/", "storage:///4/=/srv/jingles/"});
    // The prefix is found in the backup table in spite of its capitals. Storage 4 has an entry
    // without a value, which counts as having no backup.
    const IStringsPtr backup = StringsOf({"STORAGE:///3/=/backup/music/", "storage:///4/="});
    struct TCase {
        const char* Path;
        IStringsPtr Backup;
        const char* Mapped;
        const char* MappedBackup;
    };
    // A backup name needs a path that was mapped. The local file and the path that leaves its
    // storage both stay as they are and get none, although a backup table is there.
    const std::vector<TCase> cases = {
        {"storage:///3/a.mp3", backup, "/srv/music/a.mp3", "/backup/music/a.mp3"},
        {"storage:///3/Rock\\a.mp3", backup, "/srv/music/Rock/a.mp3", "/backup/music/Rock/a.mp3"},
        {"storage:///4/b.mp3", backup, "/srv/jingles/b.mp3", ""},
        {"storage:///3/a.mp3", nullptr, "/srv/music/a.mp3", ""},
        {"/local/c.mp3", backup, "/local/c.mp3", ""},
        {"storage:///3/../../c.mp3", backup, "storage:///3/../../c.mp3", ""},
    };
    for (const TCase& c : cases) {
        const TMappedStoragePath mapped = MapStoragePath(c.Path, lookup, c.Backup);
        EXPECT_EQ(mapped.Path, c.Mapped) << c.Path;
        EXPECT_EQ(mapped.BackupPath, c.MappedBackup) << c.Path;
    }
}

class AdjustFilePathsTest : public ::testing::Test {
protected:
    std::shared_ptr<TFilePlaylistItem> File(const QString& iFilename, const QString& iBackup = QString()) {
        auto item = CreateObject<TFilePlaylistItem>(fInstance);
        item->SetFilename(iFilename);
        item->SetBackupFilename(iBackup);
        return item;
    }

    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance();
    IStringsPtr fLookup = StringsOf({"storage:///3/=/srv/music/"});
    // The two keys differ only in the closing slash. The second equals the prefix of the lookup
    // table.
    IStringsPtr fBackup = StringsOf({"storage:///3=/backup/music/", "storage:///3/=/backup/music/"});
};

TEST_F(AdjustFilePathsTest, EveryFileItemIsMappedOnceNestedOnesIncluded) {
    const auto a = File("storage:///3/a.mp3");
    const auto b = File("storage:///3/Rock\\b.mp3");
    const auto container = CreateObject<TContainerPlaylistItem>(fInstance);
    // Only the container is added to the outer playlist, so this file is reached just by
    // descending into the container's own list.
    container->GetPlaylist()->Add(b);
    const IPlaylistPtr playlist = CreateObject<TPlaylist>(fInstance, false);
    playlist->Add(a);
    playlist->Add(container);

    AdjustFilePaths(playlist, fLookup, fBackup);
    EXPECT_EQ(a->GetFilename(), "/srv/music/a.mp3");
    EXPECT_EQ(a->GetBackupFilename(), "/backup/music/a.mp3");
    // Visited once: a second pass would find no prefix and drop the backup name.
    EXPECT_EQ(b->GetFilename(), "/srv/music/Rock/b.mp3");
    EXPECT_EQ(b->GetBackupFilename(), "/backup/music/Rock/b.mp3");

    const auto c = File("storage:///3/c.mp3");
    const auto inner = CreateObject<TContainerPlaylistItem>(fInstance);
    inner->GetPlaylist()->Add(c);
    // The cast selects the version for a single item, which has to descend into a container in the
    // same way.
    AdjustFilePaths(IPlaylistItemPtr(inner), fLookup, fBackup);
    EXPECT_EQ(c->GetFilename(), "/srv/music/c.mp3");
    EXPECT_EQ(c->GetBackupFilename(), "/backup/music/c.mp3");
}

TEST_F(AdjustFilePathsTest, TheBackupNameIsWhatTheMappingGivesAndNoneWhenItEqualsTheFile) {
    // Starts with a backup name to show that the old one is replaced and not kept when the mapping
    // yields none.
    const auto same = File("storage:///3/a.mp3", "old backup");
    // Both tables lead to "/srv/music/a.mp3". A backup identical to the file is dropped.
    AdjustFilePaths(IPlaylistItemPtr(same), fLookup, StringsOf({"storage:///3/=/srv/music/"}));
    EXPECT_EQ(same->GetFilename(), "/srv/music/a.mp3");
    EXPECT_EQ(same->GetBackupFilename(), "");

    // Back to the storage form for saving: the database keeps no backup name.
    const auto saved = File("/srv/music/a.mp3", "/backup/music/a.mp3");
    // The table runs the other way here, from local folder to storage. Without a backup table the
    // existing backup name is cleared.
    AdjustFilePaths(IPlaylistItemPtr(saved), StringsOf({"/srv/music/=storage:///3/"}), nullptr);
    EXPECT_EQ(saved->GetFilename(), "storage:///3/a.mp3");
    EXPECT_EQ(saved->GetBackupFilename(), "");
}

TEST(UserLevels, RoleNamesAndTheLowerOfTwo) {
    using L = TDBUserLevel;
    const std::vector<std::pair<L, QString>> roles = {
        {L::ulReadOnly, "ondalis_readonly"},
        {L::ulStudio, "ondalis_studio"},
        {L::ulDJ, "ondalis_dj"},
        {L::ulFolderManager, "ondalis_foldermanager"},
        {L::ulManager, "ondalis_manager"},
        {L::ulAdmin, "ondalis_admin"},
    };
    for (const auto& [level, role] : roles)
        EXPECT_EQ(GetDBRoleName(level), role);
    // The result is the lower level whichever side it stands on, as the two calls with different
    // levels show.
    EXPECT_EQ(MinUserLevel(L::ulDJ, L::ulManager), L::ulDJ);
    EXPECT_EQ(MinUserLevel(L::ulAdmin, L::ulStudio), L::ulStudio);
    EXPECT_EQ(MinUserLevel(L::ulDJ, L::ulDJ), L::ulDJ);
    // Even with all options set, none is left over for the backend.
    EXPECT_TRUE(ToBackendOptions(TDBOptions::All()).IsEmpty());
}

using SchedulerOptionsTest = DBConnectionFixture;

TEST_F(SchedulerOptionsTest, AnOptionIsSetWhenItsValueIsExactlyOn) {
    struct TCase {
        const char* Answer; // JSON
        // Counts only when the answer is null. For an answer such as "off", "On" or an empty text
        // the default is set in full, to show that it is not used.
        TDBSchedulerOptions Default;
        bool Set;
    };
    const TDBSchedulerOptions all = TDBSchedulerOptions::All();
    const std::vector<TCase> cases = {
        {R"("on")", {}, true}, {R"("off")", all, false}, {R"("On")", all, false},
        {"null", all, true},   {"null", {}, false},      {R"("")", all, false},
    };
    fConnection->SetActiveSync();
    for (const TCase& c : cases) {
        // Replaces the answer of the previous round, so each case asks for the same URL.
        fBackend->Answer("GET /config/Dummy", c.Answer);
        EXPECT_EQ(LoadDBSchedulerOptions(fConnection, c.Default).Contains(TDBSchedulerOption::dbsoDummy),
                  c.Set)
            << c.Answer;
    }
    fConnection->SetActive(false);
    // A missing connection is an error and does not fall back to the default.
    EXPECT_EQ(ErrorOf([&] { LoadDBSchedulerOptions(fConnection, {}); }), "Not connected.");
}

TEST(TemplateAssignments, FillTheWeekAndIgnoreWhatLiesOutsideIt) {
    TTemplateAssignmentGrid grid;
    // Placed in a cell that no entry below names, so it disappears only if the grid is emptied
    // before it is filled.
    grid[2][5] = "stale";
    // Days count from 1 and hours from 0, so day 7, hour 23 lands in grid[6][23]. Day 8, hour 24
    // and day 0 lie outside the week, one entry has no hour and one is no object. Each of these is
    // skipped without stopping the rest.
    ParseTemplateAssignments(ParsePersistentJSON(R"([
        {"Day":1,"Hour":0,"Template":"12"},
        {"Day":7,"Hour":23,"Template":"13"},
        {"Day":8,"Hour":3,"Template":"14"},
        {"Day":2,"Hour":24,"Template":"15"},
        {"Day":0,"Hour":4,"Template":"16"},
        {"Day":3,"Template":"17"},
        "junk"])"),
                             grid);
    int filled = 0;
    for (const auto& day : grid)
        for (const QString& cell : day)
            filled += cell.isEmpty() ? 0 : 1;
    // Counting all cells catches a rejected entry that ended up anywhere in the grid, which
    // checking the two good cells would not.
    EXPECT_EQ(filled, 2);
    EXPECT_EQ(grid[0][0], "12");
    EXPECT_EQ(grid[6][23], "13");
}

// A database that knows a single item, 7, and throws for any other ID. This gives the caption
// functions one success and one failure to deal with.
class TItemDatabase : public TFakeDatabase {
    ONDALIS_OBJECT(TItemDatabase, TFakeDatabase, ClassIDAttribute("ItemDB"))
public:
    using TFakeDatabase::TFakeDatabase;
    IPlaylistItemPtr CreatePlaylistItem(const QString& iID) override {
        if (iID != "7")
            throw Exception("Invalid item ID: " + iID);
        auto item = CreateObject<TFilePlaylistItem>(fInstance);
        item->SetTitle("Song");
        return item;
    }
};

TEST(ItemCaption, IsTheIDAndTheTitleOrAQuestionMark) {
    const auto instance = MakeTestInstance();
    const IDatabasePtr database = CreateObject<TItemDatabase>(instance);
    EXPECT_EQ(GetDBItemTitle(database, "7"), "Song");
    EXPECT_EQ(FormatDBItemCaption(database, "7"), "7: Song");
    // The exception does not reach the caller. The title becomes a question mark and the caption
    // still shows the ID.
    EXPECT_EQ(GetDBItemTitle(database, "8"), "?");
    EXPECT_EQ(FormatDBItemCaption(database, "8"), "8: ?");
    // No ID means no caption at all, not ": ?".
    EXPECT_EQ(FormatDBItemCaption(database, ""), "");
}

TEST(FolderTree, FlattensParentsFirstWithTheirDepth) {
    // Each folder is written before its subfolders, and a branch is finished before the next
    // begins: Live, below Rock, comes ahead of Pop. The flag at the end adds the "unsorted" line,
    // which does not come from the tree.
    const IStringsPtr lines = FolderTreeToStrings(ParsePersistentJSON(R"([
        {"_id":"1","Name":"Music","Subfolders":[
            {"_id":"2","Name":"Rock","Subfolders":[{"_id":"4","Name":"Live","Subfolders":[]}]},
            {"_id":"3","Name":"Pop","Subfolders":[]}]},
        {"_id":"5","Name":"Jingles","Subfolders":[]}])"),
                                                  true);
    EXPECT_EQ(Lines(lines),
              (QStringList{"1=Music", "2=Rock", "4=Live", "3=Pop", "5=Jingles", "unsorted=Unsorted"}));
    std::vector<std::uint32_t> depths;
    // The depth travels as the data value of each line, so the names carry no indentation.
    for (int i = 0; i < lines->GetCount(); ++i)
        depths.push_back(lines->GetData(i));
    // In the order of the lines: Music 0, Rock 1, Live 2, Pop 1, Jingles 0, and the added line at
    // the top level.
    EXPECT_EQ(depths, (std::vector<std::uint32_t>{0, 1, 2, 1, 0, 0}));

    EXPECT_EQ(Lines(FolderTreeToStrings(ParsePersistentJSON("[]"), false)), QStringList{});
    EXPECT_EQ(
        ErrorOf([] { FolderTreeToStrings(ParsePersistentJSON(R"([{"_id":"1","Name":"Music"}])"), false); }),
        "Invalid folder tree: folder 1 has no subfolder list");
    // The top level has to be a list; an object is refused.
    EXPECT_EQ(ErrorOf([] { FolderTreeToStrings(ParsePersistentJSON("{}"), false); }), "Invalid folder tree");
}

TEST(ImportFilename, FillsBlockRegionAndDateIntoThePattern) {
    const auto instance = MakeTestInstance();
    const TDateTime slot = EncodeDateTime(QDate(2024, 3, 9), QTime(7, 0));
    struct TCase {
        const char* Folder;
        const char* Pattern;
        int Region;
        int Block;
        const char* Result;
    };
    // B stands for the block, N for the region, and a digit before the letter pads with zeros:
    // block 7 gives "007" for %3B and "7" for %B. Date and hour come from the slot, so %Y%M%D-%h
    // becomes "20240309-07". The slash after the folder is added only when it is missing, and an
    // empty folder adds none.
    const std::vector<TCase> cases = {
        {"/imports", "%3B.mp3", 0, 7, "/imports/007.mp3"},
        {"/imports/", "%2B-%B.mp3", 0, 7, "/imports/07-7.mp3"},
        {"/ads", "%Y%M%D-%h-%N-%2N-%3N.txt", 3, 1, "/ads/20240309-07-3-03-003.txt"},
        {"/ads", "block%3B.m3u", 0, 123, "/ads/block123.m3u"},
        {"", "%2B.mp3", 0, 5, "05.mp3"},
        // A value from outside brings no folder into the name.
        {"/ads", "%R{spot}.mp3", 0, 0, "/ads/_.._etc.mp3"},
    };
    // In the result the slashes have become underscores and the leading dots are gone: "../../etc"
    // turns into "_.._etc".
    instance->SetRuntimeData("spot", "../../etc");
    for (const TCase& c : cases)
        EXPECT_EQ(ExpandImportFilename(instance, c.Folder, c.Pattern, c.Region, c.Block, slot), c.Result)
            << c.Pattern;
}

TEST(DBTools, AnImportFileMustLieInsideItsFolderAndBeAFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDir root(dir.path());
    ASSERT_TRUE(root.mkpath("import/sub"));
    for (const char* name : {"import/hour.m3u", "secret.txt"}) {
        QFile file(root.filePath(name));
        // Opening for writing creates the file. It can stay empty because only its place and kind
        // matter.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // The link lies inside the folder but its target does not, so a check of the path text alone
    // would accept it.
    ASSERT_TRUE(QFile::link(root.filePath("secret.txt"), root.filePath("import/link.m3u")));
    const QString folder = root.filePath("import");
    // A file that does not exist yet is allowed, and so is a detour through "sub/.." that ends
    // inside. A directory is refused even inside the folder. "../import2" begins with the same
    // letters as the folder, so comparing without the separator would let it pass.
    const struct {
        const char* Name;
        bool Allowed;
    } cases[] = {
        {"hour.m3u", true},          {"sub/../hour.m3u", true}, {"not-yet-written.m3u", true},
        {"../secret.txt", false},    {"link.m3u", false},       {"sub", false},
        {"../import2/x.m3u", false},
    };
    for (const auto& c : cases) {
        // Joined as plain text, so the dots reach the check unresolved.
        const QString filename = folder + QLatin1Char('/') + QString::fromLatin1(c.Name);
        if (c.Allowed)
            EXPECT_NO_THROW(CheckImportFilename(folder, filename)) << c.Name;
        else
            EXPECT_THROW(CheckImportFilename(folder, filename), Exception) << c.Name;
    }
    // Without a folder the pattern names the whole path.
    EXPECT_NO_THROW(CheckImportFilename(QString(), root.filePath("secret.txt")));
    // The rule that the path must not be a directory holds without a folder as well.
    EXPECT_THROW(CheckImportFilename(QString(), folder), Exception);
}

} // namespace
