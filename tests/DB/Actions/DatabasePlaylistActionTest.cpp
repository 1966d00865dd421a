/*
 * Checks the actions that fetch an hour's playlist from a database and load, insert or append it
 * into an automation control. The fixture registers the action classes, adds a database that
 * returns a prepared playlist, and puts the clock under the test's control. Make creates an action
 * by its class ID, and Execute runs it on the control with the given index. Tests then look at the
 * slots the database was asked for, at the control's titles and journal, and at the log. Fake
 * advertising and scripting modules are added just where a test needs them, so without them the
 * lookup of a module fails.
 */
#include "DB/Actions/DatabasePlaylistAction.h"
#include "DB/Access/DBPlaylistSaver.h"
#include "DB/Scheduling/AdvertisingUpdater.h"

#include "Classes/FakeDatabase.h"
#include "Classes/Interfaces/Modules/ScriptingModuleInterface.h"
#include "Classes/Lists/DatabaseList.h"
#include "Classes/Logging/LogCategory.h"
#include "Classes/TestInstance.h"
#include "Classes/TimeZoneScope.h"
#include "Playlist/AutomationControlFixtures.h"
#include "Playlist/Items/DummyPlaylistItem.h"
#include "Playlist/Items/ErrorPlaylistItem.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

TDateTime At(int iYear, int iMonth, int iDay, int iHour, int iMinute, int iSecond = 0) {
    return EncodeDateTime(QDate(iYear, iMonth, iDay), QTime(iHour, iMinute, iSecond));
}

QString Text(TDateTime iValue) {
    return DateTimeToQDateTime(iValue).toString("yyyy-MM-dd hh:mm:ss");
}

// A database that hands out the playlist a test gave it and tells which slots it was asked for.
class TSlotDatabase : public TFakeDatabase {
    ONDALIS_OBJECT(TSlotDatabase, TFakeDatabase)
public:
    using TFakeDatabase::TFakeDatabase;
    // Must equal the ID that Make gives to the actions, or they would not find this database.
    QString GetUniqueID() override { return QStringLiteral("music"); }
    // Returns the same object on each call, so a test can inspect or change the very playlist that
    // the action worked on.
    IPlaylistPtr GetPlaylist(TDateTime iSlot, int iSubPlaylist) override {
        fAsked << QStringLiteral("%1 #%2").arg(Text(iSlot)).arg(iSubPlaylist);
        return fPlaylist;
    }
    QStringList fAsked;
    IPlaylistPtr fPlaylist;
};

// Implementing IDBPlaylistSaver is what sets this database apart from its base: the action can
// store playlists here, while for the base class it reports an invalid database type.
class TSavingDatabase : public TSlotDatabase, public virtual IDBPlaylistSaver {
    ONDALIS_OBJECT(TSavingDatabase, TSlotDatabase)
public:
    using TSlotDatabase::TSlotDatabase;
    void SavePlaylist(TDateTime iSlot, int iSubPlaylist, const IPlaylistPtr& iPlaylist) override {
        // One entry reads like "2026-12-27 13:00:00 #1 2": the slot, the sub-playlist and the
        // number of playlist entries.
        fSaved << QStringLiteral("%1 #%2 %3").arg(Text(iSlot)).arg(iSubPlaylist).arg(iPlaylist->GetCount());
    }
    QStringList fSaved;
};

// The advertising module: changes as many containers as it is told to, or fails.
class TFakeAdvertisingModule : public TBaseModule, public virtual IAdvertisingUpdater {
    ONDALIS_OBJECT(TFakeAdvertisingModule, TBaseModule)
public:
    using TBaseModule::TBaseModule;
    // The playlist is left alone and just the numbers are reported. On failure it throws before
    // either output is written.
    void UpdateAdvertisingContainers(const IPlaylistPtr&, int& oInspected, int& oChanged) override {
        if (fFails)
            throw EMessage(QStringLiteral("no campaigns"));
        oInspected = 3;
        oChanged = fChanged;
    }
    int fChanged = 1;
    bool fFails = false;
};

class TFakeScriptingModule : public TBaseModule, public virtual IScriptingModule {
    ONDALIS_OBJECT(TFakeScriptingModule, TBaseModule)
public:
    using TBaseModule::TBaseModule;
    // The run is recorded before a file name starting with "bad" makes it throw, so failed runs
    // show in fRuns too. Otherwise the new title marks the playlist that the script was given.
    void RunScript(const QString& iFilename, const QString& iParameters,
                   const IPlaylistPtr& iPlaylist) override {
        fRuns << iFilename + "(" + iParameters + ")";
        if (iFilename.startsWith("bad"))
            throw EMessage(QStringLiteral("script failed"));
        iPlaylist->SetTitle(QStringLiteral("scripted"));
    }
    INotificationScriptListPtr GetNotificationScripts() override { return nullptr; }
    QStringList fRuns;
};

class DatabasePlaylistActionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Make asks for actions by class ID, so their classes have to be registered with the
        // instance's factory first.
        for (const TInstanceObjectClass* actionClass :
             {&TDatabaseLoadPlaylistAction::ClassType(), &TDatabaseLoadAndPlayPlaylistAction::ClassType(),
              &TDatabaseInsertPlaylistAction::ClassType(), &TDatabaseInsertAndPlayPlaylistAction::ClassType(),
              &TDatabaseAppendPlaylistAction::ClassType()})
            fInstance->GetFactory().RegisterClass<IAction>(actionClass->CreateAdapter(), 0);
        // The clock reads fNow at each call, so a test can move the time after SetUp by assigning
        // to it.
        fInstance->SetClock([this] { return fNow; });
        fInstance->GetDatabases()->Add(fDatabase);
        fDatabase->fPlaylist = Playlist({"X", "Y"});
        // Gives control 0 the titles A, B and C, which the failure test expects to find unchanged.
        fScene.FillControl(0);
    }
    // The clock reads the fixture: the instance must end before the fixture does. The
    // modules, databases and the scene's clients that the instance holds hold it in turn.
    void TearDown() override {
        // The instance is finalized while the scene and the database still exist. After that the
        // fixture drops its own references, and the instance itself is released last.
        fInstance->Finalize();
        fScene.Release();
        fDatabase.reset();
        fLog.reset();
        ReleaseInstance(fInstance);
    }
    IPlaylistPtr Playlist(std::initializer_list<const char*> iTitles) {
        auto playlist = CreateObject<TTemporaryPlaylist>(fInstance, true);
        for (const char* title : iTitles) {
            auto item = CreateObject<TFilePlaylistItem>(fInstance);
            item->SetTitle(QString::fromLatin1(title));
            playlist->Add(item);
        }
        return playlist;
    }
    // Each call makes a new action with just the options given here, so nothing carries over from
    // an action made earlier.
    std::shared_ptr<IDatabasePlaylistAction> Make(const char* iClassID,
                                                  TPlaylistActionOptions iOptions = {}) {
        auto action = MakeAction<IDatabasePlaylistAction>(fInstance, iClassID);
        action->SetDatabaseID(QStringLiteral("music"));
        action->SetPlaylistOptions(iOptions);
        return action;
    }
    QStringList LogLines(TLogCategory iCategory) {
        QStringList lines;
        for (const IBaseMessagePtr& m : fLog->SettledLines())
            if (m->GetData(0).toInt() == int(iCategory))
                lines << m->GetData(1).toString();
        return lines;
    }

    // Half a minute before the hour, so that small offsets in seconds already decide between the
    // slots 13:00 and 14:00.
    TDateTime fNow = At(2026, 12, 27, 13, 59, 30);
    // The members below are built from the instance and are initialized in the order of
    // declaration, so it has to stay above them.
    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance();
    TAutomationScene fScene{fInstance};
    std::shared_ptr<TSlotDatabase> fDatabase = CreateObject<TSlotDatabase>(fInstance);
    // Optional so that TearDown can end the watcher before the instance is released, instead of
    // leaving it to the destruction of the members.
    std::optional<TLogWatcher> fLog{std::in_place, fInstance};
};

} // namespace

// From 13:59:30, an offset of 60 seconds gives 14:00:30 and the slot 14:00. With paoNextPlaylist
// it becomes 15:00, and with neither it is 13:00.
TEST_F(DatabasePlaylistActionTest, FetchesTheHourOfTheActionsTime) {
    auto action = Make("DatabaseLoadPlaylist");
    action->SetTimeOffset(60);
    action->SetSubPlaylist(2);
    action->Execute(0, 0);
    action->SetPlaylistOptions({TPlaylistActionOption::paoNextPlaylist});
    action->Execute(0, 0);
    action->SetTimeOffset(0);
    action->SetPlaylistOptions({});
    action->Execute(0, 0);
    // 13:59:30 plus 30 seconds is exactly 14:00:00, which already belongs to the new hour.
    action->Execute(0, 30); // the offset it is given counts too
    EXPECT_EQ(fDatabase->fAsked, (QStringList{"2026-12-27 14:00:00 #2", "2026-12-27 15:00:00 #2",
                                              "2026-12-27 13:00:00 #2", "2026-12-27 14:00:00 #2"}));
    EXPECT_EQ(fScene.Control(0).Titles(), (QStringList{"X", "Y"})) << "the target took the playlist over";
}

// The second argument of PlaylistSlot asks for the hour after the given time. From 01:30 that
// would be 02:00, which does not exist that night, so the slot becomes 03:00.
TEST_F(DatabasePlaylistActionTest, AnHourThatADaylightSavingChangeSkipsBecomesTheNextOne) {
    TTimeZoneScope zone("Europe/Berlin");
    // On 29 March 2026 the clocks go from 02:00 to 03:00.
    EXPECT_EQ(Text(TBaseDatabasePlaylistAction::PlaylistSlot(At(2026, 3, 29, 1, 30), true)),
              "2026-03-29 03:00:00");
    // This time lies inside the skipped hour itself, and its slot moves forward to 03:00, not back
    // to 01:00.
    EXPECT_EQ(Text(TBaseDatabasePlaylistAction::PlaylistSlot(At(2026, 3, 29, 2, 30), false)),
              "2026-03-29 03:00:00");
    EXPECT_EQ(Text(TBaseDatabasePlaylistAction::PlaylistSlot(At(2026, 3, 29, 1, 30), false)),
              "2026-03-29 01:00:00");
    // The repeated hour in October exists twice and is taken as it is.
    EXPECT_EQ(Text(TBaseDatabasePlaylistAction::PlaylistSlot(At(2026, 10, 25, 2, 30), false)),
              "2026-10-25 02:00:00");
    EXPECT_EQ(Text(TBaseDatabasePlaylistAction::PlaylistSlot(At(2026, 12, 27, 14, 0), false)),
              "2026-12-27 14:00:00")
        << "a start of an hour is that hour";
}

TEST_F(DatabasePlaylistActionTest, PutsADummyWithTheFixedTimeFirst) {
    using O = TPlaylistActionOption;
    // The configuration is reached through the instance, and the cast gives access to the test
    // class whose values can be set.
    auto config = std::dynamic_pointer_cast<TTestConfiguration>(fInstance->GetConfig());
    ASSERT_TRUE(config);
    config->Set("Ondalis", "Options", "FixTimeDummyTitle", "Top of the hour, news");
    // At 14:05 the slot is 14:00. The fix time checked below is the start of that slot, not the
    // time at which the action runs.
    fNow = At(2026, 12, 27, 14, 5);
    auto action = Make("DatabaseLoadPlaylist", {O::paoFixedTime, O::paoFixedTimeDummy, O::paoSoftFixedTime});
    action->Execute(0, 0);
    TFakeAutomationControl& target = fScene.Control(0);
    ASSERT_EQ(target.Titles(), (QStringList{"Top of the hour, news", "X", "Y"}));
    auto first = target.GetItem(0);
    EXPECT_TRUE(std::dynamic_pointer_cast<TDummyPlaylistItem>(first));
    EXPECT_EQ(first->GetTiming(), TTiming::timSoft);
    EXPECT_EQ(DateTimeToQDateTime(first->GetFixTime()).time(), QTime(14, 0));

    // A fresh playlist is needed because the action put the dummy into the one it was given
    // before.
    fDatabase->fPlaylist = Playlist({"X", "Y"});
    // Without paoFixedTimeDummy the first entry takes the fixed time itself and no entry is added.
    // Without paoSoftFixedTime the timing is hard.
    Make("DatabaseLoadPlaylist", {O::paoFixedTime})->Execute(0, 0);
    EXPECT_EQ(target.Titles(), (QStringList{"X", "Y"}));
    EXPECT_EQ(target.GetItem(0)->GetTiming(), TTiming::timHard);

    // No entries: nothing to fix, and without paoErrorIfEmpty the empty playlist is loaded.
    fDatabase->fPlaylist = Playlist({});
    // The dummy is not added to an empty playlist either, so the target ends up with no entries.
    Make("DatabaseLoadPlaylist", {O::paoFixedTime, O::paoFixedTimeDummy})->Execute(0, 0);
    EXPECT_EQ(target.GetCount(), 0);
}

// At 14:20 the first entry still to come is the fourth, at 14:22. The one before it, from 14:18,
// counts as playing and stays normal, and the two before that become history.
TEST_F(DatabasePlaylistActionTest, SkippingToNowMovesTheEntriesThatHavePassedToHistory) {
    fNow = At(2026, 12, 27, 14, 20);
    IPlaylistPtr playlist = Playlist({"1", "2", "3", "4", "5"});
    const TDateTime starts[] = {At(2026, 12, 27, 14, 0), At(2026, 12, 27, 14, 8), At(2026, 12, 27, 14, 18),
                                At(2026, 12, 27, 14, 22), At(2026, 12, 27, 14, 26)};
    for (int i = 0; i < 5; ++i) {
        // The start times are set by hand as calculated ones, so the result does not depend on the
        // length of the entries.
        playlist->GetMetadata(i)->SetStartTime(TStartTimeType::sttCalculated, starts[i]);
        playlist->GetMetadata(i)->SetStatusFlags({TPlaylistItemStatusFlag::pisfRealtime});
    }
    fDatabase->fPlaylist = playlist;
    Make("DatabaseLoadPlaylist", {TPlaylistActionOption::paoSkipToCurrentTime})->Execute(0, 0);
    EXPECT_EQ(Text(playlist->GetBaseTime()), "2026-12-27 14:00:00");
    QStringList states;
    for (int i = 0; i < 5; ++i)
        states << TEnum<TPlaylistItemState>::ToKey(playlist->GetMetadata(i)->GetState());
    EXPECT_EQ(states, (QStringList{"History", "History", "Normal", "Normal", "Normal"}))
        << "the entry that plays now stays, the ones before it are history";

    // An entry flagged as overflow does not count as the next one.
    playlist->GetMetadata(3)->SetStatusFlags(
        {TPlaylistItemStatusFlag::pisfRealtime, TPlaylistItemStatusFlag::pisfOverflow});
    // The same playlist object is used again, so the history states of the first round have to be
    // undone.
    for (int i = 0; i < 5; ++i)
        playlist->GetMetadata(i)->SetState(TPlaylistItemState::pisNormal);
    // With the 14:22 entry passed over, the next one is at 14:26. The entry before that now counts
    // as current, so the 14:18 entry becomes history.
    Make("DatabaseLoadPlaylist", {TPlaylistActionOption::paoSkipToCurrentTime})->Execute(0, 0);
    EXPECT_EQ(playlist->GetMetadata(2)->GetState(), TPlaylistItemState::pisHistory);
    EXPECT_EQ(playlist->GetMetadata(3)->GetState(), TPlaylistItemState::pisNormal);
}

TEST_F(DatabasePlaylistActionTest, InsertsAppendsAndStartsLikeThePlaylistFileActions) {
    struct TCase {
        const char* ClassID;
        bool Playing;
        QStringList Titles;
        QStringList Steps;
    } cases[] = {
        {"DatabaseLoadAndPlayPlaylist", true, {"X", "Y"}, {"Next 0"}},
        {"DatabaseInsertPlaylist", true, {"A", "X", "Y", "B", "C"}, {}},
        {"DatabaseInsertAndPlayPlaylist", false, {"A", "X", "Y", "B", "C"}, {"Play 1"}},
        {"DatabaseAppendPlaylist", true, {"A", "B", "C", "X", "Y"}, {}},
    };
    for (const TCase& c : cases) {
        // The cases share control 1, so its entries, journal, next index and playing state are set
        // anew for each of them.
        TFakeAutomationControl& target = fScene.Control(1);
        target.Clear();
        target.fJournal.clear();
        fScene.FillControl(1);
        target.fNextIndex = 1;
        target.fPlaying = c.Playing;
        fDatabase->fPlaylist = Playlist({"X", "Y"});
        Make(c.ClassID)->Execute(1, 0);
        EXPECT_EQ(target.Titles(), c.Titles) << c.ClassID;
        EXPECT_EQ(target.fJournal, c.Steps) << c.ClassID;
    }
}

TEST_F(DatabasePlaylistActionTest, FailuresOfTheFetchLeaveTheTargetAlone) {
    using O = TPlaylistActionOption;
    // Expects an exception with exactly this message and a target that still holds A, B and C. The
    // calls share one target, so a change made by one failure would show up in the next as well.
    const auto expectFailure = [&](const std::shared_ptr<IDatabasePlaylistAction>& iAction,
                                   const char* iMessage) {
        try {
            iAction->Execute(0, 0);
            ADD_FAILURE() << iMessage;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), iMessage);
        }
        EXPECT_EQ(fScene.Control(0).Titles(), (QStringList{"A", "B", "C"})) << iMessage;
    };
    // The action fails while looking up the database, before a playlist is requested.
    auto unknown = Make("DatabaseInsertPlaylist");
    unknown->SetDatabaseID("other");
    expectFailure(unknown, "Unknown database: other");
    fDatabase->fPlaylist = Playlist({});
    expectFailure(Make("DatabaseInsertPlaylist", {O::paoErrorIfEmpty}),
                  "The retrieved database playlist is empty.");
    // The playlist has an entry again, so the next failure can come from the script step alone.
    fDatabase->fPlaylist = Playlist({"X"});
    // No scripting module was added to the instance, so the action fails before the file name
    // matters.
    auto scripted = Make("DatabaseInsertPlaylist", {O::paoErrorIfPostprocessingFails});
    scripted->SetPostprocessingScript("anything.pas");
    expectFailure(scripted, "Module not found");
}

TEST_F(DatabasePlaylistActionTest, AdvertisingFailuresAreLoggedAndThePlaylistStillArrives) {
    using O = TPlaylistActionOption;
    auto advertising = CreateObject<TFakeAdvertisingModule>(fInstance);
    fInstance->GetModules()->Add(advertising);
    // The browser database cannot store playlists.
    Make("DatabaseLoadPlaylist", {O::paoUpdateAdvertising, O::paoUpdateAdvertisingSave})->Execute(0, 0);
    EXPECT_EQ(fScene.Control(0).Titles(), (QStringList{"X", "Y"}));
    EXPECT_EQ(LogLines(TLogCategory::lcInfo), QStringList{"Advertising containers inspected: 3, changed: 1"});
    EXPECT_EQ(LogLines(TLogCategory::lcWarning), QStringList{"Error saving playlist: Invalid database type"});

    advertising->fFails = true;
    fDatabase->fPlaylist = Playlist({"Z"});
    Make("DatabaseLoadPlaylist", {O::paoUpdateAdvertising})->Execute(0, 0);
    EXPECT_EQ(fScene.Control(0).Titles(), QStringList{"Z"});
    // The log keeps the warning of the first run, so the new one comes second. The advertising
    // failure is a warning too, and Z has been loaded in spite of it.
    EXPECT_EQ(LogLines(TLogCategory::lcWarning), (QStringList{"Error saving playlist: Invalid database type",
                                                              "Error updating advertising: no campaigns"}));
}

TEST_F(DatabasePlaylistActionTest, AChangedPlaylistIsSavedToADatabaseThatStoresPlaylists) {
    using O = TPlaylistActionOption;
    auto advertising = CreateObject<TFakeAdvertisingModule>(fInstance);
    fInstance->GetModules()->Add(advertising);
    auto saving = CreateObject<TSavingDatabase>(fInstance);
    // Both databases answer to the same ID, so the first has to leave the list before the saving
    // one joins it.
    fInstance->GetDatabases()->Clear();
    fInstance->GetDatabases()->Add(saving);
    saving->fPlaylist = Playlist({"X", "Y"});
    auto action = Make("DatabaseLoadPlaylist", {O::paoUpdateAdvertising, O::paoUpdateAdvertisingSave});
    action->SetSubPlaylist(1);
    action->Execute(0, 0);
    // The second run still has the save option, but with no changed container it must not store
    // the playlist again.
    advertising->fChanged = 0;
    action->Execute(0, 0);
    // At 13:59:30 the slot is 13:00. The playlist goes back to the slot and sub-playlist it was
    // fetched from, with its two entries.
    EXPECT_EQ(saving->fSaved, QStringList{"2026-12-27 13:00:00 #1 2"})
        << "saved only when a container changed";
}

TEST_F(DatabasePlaylistActionTest, RunsThePostprocessingScriptAndReportsTheCounts) {
    using O = TPlaylistActionOption;
    auto scripting = CreateObject<TFakeScriptingModule>(fInstance);
    fInstance->GetModules()->Add(scripting);
    auto action = Make("DatabaseLoadPlaylist", {O::paoSystemLogWarnings});
    action->SetPostprocessingScript("hour.pas");
    action->Execute(0, 0);
    EXPECT_EQ(scripting->fRuns, QStringList{"hour.pas()"});
    EXPECT_EQ(fScene.Control(0).GetTitle(), "scripted")
        << "the script worked on the playlist that was loaded";

    action->SetPostprocessingScript("bad.pas");
    // A new playlist with another title shows that the control was loaded by this run and not by
    // the one before.
    fDatabase->fPlaylist = Playlist({"Z"});
    action->Execute(0, 0);
    EXPECT_EQ(fScene.Control(0).Titles(), QStringList{"Z"})
        << "a failed script without the option still loads";
    // A failed script is logged as an error, whereas a failed advertising update is logged as a
    // warning.
    EXPECT_EQ(LogLines(TLogCategory::lcError), QStringList{"script failed"});
    // This replaces the whole option set. The same script that was just logged and passed over now
    // ends the action with its own exception.
    action->SetPlaylistOptions({O::paoErrorIfPostprocessingFails});
    EXPECT_THROW(action->Execute(0, 0), EMessage) << "with the option the failure ends the action";
}
