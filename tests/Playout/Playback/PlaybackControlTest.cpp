#include "Playout/PlaybackControlFixtures.h"

#include "Classes/Instance/RemoteController.h"
#include "Classes/Messaging/MessageQueue.h"
#include "Playlist/Items/BreakPlaylistItem.h"
#include "Playlist/Items/CommandPlaylistItem.h"
#include "Playlist/Items/EmbeddedPlaylistPlaylistItem.h"
#include "Playlist/Items/SilencePlaylistItem.h"
#include "Playlist/Model/RecycleBinPlaylist.h"
#include "Playout/SourceControls/OnAirSourceControl.h"

#include <atomic>
#include <cmath>
#include <functional>
#include <future>
#include <utility>

namespace {

using PS = TPlayerState;
using PIS = TPlaylistItemState;

ISourceControlPtr PrebufferedOf(TPlaybackControl& iControl, const IPlaylistItemPtr& iItem) {
    const auto record =
        std::dynamic_pointer_cast<IActivePlaylistItemMetadata>(iControl.GetMetadataOfItem(iItem));
    return record ? record->GetSourceControl() : nullptr;
}

// ---- the playlist in playback ------------------------------------------------------------

class PlaybackControlTest : public PlaybackControlFixture {
protected:
    // Played items stay in the playlist, where the tests look at them.
    PlaybackControlTest() { Set(QStringLiteral("CleanUpHistory"), QStringLiteral("off")); }
    // Five songs in assist mode; the two players load the first two by themselves.
    std::vector<std::shared_ptr<TLevelSongItem>> FiveLoaded() {
        std::vector<std::shared_ptr<TLevelSongItem>> songs;
        for (int i = 0; i < 5; ++i)
            songs.push_back(AddSong(QStringLiteral("Song %1").arg(i + 1), 10, 0.1));
        EXPECT_TRUE(WaitUntil([&] {
            return fControl->GetPlayerOfItem(songs[0]) >= 0 && fControl->GetPlayerOfItem(songs[1]) >= 0 &&
                   Player(0)->GetState() == PS::psLoaded && Player(1)->GetState() == PS::psLoaded;
        }));
        return songs;
    }
};

TEST_F(PlaybackControlTest, ThePrebufferCountOfItemsNotInAPlayerKeepSourcesReady) {
    Set(QStringLiteral("PrebufferCount"), QStringLiteral("2"));
    Make();
    const auto songs = FiveLoaded();
    ASSERT_TRUE(
        WaitUntil([&] { return PrebufferedOf(*fControl, songs[2]) && PrebufferedOf(*fControl, songs[3]); }));
    EXPECT_EQ(PrebufferedOf(*fControl, songs[4]), nullptr) << "only two wait ready";
    EXPECT_EQ(PrebufferedOf(*fControl, songs[2])->GetState(), TSourceControlState::scsStopped);

    // A played item lets go of its source, and the next one in line gets one.
    fControl->MoveToHistory(songs[2]);
    EXPECT_TRUE(
        WaitUntil([&] { return !PrebufferedOf(*fControl, songs[2]) && PrebufferedOf(*fControl, songs[4]); }));
}

TEST_F(PlaybackControlTest, AnUnpackedPlaylistTakesTheEmbeddedItemsPlaceBehindAnOptionalDummy) {
    for (const bool dummy : {false, true}) {
        SCOPED_TRACE(dummy ? "with the dummy" : "without the dummy");
        Set(QStringLiteral("AutoUnpackEmbeddedPlaylists"), QStringLiteral("off"));
        Set(QStringLiteral("UnpackEmbeddedPlaylistsDummy"),
            dummy ? QStringLiteral("on") : QStringLiteral("off"));
        Make();
        AddSong(QStringLiteral("Before"), 10, 0.1);
        const auto embedded = CreateObject<TEmbeddedPlaylistPlaylistItem>(fInstance);
        embedded->SetTitle(QStringLiteral("Morning Block"));
        embedded->SetDatabase(QStringLiteral("music"));
        embedded->SetDatabaseID(QStringLiteral("42"));
        embedded->GetPlaylist()->Add(
            std::static_pointer_cast<IPlaylistItem>(Song(QStringLiteral("Inner 1"), 10, 0.1)));
        embedded->GetPlaylist()->Add(
            std::static_pointer_cast<IPlaylistItem>(Song(QStringLiteral("Inner 2"), 10, 0.1)));
        fControl->Add(std::static_pointer_cast<IPlaylistItem>(embedded));
        AddSong(QStringLiteral("After"), 10, 0.1);

        fControl->UnpackEmbeddedPlaylist(embedded);
        QStringList titles;
        for (int i = 0; i < fControl->GetCount(); ++i)
            titles << fControl->GetItem(i)->GetTitle();
        const QStringList inner{"Inner 1", "Inner 2"};
        EXPECT_EQ(titles, QStringList{"Before"} + (dummy ? QStringList{"Morning Block"} : QStringList{}) +
                              inner + QStringList{"After"});
        EXPECT_EQ(fControl->IndexOfItem(embedded), -1);
        if (dummy) {
            const IPlaylistItemPtr placeholder = fControl->GetItem(1);
            EXPECT_TRUE(std::dynamic_pointer_cast<IDummyPlaylistItem>(placeholder));
            EXPECT_EQ(placeholder->GetDatabase(), QString());
            EXPECT_EQ(placeholder->GetDatabaseID(), QString());
        }
        ReleaseObject(fControl, fInstance);
    }
}

TEST_F(PlaybackControlTest, TheNextIndexFollowsHistoryAndThePlayers) {
    Set(QStringLiteral("PlayerCount"), QStringLiteral("0"));
    Make();
    for (int i = 0; i < 4; ++i)
        AddSong(QStringLiteral("Song %1").arg(i + 1), 10, 0.1);
    fControl->GetMetadata(0)->SetState(PIS::pisHistory);
    fControl->GetMetadata(1)->SetState(PIS::pisHistory);
    EXPECT_EQ(fControl->GetNextIndex(), 2);

    fControl->SetPlayerCount(2);
    const auto songs = std::vector<IPlaylistItemPtr>{fControl->GetItem(2), fControl->GetItem(3)};
    ASSERT_TRUE(WaitUntil(
        [&] { return Player(0)->GetState() == PS::psLoaded && Player(1)->GetState() == PS::psLoaded; }));
    // The player flagged next holds the first item after the history.
    EXPECT_EQ(Player(0)->GetItem(), songs[0]);
    EXPECT_TRUE(WaitUntil([&] { return Player(0)->GetIsNext(); }));
    EXPECT_FALSE(Player(1)->GetIsNext());
    EXPECT_EQ(fControl->GetNextIndex(), 2);
}

TEST_F(PlaybackControlTest, AnItemInsertedAboveAnIdlePlayersItemIsLoadedInItsPlace) {
    Make();
    const auto songs = FiveLoaded();
    const auto news = Song(QStringLiteral("News"), 10, 0.1);
    fControl->Insert(0, std::static_pointer_cast<IPlaylistItem>(news));
    EXPECT_TRUE(WaitUntil([&] {
        return Player(0)->GetItem() == news && Player(1)->GetItem() == songs[0] &&
               Player(1)->GetState() == PS::psLoaded;
    }));
}

TEST_F(PlaybackControlTest, DeletedItemsGoToTheRecycleBinButAClearedPlaylistDoesNot) {
    Set(QStringLiteral("PlayerCount"), QStringLiteral("0"));
    Set(QStringLiteral("CleanUpHistory"), QStringLiteral("off"));
    Make();
    const auto kept = AddSong(QStringLiteral("Kept"), 10, 0.1);
    const auto deleted = AddSong(QStringLiteral("Deleted"), 10, 0.1);
    fControl->Delete(1);
    const IRecycleBinPlaylistPtr bin = fInstance->GetRecycleBin();
    ASSERT_GT(bin->GetCount(), 0);
    EXPECT_EQ(bin->GetItem(0), std::static_pointer_cast<IPlaylistItem>(deleted));

    const int before = bin->GetCount();
    fControl->Clear();
    EXPECT_EQ(bin->GetCount(), before);
    EXPECT_FALSE(bin->Contains(kept));
}

TEST_F(PlaybackControlTest, EachPlaylistReadsItsOwnSection) {
    fConfig->Set(QStringLiteral("Ondalis"), QStringLiteral("Playlist1"), QStringLiteral("PlayerCount"),
                 QStringLiteral("3"));
    fConfig->Set(QStringLiteral("Ondalis"), QStringLiteral("Playlist1"), QStringLiteral("GracePeriod"),
                 QStringLiteral("7"));
    fConfig->Set(QStringLiteral("Ondalis"), QStringLiteral("Playlist1"), QStringLiteral("AllowAutomation"),
                 QStringLiteral("off"));
    Make();
    const auto second = CreateObject<TPlaybackControl>(fInstance, 1);
    EXPECT_EQ(fControl->GetPlayerCount(), 2);
    EXPECT_EQ(second->GetPlayerCount(), 3);
    EXPECT_EQ(second->GetGracePeriod(), 7);
    EXPECT_EQ(second->GetPlayer(2)->GetPlaybackControlIndex(), 1);
    EXPECT_FALSE(second->GetOptions().Contains(TPlaybackControlOption::plcoAllowAutomation));
    EXPECT_TRUE(fControl->GetOptions().Contains(TPlaybackControlOption::plcoAllowAutomation));
}

// ---- automation --------------------------------------------------------------------------

class AutomationTest : public PlaybackControlFixture {
protected:
    // Played items stay in the playlist, where the tests look at them.
    AutomationTest() { Set(QStringLiteral("CleanUpHistory"), QStringLiteral("off")); }
    // In automation before any item comes, so that no player of the assist is still loading.
    void MakeAutomation() {
        Make();
        fControl->SetAutomation(true);
        ASSERT_TRUE(fControl->GetAutomation());
    }
    void StartAutomation() { fControl->AutomationPlay(); }
    // The items that are not history yet.
    int Unplayed() {
        TUpdateObject::TReadLocker lock(*fControl);
        return fControl->GetCount() - fControl->GetTotalHistoryCount();
    }
};

// A plays on one player, B waits loaded on the other; at A's start-next point B starts while A
// sounds on, and when A ends its player takes C. Each start falls on its predecessor's
// start-next sample whatever the passes the output renders: the frames of a card's period, or
// (0) the no-audio output's own update interval, many of them in one call, with the messages
// of the passes handled only after it.
class AutomationPassTest : public AutomationTest, public testing::WithParamInterface<std::size_t> {
protected:
    void RenderTo(std::size_t iEnd, std::vector<float>& ioOutput) {
        while (ioOutput.size() / 2 < iEnd) {
            const std::size_t left = iEnd - ioOutput.size() / 2;
            Render(GetParam() ? std::min(GetParam(), left) : left, &ioOutput);
        }
    }
};

TEST_P(AutomationPassTest, TheNextItemStartsAtTheStartNextSampleOnTheOtherPlayer) {
    Set(QStringLiteral("AutomationSinglePlayer"), QStringLiteral("off"));
    MakeAutomation();
    const auto a = AddSong(QStringLiteral("A"), 3, 0.1, 2);
    const auto b = AddSong(QStringLiteral("B"), 3, 0.2, 1.5);
    const auto c = AddSong(QStringLiteral("C"), 3, 0.4);
    StartAutomation();
    ASSERT_EQ(WaitPlaying(a), 0);
    ASSERT_TRUE(WaitUntil(
        [&] { return fControl->GetPlayerOfItem(b) == 1 && Player(1)->GetState() == PS::psLoaded; }));

    std::vector<float> output;
    const std::size_t bStart = 2 * cRate;
    RenderTo(3 * cRate + 64, output); // A ends at 3 s
    ASSERT_EQ(WaitPlaying(b), 1);
    ASSERT_TRUE(WaitUntil([&] {
        return fControl->GetPlayerOfItem(c) == 0 && Player(0)->GetState() == PS::psLoaded &&
               StateOf(a) == PIS::pisHistory;
    }));
    const std::size_t bStartNext = bStart + std::size_t(1.5 * cRate);
    RenderTo(bStartNext + cRate, output);
    ASSERT_EQ(WaitPlaying(c), 0);

    // A start is the one step up of the level.
    EXPECT_EQ(FirstStep(output, 0.15), long(bStart)) << "B starts at A's start-next sample";
    EXPECT_GT(output[(bStart + 10) * 2], 0.3 - 0.01) << "A sounds on under B";
    EXPECT_EQ(FirstStep(output, 0.3, bStart + 1), long(bStartNext)) << "C starts at B's start-next sample";
}

// In automation a player fades its item out at the item's fade-out point: the fade begins at
// that very sample, under the next item that already sounds, whatever the pass.
TEST_P(AutomationPassTest, TheAutomaticFadeOutBeginsAtItsMarkersSample) {
    Set(QStringLiteral("AutomationSinglePlayer"), QStringLiteral("off"));
    MakeAutomation();
    const auto a = Song(QStringLiteral("A"), 3, 0.1, 2);
    a->SetCuePosition(TCuePositionType::ptFadeOut, 2.5);
    a->SetFadeDuration(0.4);
    fControl->Add(std::static_pointer_cast<IPlaylistItem>(a));
    const auto b = AddSong(QStringLiteral("B"), 4, 0.2);
    StartAutomation();
    ASSERT_EQ(WaitPlaying(a), 0);
    ASSERT_TRUE(WaitUntil(
        [&] { return fControl->GetPlayerOfItem(b) == 1 && Player(1)->GetState() == PS::psLoaded; }));

    std::vector<float> output;
    RenderTo(3 * cRate, output);
    ASSERT_TRUE(WaitUntil([&] { return StateOf(a) == PIS::pisHistory; }));

    // The levels as the 16-bit files hold them: B alone, and A's share before its fade.
    const double levelA = 3277 / 32768.0;
    const double levelB = 6554 / 32768.0;
    const std::size_t fadeStart = std::size_t(2.5 * cRate);
    const double fadeFrames = 0.4 * cRate;
    for (const std::size_t n : {std::size_t(0), std::size_t(100), std::size_t(2000), std::size_t(8820)}) {
        SCOPED_TRACE(n);
        EXPECT_NEAR(output[(fadeStart + n) * 2], levelB + levelA * (1 - double(n) / fadeFrames), 5e-5);
    }
    EXPECT_NEAR(output[(fadeStart - 1) * 2], levelA + levelB, 5e-5) << "no fade before its point";
    EXPECT_NEAR(output[(fadeStart + std::size_t(fadeFrames) + 10) * 2], levelB, 5e-5)
        << "A is silent after it";
}

INSTANTIATE_TEST_SUITE_P(Passes, AutomationPassTest, testing::Values(256, 1024, 4410, 0));

// With one automation player the next item takes it over at the start-next sample while the
// previous one sounds on in the background until its end.
TEST_F(AutomationTest, OnASinglePlayerThePreviousItemSoundsOnInTheBackground) {
    MakeAutomation();
    const auto a = AddSong(QStringLiteral("A"), 3, 0.1, 2);
    const auto b = AddSong(QStringLiteral("B"), 3, 0.2);
    StartAutomation();
    ASSERT_EQ(WaitPlaying(a), 0);
    EXPECT_EQ(fControl->GetPlayerOfItem(b), -1) << "the only automation player is busy";
    // B's source is built ahead for the player, and starts at A's start-next sample from there.
    ASSERT_TRUE(WaitUntil([&] {
        const auto record =
            std::dynamic_pointer_cast<IActivePlaylistItemMetadata>(fControl->GetMetadataOfItem(b));
        return record && record->GetSourceControl() != nullptr;
    }));

    std::vector<float> output;
    Render(2 * cRate + 4410, &output);
    ASSERT_EQ(WaitPlaying(b), 0);
    EXPECT_EQ(StateOf(a), PIS::pisHistory);
    Render(2 * cRate, &output);

    EXPECT_EQ(FirstStep(output, 0.15), long(2 * cRate));
    EXPECT_GT(output[std::size_t(2 * cRate + 10) * 2], 0.3 - 0.01) << "A sounds on in the background";
    EXPECT_NEAR(output[std::size_t(3.5 * cRate) * 2], 0.2, 0.01) << "until its end";
}

// A song whose source builds wait until the test opens the gate: a load stays under way as long
// as the test needs it to.
class TGatedSongItem : public TLevelSongItem {
    ONDALIS_OBJECT(TGatedSongItem, TLevelSongItem)
public:
    using TLevelSongItem::TLevelSongItem;

    IAudioSourcePtr BuildSource(const IPlaybackDevicePtr& iDevice,
                                const IPlaybackDeviceListPtr& iRegionDevices) override {
        fGate.wait();
        return TLevelSongItem::BuildSource(iDevice, iRegionDevices);
    }
    void Open() { fOpen.set_value(); }

private:
    std::promise<void> fOpen;
    std::shared_future<void> fGate = fOpen.get_future().share();
};

// The switch comes while the assist still loads the second player: that load is dropped as a
// loaded player is, so the single automation player stays the only one the automation uses.
TEST_F(AutomationTest, ASwitchDuringTheAssistsLoadLeavesTheSinglePlayerTheOnlyOneInUse) {
    Make();
    const auto a = AddSong(QStringLiteral("A"), 3, 0.1, 2);
    const auto b = CreateObject<TGatedSongItem>(fInstance);
    b->SetTitle(QStringLiteral("B"));
    b->SetAudio(3, 0.2);
    struct TOpenAtExit {
        TGatedSongItem& fSong;
        bool fOpen = false;
        void Open() {
            if (!std::exchange(fOpen, true))
                fSong.Open();
        }
        ~TOpenAtExit() { Open(); }
    } gate{*b};
    fControl->Add(std::static_pointer_cast<IPlaylistItem>(b));
    ASSERT_TRUE(WaitUntil([&] { return fControl->GetPlayerOfItem(b) == 1; }));
    ASSERT_EQ(Player(1)->GetState(), PS::psLoading);

    fControl->SetAutomation(true);
    EXPECT_EQ(Player(1)->GetState(), PS::psEmpty);
    gate.Open();
    StartAutomation();
    ASSERT_EQ(WaitPlaying(a), 0);
    ASSERT_TRUE(WaitUntil([&] { return PrebufferedOf(*fControl, b) != nullptr; }));
    Render(2 * cRate + 4410);
    EXPECT_EQ(WaitPlaying(b), 0) << "B takes over the automation's player";
    EXPECT_EQ(Player(1)->GetState(), PS::psEmpty);
}

class FixedTimeTest : public AutomationTest {
protected:
    // 10:00 of a day, on a clock that moves only when the test sets it.
    static constexpr TDateTime cStart = 46000 + 10.0 / 24;
    void SetUp() override {
        fNow = cStart;
        fInstance->SetClock([this] { return fNow.load(); });
    }
    std::shared_ptr<TLevelSongItem> AddFixed(double iSecondsFromStart) {
        const auto item = Song(QStringLiteral("Fixed"), 3, 0.2);
        item->SetTiming(TTiming::timHard);
        const TDateTime at = cStart + SecondsToDays(iSecondsFromStart);
        item->SetFixTime(at - std::floor(at));
        fControl->Add(std::static_pointer_cast<IPlaylistItem>(item));
        return item;
    }
    // Until the update thread has looked at the clock twice since now.
    void LetTheUpdateThreadLook() {
        const std::uint64_t cycle = fControl->GetUpdateCycleCount();
        ASSERT_TRUE(WaitUntil([&] { return fControl->GetUpdateCycleCount() >= cycle + 2; }));
    }
    TDateTime StartedAt(const IPlaylistItemPtr& iItem) {
        return fControl->GetMetadataOfItem(iItem)->GetStartTime(TStartTimeType::sttStarted);
    }

    std::atomic<TDateTime> fNow;
};

TEST_F(FixedTimeTest, AHardFixedTimeDueShortlyIsWaitedFor) {
    MakeAutomation();
    const auto fixed = AddFixed(0.3);
    StartAutomation();
    EXPECT_EQ(fControl->GetCount(), 1) << "no silence for so short a wait";
    EXPECT_EQ(fControl->GetPlayerOfItem(fixed), 0);
    EXPECT_NE(Player(0)->GetState(), PS::psPlaying);

    fNow = cStart + SecondsToDays(0.29);
    LetTheUpdateThreadLook();
    EXPECT_NE(Player(0)->GetState(), PS::psPlaying) << "not before its time";

    fNow = cStart + SecondsToDays(0.3005);
    ASSERT_EQ(WaitPlaying(fixed), 0);
    EXPECT_NEAR(DaysToSeconds(StartedAt(fixed) - cStart), 0.3005, 1e-4);
}

TEST_F(FixedTimeTest, ALaterHardFixedTimeGetsSilenceUntilTheUpdateThreadJumpsToIt) {
    MakeAutomation();
    const auto fixed = AddFixed(5);
    StartAutomation();
    ASSERT_EQ(fControl->GetCount(), 2);
    const IPlaylistItemPtr silence = fControl->GetItem(0);
    EXPECT_TRUE(Supports<IInfiniteSilencePlaylistItem>(silence));
    EXPECT_EQ(WaitPlaying(silence), 0);
    EXPECT_EQ(LogLines(QStringLiteral("Infinite wait: ")).size(), 1u);

    fNow = cStart + SecondsToDays(4.99);
    LetTheUpdateThreadLook();
    EXPECT_NE(fControl->GetPlayerOfItem(fixed), 0);
    EXPECT_EQ(StateOf(silence), PIS::pisPlaying);

    fNow = cStart + SecondsToDays(5.0005);
    ASSERT_GE(WaitPlaying(fixed), 0);
    EXPECT_NEAR(DaysToSeconds(StartedAt(fixed) - cStart), 5.0005, 1e-4);
    EXPECT_EQ(StateOf(silence), PIS::pisHistory);
}

TEST_F(FixedTimeTest, ForceNextStartsAFixedItemAtOnce) {
    MakeAutomation();
    const auto fixed = AddFixed(5);
    fControl->AutomationForceNext();
    EXPECT_EQ(fControl->GetCount(), 1);
    EXPECT_EQ(WaitPlaying(fixed), 0);
}

// A player whose item has started and is over (run to its end, or stopped) waits for the pass
// to let it go, which moves the item to history. An edit in between that makes idle players
// load what now comes next must not close it: the item would stay marked as playing, be loaded
// again by the automation, which starts only items that wait, and hold its player for good.
TEST_F(AutomationTest, AnItemWhosePlayerIsOverGoesToHistoryThroughAnEditBeforeThePass) {
    MakeAutomation();
    StartAutomation();
    struct TCase {
        const char* Edit;
        std::function<void(TPlaybackControl&, int)> Apply;
    };
    const TCase cases[] = {
        {"a move over its entry",
         [](TPlaybackControl& ioControl, int iIndex) { ioControl.Move(iIndex + 1, iIndex); }},
        {"an insertion above it",
         [this](TPlaybackControl& ioControl, int iIndex) {
             ioControl.Insert(iIndex,
                              std::static_pointer_cast<IPlaylistItem>(Song(QStringLiteral("New"), 0.3, 0.3)));
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Edit);
        const auto a = AddSong(QStringLiteral("A"), 0.3, 0.1);
        const auto b = AddSong(QStringLiteral("B"), 0.3, 0.2);
        const int player = WaitPlaying(a);
        ASSERT_GE(player, 0);
        {
            TUpdateObject::TUpdateLocker lock(*fControl);
            // Stopped here as the end of its file stops it: the pass sees both alike.
            Player(player)->DoStop();
            c.Apply(*fControl, fControl->IndexOfItem(a));
        }
        // The update thread starts what comes next on its own clock, however few or many passes
        // the test has rendered by then: render until the playlist has played out.
        EXPECT_TRUE(WaitUntil([&] {
            Render(cRate / 10);
            return WaitForDelivery(fInstance) && Unplayed() == 0;
        }));
        EXPECT_EQ(StateOf(a), PIS::pisHistory);
        EXPECT_EQ(fControl->GetPlayerOfItem(a), -1);
        EXPECT_EQ(StateOf(b), PIS::pisHistory) << "what came after it played";
        EXPECT_EQ(Unplayed(), 0);
    }
}

// An item that the assist rewound at its end has played: switched to automation, it goes to
// history instead of waiting, loaded, for a start that never comes (with nothing after it that
// would take its player over).
TEST_F(AutomationTest, AnItemRewoundAtItsEndInAssistGoesToHistoryInAutomation) {
    Make();
    TPlayerControlOptions options = Player(0)->GetOptions();
    options.Exclude(TPlayerControlOption::poAutoUnloadEOF);
    Player(0)->SetOptions(options);
    const auto a = AddSong(QStringLiteral("A"), 0.3, 0.1);
    ASSERT_TRUE(WaitUntil(
        [&] { return fControl->GetPlayerOfItem(a) == 0 && Player(0)->GetState() == PS::psLoaded; }));
    Player(0)->Start();
    ASSERT_EQ(WaitPlaying(a), 0);
    for (int i = 0; i < 10 && Player(0)->GetState() != PS::psLoaded; ++i) {
        Render(cRate / 10);
        ASSERT_TRUE(WaitForDelivery(fInstance));
    }
    // The end is posted by the output's sync thread after the pass that reached it, so its
    // delivery may come after the messages the loop waited for.
    ASSERT_TRUE(WaitUntil([&] { return Player(0)->GetState() == PS::psLoaded; })) << "rewound at its end";
    ASSERT_EQ(StateOf(a), PIS::pisPlaying);

    fControl->SetAutomation(true);
    StartAutomation();
    ASSERT_TRUE(WaitForDelivery(fInstance));
    EXPECT_EQ(StateOf(a), PIS::pisHistory);
    EXPECT_EQ(fControl->GetPlayerOfItem(a), -1);
}

TEST_F(AutomationTest, APlaylistThatRanEmptySaysSoOnceUntilAnItemIsInserted) {
    MakeAutomation();
    TMessageRecorder empties;
    TDefaultMessageQueue observer(fInstance, QStringLiteral("TEmptyObserver"));
    observer.SetOnMessage([&](const IBaseMessagePtr& m) {
        if (m->GetMessageType() == cPlaybackControlPlaylistEmpty)
            empties.Record(m);
    });
    observer.BeginObserve(fControl);
    const auto a = AddSong(QStringLiteral("A"), 0.5, 0.1);
    StartAutomation();
    ASSERT_EQ(WaitPlaying(a), 0);
    Render(cRate);
    ASSERT_TRUE(WaitUntil([&] { return StateOf(a) == PIS::pisHistory; }));
    ASSERT_TRUE(empties.WaitFor(1));
    Render(cRate / 2);
    fControl->Invalidate();

    const auto b = AddSong(QStringLiteral("B"), 0.5, 0.1);
    ASSERT_EQ(WaitPlaying(b), 0);
    Render(cRate);
    ASSERT_TRUE(empties.WaitFor(2));
    observer.EndObserve(fControl);

    EXPECT_EQ(LogLines(QStringLiteral("Playlist 0 ran empty.")).size(), 2u) << "once per emptying";
    EXPECT_EQ(empties.Messages()[0]->GetData(0).toInt(), 0);
}

TEST_F(AutomationTest, ABreakStopsTheAutomationAndACommandRunsInThePass) {
    MakeAutomation();
    const auto command = CreateObject<TCommandPlaylistItem>(fInstance);
    command->SetCommand(QStringLiteral("HELLO"));
    fControl->Add(std::static_pointer_cast<IPlaylistItem>(command));
    const auto a = AddSong(QStringLiteral("A"), 0.5, 0.1);
    fControl->Add(std::static_pointer_cast<IPlaylistItem>(CreateObject<TBreakPlaylistItem>(fInstance)));
    const auto b = AddSong(QStringLiteral("B"), 0.5, 0.1);
    TMessageRecorder commands;
    TDefaultMessageQueue observer(fInstance, QStringLiteral("TCommandObserver"));
    observer.SetOnMessage([&](const IBaseMessagePtr& m) {
        if (m->GetMessageType() == QStringLiteral("EXECUTE"))
            commands.Record(m);
    });
    observer.BeginObserve(fInstance->GetRemoteController());

    StartAutomation();
    EXPECT_EQ(fControl->GetPlayerOfItem(a), 0) << "the command item does not hold up the next";
    EXPECT_EQ(Player(0)->GetState(), PS::psPlaying);
    ASSERT_TRUE(commands.WaitFor(1));
    EXPECT_EQ(commands.Messages()[0]->GetData(0).toString(), QStringLiteral("HELLO"));

    Render(cRate);
    ASSERT_TRUE(WaitUntil([&] { return !fControl->GetAutomationPlaying(); }));
    EXPECT_NE(Player(0)->GetState(), PS::psPlaying);
    EXPECT_EQ(StateOf(b), PIS::pisNormal);
    fControl->AutomationPlay();
    EXPECT_EQ(WaitPlaying(b), 0);
    observer.EndObserve(fInstance->GetRemoteController());
}

TEST_F(AutomationTest, SwitchingToAutomationTakesOverWhatPlays) {
    Set(QStringLiteral("AutomationSinglePlayer"), QStringLiteral("on"));
    Make();
    const auto a = AddSong(QStringLiteral("A"), 10, 0.1);
    const auto b = AddSong(QStringLiteral("B"), 10, 0.1);
    ASSERT_TRUE(WaitUntil(
        [&] { return Player(0)->GetState() == PS::psLoaded && Player(1)->GetState() == PS::psLoaded; }));
    ASSERT_EQ(fControl->GetPlayerOfItem(a), 0);
    Player(0)->Start();
    ASSERT_EQ(Player(0)->GetState(), PS::psPlaying);

    TMessageRecorder switches;
    TDefaultMessageQueue observer(fInstance, QStringLiteral("TSwitchObserver"));
    observer.SetOnMessage([&](const IBaseMessagePtr& m) {
        if (m->GetMessageType().startsWith(QStringLiteral("PLAYBACKCONTROL_AUTOMATION")))
            switches.Record(m);
    });
    observer.BeginObserve(fControl);
    fControl->SetAutomation(true);
    EXPECT_TRUE(fControl->GetAutomationPlaying()) << "what played goes on in automation";
    EXPECT_EQ(fControl->GetPlayerOfItem(b), -1) << "the loaded player was closed";
    ASSERT_TRUE(switches.WaitFor(1));
    EXPECT_EQ(switches.Messages()[0]->GetMessageType(), cPlaybackControlAutomationOn);
    observer.EndObserve(fControl);

    fControl->SetOptions(TPlaybackControlOptions{});
    fControl->SetAutomation(false);
    EXPECT_TRUE(fControl->GetAutomation()) << "without AllowAutomation the mode stays";
}

TEST_F(AutomationTest, TheHistoryBeyondItsLimitIsCleanedUpFromTheTop) {
    Set(QStringLiteral("CleanUpHistory"), QStringLiteral("on"));
    Set(QStringLiteral("MaxHistoryCount"), QStringLiteral("3"));
    Set(QStringLiteral("PlayerCount"), QStringLiteral("0"));
    Make();
    std::vector<IPlaylistItemPtr> songs;
    for (int i = 0; i < 6; ++i)
        songs.push_back(AddSong(QStringLiteral("Song %1").arg(i + 1), 1, 0.1));
    fControl->SetAutomation(true);
    for (int i : {0, 1, 2, 4})
        fControl->MoveToHistory(songs[std::size_t(i)]);
    // Only the leading history counts with CleanUpHistoryTop: the fifth stays below song 4.
    EXPECT_EQ(fControl->IndexOf(songs[0]), -1) << "the oldest goes when a fourth comes";
    EXPECT_EQ(fControl->GetCount(), 5);
    EXPECT_EQ(StateOf(songs[4]), PIS::pisHistory);
    EXPECT_TRUE(fInstance->GetRecycleBin()->Contains(songs[0]));
}

// ---- operations --------------------------------------------------------------------------

// An item played beside the playlist sounds on the given output to its end, held by no player
// and in no state of the playlist; an item that plays nothing is refused.
TEST_F(PlaybackControlTest, AnItemPlayedDetachedSoundsToItsEndBesideThePlaylist) {
    Make();
    const auto song = Song(QStringLiteral("Detached"), 0.5, 0.2);
    fControl->PlayItemDetached(song, fAudio->Device(), nullptr);
    EXPECT_EQ(fControl->GetCount(), 0);
    for (int i = 0; i < fControl->GetPlayerCount(); ++i)
        EXPECT_EQ(Player(i)->GetItem(), nullptr) << i;
    std::vector<float> output;
    Render(cRate, &output);
    EXPECT_EQ(FirstFrameOff(output, 0.2), long(0.5 * cRate)) << "it sounds from the first frame to its end";
    EXPECT_THROW(
        fControl->PlayItemDetached(CreateObject<TBreakPlaylistItem>(fInstance), fAudio->Device(), nullptr),
        Exception);
}

// An on-air control whose seconds played the test sets, made ahead for the item as the
// playlist's own are.
class TPlayedSourceControl : public TOnAirSourceControl {
    ONDALIS_OBJECT(TPlayedSourceControl, TOnAirSourceControl)
public:
    using TOnAirSourceControl::TOnAirSourceControl;
    TTimeValue GetPlaybackDuration() override { return fPlayed.load(); }
    std::atomic<TTimeValue> fPlayed{0};
};

class TPlayedPlaybackControl : public TPlaybackControl {
    ONDALIS_OBJECT(TPlayedPlaybackControl, TPlaybackControl)
public:
    using TPlaybackControl::TPlaybackControl;

protected:
    ISourceControlPtr BuildPrebufferSourceControl(const IPlaylistItemPtr& iItem,
                                                  const IActivePlaylistItemMetadataPtr&) override {
        const IAudioDeviceConfigPtr devices = fInstance->GetDeviceConfig();
        return CreateObject<TPlayedSourceControl>(fInstance, iItem,
                                                  devices->GetPlaybackDevice(PlayerDeviceSlot(0, 0)),
                                                  devices->GetRegionDevices(PlayerDeviceSlot(0, 0)));
    }
};

class OperationsTest : public PlaybackControlFixture {
protected:
    OperationsTest() { Set(QStringLiteral("CleanUpHistory"), QStringLiteral("off")); }
    // One player that loads only what it is given.
    void MakeManual() {
        Set(QStringLiteral("PlayerCount"), QStringLiteral("1"));
        fLog = std::make_unique<TLogWatcher>(fInstance);
        fControl = CreateObject<TPlayedPlaybackControl>(fInstance, 0);
        TPlayerControlOptions options = Player(0)->GetOptions();
        options.Exclude(TPlayerControlOption::poAutoLoad);
        Player(0)->SetOptions(options);
    }
    // The song loaded on the player through its prebuffered control.
    std::shared_ptr<TPlayedSourceControl> Load(const IPlaylistItemPtr& iSong) {
        EXPECT_TRUE(WaitUntil([&] { return PrebufferedOf(*fControl, iSong) != nullptr; }));
        Player(0)->Open(iSong, nullptr);
        EXPECT_TRUE(WaitUntil([&] { return Player(0)->GetState() == PS::psLoaded; }));
        return std::dynamic_pointer_cast<TPlayedSourceControl>(Player(0)->GetOnAirSourceControl());
    }
};

TEST_F(OperationsTest, AStopWithinTheGracePeriodRewindsTheItemAndOneAfterItStopsIt) {
    Set(QStringLiteral("GracePeriod"), QStringLiteral("10"));
    MakeManual();
    const auto song = AddSong(QStringLiteral("Song"), 30, 0.1);
    const auto control = Load(song);
    ASSERT_NE(control, nullptr);

    Player(0)->Start();
    ASSERT_EQ(Player(0)->GetState(), PS::psPlaying);
    EXPECT_EQ(StateOf(song), PIS::pisPlaying);
    Render(4 * cRate);
    control->fPlayed = 4;
    Player(0)->Stop();
    EXPECT_EQ(Player(0)->GetState(), PS::psLoaded);
    EXPECT_EQ(Player(0)->GetItem(), std::static_pointer_cast<IPlaylistItem>(song));
    EXPECT_NEAR(Player(0)->GetPosition(), 0, 1e-3) << "back at its start";
    EXPECT_EQ(StateOf(song), PIS::pisPlaying) << "the state stays as it was";

    Player(0)->Start();
    Render(12 * cRate);
    control->fPlayed = 12;
    Player(0)->Stop();
    // Auto-unload on STOP closes the stopped player and the item goes to history.
    EXPECT_TRUE(
        WaitUntil([&] { return Player(0)->GetState() == PS::psEmpty && StateOf(song) == PIS::pisHistory; }));
}

TEST_F(OperationsTest, PlayerCommandsInAutomationAreIgnoredButAnIndependentPreListenWorks) {
    MakeManual();
    const auto song = AddSong(QStringLiteral("Song"), 30, 0.1);
    Load(song);
    fControl->SetAutomation(true);
    // The automation closed the loaded player to load its own choice.
    ASSERT_TRUE(WaitUntil([&] { return Player(0)->GetState() == PS::psLoaded; }));
    Player(0)->Start();
    EXPECT_EQ(Player(0)->GetState(), PS::psLoaded);
    Player(0)->ExecutePlayerCommand(TPlayerCommand::pcPFLOn);
    EXPECT_FALSE(Player(0)->GetPFL());

    Player(0)->SetOptions(Player(0)->GetOptions() |
                          TPlayerControlOptions{TPlayerControlOption::poIndependentPFL});
    Player(0)->ExecutePlayerCommand(TPlayerCommand::pcPFLOn);
    EXPECT_TRUE(Player(0)->GetPFL());
    Player(0)->ExecutePlayerCommand(TPlayerCommand::pcPFLOff);
}

TEST_F(OperationsTest, ClosingALoadedItemKeepsItInThePlaylistUnlessTheOptionSaysHistory) {
    MakeManual();
    const auto song = AddSong(QStringLiteral("Song"), 30, 0.1);
    Load(song);
    Player(0)->Close();
    EXPECT_EQ(Player(0)->GetState(), PS::psEmpty);
    EXPECT_EQ(StateOf(song), PIS::pisNormal);

    Load(song);
    Player(0)->SetOptions(Player(0)->GetOptions() |
                          TPlayerControlOptions{TPlayerControlOption::poHistoryOnCloseLoaded});
    Player(0)->Close();
    EXPECT_EQ(StateOf(song), PIS::pisHistory);
}

TEST_F(OperationsTest, AnItemOfAnotherPlaylistDroppedOnAPlayerIsCopiedToTheNextPosition) {
    MakeManual();
    // A copy is made through the factory, of what the item stores.
    fInstance->GetFactory().RegisterClass<IPlaylistItem>(TSilencePlaylistItem::ClassType().CreateAdapter(),
                                                         0);
    const auto first = AddSong(QStringLiteral("First"), 30, 0.1);
    fControl->MoveToHistory(first);
    AddSong(QStringLiteral("Second"), 30, 0.1);
    const auto stranger = CreateObject<TSilencePlaylistItem>(fInstance);
    stranger->SetTitle(QStringLiteral("Stranger"));
    stranger->SetDuration(30);
    bool accept = false;
    Player(0)->CanOpen(stranger, accept);
    ASSERT_TRUE(accept);
    Player(0)->Open(stranger, nullptr);
    ASSERT_EQ(fControl->GetCount(), 3);
    const IPlaylistItemPtr copy = fControl->GetItem(1);
    EXPECT_NE(copy, std::static_pointer_cast<IPlaylistItem>(stranger));
    EXPECT_EQ(copy->GetTitle(), QStringLiteral("Stranger"));
    EXPECT_TRUE(
        WaitUntil([&] { return Player(0)->GetItem() == copy && Player(0)->GetState() == PS::psLoaded; }));
}

} // namespace
