#include "Playout/PlaybackEngineFixtures.h"

#include "Classes/Instance/RemoteController.h"
#include "Classes/Interfaces/Playlist/PlaylistFileLoaderInterface.h"
#include "Classes/Lists/ClientList.h"
#include "Classes/Messaging/MessageDispatcher.h"
#include "Playlist/Files/PlaylistStorages.h"
#include "Playlist/Model/Playlist.h"

#include <QDir>
#include <QStringList>

#include <mutex>

namespace {

using PBO = TPlaybackControlOption;

// The file import: an item titled by its file's name, a playlist of "<name>/1" and "<name>/2";
// it notes what it was asked for.
class TNamingFileLoader : public IPlaylistFileLoader {
public:
    explicit TNamingFileLoader(IInstanceDataPtr iInstance) : fInstance(std::move(iInstance)) {}
    IPlaylistItemPtr CreatePlaylistItemFromFile(const QString& iFilename, TFileImportTasks,
                                                const IDatabasePtr&) override {
        // Noted first, so the record holds the path as it arrived, while the title keeps only the
        // file name. The file itself is never opened and need not exist.
        Note(iFilename);
        return Item(QFileInfo(iFilename).fileName());
    }
    IPlaylistPtr CreatePlaylistFromFile(const QString& iFilename) override {
        Note(iFilename);
        const auto playlist = CreateObject<TPlaylist>(fInstance);
        // Two items with numbered titles let a test see that a whole list went in, and in its own
        // order.
        for (const char* part : {"/1", "/2"})
            playlist->Add(Item(QFileInfo(iFilename).fileName() + QLatin1String(part)));
        return playlist;
    }
    // A copy made under the lock, because imports may still be noted from another thread.
    QStringList Asked() {
        std::lock_guard lock(fLock);
        return fAsked;
    }

private:
    IPlaylistItemPtr Item(const QString& iTitle) {
        const auto item = CreateObject<TFilePlaylistItem>(fInstance);
        item->SetTitle(iTitle);
        return item;
    }
    void Note(const QString& iFilename) {
        std::lock_guard lock(fLock);
        fAsked << iFilename;
    }
    IInstanceDataPtr fInstance;
    std::mutex fLock;
    QStringList fAsked;
};

class PlaybackControlCommandsTest : public PlaybackEngineFixture {
protected:
    // The loader is taken off the client list while the instance still exists. Tests that never
    // called UseLoader have none to remove.
    void TearDown() override {
        if (fLoader)
            fInstance->GetClients()->Remove(fLoader);
        fLoader.reset();
        PlaybackEngineFixture::TearDown();
    }
    void Execute(const QString& iCommand) { fInstance->GetRemoteController()->ExecuteCommand(iCommand); }
    // Returns once both playlists have handled every command executed before: each handles
    // its commands in order, and its error check says when it got to this one.
    void Settle() {
        const auto checked = [&] { return LogLines(QStringLiteral("Error check completed")).size(); };
        // Counted before the commands go out; taken afterwards, the number could already include a
        // new line and the wait would never be met.
        const std::size_t before = checked();
        // One check for each playlist, so two more log lines are due: from 4 lines before, the
        // wait ends at 6.
        Execute(QStringLiteral("PLAYLIST 1 CHECK;PLAYLIST 2 CHECK"));
        ASSERT_TRUE(WaitUntil([&] { return checked() >= before + 2; }));
    }
    // The test keeps its own reference as well, to ask afterwards which files were requested.
    void UseLoader() {
        fLoader = std::make_shared<TNamingFileLoader>(fInstance);
        fInstance->GetClients()->Add(fLoader);
    }
    std::shared_ptr<TNamingFileLoader> fLoader;
};

TEST_F(PlaybackControlCommandsTest, AutomationCommandsReachOnlyThePlaylistTheyName) {
    Make();
    struct TCase {
        const char* Command;
        bool First;
        bool Second;
    };
    // State carries over from row to row: the second playlist is switched on in row two and stays
    // on until the last row toggles it off. The rows between show that 11 is not taken for 1, and
    // that an unknown argument or a command in lower case does nothing.
    const TCase cases[] = {
        {"AUTOMATION 1 ON", true, false},       {"AUTOMATION 2 ON/OFF", true, true},
        {"AUTOMATION 1 OFF", false, true},      {"AUTOMATION 11 ON", false, true},
        {"AUTOMATION 1 SIDEWAYS", false, true}, {"automation 1 on", false, true},
        {"AUTOMATION 2 ON/OFF", false, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Command);
        Execute(QString::fromLatin1(c.Command));
        Settle();
        EXPECT_EQ(Control(0)->GetAutomation(), c.First);
        EXPECT_EQ(Control(1)->GetAutomation(), c.Second);
    }
}

TEST_F(PlaybackControlCommandsTest, OptionCommandsSwitchTheNamedOptionOfTheNamedPlaylist) {
    Make();
    // Kept to compare with after each command, since every row addresses playlist 2.
    const TPlaybackControlOptions first = Control(0)->GetOptions();
    ASSERT_TRUE(first.Contains(PBO::plcoCleanUpHistory));
    struct TCase {
        const char* Command;
        PBO Option;
        bool Set;
    };
    // Option names are matched regardless of case. ON/OFF toggles, so the same command run twice
    // sets SaveEvents and clears it again. AllowAutomation stays set despite the OFF, and the
    // unknown name leaves SaveEvents as the row before left it.
    const TCase cases[] = {
        {"PLAYLIST 2 OPTION CleanUpHistory OFF", PBO::plcoCleanUpHistory, false},
        {"PLAYLIST 2 OPTION cleanuphistory ON", PBO::plcoCleanUpHistory, true},
        {"PLAYLIST 2 OPTION SaveEvents ON/OFF", PBO::plcoSaveEvents, true},
        {"PLAYLIST 2 OPTION SaveEvents ON/OFF", PBO::plcoSaveEvents, false},
        {"PLAYLIST 2 OPTION AllowAutomation OFF", PBO::plcoAllowAutomation, true},
        {"PLAYLIST 2 OPTION NoSuchOption ON", PBO::plcoSaveEvents, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Command);
        Execute(QString::fromLatin1(c.Command));
        Settle();
        EXPECT_EQ(Control(1)->GetOptions().Contains(c.Option), c.Set);
        EXPECT_EQ(Control(0)->GetOptions(), first) << "the first playlist is not addressed";
    }
}

TEST_F(PlaybackControlCommandsTest, AllPlayersStopReachesThePlayersOfEveryPlaylist) {
    Make();
    // Both playlists are brought to playing first, each step awaited, since a player has to be
    // loaded before it is started.
    for (int i = 0; i < 2; ++i) {
        Control(i)->Add(
            std::static_pointer_cast<IPlaylistItem>(Song(QStringLiteral("Song %1").arg(i), 30, 0.25)));
        ASSERT_TRUE(
            WaitUntil([&] { return Control(i)->GetPlayer(0)->GetState() == TPlayerState::psLoaded; }));
        Control(i)->GetPlayer(0)->Start();
        ASSERT_TRUE(
            WaitUntil([&] { return Control(i)->GetPlayer(0)->GetState() == TPlayerState::psPlaying; }));
    }
    // Only 441 frames of a 30 second song are rendered, so a playlist that stops does so by the
    // command and not at the song's end.
    fAudio->Render(441);
    Execute(QStringLiteral("ALL PLAYERS STOP"));
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(WaitUntil([&] { return !Control(i)->IsPlaying(); })) << "playlist " << i + 1;
}

TEST_F(PlaybackControlCommandsTest, SwapExchangesTheItemsOfTwoIdlePlayers) {
    Make();
    const std::shared_ptr<TPlaybackControl> control = Control(0);
    const auto a = Song(QStringLiteral("A"), 30, 0.25);
    const auto b = Song(QStringLiteral("B"), 30, 0.25);
    control->Add(std::static_pointer_cast<IPlaylistItem>(a));
    control->Add(std::static_pointer_cast<IPlaylistItem>(b));
    // Item and state are tested together: after a swap a player may still show loaded with its
    // former item.
    const auto loaded = [&](int iPlayer, const IPlaylistItemPtr& iItem) {
        return WaitUntil([&] {
            const IPlayerControlPtr player = control->GetPlayer(iPlayer);
            return player->GetItem() == iItem && player->GetState() == TPlayerState::psLoaded;
        });
    };
    ASSERT_TRUE(loaded(0, a));
    ASSERT_TRUE(loaded(1, b));
    // Players are numbered from 1 in commands and from 0 in GetPlayer, so 1 and 2 here are players
    // 0 and 1.
    Execute(QStringLiteral("PLAYLIST 1 SWAP 1 2"));
    EXPECT_TRUE(loaded(0, b));
    EXPECT_TRUE(loaded(1, a));
    Execute(QStringLiteral("PLAYLIST 1 SWAP 1 9"));
    // No change is expected, so there is no state to wait for; Settle makes sure the command has
    // been handled before the check.
    Settle();
    EXPECT_EQ(control->GetPlayer(0)->GetItem(), std::static_pointer_cast<IPlaylistItem>(b))
        << "a player number beyond the players changes nothing";
}

// The file commands take files of the root folder and the configured folders only; what they
// refuse is logged and leaves the playlist as it was.
TEST_F(PlaybackControlCommandsTest, FileCommandsTakeOnlyAllowedFilesAndLogWhatTheyDo) {
    // With no players and no prebuffering, nothing but the commands acts on the items, and the
    // titles compared below depend on the commands alone.
    SetPlaylist(0, QStringLiteral("PlayerCount"), QStringLiteral("0"));
    SetPlaylist(0, QStringLiteral("PrebufferCount"), QStringLiteral("0"));
    Make();
    UseLoader();
    RegisterPlaylistStorages(fInstance->GetFactory());
    // The canonical path has symbolic links resolved; the expected paths given to the loader are
    // built from it.
    const QString root = QDir(fInstance->GetRootFolder()).canonicalPath();
    const auto saved = CreateObject<TPlaylist>(fInstance);
    // This file is never written, which gives the error check after LOAD something to find.
    saved->Add(FileItem(QStringLiteral("Loaded"), Path(QStringLiteral("x.wav")), 1));
    saved->SaveToFile(Path(QStringLiteral("list.kxp")));
    QDir(root).mkpath(QStringLiteral("sub"));

    struct TCase {
        QString Command;
        QStringList Titles;
        QString Log;
    };
    // Each row starts from the list the one before left. ADDFILE and APPEND put items at the end,
    // INSERTFILE and INSERT at the front with the order inside a list kept, and LOAD replaces
    // everything. In the refused path, sub/.. leads back to the root and the second .. above it.
    // The missing file lies inside the root, so it is not refused but fails on loading, and the
    // old contents remain.
    const TCase cases[] = {
        {QStringLiteral("PLAYLIST 1 ADDFILE a.wav"), {"a.wav"}, QStringLiteral("Added a.wav")},
        {QStringLiteral("PLAYLIST 1 INSERTFILE ") + root + QStringLiteral("/b.wav"),
         {"b.wav", "a.wav"},
         QStringLiteral("Inserted ") + root + QStringLiteral("/b.wav")},
        {QStringLiteral("PLAYLIST 1 APPEND sub/c.m3u"),
         {"b.wav", "a.wav", "c.m3u/1", "c.m3u/2"},
         QStringLiteral("Appended sub/c.m3u")},
        {QStringLiteral("PLAYLIST 1 INSERT d.m3u"),
         {"d.m3u/1", "d.m3u/2", "b.wav", "a.wav", "c.m3u/1", "c.m3u/2"},
         QStringLiteral("Inserted d.m3u")},
        {QStringLiteral("PLAYLIST 1 LOAD list.kxp"), {"Loaded"}, QStringLiteral("Loaded list.kxp")},
        {QStringLiteral("PLAYLIST 1 ADDFILE /etc/hostname"),
         {"Loaded"},
         QStringLiteral("Refused file /etc/hostname of a command: outside the allowed folders")},
        {QStringLiteral("PLAYLIST 1 LOAD sub/../../list.kxp"),
         {"Loaded"},
         QStringLiteral("Refused file sub/../../list.kxp of a command: the path leaves its folder")},
        {QStringLiteral("PLAYLIST 1 APPEND http://example.org/list.m3u"),
         {"Loaded"},
         QStringLiteral("Refused file http://example.org/list.m3u of a command: URLs are not allowed")},
        {QStringLiteral("PLAYLIST 1 LOAD missing.kxp"),
         {"Loaded"},
         QStringLiteral("Error loading missing.kxp: ")},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Command.toStdString());
        Execute(c.Command);
        Settle();
        EXPECT_EQ(Titles(0), c.Titles);
        // Exactly one line per command, so neither a silent refusal nor a double report passes.
        const std::vector<QString> lines = LogLines(c.Log);
        EXPECT_EQ(lines.size(), 1u);
    }
    EXPECT_FALSE(LogLines(QStringLiteral("Error check completed, 1 errors found")).empty())
        << "the loaded item's file is not there";
    // Relative names reach the import as full paths below the root. LOAD does not go through the
    // loader, so list.kxp is not among them.
    EXPECT_EQ(fLoader->Asked(),
              (QStringList{root + "/a.wav", root + "/b.wav", root + "/sub/c.m3u", root + "/d.m3u"}))
        << "the refused files never reached the import";
}

// An event of the event list runs when it is forced or when it runs in the playlist's mode.
TEST_F(PlaybackControlCommandsTest, AnEventRunsWhenForcedOrInItsMode) {
    // Comes before Make, so that the engine gives its playlists event lists; the loop below adds
    // to one.
    UseEvents();
    Make();
    const std::shared_ptr<TPlaybackControl> control = Control(0);
    struct TCase {
        const char* Description;
        bool InAssist;
        bool InAutomation;
        bool Automation;
        bool Forced;
        bool Runs;
    };
    // Forced is what separates the second and third rows: the same kind of event in the same mode
    // is passed over without it and runs with it.
    const TCase cases[] = {
        {"assist event in assist", true, false, false, false, true},
        {"automation event in assist", false, true, false, false, false},
        {"automation event in assist, forced", false, true, false, true, true},
        {"automation event in automation", false, true, true, false, true},
        {"assist event in automation", true, false, true, false, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Description);
        // Events of earlier rows stay in the list, so each is addressed by its object ID and
        // looked up in the log by its own description.
        const auto event = CreateObject<TEventListItem>(fInstance);
        event->SetDescription(QString::fromLatin1(c.Description));
        event->SetRunInAssist(c.InAssist);
        event->SetRunInAutomation(c.InAutomation);
        control->GetEventList()->Add(std::static_pointer_cast<IEventListItem>(event));
        // The mode is set before the event is posted, because it decides whether an unforced one
        // runs.
        control->SetAutomation(c.Automation);
        fInstance->GetMessageDispatcher().PostMessage(
            control->GetMessageHandle(),
            TBaseMessage::Create(1, QStringLiteral("EVENTLIST_EVENT"),
                                 {QVariant::fromValue(event->GetObjectID()), c.Forced}));
        // Needed above all for the rows expecting no line: without it, a count of 0 could just
        // mean that the message had not been handled yet.
        Settle();
        EXPECT_EQ(
            LogLines(QStringLiteral("Executing event %1").arg(QString::fromLatin1(c.Description))).size(),
            c.Runs ? 1u : 0u);
    }
}

} // namespace
