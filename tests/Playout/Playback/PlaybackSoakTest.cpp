#include "Playout/PlaybackControlFixtures.h"

#include <atomic>
#include <random>
#include <set>
#include <thread>

namespace {

// The automation runs on while the test's thread edits the playlist as the operator's window
// does, each edit one operation under the playlist's lock, and another thread renders the
// output pass after pass: the update, prebuffer, message and dispatch threads all at work at
// once. No edit may be lost and none undone.
class PlaybackSoakTest : public PlaybackControlFixture {
protected:
    // A few seconds under the thread sanitizer.
    static constexpr int cRounds = 80;
    static constexpr double cSeconds = 0.2;

    PlaybackSoakTest() { Set(QStringLiteral("CleanUpHistory"), QStringLiteral("off")); }
    void TearDown() override {
        StopRendering();
        PlaybackControlFixture::TearDown();
    }

    IPlaylistItemPtr NewSong() {
        return std::static_pointer_cast<IPlaylistItem>(
            Song(QStringLiteral("Song %1").arg(++fSongs), cSeconds, 0.1));
    }
    void AddNew(std::set<IPlaylistItemPtr>& ioKept) {
        const IPlaylistItemPtr song = NewSong();
        fControl->Add(song);
        ioKept.insert(song);
    }
    int Upcoming() {
        TUpdateObject::TReadLocker lock(*fControl);
        return fControl->GetCount() - fControl->GetHistoryCount();
    }
    int Unplayed() {
        TUpdateObject::TReadLocker lock(*fControl);
        return fControl->GetCount() - fControl->GetTotalHistoryCount();
    }
    // The output renders on a thread of its own, a pass at a time, as a card would take them;
    // after each pass what the pass caused is delivered before the next.
    void StartRendering() {
        fRenderer = std::thread([this] {
            while (!fStop.load()) {
                fAudio->Mixer()->Render(441);
                if (!WaitForDelivery(fInstance))
                    ++fUndelivered;
            }
        });
    }
    void StopRendering() {
        fStop = true;
        if (fRenderer.joinable())
            fRenderer.join();
    }

    int fSongs = 0;
    std::thread fRenderer;
    std::atomic<bool> fStop{false};
    std::atomic<int> fUndelivered{0};
};

TEST_F(PlaybackSoakTest, EditsWhileTheAutomationRunsAreKept) {
    Make();
    fControl->SetAutomation(true);
    // What the test added and did not take out again: exactly what the playlist must hold.
    std::set<IPlaylistItemPtr> kept;
    for (int i = 0; i < 6; ++i)
        AddNew(kept);
    fControl->AutomationPlay();
    StartRendering();

    std::mt19937 random(28);
    int deleted = 0;
    for (int round = 0; round < cRounds; ++round) {
        if (Upcoming() < 4)
            AddNew(kept);
        switch (random() % 6) {
        case 0:
            AddNew(kept);
            break;
        case 1: {
            const IPlaylistItemPtr song = NewSong();
            TUpdateObject::TUpdateLocker lock(*fControl);
            const int first = fControl->GetHistoryCount();
            fControl->Insert(first + int(random() % std::uint32_t(fControl->GetCount() - first + 1)), song);
            kept.insert(song);
            break;
        }
        case 2: {
            TUpdateObject::TUpdateLocker lock(*fControl);
            const int first = fControl->GetHistoryCount();
            const auto upcoming = std::uint32_t(fControl->GetCount() - first);
            if (upcoming >= 2)
                fControl->Move(first + int(random() % upcoming), first + int(random() % upcoming));
            break;
        }
        case 3: {
            TUpdateObject::TUpdateLocker lock(*fControl);
            const int index = int(random() % std::uint32_t(fControl->GetCount()));
            const IPlaylistItemPtr item = fControl->GetItem(index);
            if (fControl->Delete(index)) {
                kept.erase(item);
                ++deleted;
            }
            break;
        }
        case 4: {
            // What the playlist view reads for each row.
            TUpdateObject::TReadLocker lock(*fControl);
            for (int i = 0; i < fControl->GetCount(); ++i) {
                TPlaybackState state;
                int player = -1;
                TTimeValue position = 0;
                fControl->GetItemPlaybackState(i, state, player, position);
                ASSERT_LT(player, fControl->GetPlayerCount());
            }
            break;
        }
        default:
            if (round % 4 == 0)
                fControl->AutomationNext();
            else
                fControl->GetUpcomingItems(TPlaylistItemTypes::All());
            break;
        }
        // The window's event loop turns between the operator's edits.
        ASSERT_TRUE(WaitForDelivery(fInstance));
    }
    StopRendering();
    EXPECT_EQ(fUndelivered.load(), 0);
    EXPECT_GT(deleted, 0) << "the edits took something out";

    {
        TUpdateObject::TReadLocker lock(*fControl);
        std::set<IPlaylistItemPtr> held;
        for (int i = 0; i < fControl->GetCount(); ++i)
            EXPECT_TRUE(held.insert(fControl->GetItem(i)).second) << "an item twice, at " << i;
        EXPECT_EQ(held, kept) << "the playlist holds what the edits left, no more, no less";
        for (int i = 0; i < fControl->GetPlayerCount(); ++i) {
            const IPlaylistItemPtr item = Player(i)->GetItem();
            EXPECT_TRUE(!item || kept.count(item))
                << "player " << i << " holds an item the playlist let go of";
        }
    }

    // Left to itself the automation plays every item that waits, one after the other, until
    // all are history: an item that never starts again is dead air. Bounded by twice the
    // audio that is left, plus a margin. The automation starts the next item on its own
    // threads, in their time, as a card would go on playing meanwhile: each block is rendered
    // once something plays again, so that a busy machine does not turn that time into audio.
    const int unplayed = Unplayed();
    const auto bound = std::size_t((2 * unplayed * cSeconds + 5) * cRate);
    const auto somethingPlays = [&] {
        for (int i = 0; i < fControl->GetPlayerCount(); ++i)
            if (Player(i)->GetState() == TPlayerState::psPlaying)
                return true;
        return Unplayed() == 0;
    };
    std::size_t rendered = 0;
    while (Unplayed() > 0 && rendered < bound) {
        ASSERT_TRUE(WaitUntil(somethingPlays)) << "the automation stopped with " << Unplayed() << " unplayed";
        Render(cRate / 10);
        rendered += cRate / 10;
        ASSERT_TRUE(WaitForDelivery(fInstance));
    }
    TUpdateObject::TReadLocker lock(*fControl);
    for (int i = 0; i < fControl->GetCount(); ++i) {
        const IPlaylistItemPtr item = fControl->GetItem(i);
        const int player = fControl->GetPlayerOfItem(item);
        EXPECT_EQ(StateOf(item), TPlaylistItemState::pisHistory)
            << "\"" << item->GetTitle().toStdString() << "\" at " << i << " never played (" << unplayed
            << " were left); player " << player << " holds it, "
            << (player >= 0 ? TEnum<TPlayerState>::ToKey(Player(player)->GetState()).toStdString() : "");
    }
}

} // namespace
