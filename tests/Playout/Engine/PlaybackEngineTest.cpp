/*
 * Checks how the engine follows its settings, which each test writes before Make builds the engine
 * from them. Control counts, the cartwall and the registration with the instance are compared
 * before and after Finalize. The list of active players is driven by messages posted to the
 * engine's handle, and event lists travel through files in the test's folder. Finalize is part of
 * what is tested: it empties the engine and writes the event lists, so changes to a list have to
 * come before it.
 */
#include "Playout/PlaybackEngineFixtures.h"

#include "Classes/Lists/ClientList.h"
#include "Classes/Object/Exceptions.h"

#include <QDir>
#include <QFileInfo>

namespace {

TEST_F(PlaybackEngineFixture, MakesTheConfiguredControlsAndCartwallAndIsFoundWhileInitialised) {
    struct TCase {
        const char* PlaylistCount;
        const char* Cartwall;
        bool CartwallOnly;
        int Controls;
        bool HasCartwall;
    };
    // The last row has a playlist count of 2 but makes no controls: with cartwall only, that
    // setting does not count.
    const TCase cases[] = {
        {"2", "on", false, 2, true},
        {"3", "off", false, 3, false},
        {"2", "on", true, 0, true},
    };
    // Every pass makes a new engine in the same instance, so each has to finalize and release its
    // own before the next begins.
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.PlaylistCount) + " " + c.Cartwall + (c.CartwallOnly ? " only" : ""));
        Set(QStringLiteral("General"), QStringLiteral("PlaylistCount"), QString::fromLatin1(c.PlaylistCount));
        Set(QStringLiteral("Cartwall"), QStringLiteral("Enabled"), QString::fromLatin1(c.Cartwall));
        Set(QStringLiteral("Cartwall"), QStringLiteral("PlayerCountX"), QStringLiteral("4"));
        Set(QStringLiteral("Cartwall"), QStringLiteral("PlayerCountY"), QStringLiteral("2"));
        // Null on later passes too, which shows that the engine before has taken itself off the
        // instance.
        EXPECT_EQ(fInstance->GetEngine(), nullptr);
        Make(c.CartwallOnly);
        ASSERT_EQ(fEngine->GetPlaybackControlCount(), c.Controls);
        for (int i = 0; i < c.Controls; ++i) {
            EXPECT_EQ(fEngine->GetPlaybackControl(i)->GetIndex(), i);
            EXPECT_EQ(fEngine->GetPlayerCount(i), 2);
            EXPECT_EQ(fEngine->GetPlaybackControl(i)->GetEventList(), nullptr) << "no events module";
        }
        // Valid indices end at the count less one, so the count is the first to throw: index 2
        // with two controls, index 0 with none.
        EXPECT_THROW(fEngine->GetPlaybackControl(c.Controls), ERangeError);
        EXPECT_EQ(fEngine->GetCartwallControl() != nullptr, c.HasCartwall);
        // The cart players form a grid: 4 across times 2 down gives 8.
        EXPECT_EQ(fEngine->GetCartPlayerCount(), c.HasCartwall ? 8 : 0);
        EXPECT_EQ(fInstance->GetEngine(), fEngine);
        EXPECT_EQ(std::dynamic_pointer_cast<TPlaybackEngine>(fInstance->GetEngineInfo()), fEngine);
        // Finalized but not yet released, the engine can still be asked whether its controls and
        // cartwall are gone.
        fEngine->Finalize();
        EXPECT_EQ(fInstance->GetEngine(), nullptr);
        EXPECT_EQ(fEngine->GetPlaybackControlCount(), 0);
        EXPECT_EQ(fEngine->GetCartwallControl(), nullptr);
        ReleaseObject(fEngine, fInstance);
    }
}

TEST_F(PlaybackEngineFixture, TheCartPlayerCountCannotBeSet) {
    Make();
    // A call that returns normally reaches ADD_FAILURE; only the exception with exactly this text
    // passes.
    try {
        fEngine->SetCartPlayerCount(4);
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("CartPlayerCount cannot be set at runtime."));
    }
}

// The active players, the most recently started first, from the players' start and stop
// messages; a message from a player that is not an ordinary one changes nothing.
TEST_F(PlaybackEngineFixture, KeepsThePlayingPlayersMostRecentFirst) {
    Make();
    // The message data are player type, playlist and player, in that order. Waiting for delivery
    // after each post keeps the starts in sequence and lets the checks below see their effect.
    const auto post = [&](const QString& iType, int iPlayerType, int iPlaylist, int iPlayer) {
        fInstance->GetMessageDispatcher().PostMessage(
            fEngine->GetMessageHandle(), TBaseMessage::Create(1, iType, {iPlayerType, iPlaylist, iPlayer}));
        ASSERT_TRUE(WaitForDelivery(fInstance));
    };
    const int ordinary = int(TPlayerType::ptOrdinaryPlayer);
    post(cPlayerControlStart, ordinary, 0, 1);
    post(cPlayerControlStart, ordinary, 1, 0);
    // Were this start counted, player 0 of playlist 0 would head the list checked next.
    post(cPlayerControlStart, int(TPlayerType::ptPFLPlayer), 0, 0);
    EXPECT_EQ(fEngine->GetActivePlayers(),
              (std::vector<IPlayerControlPtr>{Control(1)->GetPlayer(0), Control(0)->GetPlayer(1)}));
    // Stopping the most recent player takes out that one alone; the earlier start moves up to the
    // front.
    post(cPlayerControlStop, ordinary, 1, 0);
    EXPECT_EQ(fEngine->GetActivePlayers(), (std::vector<IPlayerControlPtr>{Control(0)->GetPlayer(1)}));
}

// Each playlist's event list comes from its own file in the root folder, else the shared
// one, unless its settings name another; at the end the engine saves each list with
// AutoSaveEvents to the playlist's own file. A file that cannot be read or written is logged
// and the other playlists go on.
TEST_F(PlaybackEngineFixture, EventListsLoadAtStartAndAreSavedAtTheEnd) {
    UseEvents();
    // Writes a list with a single event, whose description later tells which file a playlist has
    // read.
    const auto writeEvents = [&](const QString& iName, const QString& iDescription) {
        const auto list = CreateObject<TEventList>(fInstance);
        const auto event = CreateObject<TEventListItem>(fInstance);
        event->SetDescription(iDescription);
        list->Add(std::static_pointer_cast<IEventListItem>(event));
        list->SaveToFile(Path(iName));
    };
    const auto descriptions = [&](const IEventListPtr& iList) {
        QStringList result;
        for (int i = 0; i < iList->GetCount(); ++i)
            result << iList->GetItem(i)->GetDescription();
        return result;
    };
    Set(QStringLiteral("General"), QStringLiteral("PlaylistCount"), QStringLiteral("3"));
    // A folder under the name of playlist 0's own list makes both the loading and the later saving
    // fail.
    ASSERT_TRUE(QDir(fFolder.path()).mkdir(QStringLiteral("standard0.kxe"))) << "a file that cannot be read";
    writeEvents(QStringLiteral("standard.kxe"), QStringLiteral("Shared"));
    writeEvents(QStringLiteral("custom.kxe"), QStringLiteral("Custom"));
    SetPlaylist(2, QStringLiteral("DefaultEventList"), Path(QStringLiteral("custom.kxe")));
    SetPlaylist(2, QStringLiteral("AutoSaveEvents"), QStringLiteral("off"));
    Make();
    // Playlist 0 stays empty and does not fall back to the shared list, since its own path exists.
    // Playlist 1 has no standard1.kxe and takes the shared one.
    EXPECT_EQ(descriptions(Control(0)->GetEventList()), QStringList());
    EXPECT_EQ(descriptions(Control(1)->GetEventList()), QStringList{"Shared"});
    EXPECT_EQ(descriptions(Control(2)->GetEventList()), QStringList{"Custom"});
    EXPECT_EQ(LogLines(QStringLiteral("Error loading event list: ")).size(), 1u);

    const auto added = CreateObject<TEventListItem>(fInstance);
    added->SetDescription(QStringLiteral("Added"));
    Control(1)->GetEventList()->Add(std::static_pointer_cast<IEventListItem>(added));
    // Saving happens in here, so the added event must already be in the list.
    fEngine->Finalize();
    const auto saved = CreateObject<TEventList>(fInstance);
    // What was loaded from the shared file is saved under the playlist's own name, together with
    // the addition.
    saved->LoadFromFile(Path(QStringLiteral("standard1.kxe")));
    EXPECT_EQ(descriptions(saved), (QStringList{"Shared", "Added"}));
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("standard2.kxe")))) << "AutoSaveEvents is off";
    EXPECT_EQ(
        LogLines(QStringLiteral("Error saving event list to %1: ").arg(Path(QStringLiteral("standard0.kxe"))))
            .size(),
        1u);
}

} // namespace
