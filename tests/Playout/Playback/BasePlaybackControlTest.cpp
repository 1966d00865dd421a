/*
 * Tests prebuffering apart from real players, with a playlist control whose answers about playback
 * the test decides itself. Adding, holding or retiring an entry changes which ones are waiting;
 * source controls are then built in the background, so the tests wait for a result before they
 * check what must not have happened. The record of builds and the set of held items are shared
 * between the test and that work, each under its own lock.
 */
#include "Playout/PlaybackControlFixtures.h"

#include "Playout/SourceControls/OnAirSourceControl.h"

#include <mutex>
#include <set>

namespace {

// The prebuffering alone: entries the test marks as held by a player are not waiting, every
// source is built on the driven output.
class TPrebufferingPlaylist : public TBasePlaybackControl {
    ONDALIS_OBJECT(TPrebufferingPlaylist, TBasePlaybackControl)
public:
    using TBasePlaybackControl::TBasePlaybackControl;

    // A held item is reported as playing in player 0, any other as in no player, with -1 for the
    // player. That answer is what takes an entry out of the waiting ones. The read lock covers
    // both the lookup by index and the set of held items.
    void GetItemPlaybackState(int iIndex, TPlaybackState& oState, int& oPlayerIndex,
                              TTimeValue& oPosition) override {
        TReadLocker lock(*this);
        const bool held = fHeld.contains(GetItem(iIndex).get());
        oState = held ? TPlaybackState::pbsPlaying : TPlaybackState::pbsNone;
        oPlayerIndex = held ? 0 : -1;
        oPosition = -1;
    }
    bool GetAutomation() override { return false; }
    void SetAutomation(bool) override {}
    bool GetAutomationPlaying() override { return false; }
    void AutomationPlay() override {}
    void AutomationStop() override {}
    void AutomationNext() override {}
    void AutomationForceNext() override {}
    void AutomationBreak() override {}
    TPlaybackControlOptions GetOptions() override { return {}; }
    void SetOptions(TPlaybackControlOptions) override {}
    int GetNextIndex() override { return 0; }
    void MoveToHistory(const IPlaylistItemPtr&) override {}
    void RecycleFromHistory(const IPlaylistItemPtr&) override {}
    void SkipTo(const IPlaylistItemPtr&) override {}
    void UnpackEmbeddedPlaylist(const IPlaylistItemPtr&) override {}
    void OpenInPlayer(int, const IPlaylistItemPtr&) override {}

    // As a player takes the item: its entry stops waiting.
    void Hold(const IPlaylistItemPtr& iItem) {
        // The set is changed under the update lock because GetItemPlaybackState reads it under the
        // read lock.
        TUpdateLocker lock(*this);
        fHeld.insert(iItem.get());
        Invalidate();
    }
    // Builds so far, by title.
    std::vector<QString> Built() {
        // Returns a copy, so the caller can go through it while further builds are noted.
        std::lock_guard lock(fBuiltLock);
        return fBuilt;
    }

    IPlaybackDevicePtr fDevice;

protected:
    // Flags such as overflow stay as the test sets them.
    void CalculateTimes(TDateTime) override {}
    // The title is noted before the control is created, so an attempt that fails counts as well.
    // The lock is let go before the creation and guards the list alone.
    ISourceControlPtr BuildPrebufferSourceControl(const IPlaylistItemPtr& iItem,
                                                  const IActivePlaylistItemMetadataPtr&) override {
        {
            std::lock_guard lock(fBuiltLock);
            fBuilt.push_back(iItem->GetTitle());
        }
        return CreateObject<TOnAirSourceControl>(fInstance, iItem, fDevice, nullptr);
    }

private:
    // Plain pointers used for identity only; they do not keep the items alive.
    std::set<const IPlaylistItem*> fHeld;
    std::mutex fBuiltLock;
    std::vector<QString> fBuilt;
};

class BasePlaybackControlTest : public PlaybackControlFixture {
protected:
    void SetUp() override {
        fLog = std::make_unique<TLogWatcher>(fInstance);
        fPlaylist = CreateObject<TPrebufferingPlaylist>(fInstance);
        // Set before any item is added, as a build passes this device to the source control.
        fPlaylist->fDevice = fAudio->Device();
    }
    void TearDown() override {
        // The playlist goes first, while the instance and the audio output that the base class
        // takes down are still there.
        ReleaseObject(fPlaylist, fInstance);
        PlaybackControlFixture::TearDown();
    }
    std::vector<IPlaylistItemPtr> AddSongs(int iCount) {
        std::vector<IPlaylistItemPtr> songs;
        for (int i = 0; i < iCount; ++i) {
            songs.push_back(Song(QStringLiteral("Song %1").arg(i + 1), 10, 0.1));
            fPlaylist->Add(songs.back());
        }
        return songs;
    }
    // Null as long as no control is ready. The index is looked up on each call, so callers can
    // keep to items.
    ISourceControlPtr Ready(const IPlaylistItemPtr& iItem) {
        return fPlaylist->GetSourceControl(fPlaylist->IndexOf(iItem));
    }

    std::shared_ptr<TPrebufferingPlaylist> fPlaylist;
};

// With a count of 2 the ready window moves along the list: songs 1 and 2 at first, then 2 and 3
// once song 1 is held, then 3 and 4 once song 2 is history.
TEST_F(BasePlaybackControlTest, TheNextEntriesUpToTheCountHaveAStoppedControlReady) {
    fPlaylist->SetPrebufferCount(2);
    const auto songs = AddSongs(5);
    ASSERT_TRUE(WaitUntil([&] { return Ready(songs[0]) && Ready(songs[1]); }));
    EXPECT_EQ(Ready(songs[2]), nullptr);
    EXPECT_EQ(Ready(songs[0])->GetState(), TSourceControlState::scsStopped);
    EXPECT_EQ(Ready(songs[0])->GetItem(), songs[0]);
    EXPECT_TRUE(fPlaylist->GetActivePlaylistItemMetadata(0)->GetSourceControl());

    // One goes on air: the third is made ready.
    fPlaylist->Hold(songs[0]);
    ASSERT_TRUE(WaitUntil([&] { return Ready(songs[2]) != nullptr; }));
    EXPECT_EQ(Ready(songs[3]), nullptr);

    // A played one lets go of its control, and the next in line gets one.
    fPlaylist->GetMetadata(1)->SetState(TPlaylistItemState::pisHistory);
    // Both halves are awaited together, so it does not matter whether the old control goes or the
    // new one comes first.
    EXPECT_TRUE(WaitUntil([&] { return !Ready(songs[1]) && Ready(songs[3]); }));
    EXPECT_EQ(Ready(songs[4]), nullptr);
}

TEST_F(BasePlaybackControlTest, EntriesThatMayNotOrCannotBePrebufferedAreLeftOut) {
    fPlaylist->SetPrebufferCount(2);
    std::vector<IPlaylistItemPtr> songs;
    for (const QString& title :
         {QStringLiteral("Not this"), QStringLiteral("Song"), QStringLiteral("Overflow")})
        songs.push_back(Song(title, 10, 0.1));
    songs[0]->SetOptions(songs[0]->GetOptions() |
                         TPlaylistItemOptions{TPlaylistItemOption::pioNoPrebuffering});
    const auto broken = CreateObject<TLevelSongItem>(fInstance);
    broken->SetTitle(QStringLiteral("Broken"));
    const auto last = Song(QStringLiteral("Last"), 10, 0.1);
    // Entered in one update, so that the thread sees them only with their flags.
    fPlaylist->BeginUpdate();
    for (const IPlaylistItemPtr& item : {songs[0], songs[1], std::static_pointer_cast<IPlaylistItem>(broken),
                                         songs[2], std::static_pointer_cast<IPlaylistItem>(last)})
        fPlaylist->Add(item);
    {
        // Index 3 is "Overflow": the order entered is Not this, Song, Broken, Overflow, Last.
        const IPlaylistItemMetadataPtr record = fPlaylist->GetMetadata(3);
        TUpdateObject::TUpdateLocker recordLock(*record);
        record->SetStatusFlags(record->GetStatusFlags() |
                               TPlaylistItemStatusFlags{TPlaylistItemStatusFlag::pisfOverflow});
    }
    fPlaylist->EndUpdate();
    // Entries left out use up none of the two places, so the second goes past three of them to the
    // last entry.
    ASSERT_TRUE(WaitUntil([&] { return Ready(songs[1]) && Ready(last); }));
    EXPECT_EQ(Ready(songs[0]), nullptr) << "no prebuffering";
    EXPECT_EQ(Ready(songs[2]), nullptr) << "overflow";
    EXPECT_EQ(Ready(broken), nullptr);
    const IPlaylistItemMetadataPtr record = fPlaylist->GetMetadata(fPlaylist->IndexOf(broken));
    // The error mark remains while the mark for work in progress is cleared.
    EXPECT_TRUE(record->GetStatusFlags().Contains(TPlaylistItemStatusFlag::pisfPrebufferError));
    EXPECT_FALSE(record->GetStatusFlags().Contains(TPlaylistItemStatusFlag::pisfPrebuffering));
    const auto tried = fPlaylist->Built();
    // A second attempt would have added the title again, as failed builds are noted too.
    EXPECT_EQ(std::count(tried.begin(), tried.end(), QStringLiteral("Broken")), 1) << "not tried again";
    EXPECT_EQ(LogLines(QStringLiteral("Error prebuffering item \"Broken\": ")).size(), 1u);
}

} // namespace
