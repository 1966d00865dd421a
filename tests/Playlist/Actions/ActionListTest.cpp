/*
 * Runs action lists in a temporary instance whose actions write what they did to a journal. The
 * tests build lists from short titles, execute them and compare the journal with the expected
 * lines; the first letter of a title decides whether its action succeeds, fails or aborts. List
 * files lie below a temporary folder, in the places where the instance looks for them. Log lines,
 * notices and asynchronous runs come from elsewhere in their own time, so a test waits for a
 * number of them before it compares.
 */
#include "Playlist/Actions/ActionList.h"
#include "Classes/Lists/ClientList.h"
#include "Playlist/Actions/StandardActionList.h"
#include "Playlist/Actions/StandardActionListRunner.h"

#include "Classes/Instance/RemoteController.h"
#include "Classes/Logging/LogCategory.h"
#include "Classes/TestInstance.h"
#include "Classes/TestSupport.h"
#include "Playlist/ActionFixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class ActionListTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fRoot.isValid());
        // Some tests write list files with QFile, which does not create missing folders.
        ASSERT_TRUE(QDir(fRoot.path()).mkpath("config"));
        fInstance = MakeTestInstance(nullptr, fRoot.path());
        RegisterFixtureActions(fInstance->GetFactory());
        // Actions find the journal through a static pointer, so those that the factory creates
        // from a file write to this test's journal as well.
        TJournalAction::sJournal = &fJournal;
    }
    // The journal dies with the fixture, and the static pointer must not outlive it.
    void TearDown() override { TJournalAction::sJournal = nullptr; }

    std::shared_ptr<TJournalAction> Action(const QString& iTitle, bool iEmergency = false) {
        std::shared_ptr<TJournalAction> action;
        if (iEmergency)
            action = CreateObject<TEmergencyJournalAction>(fInstance);
        else
            action = CreateObject<TJournalAction>(fInstance);
        action->SetTitle(iTitle);
        return action;
    }
    std::shared_ptr<TActionList> List(std::initializer_list<std::shared_ptr<TJournalAction>> iActions) {
        auto list = CreateObject<TActionList>(fInstance);
        for (const auto& action : iActions)
            list->Add(std::static_pointer_cast<IAction>(action));
        return list;
    }
    static QByteArray Bytes(const QString& iFilename) {
        QFile file(iFilename);
        // An unreadable file gives an empty array, the same as an empty file, so a test that
        // compares two files has to know that one has content.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Members are destroyed from the last to the first, so the fixture lets go of the instance
    // before the folder is removed.
    QTemporaryDir fRoot;
    std::shared_ptr<TInstanceData> fInstance;
    TActionJournal fJournal;
};

TEST_F(ActionListTest, AfterAFailureOnlyTheEmergencyActionsThatFollowRun) {
    // The watcher is set up before the run, so that it sees the error line.
    TLogWatcher log(fInstance);
    // E1 stands before the failure and is passed over as well: when its turn comes nothing has
    // failed yet. Only E2 comes after F.
    auto list = List({Action("A"), Action("E1", true), Action("F"), Action("B"), Action("E2", true)});
    // The failure does not leave Execute; it turns into the log line checked below.
    EXPECT_NO_THROW(list->Execute(1, 30));
    EXPECT_EQ(fJournal.Take(), QStringList({"A 1 30", "E2 1 30"})) << "F failed, so B was skipped";
    ASSERT_TRUE(log.fLines.WaitFor(1));
    const auto line = log.fLines.Messages()[0];
    EXPECT_EQ(line->GetData(0).toInt(), int(TLogCategory::lcError));
    EXPECT_EQ(line->GetData(1).toString(), "Error executing action Journal F: no such player");

    List({Action("E", true)})->Execute(0, 0);
    EXPECT_TRUE(fJournal.Take().isEmpty()) << "without a failure no emergency action runs";
}

TEST_F(ActionListTest, AnAbortPassesOnAndEndsTheList) {
    TLogWatcher log(fInstance);
    // An abort is not a failure, so unlike after F the emergency action behind it stays idle.
    auto list = List({Action("A"), Action("X"), Action("B"), Action("E", true)});
    EXPECT_THROW(list->Execute(0, 0), EAbort);
    EXPECT_EQ(fJournal.Take(), QStringList{"A 0 0"}) << "neither the next action nor an emergency action ran";
    // The abort was not logged: the first line is that of a later failure.
    List({Action("F")})->Execute(0, 0);
    // That nothing was logged cannot be waited for, so a failure that is sure to be logged serves
    // as the marker: an entry for the abort would stand before it.
    ASSERT_TRUE(log.fLines.WaitFor(1));
    EXPECT_EQ(log.fLines.Messages()[0]->GetData(1).toString(),
              "Error executing action Journal F: no such player");
}

TEST_F(ActionListTest, PlaylistOfTheActionOrTheDefault) {
    auto action = Action("A");
    EXPECT_EQ(ErrorOf([&] { action->UsePlaybackControl(0); }), "No engine attached to instance.");
    auto engine = std::make_shared<TFakeEngine>(2);
    fInstance->GetClients()->Add(engine);
    action->SetPlaylist(2);
    // With two controls the valid indexes are 0 and 1, so 2 is the first one out of range.
    EXPECT_EQ(ErrorOf([&] { action->UsePlaybackControl(0); }), "Invalid playlist 2");
    // A playlist of -1 selects the default that the caller passes in.
    action->SetPlaylist(-1);
    action->UsePlaybackControl(0);
    action->UsePlaybackControl(1);
    // The rejected index 2 is missing here: the range is checked before the engine is asked for a
    // control.
    EXPECT_EQ(engine->fAsked, (std::vector<int>{0, 1}));
}

TEST_F(ActionListTest, VariablesUseTheClockMovedByBothOffsets) {
    fInstance->SetClock([] { return EncodeDateTime(QDate(2016, 3, 21), QTime(9, 5)); });
    auto action = Action("A");
    EXPECT_EQ(action->Expanded("%h:%m", 0), "%h:%m") << "variables are off by default";
    action->SetUseVariables(true);
    action->SetTimeOffset(3600);
    // The offsets are in seconds and add up: 09:05 + 3600 s is 10:05, and a further -60 s gives
    // 10:04.
    EXPECT_EQ(action->Expanded("%h:%m", 0), "10:05");
    EXPECT_EQ(action->Expanded("%h:%m", -60), "10:04");
}

TEST_F(ActionListTest, AsynchronousRunsUseACopyOnAnotherThread) {
    auto list = List({Action("A")});
    list->ExecuteAsync(3, 5);
    // The title changes after the call has returned, so the copy must be made before that; one
    // made later on the other thread could pick up the new title.
    list->GetItem(0)->SetTitle("Changed");
    ASSERT_TRUE(fJournal.WaitFor(1));
    EXPECT_EQ(fJournal.Take(), QStringList({"A 3 5"}));

    // The only pointer held here is a temporary that ends with this statement, so the run has to
    // keep alive what it executes.
    Action("Single")->ExecuteAsync(4, 0);
    ASSERT_TRUE(fJournal.WaitFor(1));
    EXPECT_EQ(fJournal.Take(), QStringList({"Single 4 0"}));
}

TEST_F(ActionListTest, StandardListsLoadFromTheConfigFolderAndSaveTheSameBytes) {
    const QString file = StandardActionListFilename(fInstance, TStandardActionList::salStartup);
    EXPECT_EQ(file, fRoot.path() + "/config/StartupActions.kxa");
    EXPECT_EQ(LoadStandardActionList(fInstance, TStandardActionList::salStartup)->GetCount(), 0)
        << "a missing file is an empty list";

    auto list = List({Action("A"), Action("E", true)});
    // Each action gets one setting that differs from its default, since a default value would look
    // right after loading even if it had not been saved.
    list->GetItem(0)->SetUseVariables(true);
    list->GetItem(1)->SetPlaylist(2);
    SaveStandardActionList(fInstance, TStandardActionList::salStartup, list);
    const QByteArray saved = Bytes(file);
    // This also shows that the file has content, so the comparison of bytes at the end cannot pass
    // on two empty arrays.
    EXPECT_TRUE(saved.contains("<Action Class=\"EmergencyJournal\">")) << saved.toStdString();

    const IActionListPtr loaded = LoadStandardActionList(fInstance, TStandardActionList::salStartup);
    ASSERT_EQ(loaded->GetCount(), 2);
    EXPECT_TRUE(loaded->GetItem(0)->GetUseVariables());
    EXPECT_EQ(loaded->GetItem(1)->GetPlaylist(), 2);
    // The cast shows that the class itself came back from the file, not just a plain action with
    // the same title.
    EXPECT_NE(std::dynamic_pointer_cast<IEmergencyAction>(loaded->GetItem(1)), nullptr);
    const QString again = fRoot.path() + "/again.kxa";
    loaded->SaveToFile(again);
    EXPECT_EQ(Bytes(again), saved);
}

TEST_F(ActionListTest, OlderFilesNameTheClassByElementAndUseOldIDs) {
    const QString file = StandardActionListFilename(fInstance, TStandardActionList::salOnAir);
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // Three spellings are covered: the class ID as element name, an old ID as element name, and an
    // old ID in the Class attribute.
    out.write("<?xml version=\"1.0\"?>\n<ActionList>\n  <Journal><Title>Old</Title></Journal>\n"
              "  <EncoderMicInputEnable><Title>Mic</Title></EncoderMicInputEnable>\n"
              "  <Action Class=\"EncoderLineInputDisable\"/>\n</ActionList>\n");
    // Closing flushes the text to disk before the loader opens the file.
    out.close();
    const IActionListPtr list = LoadStandardActionList(fInstance, TStandardActionList::salOnAir);
    ASSERT_EQ(list->GetCount(), 3);
    EXPECT_EQ(list->GetItem(0)->GetTitle(), "Old");
    auto mic = std::dynamic_pointer_cast<TSwitchInputAction>(list->GetItem(1));
    ASSERT_NE(mic, nullptr);
    EXPECT_EQ(mic->GetTitle(), "Mic");
    // Several old IDs lead to this one class, so the name from the file is handed to the action;
    // without it, enabling the microphone and disabling the line input would look alike.
    EXPECT_EQ(mic->fStoredAs, "EncoderMicInputEnable");
    auto line = std::dynamic_pointer_cast<TSwitchInputAction>(list->GetItem(2));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->fStoredAs, "EncoderLineInputDisable");
}

TEST_F(ActionListTest, AnUnreadableStandardListIsLoggedAndStillReturned) {
    TLogWatcher log(fInstance);
    const QString file = StandardActionListFilename(fInstance, TStandardActionList::salPFLOn);
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("<ActionList><Action Class=\"NoSuchAction\"/></ActionList>");
    out.close();
    const IActionListPtr list = LoadStandardActionList(fInstance, TStandardActionList::salPFLOn);
    // The list is returned despite the error, so a caller can use it without a check for null.
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(log.fLines.WaitFor(1));
    const auto line = log.fLines.Messages()[0];
    // A list that cannot be loaded is a warning, whereas an action that fails while running is an
    // error.
    EXPECT_EQ(line->GetData(0).toInt(), int(TLogCategory::lcWarning));
    EXPECT_EQ(line->GetData(1).toString(), "Error loading " + file + ": Unknown class: NoSuchAction");
}

TEST_F(ActionListTest, TheInstanceRunsItsOnAirAndPreListenListsOnEverySwitch) {
    using L = TStandardActionList;
    for (const auto& [list, title] :
         {std::pair{L::salOnAir, "on"}, {L::salOffAir, "off"}, {L::salPFLOn, "pfl"}, {L::salPFLOff, "nopfl"}})
        SaveStandardActionList(fInstance, list, List({Action(title)}));
    {
        auto lock = fInstance->LockClients();
        // The test keeps no pointer to the runner, so it lives on only through the client list.
        fInstance->GetClients()->AddStrong(std::make_shared<TStandardActionListRunner>());
    }
    fInstance->Initialize();
    TMessageRecorder notices;
    TThreadMessageQueue observer(fInstance, QStringLiteral("TObserver"));
    observer.SetOnMessage([&](const IBaseMessagePtr& m) { notices.Record(m); });
    // Observing begins after Initialize, so the notices recorded are those of the switches below.
    observer.BeginObserve(fInstance);

    // Each command is sent twice, but only a change of state counts: four commands make two runs
    // and two notices.
    fInstance->GetRemoteController()->ExecuteCommand("ON AIR;ON AIR;OFF AIR;OFF AIR");
    ASSERT_TRUE(fJournal.WaitFor(2));
    EXPECT_EQ(fJournal.Take(), (QStringList{"on 0 0", "off 0 0"}));
    ASSERT_TRUE(notices.WaitFor(2));
    // The count goes from 0 to 3 and back. Only the steps from 0 to 1 and from 1 to 0 switch, so
    // the six calls run two lists.
    for (int i = 0; i < 3; ++i)
        fInstance->IncPFLCount();
    for (int i = 0; i < 3; ++i)
        fInstance->DecPFLCount();
    ASSERT_TRUE(fJournal.WaitFor(2));
    EXPECT_EQ(fJournal.Take(), (QStringList{"pfl 0 0", "nopfl 0 0"}));
    // The recorder is not emptied in between as the journal is, so the two earlier notices count
    // towards the four.
    ASSERT_TRUE(notices.WaitFor(4));
    // Waiting for four would not reveal a fifth, so whatever is still under way is delivered
    // before the exact comparison.
    ASSERT_TRUE(WaitForDelivery(fInstance));
    EXPECT_EQ(notices.Types(), (std::vector<QString>{"INSTANCE_ONAIRCHANGE", "INSTANCE_ONAIRCHANGE",
                                                     "INSTANCE_PFLON", "INSTANCE_PFLOFF"}));
    EXPECT_EQ(notices.Messages()[0]->GetData(0), QVariant(true));
    EXPECT_EQ(notices.Messages()[1]->GetData(0), QVariant(false));
    // The observer is local while the instance lives on in the fixture, so it is detached before
    // it goes out of scope.
    observer.EndObserve(fInstance);
}

} // namespace
