/*
 * Runs the real program instance against loopback relays and checks which stream the monitor puts
 * on air, what it logs, and what its windows show and save. Start writes settings and action files
 * into a temporary folder, attaches a log observer and only then initializes the instance;
 * TearDown takes this apart in reverse. The monitor works on threads of its own, so the playout
 * tests poll for an expected state with a time limit instead of checking at once. The action lists
 * write lines to the system log, which makes every change between on air and off air countable.
 */
#include "app/ModuleOrder.h"
#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceEnd.h"
#include "Classes/Instance/InstanceRoutines.h"
#include "Classes/Instance/OndalisInstance.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Messaging/MessageQueue.h"
#include "Classes/Scripting/OndalisScript.h"
#include "Classes/TestInstance.h"
#include "Classes/TestSupport.h"
#include "GUI/Controls/BaseListTreeView.h"
#include "GUI/Forms/ConfigFormAdapter.h"
#include "GUI/GUITestSupport.h"
#include "GUI/Settings/Actions/EditActionListForm.h"
#include "modules/StreamMonitor/EditMonitoredStreamsForm.h"
#include "modules/StreamMonitor/MonitoredStreamConfigForm.h"
#include "modules/StreamMonitor/MonitoredStreamListTreeView.h"
#include "modules/StreamMonitor/StreamMonitorConfigPageForm.h"
#include "modules/StreamMonitor/StreamMonitorModule.h"
#include "modules/StreamMonitor/StreamMonitorToolWindowForm.h"
#include "Platform/Sound/IcyTestServer.h"
#include "Playlist/Actions/ActionList.h"
#include "Playlist/Actions/ExecuteCommandAction.h"

#include "LoopStreamServer.h"

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTabBar>

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace std::chrono_literals;
using S = TMonitoredStreamState;

// The names that the threads of this process carry.
QStringList ThreadNames() {
    // Linux keeps at most 15 characters of a thread's name, so a longer name shows up cut, as in
    // "MonitorThread h".
    QStringList names;
    for (const QString& task :
         QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(task));
        // A thread may end between the listing and this open; it is then left out.
        if (comm.open(QIODevice::ReadOnly))
            names << QString::fromUtf8(comm.readAll()).trimmed();
    }
    return names;
}

// The program on a root folder of its own with its real module list and the given run mode,
// the relays iStreams ("URL|description|priority") in its settings and an action list of one
// "SYSTEMLOG" command for each edge of the monitor's air, playing on the no-audio output.
class StreamMonitorTest : public testing::Test {
protected:
    // Everything the module reads while starting has to be in place before Initialize, so settings
    // and action files are written first. Each entry of iStreams needs both separators, even when
    // the description is empty: "URL||2" splits into three parts with an empty middle one.
    void Start(const QString& iMode, const QStringList& iStreams) {
        ASSERT_TRUE(QDir(fRoot.path()).mkpath("config"));
        WriteFile(fRoot.path() + "/config/devices.ini", "[Playback]\r\nDefault=NOAUDIO\r\n");
        fInstance =
            CreateInstanceData<TOndalisInstance>(fRoot.path(), iMode, QString(), QString(), ProgramModules());
        const IConfigurationPtr config = fInstance->GetConfig();
        for (int i = 0; i < iStreams.size(); ++i) {
            const QStringList parts = iStreams[i].split('|');
            // Sections are numbered from 0 in the order of iStreams, the same order in which the
            // tests expect the module's list.
            const QString section = QStringLiteral("Stream%1").arg(i);
            config->WriteString("StreamMonitor", section, "Type", "Stream");
            config->WriteString("StreamMonitor", section, "URL", parts[0]);
            config->WriteString("StreamMonitor", section, "Description", parts[1]);
            config->WriteString("StreamMonitor", section, "Priority", parts[2]);
            config->WriteString("StreamMonitor", section, "CheckInterval", "0");
        }
        for (const auto type : {TStreamMonitorActionList::smalOnAir, TStreamMonitorActionList::smalOffAir}) {
            auto actions = CreateObject<TActionList>(fInstance);
            auto command = CreateObject<TExecuteCommandAction>(fInstance);
            // The key of the type ends the line, giving "Relay OnAir" or "Relay OffAir", which the
            // tests count.
            command->SetData(QStringLiteral("SYSTEMLOG Relay ") +
                             TEnum<TStreamMonitorActionList>::ToKey(type));
            actions->Add(command);
            actions->SaveToFile(TStreamMonitorModule::ActionListFilename(fInstance, type));
        }
        fObserver = std::make_unique<TDefaultMessageQueue>(fInstance, QStringLiteral("TLogObserver"));
        fObserver->SetOnMessage([this](const IBaseMessagePtr& m) {
            if (m->GetMessageType() == QLatin1String("LOGGER_SYSTEMLOG"))
                fLog.Record(m);
        });
        // Observing begins before Initialize so that the lines of the streams' first activation
        // are recorded too.
        fObserver->BeginObserve(fInstance->GetLogger());
        fInstance->Initialize();
        const IInstanceDataPtr data = fInstance;
        fModule = FindModule<IStreamMonitorModule>(data);
        ASSERT_NE(fModule, nullptr);
    }
    void TearDown() override {
        fModule.reset();
        // Nothing was started if Start failed before it created the instance.
        if (!fInstance)
            return;
        fInstance->Finalize();
        // The observer goes after Finalize and before the log is cleared, since its callback
        // writes into fLog.
        fObserver->EndObserve(fInstance->GetLogger());
        fObserver.reset();
        fLog.Clear();
        // Taken while the instance can still be asked. The last step gives up this fixture's
        // reference and then waits up to 10 s for the instance to be really gone, so a reference
        // left behind somewhere fails the test.
        const std::shared_ptr<TInstanceEnd> end = fInstance->GetEnd();
        fInstance.reset();
        EXPECT_TRUE(end->Wait(10s));
    }
    // The states in list order, asked one after the other; a change in between can give a mix of
    // old and new, which is one more reason to poll.
    std::vector<S> States() {
        std::vector<S> states;
        const IMonitoredStreamListPtr streams = fModule->GetStreams();
        for (int i = 0; i < streams->GetCount(); ++i)
            states.push_back(streams->GetItem(i)->GetState());
        return states;
    }
    // Compares the whole list, its length included. It sees only the moments at which it looks, so
    // a state that passes quickly may be missed; the log is the place to check for those.
    bool WaitForStates(const std::vector<S>& iStates) {
        return WaitUntil([&] { return States() == iStates; }, 60s);
    }
    // The system log's lines so far that contain iPart.
    QStringList Log(const QString& iPart) {
        QStringList lines;
        for (const auto& m : fLog.Messages())
            if (m->GetData(1).toString().contains(iPart))
                lines << m->GetData(1).toString();
        return lines;
    }
    std::string Trace() { return Log("").join('\n').toStdString(); }

    QTemporaryDir fRoot;
    std::shared_ptr<TOndalisInstance> fInstance;
    IStreamMonitorModulePtr fModule;
    std::unique_ptr<TDefaultMessageQueue> fObserver;
    TMessageRecorder fLog;
};

// Priorities 1 and 2: 1 is on air, 2 waits; 1 fails and 2 takes over at once; 1 comes back
// and 2 goes off air; the on-air and off-air actions run once on each edge of the air.
TEST_F(StreamMonitorTest, TheBestReachableStreamIsOnAirAndAFailedOneIsReplacedUntilItComesBack) {
    QTemporaryDir temp;
    const QByteArray mp3 = MakeMp3(temp, 4);
    // TLoopStreamServer cannot serve an empty file.
    ASSERT_FALSE(mp3.isEmpty());
    // Both servers are locals of the test body and so end before TearDown finalizes the instance.
    TLoopStreamServer main(mp3);
    TLoopStreamServer backup(mp3);
    Start(QString(), {main.Url() + "|Main studio|1", backup.Url() + "||2"});

    ASSERT_TRUE(WaitForStates({S::mssOnAir, S::mssAvailable})) << Trace();
    EXPECT_TRUE(ThreadNames().contains("MonitorThread h")) << ThreadNames().join(',').toStdString();
    main.Kill();
    // The switch from main to backup leaves the air occupied, so neither action list runs here.
    ASSERT_TRUE(WaitForStates({S::mssOffline, S::mssOnAir})) << Trace();
    main.Revive();
    ASSERT_TRUE(WaitForStates({S::mssOnAir, S::mssAvailable})) << Trace();
    // Both fail: the backup's loss shows as soon as it is put on air in place of the main.
    backup.Kill();
    main.Kill();
    ASSERT_TRUE(WaitForStates({S::mssOffline, S::mssOffline})) << Trace();
    // Waited for separately, because the states can change before the action's line has reached
    // the log.
    ASSERT_TRUE(WaitUntil([&] { return !Log("Relay OffAir").isEmpty(); }, 30s)) << Trace();
    // Back on air, and off again: each edge runs its list once more.
    main.Revive();
    // The first "Relay OnAir" dates from the start; the handovers to the backup and back added
    // none, so this return makes two.
    ASSERT_TRUE(WaitUntil([&] { return Log("Relay OnAir").size() == 2; }, 60s)) << Trace();
    main.Kill();
    ASSERT_TRUE(WaitUntil([&] { return Log("Relay OffAir").size() == 2; }, 60s)) << Trace();
    // Four lines for two full cycles: on at the start, off when both relays are down, on with the
    // main's return, off with its second loss. An action run on a handover would show up here as
    // an extra line.
    EXPECT_EQ(Log("Relay "), (QStringList{"Relay OnAir", "Relay OffAir", "Relay OnAir", "Relay OffAir"}));

    // A stream with a description is logged as "description (URL)"; the backup has none and
    // appears below by its URL alone.
    const QString named = "Stream Monitor: Stream Main studio (" + main.Url() + ") is now ";
    const QStringList mainLines = Log(named);
    ASSERT_FALSE(mainLines.isEmpty()) << Trace();
    EXPECT_EQ(mainLines.first(), named + "available") << "its activation is not logged";
    EXPECT_TRUE(mainLines.contains(named + "on air"));
    EXPECT_TRUE(mainLines.contains(named + "offline"));
    EXPECT_TRUE(Log("Stream Monitor: Stream " + backup.Url() + " is now on air").size() >= 1) << Trace();
}

// Both streams start with priority 1, so neither has to wait for the other. Raising the second
// one's number to 2 while it plays makes it the lesser choice, and it must fall back to available
// without a restart or a lost connection.
TEST_F(StreamMonitorTest, StreamsOfEqualPriorityAreOnAirTogetherAndAChangedPriorityChoosesAgain) {
    QTemporaryDir temp;
    const QByteArray mp3 = MakeMp3(temp, 4);
    ASSERT_FALSE(mp3.isEmpty());
    TLoopStreamServer first(mp3);
    TLoopStreamServer second(mp3);
    Start(QString(), {first.Url() + "|First|1", second.Url() + "|Second|1"});
    ASSERT_TRUE(WaitForStates({S::mssOnAir, S::mssOnAir})) << Trace();
    const auto stream = std::dynamic_pointer_cast<TMonitoredStream>(fModule->GetStreams()->GetItem(1));
    ASSERT_NE(stream, nullptr);
    stream->SetPriority(2);
    ASSERT_TRUE(WaitForStates({S::mssOnAir, S::mssAvailable})) << Trace();
}

// Outside the playout the monitor keeps its streams but never opens them: no thread, no log.
TEST_F(StreamMonitorTest, InAnyOtherRunModeNoStreamIsOpenedAndNoThreadRuns) {
    TLoopStreamServer relay(QByteArray(4000, '\0'));
    Start(QStringLiteral("config"), {relay.Url() + "|Relay|1"});
    ASSERT_EQ(fModule->GetStreams()->GetCount(), 1);
    EXPECT_EQ(States(), std::vector<S>{S::mssDisabled});
    // Joined first to search for part of a name: contains on the list itself would match whole
    // names only, and the monitor's threads carry more after "MonitorThread".
    EXPECT_FALSE(ThreadNames().join(',').contains("MonitorThread"));
    EXPECT_TRUE(Log("Stream Monitor:").isEmpty()) << Trace();
    ASSERT_NE(fModule->GetActionList(TStreamMonitorActionList::smalOffAir), nullptr);
    EXPECT_EQ(fModule->GetActionList(TStreamMonitorActionList::smalOffAir)->GetCount(), 1)
        << "the action lists are read in every mode";

    // Scripts reach the monitor, its streams and its lists; a disabled stream does not start.
    auto script = TOndalisScript::Create(fInstance);
    script->Script() =
        QStringLiteral(
            "var s: IMonitoredStream;\n"
            "begin\n"
            "  s := StreamMonitor.GetStreams.GetItem(0);\n"
            "  s.Start;\n"
            "  SetRuntimeData('state', IntToStr(s.GetState));\n"
            "  SetRuntimeData('consts', ccStreamMonitor + IntToStr(cdMSState) + IntToStr(mssOnAir));\n"
            "  SetRuntimeData('offair', IntToStr(StreamMonitor.GetActionList(smalOffAir).GetCount));\n"
            "end.")
            .split('\n');
    script->Compile();
    script->Execute();
    // 0 is the disabled state, unchanged by the script's call of Start.
    EXPECT_EQ(fInstance->GetRuntimeData("state"), "0");
    // Three values in a row: the text "StreamMonitor", then 1 for cdMSState and 3 for mssOnAir.
    EXPECT_EQ(fInstance->GetRuntimeData("consts"), "StreamMonitor13");
    EXPECT_EQ(fInstance->GetRuntimeData("offair"), "1");
    EXPECT_EQ(States(), std::vector<S>{S::mssDisabled});
}

} // namespace

// The status window lists the streams as the monitor puts them on air: the best one's row
// red, the waiting one's lime, repainted as the states change.
TEST_F(StreamMonitorTest, TheStatusWindowColoursTheStreamsByTheirStates) {
    QTemporaryDir temp;
    const QByteArray mp3 = MakeMp3(temp, 4);
    ASSERT_FALSE(mp3.isEmpty());
    TLoopStreamServer main(mp3);
    TLoopStreamServer backup(mp3);
    Start(QString(), {main.Url() + "|Main studio|1", backup.Url() + "||2"});
    std::unique_ptr<TStreamMonitorToolWindowForm> window(
        CreateInstanceForm<TStreamMonitorToolWindowForm>(nullptr, fInstance));
    window->show();
    QAbstractItemModel* model = window->GetTreeView()->model();
    // Reads the model rather than the painted window. Column 0 is the stream's name, 1 its
    // priority and 2 its state.
    const auto cell = [&](int iRow, int iColumn, int iRole = Qt::DisplayRole) {
        return model->data(model->index(iRow, iColumn), iRole);
    };
    const auto shows = [&](const QString& iFirst, const QString& iSecond) {
        // Handles pending events before each look, so that updates queued for the window can reach
        // it while the test waits.
        QApplication::processEvents();
        return cell(0, 2).toString() == iFirst && cell(1, 2).toString() == iSecond;
    };
    ASSERT_TRUE(WaitUntil([&] { return shows("OnAir", "Available"); }, 60s)) << Trace();
    EXPECT_EQ(cell(0, 0).toString(), "Main studio (" + main.Url() + ")");
    EXPECT_EQ(cell(1, 0).toString(), backup.Url());
    EXPECT_EQ(cell(1, 1).toString(), "2");
    EXPECT_EQ(cell(0, 0, Qt::BackgroundRole).value<QColor>(), QColor(Qt::red));
    // Qt::green is the full green, 0/255/0, that other palettes call lime.
    EXPECT_EQ(cell(1, 0, Qt::BackgroundRole).value<QColor>(), QColor(Qt::green));
    EXPECT_FALSE(window->GetTreeView()->isColumnHidden(2));
    StepShot(window.get(), "stream-monitor-status");

    main.Kill();
    ASSERT_TRUE(WaitUntil([&] { return shows("Offline", "OnAir"); }, 60s)) << Trace();
    // An invalid value means the model sets no colour, so an offline row keeps the view's normal
    // background.
    EXPECT_FALSE(cell(0, 0, Qt::BackgroundRole).isValid());
    EXPECT_EQ(cell(1, 0, Qt::BackgroundRole).value<QColor>(), QColor(Qt::red));
}

// In the configuration utility the page has no state column; a stream is edited in its own
// dialog, and the page writes the streams and both action lists where the module reads them.
TEST_F(StreamMonitorTest, ThePageAndTheDialogEditTheStreamsAndTheActions) {
    // No server is needed behind this address, since streams stay disabled in this mode.
    Start(QStringLiteral("config"), {"http://relay.example/one|One|1"});
    std::unique_ptr<TStreamMonitorConfigPageForm> page(
        CreateInstanceForm<TStreamMonitorConfigPageForm>(nullptr, fInstance, false));
    EXPECT_EQ(page->GetPath(), "Stream Monitor");
    auto* view = dynamic_cast<TMonitoredStreamListTreeView*>(page->GetStreamsPage()->GetTreeView());
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isColumnHidden(2));
    // The pointers are compared, not the contents: the page edits the module's own list, and one
    // actions page serves both tabs by changing its list with the tab.
    EXPECT_EQ(page->GetActionsPage()->GetActionList(),
              fModule->GetActionList(TStreamMonitorActionList::smalOnAir));
    page->GetActionTabs()->setCurrentIndex(1);
    EXPECT_EQ(page->GetActionsPage()->GetActionList(),
              fModule->GetActionList(TStreamMonitorActionList::smalOffAir));

    const IMonitoredStreamPtr stream = fModule->GetStreams()->GetItem(0);
    const IConfigFormAdapterPtr adapter = FindConfigFormAdapter(fInstance, stream);
    ASSERT_NE(adapter, nullptr);
    // Created without a parent, so the test owns the widget and has to delete it.
    std::unique_ptr<QWidget> widget(adapter->CreateEmbeddedConfigForm(nullptr, fInstance, stream, nullptr));
    auto* dialog = dynamic_cast<TMonitoredStreamConfigForm*>(widget.get());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetURLEdit()->text(), "http://relay.example/one");
    dialog->GetDescriptionEdit()->setText("Backup");
    // Set on the inner line edit, because setText there skips the check that typed input goes
    // through, and the dialog has to cope with the bad text itself.
    dialog->GetPriorityEdit()->findChild<QLineEdit*>()->setText("x");
    dialog->GetCheckIntervalEdit()->setValue(30);
    // Save brings the edits into the stream object; the settings on disk are checked only after
    // SavePermanently.
    dialog->Save();
    EXPECT_EQ(stream->GetField("Description").toString(), "Backup");
    EXPECT_EQ(stream->GetField("Priority").toInt(), 1) << "text that is no number leaves the priority";
    EXPECT_EQ(stream->GetField("CheckInterval").toInt(), 30);

    // Cleared through the module, and still saved by the page, because both hold the same list.
    fModule->GetActionList(TStreamMonitorActionList::smalOffAir)->Clear();
    page->SavePermanently();
    EXPECT_EQ(fInstance->GetConfig()->ReadString("StreamMonitor", "Stream0", "Description", ""), "Backup");
    // A list of its own reads the file back, so the result does not come from the module's memory.
    // Start had saved one command there.
    auto reread = CreateObject<TActionList>(fInstance);
    reread->LoadFromFile(
        TStreamMonitorModule::ActionListFilename(fInstance, TStreamMonitorActionList::smalOffAir));
    EXPECT_EQ(reread->GetCount(), 0);
}
