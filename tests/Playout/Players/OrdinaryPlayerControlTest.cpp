/*
 * Exercises single players made directly through the fixture's NewPlayer, with no playback control
 * around them. The tests follow what a player derives from its playlist and index, the device
 * slots it adds to the shared configuration, the settings it reads from its own section, the
 * message it sends on a settings change, and the lock it is updated under. Settings are written to
 * the configuration before the player that reads them is made, and messages are counted only after
 * Settle has let the deliveries finish.
 */
#include "Playout/PlayerControlFixtures.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

class OrdinaryPlayerControlTest : public PlayerControlFixture {
protected:
    // The slot IDs of the configuration with their fall-backs, "ID<-Default".
    TLines Slots(const QString& iPrefix) {
        TLines slots;
        const IAudioDeviceConfigPtr config = fInstance->GetDeviceConfig();
        for (int i = 0; i < config->GetNodeCount(); ++i) {
            const TDeviceConfigNode node = config->GetNode(i);
            if (node.ID.startsWith(iPrefix))
                slots.push_back(node.ID + QStringLiteral("<-") + node.DefaultID);
        }
        return slots;
    }
    void Set(const QString& iSection, const char* iKey, const QString& iValue) {
        fConfig->Set(QStringLiteral("Ondalis"), iSection, QString::fromUtf8(iKey), iValue);
    }
};

TEST_F(OrdinaryPlayerControlTest, APlayerTakesItsIdentityFromItsPlaylistAndItsIndex) {
    struct TCase {
        int Playlist, Index;
        const char *Slot, *CommandID, *Caption;
        TColor Color;
    };
    // Slot IDs count from zero and command IDs from one: playlist 1, index 2 gives "Player1_2" but
    // "PLAYER 2-3". Captions are letters up to index 25, "Z", then the plain index. The colours
    // repeat every four indexes, so 25 has the colour of 1, and 26 that of 2.
    const TCase cases[] = {
        {0, 0, "Player0_0", "PLAYER 1-1", "A", 0xFF},
        {1, 2, "Player1_2", "PLAYER 2-3", "C", 0xFFFF},
        {0, 1, "Player0_1", "PLAYER 1-2", "B", 0xF0CAA6},
        {0, 3, "Player0_3", "PLAYER 1-4", "D", 0xFF00},
        {2, 25, "Player2_25", "PLAYER 3-26", "Z", 0xF0CAA6},
        {0, 26, "Player0_26", "PLAYER 1-27", "26", 0xFFFF},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Slot);
        const auto player = NewPlayer(c.Playlist, c.Index);
        EXPECT_EQ(player->GetDeviceConfigID(), QString::fromUtf8(c.Slot));
        EXPECT_EQ(player->GetCommandID(), QString::fromUtf8(c.CommandID));
        EXPECT_EQ(player->GetCaption(), QString::fromUtf8(c.Caption));
        EXPECT_EQ(player->GetColor(), c.Color);
        EXPECT_EQ(player->GetPlaybackControlIndex(), c.Playlist);
        EXPECT_EQ(player->GetIndex(), c.Index);
        EXPECT_EQ(player->GetParentIndex(), c.Playlist);
        EXPECT_EQ(player->GetPlayerType(), TPlayerType::ptOrdinaryPlayer);
        EXPECT_EQ(player->GetRuntimeOptions(), TPlayerControlOptions::All());
    }
}

TEST_F(OrdinaryPlayerControlTest, APlayerAddsItsDeviceSlotsAndRemovesThemWhenItGoes) {
    auto player = NewPlayer(1, 2);
    // A neighbour in the same playlist, to show that a player going takes only its own slots
    // along.
    const auto other = NewPlayer(1, 3);
    // The fall-backs form a chain: the PFL slot names the player's main slot, which in turn names
    // "Default", assigned to the driven output by the fixture.
    EXPECT_EQ(Slots(QStringLiteral("Player1_2")), (TLines{"Player1_2<-Default", "Player1_2_PFL<-Player1_2"}));
    player->DoOpen(NewItem(2), false, nullptr);
    EXPECT_EQ(player->GetState(), TPlayerState::psLoaded) << "plays on the device its slot falls back to";
    // Watches the player without keeping it alive; the slots are looked at only once it has
    // expired.
    const std::weak_ptr<TOrdinaryPlayerControl> gone = player;
    player.reset();
    // A delivery under way may hold the player a moment longer; it ends with it.
    for (int i = 0; i < 50 && !gone.expired(); ++i)
        ASSERT_TRUE(WaitForDelivery(fInstance));
    ASSERT_TRUE(gone.expired());
    EXPECT_TRUE(Slots(QStringLiteral("Player1_2")).empty());
    EXPECT_EQ(Slots(QStringLiteral("Player1_3")), (TLines{"Player1_3<-Default", "Player1_3_PFL<-Player1_3"}));
}

TEST_F(OrdinaryPlayerControlTest, APlayerReadsItsSettingsFromItsSection) {
    const QString section = QStringLiteral("Player1_2");
    Set(section, "Name", QStringLiteral("Studio"));
    // Stored as decimal text, here "1193046".
    Set(section, "Color", QString::number(0x123456));
    Set(section, "EOFWarning", QStringLiteral("15"));
    // Written in milliseconds and read back in seconds: 2500 becomes 2.5. The EOF warning above
    // keeps its number.
    Set(section, "FadeDuration", QStringLiteral("2500"));
    Set(section, "AutoLoadItemTypes", QStringLiteral("Music,Jingle"));
    // Both switches are set against their defaults, so the expected set differs from the default
    // one by one option gained and one lost.
    fConfig->WriteOnOff(QStringLiteral("Ondalis"), section, QStringLiteral("LoopAudio"), true);
    fConfig->WriteOnOff(QStringLiteral("Ondalis"), section, QStringLiteral("Logging"), false);
    const auto configured = NewPlayer(1, 2);
    EXPECT_EQ(configured->GetCaption(), QStringLiteral("Studio"));
    EXPECT_EQ(configured->GetColor(), TColor(0x123456));
    EXPECT_DOUBLE_EQ(configured->GetEOFWarning(), 15);
    EXPECT_DOUBLE_EQ(configured->GetFadeDuration(), 2.5);
    EXPECT_EQ(configured->GetAutoLoadItemTypes(),
              (TPlaylistItemTypes{TPlaylistItemType::pitMusic, TPlaylistItemType::pitJingle}));
    TPlayerControlOptions expected{
        TPlayerControlOption::poAutoLoad,         TPlayerControlOption::poAutoUnloadSTOP,
        TPlayerControlOption::poAutoUnloadEOF,    TPlayerControlOption::poAutoStopOnEOF,
        TPlayerControlOption::poAutoReleasePause, TPlayerControlOption::poUseInAutomation,
        TPlayerControlOption::poHistoryOnClose,   TPlayerControlOption::poIndependentPFLEndMon,
        TPlayerControlOption::poLoopAudio};
    EXPECT_EQ(configured->GetOptions(), expected);

    const auto unconfigured = NewPlayer(1, 3);
    EXPECT_DOUBLE_EQ(unconfigured->GetEOFWarning(), 0) << "no warning without the key";
    EXPECT_DOUBLE_EQ(unconfigured->GetFadeDuration(), 0);
    EXPECT_EQ(unconfigured->GetAutoLoadItemTypes(), TPlaylistItemTypes::All())
        << "every type without the key";
    expected.Exclude(TPlayerControlOption::poLoopAudio);
    expected.Include(TPlayerControlOption::poLogging);
    EXPECT_EQ(unconfigured->GetOptions(), expected) << "the defaults";

    // A list that names no type differs from a missing key, which admits every type.
    Set(QStringLiteral("Player1_4"), "AutoLoadItemTypes", QStringLiteral("-"));
    EXPECT_TRUE(NewPlayer(1, 4)->GetAutoLoadItemTypes().IsEmpty()) << "no type may be loaded by itself";
}

TEST_F(OrdinaryPlayerControlTest, AutoLoadItemTypesAreAnnouncedAsASettingWhenTheyChange) {
    fPlayer = NewPlayer();
    Settle();
    // Counted after Settle, so that messages from making the player don't enter the difference.
    const std::size_t before = MessagesOfType(cPlayerControlChange).size();
    // Without the key the player already holds all types, so this call must stay silent and only
    // the next one announces a change.
    fPlayer->SetAutoLoadItemTypes(TPlaylistItemTypes::All());
    fPlayer->SetAutoLoadItemTypes({TPlaylistItemType::pitMusic});
    Settle();
    const auto changes = MessagesOfType(cPlayerControlChange);
    ASSERT_EQ(changes.size(), before + 1) << "an equal value is no change";
    EXPECT_EQ(changes.back()->GetData(3).toUInt(), cdPCSettings);
}

TEST_F(OrdinaryPlayerControlTest, ThePlayerChangesUnderItsPlaylistsLock) {
    const IMutexPtr lock = TMutex::New();
    fPlayer = NewPlayer(0, 0, lock);
    const auto playlist = CreateObject<TObserveAdapter>(fInstance, lock);
    // Starts as true so that only a refused attempt in the thread can turn it false.
    bool updated = true;
    {
        TUpdateObject::TUpdateLocker playlistUpdate(*playlist);
        std::thread other([&] {
            // A timeout of zero gives up at once. Waiting without limit would deadlock, since the
            // lock is let go only after the join.
            updated = fPlayer->BeginUpdateWithTimeout(0);
            if (updated)
                fPlayer->EndUpdate();
        });
        // Joined inside the block, so that the playlist's update spans the whole attempt and the
        // result can be read without a race.
        other.join();
    }
    EXPECT_FALSE(updated) << "the playlist's update holds the player";
    EXPECT_TRUE(fPlayer->BeginUpdateWithTimeout(10000));
    fPlayer->EndUpdate();
}

} // namespace
