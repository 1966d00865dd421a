#include "Playlist/Actions/ActionList.h"
#include "Playlist/Actions/ActionListAction.h"
#include "Playlist/Actions/AutomationAction.h"
#include "Playlist/Actions/ComPortAction.h"
#include "Playlist/Actions/ExecuteCommandAction.h"
#include "Playlist/Actions/FileAction.h"
#include "Playlist/Actions/PlaylistFileAction.h"

#include "Classes/Instance/RemoteController.h"
#include "Classes/Instance/SerialPortManager.h"
#include "Classes/PseudoTerminal.h"
#include "Classes/Storage/XMLDocument.h"
#include "Classes/TestInstance.h"
#include "Playlist/ActionFixtures.h"
#include "Playlist/AutomationControlFixtures.h"

#include <gtest/gtest.h>

namespace {

void RegisterStandardActions(IFactory& iFactory) {
    for (const TInstanceObjectClass* actionClass :
         {&TComPortAction::ClassType(), &TExecuteCommandAction::ClassType(), &TActionListAction::ClassType(),
          &TEmergencyActionListAction::ClassType(), &TDummyAction::ClassType(), &TPlayFileAction::ClassType(),
          &TInsertFileAction::ClassType(), &TLoadPlaylistAction::ClassType(),
          &TLoadAndPlayPlaylistAction::ClassType(), &TInsertPlaylistAction::ClassType(),
          &TInsertAndPlayPlaylistAction::ClassType(), &TAppendPlaylistAction::ClassType(),
          &TAutomationOnAction::ClassType(), &TAutomationOffAction::ClassType(),
          &TAutomationPlayAction::ClassType(), &TAutomationNextAction::ClassType(),
          &TAutomationStopAction::ClassType()})
        iFactory.RegisterClass<IAction>(actionClass->CreateAdapter(), 0);
}

class StandardActionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterStandardActions(fInstance->GetFactory());
        RegisterFixtureActions(fInstance->GetFactory());
        TJournalAction::sJournal = &fJournal;
    }
    // The instance ends here, before the journal it reaches goes: the scene's clients hold it.
    void TearDown() override {
        fInstance->Finalize();
        fScene.Release();
        ReleaseInstance(fInstance);
        TJournalAction::sJournal = nullptr;
    }

    IActionPtr Make(const char* iClassID) {
        return fInstance->GetFactory().CreateObjectByClassID<IAction>(iClassID);
    }
    std::shared_ptr<IBaseStringAction> MakeWithData(const char* iClassID, const QString& iData) {
        auto action = std::dynamic_pointer_cast<IBaseStringAction>(Make(iClassID));
        EXPECT_TRUE(action) << iClassID;
        action->SetData(iData);
        return action;
    }

    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance();
    TAutomationScene fScene{fInstance};
    TActionJournal fJournal;
};

} // namespace

TEST_F(StandardActionsTest, SerialDataIsSentAsItsBytes) {
    TPseudoTerminal line;
    ASSERT_TRUE(line.IsValid());
    fInstance->GetSerialPortManager()->GetPort(line.Device())->Open();
    auto send = std::dynamic_pointer_cast<TComPortAction>(MakeWithData("ComPortSend", QString()));
    send->SetPort(line.Device());
    auto marker = std::dynamic_pointer_cast<TComPortAction>(MakeWithData("ComPortSend", QStringLiteral("#")));
    marker->SetPort(line.Device());
    const std::pair<const char*, QByteArray> cases[] = {
        {"$0D0A", QByteArray("\r\n")},
        {"$$AB", QByteArray("$AB")},
        {"$0D0", QByteArray("\r")},
        {"$00ff", QByteArray("\x00\xff", 2)},
        {"plain $0D", QByteArray("plain $0D")},
        {"", QByteArray()},
        {"$", QByteArray()},
    };
    for (const auto& [data, bytes] : cases) {
        send->SetData(QString::fromLatin1(data));
        send->Execute(0, 0);
        marker->Execute(0, 0);
        EXPECT_EQ(line.ReadUntil('#'), bytes) << data;
    }
    // The ANSI code page, not UTF-8.
    send->SetData(QStringLiteral("\u00e9\u20ac"));
    send->Execute(0, 0);
    marker->Execute(0, 0);
    EXPECT_EQ(line.ReadUntil('#'), QByteArray("\xe9\x80"));
    EXPECT_EQ(send->GetCaption(),
              QStringLiteral("Send data to serial port (%1, \u00e9\u20ac)").arg(line.Device()));
}

TEST_F(StandardActionsTest, SerialDataWithABadPairOrABadPortFails) {
    EXPECT_THROW(TComPortAction::DataBytes(QStringLiteral("$0G")), EMessage);
    EXPECT_THROW(TComPortAction::DataBytes(QStringLiteral("$ 1")), EMessage);
    auto send = std::dynamic_pointer_cast<TComPortAction>(MakeWithData("ComPortSend", QStringLiteral("x")));
    send->SetPort(QStringLiteral("LPT1"));
    try {
        send->Execute(0, 0);
        FAIL() << "sent to a port that is none";
    } catch (const EMessage& e) {
        EXPECT_EQ(e.Message(), "Invalid port: LPT1");
    }
}

TEST_F(StandardActionsTest, ExecuteCommandRunsEachCommandOfItsText) {
    TMessageRecorder executed;
    const TMessageHandle queue = fInstance->GetMessageDispatcher().CreateQueue(
        [&](const IBaseMessagePtr& m) {
            if (m->GetMessageType() == "EXECUTE")
                executed.Record(m);
        },
        false);
    fInstance->GetRemoteController()->AddObserver(queue);
    auto action = MakeWithData("ExecuteCommand", QStringLiteral("PLAYLIST 1 NEXT;PLAYLIST 2 NEXT"));
    action->Execute(0, 0);
    ASSERT_TRUE(WaitForDelivery(fInstance));
    std::vector<QString> commands;
    for (const IBaseMessagePtr& m : executed.Messages())
        commands.push_back(m->GetData(0).toString());
    EXPECT_EQ(commands, (std::vector<QString>{"PLAYLIST 1 NEXT", "PLAYLIST 2 NEXT"}));
    fInstance->GetRemoteController()->RemoveObserver(queue);
    fInstance->GetMessageDispatcher().DeleteQueue(queue);
}

TEST_F(StandardActionsTest, FileActionsInsertAtTheNextIndexAndThenStart) {
    struct TCase {
        const char* ClassID;
        int NextIndex;
        bool Playing;
        QStringList Titles;
        QStringList Steps;
    } cases[] = {
        {"PlayFile", 2, true, {"A", "B", "new.mp3", "C"}, {"Next 1"}},
        {"PlayFile", 2, false, {"A", "B", "new.mp3", "C"}, {"Play 1"}},
        {"PlayFile", -1, true, {"new.mp3", "A", "B", "C"}, {"Next 1"}},
        {"InsertFile", 1, true, {"A", "new.mp3", "B", "C"}, {}},
        {"InsertFile", -1, false, {"new.mp3", "A", "B", "C"}, {}},
    };
    for (const TCase& c : cases) {
        TAutomationScene scene(MakeTestInstance());
        RegisterStandardActions(scene.Instance->GetFactory());
        scene.FillControl(1);
        TFakeAutomationControl& target = scene.Control(1);
        target.fNextIndex = c.NextIndex;
        target.fPlaying = c.Playing;
        auto action = MakeAction<IBaseStringAction>(scene.Instance, c.ClassID);
        action->SetData(QStringLiteral("new.mp3"));
        action->Execute(1, 0);
        EXPECT_EQ(target.Titles(), c.Titles) << c.ClassID << " " << c.NextIndex;
        EXPECT_EQ(target.fJournal, c.Steps) << c.ClassID << " " << c.NextIndex;
        EXPECT_EQ(target.fDepth, 0);
        EXPECT_EQ(scene.Loader->fTasks, TFileImportTasks::All());
        EXPECT_FALSE(scene.Loader->fHadDatabase);
        EXPECT_EQ(scene.Control(0).GetCount(), 0) << "the default playlist is the one given";
    }
}

TEST_F(StandardActionsTest, AFileThatCannotBeReadLeavesTheTargetAsItWas) {
    fScene.FillControl(0);
    TFakeAutomationControl& target = fScene.Control(0);
    target.fNextIndex = 1;
    auto action = MakeWithData("PlayFile", QStringLiteral("bad.mp3"));
    EXPECT_THROW(action->Execute(0, 0), EMessage);
    EXPECT_EQ(target.Titles(), (QStringList{"A", "B", "C"}));
    EXPECT_TRUE(target.fJournal.isEmpty()) << "nothing started";
    EXPECT_EQ(target.fDepth, 0) << "the update is closed";
    // And with no engine at all, the base's message.
    auto lonely = MakeTestInstance();
    lonely->GetFactory().RegisterClass<IAction>(TPlayFileAction::ClassType().CreateAdapter(), 0);
    auto orphan = MakeAction(lonely, "PlayFile");
    try {
        orphan->Execute(0, 0);
        FAIL();
    } catch (const EMessage& e) {
        EXPECT_EQ(e.Message(), "No engine attached to instance.");
    }
}

TEST_F(StandardActionsTest, FileNamesAreExpandedOnlyWithVariablesOn) {
    fInstance->SetClock([] { return EncodeDateTime(QDate(2026, 12, 27), QTime(13, 59, 30)); });
    auto action = MakeWithData("InsertFile", QStringLiteral("news-%h.mp3"));
    action->SetTimeOffset(60);
    action->Execute(0, 0);
    action->SetUseVariables(true);
    action->Execute(0, 0);
    EXPECT_EQ(fScene.Loader->fAsked, (QStringList{"news-%h.mp3", "news-14.mp3"}));
}

TEST_F(StandardActionsTest, PlaylistActionsTakeOverInsertOrAppendTheLoadedPlaylist) {
    struct TCase {
        const char* ClassID;
        bool Playing;
        QStringList Titles;
        QStringList Steps;
    } cases[] = {
        {"LoadPlaylist", true, {"p.kxp/1", "p.kxp/2"}, {}},
        {"LoadAndPlayPlaylist", true, {"p.kxp/1", "p.kxp/2"}, {"Next 0"}},
        {"LoadAndPlayPlaylist", false, {"p.kxp/1", "p.kxp/2"}, {"Play 0"}},
        {"InsertPlaylist", true, {"A", "p.kxp/1", "p.kxp/2", "B", "C"}, {}},
        {"InsertAndPlayPlaylist", true, {"A", "p.kxp/1", "p.kxp/2", "B", "C"}, {"Next 1"}},
        {"InsertAndPlayPlaylist", false, {"A", "p.kxp/1", "p.kxp/2", "B", "C"}, {"Play 1"}},
        {"AppendPlaylist", true, {"A", "B", "C", "p.kxp/1", "p.kxp/2"}, {}},
    };
    for (const TCase& c : cases) {
        TAutomationScene scene(MakeTestInstance());
        RegisterStandardActions(scene.Instance->GetFactory());
        scene.FillControl(0);
        TFakeAutomationControl& target = scene.Control(0);
        target.fNextIndex = 1;
        target.fPlaying = c.Playing;
        auto action = MakeAction<IBaseStringAction>(scene.Instance, c.ClassID);
        action->SetData(QStringLiteral("p.kxp"));
        action->Execute(0, 0);
        EXPECT_EQ(target.Titles(), c.Titles) << c.ClassID;
        EXPECT_EQ(target.fJournal, c.Steps) << c.ClassID << " " << c.Playing;
        EXPECT_EQ(target.fDepth, 0);

        action->SetData(QStringLiteral("bad.kxp"));
        target.fJournal.clear();
        EXPECT_THROW(action->Execute(0, 0), EMessage) << c.ClassID;
        EXPECT_EQ(target.Titles(), c.Titles) << c.ClassID << ": a file that cannot be read changes nothing";
        EXPECT_TRUE(target.fJournal.isEmpty()) << c.ClassID;
    }
}

TEST_F(StandardActionsTest, AutomationActionsWorkOnTheirPlaylist) {
    const std::pair<const char*, const char*> cases[] = {
        {"AutomationOn", "Automation on 0"}, {"AutomationOff", "Automation off 0"},
        {"AutomationPlay", "Play 0"},        {"AutomationNext", "Next 0"},
        {"AutomationStop", "Stop 0"},
    };
    for (const auto& [classID, step] : cases) {
        auto action = Make(classID);
        action->SetPlaylist(1);
        action->Execute(0, 0);
        EXPECT_EQ(fScene.Control(1).fJournal, QStringList{step}) << classID;
        EXPECT_TRUE(fScene.Control(0).fJournal.isEmpty()) << classID;
        fScene.Control(1).fJournal.clear();
    }
    auto action = Make("AutomationPlay");
    action->SetPlaylist(2);
    try {
        action->Execute(0, 0);
        FAIL();
    } catch (const EMessage& e) {
        EXPECT_EQ(e.Message(), "Invalid playlist 2");
    }
}

TEST_F(StandardActionsTest, ContainersRunTheirListAtTheirOffsetAndEmergencyStepsAfterAFailure) {
    auto container = std::dynamic_pointer_cast<IActionListAction>(Make("ActionContainer"));
    container->SetTimeOffset(10);
    auto nested = MakeAction(fInstance, "Journal");
    nested->SetTitle(QStringLiteral("inner"));
    container->GetActionList()->Add(nested);

    auto emergency = std::dynamic_pointer_cast<IActionListAction>(Make("EmergencyActionContainer"));
    ASSERT_TRUE(std::dynamic_pointer_cast<IEmergencyAction>(emergency));
    auto rescue = MakeAction(fInstance, "Journal");
    rescue->SetTitle(QStringLiteral("rescue"));
    emergency->GetActionList()->Add(rescue);

    auto failing = MakeAction(fInstance, "Journal");
    failing->SetTitle(QStringLiteral("Fails"));
    auto list = CreateObject<TActionList>(fInstance);
    for (const IActionPtr& action : {IActionPtr(container), IActionPtr(emergency), failing,
                                     IActionPtr(container), IActionPtr(emergency)})
        list->Add(action);
    list->Execute(1, 5);
    EXPECT_EQ(fJournal.Take(), (QStringList{"inner 1 15", "rescue 1 5"}))
        << "the container before the failure, the emergency list only after it";

    // A container stored and loaded keeps its nested list.
    auto copy = std::dynamic_pointer_cast<IActionListAction>(Make("ActionContainer"));
    copy->LoadFromXML(container->SaveAsXML(fInstance->GetFactory().CreateXMLDocument(), 0));
    ASSERT_EQ(copy->GetActionList()->GetCount(), 1);
    EXPECT_EQ(copy->GetActionList()->GetItem(0)->GetTitle(), "inner");
    EXPECT_EQ(copy->GetTimeOffset(), 10);
    Make("DummyAction")->Execute(0, 0);
}

TEST_F(StandardActionsTest, TheDataIsStoredUnderTheNameOfItsClass) {
    const std::pair<const char*, const char*> cases[] = {{"ComPortSend", "Data"},
                                                         {"ExecuteCommand", "Command"},
                                                         {"PlayFile", "Filename"},
                                                         {"AppendPlaylist", "Filename"}};
    for (const auto& [classID, element] : cases) {
        auto action = MakeWithData(classID, QStringLiteral("value"));
        EXPECT_EQ(action->GetDataXMLNodeName(), element);
        const ISXMLNodePtr node = action->SaveAsXML(fInstance->GetFactory().CreateXMLDocument(), 0);
        EXPECT_TRUE(action->GetXML(false).contains(QStringLiteral("<%1>value</%1>").arg(element)))
            << action->GetXML(false).toStdString();
        auto loaded = MakeWithData(classID, QStringLiteral("stale"));
        loaded->LoadFromXML(node);
        EXPECT_EQ(loaded->GetData(), "value") << classID;
        EXPECT_EQ(action->Save(0)->AsObject()->FindString(QString::fromLatin1(element), QString()), "value")
            << classID;
        // Of repeated data elements the last one counts; without one the data is empty.
        const auto loadXML = [&](const QString& iContent) {
            loaded->LoadFromXML(
                CreateXMLDocFromXML(QStringLiteral("<Action Class=\"%1\">%2</Action>").arg(classID, iContent))
                    ->GetDocumentElement());
            return loaded->GetData();
        };
        EXPECT_EQ(loadXML(QStringLiteral("<%1>first</%1><Title>t</Title><%1>last</%1>").arg(element)), "last")
            << classID;
        EXPECT_EQ(loadXML(QStringLiteral("<%1>first</%1><%1/>").arg(element)), "") << classID;
        EXPECT_EQ(loadXML(QStringLiteral("<Title>t</Title>")), "") << classID;
    }
    // A copy between classes carries the data across their different names.
    auto command = MakeWithData("ExecuteCommand", QStringLiteral("PLAYLIST 1 NEXT"));
    auto file = MakeWithData("PlayFile", QString());
    file->Assign(command);
    EXPECT_EQ(file->GetData(), "PLAYLIST 1 NEXT");
    EXPECT_EQ(command->GetCaption(), "Execute command (PLAYLIST 1 NEXT)");
}
