// A new station's consoles, in the program as scripts/run.sh starts it on a fresh root folder:
// a SAS console over TCP, a DHD console over TCP, an Ember+ provider and a Tomvera console are
// each added on the settings page "Remote Control" through its Add and set up in the kind's
// dialog (the Ember+ command is picked from the provider's tree in the dialog), saved with OK,
// and each console's signal then runs its command: a message on the screen.

#include "app/ModuleOrder.h"
#include "Classes/Instance/RemoteController.h"
#include "GUI/Controls/BaseListTreeView.h"
#include "GUI/Forms/MessageDialog.h"
#include "GUI/MainWindow/AutoMainForm.h"
#include "GUI/Settings/Remotes/CommandGrid.h"
#include "GUI/Settings/Remotes/RemotesConfigPageForm.h"
#include "GUI/Settings/Window/ControlPanelForm.h"
#include "modules/DHD/RM4200DFrame.h"
#include "modules/DHD/RM4200DRemoteConfigForm.h"
#include "modules/EmberPlus/EditEmberPlusCommandsForm.h"
#include "modules/EmberPlus/EmberPlusCommandConfigForm.h"
#include "modules/EmberPlus/EmberPlusConsumerRemoteConfigForm.h"
#include "modules/EmberPlus/GlowTreeGridModel.h"
#include "modules/SAS/SASFrame.h"
#include "modules/SAS/SASRemoteConfigForm.h"
#include "modules/SAS/SASTypes.h"
#include "modules/Tomvera/TomveraRemoteConfigForm.h"

#include "GUI/GUITestSupport.h"
#include "modules/EmberPlus/GlowFixtures.h"
#include "modules/TCPRemote/SocketFixtures.h"
#include "modules/Tomvera/TomveraFixtures.h"
#include "ProgramRun.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using namespace GlowFixture;

// Shows the tab of iPages that holds iWidget.
void ShowTabOf(QTabWidget& iPages, const QWidget& iWidget) {
    for (int i = 0; i < iPages.count(); ++i)
        if (iPages.widget(i)->isAncestorOf(&iWidget))
            iPages.setCurrentIndex(i);
}

// Types iText into a cell of a command grid as the operator does: the cell becomes current,
// its editor opens and takes the text.
void TypeIntoGrid(TCommandGridView& iGrid, int iRow, int iColumn, const QString& iText) {
    iGrid.setCurrentIndex(iGrid.GetModel()->index(iRow, iColumn));
    QComboBox* editor = nullptr;
    ASSERT_TRUE(ProcessEventsUntil([&] {
        editor = iGrid.findChild<QComboBox*>(QStringLiteral("cbCommand"));
        return editor && editor->isVisible();
    }));
    editor->setCurrentText(iText);
}

// The texts of the messages on the screen.
QStringList ShownMessages() {
    QStringList texts;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* message = dynamic_cast<TMessageForm*>(window); message && message->isVisible())
            texts << message->Message->text();
    return texts;
}

QByteArray NextRequest(TTestConnection& ioConnection) {
    return ioConnection.ReadUntil(Bytes({0xFF}));
}

// The provider's tree: node 1 "Console", its node 2 "Fader 1", that one's parameter 3 "Gain".
bool AnswerDiscovery(TTestConnection& ioConnection, int iGain) {
    return NextRequest(ioConnection) == GetDirectoryOfRoot() &&
           ioConnection.Send(Frame(Root(Entry(Node(1, "Console"))))) &&
           NextRequest(ioConnection) == GetDirectoryOf({1}) &&
           ioConnection.Send(
               Frame(Root(Entry(QualifiedNode({1}, QByteArray(), Entry(Node(2, "Fader 1"))))))) &&
           NextRequest(ioConnection) == GetDirectoryOf({1, 2}) &&
           ioConnection.Send(Frame(Root(
               Entry(QualifiedNode({1, 2}, QByteArray(), Entry(Parameter(3, "Gain", Integer(iGain))))))));
}

// What a step saves of a window, when ONDALIS_STEP_SHOTS names a folder.
void Shot(QWidget& iWindow, const char* iStep) {
    StepShot(&iWindow, iStep);
}

TEST(ConsoleRemotesSetupTest, EachConsoleIsAddedSetUpInItsDialogSavedAndRunsItsCommand) {
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString root = temp.filePath(QStringLiteral("root"));
    ASSERT_TRUE(QDir().mkpath(root));
    TTestListener sasConsole;
    TTestListener dhdConsole;
    TTestListener provider;
    // The maker's library is not shipped: the stand-in that the remote tests use takes its place.
    const auto tomvera = std::make_shared<TFakeTomveraLibrary>();

    // The provider answers the dialog's own connection, then the remote's, on which the gain
    // moves to 12.
    std::atomic<bool> providerAnswered = false;
    std::thread providerThread([&] {
        TTestConnection dialogs = provider.Accept();
        if (!dialogs.IsValid() || !AnswerDiscovery(dialogs, 9) || !dialogs.WaitForClose())
            return;
        TTestConnection remotes = provider.Accept();
        providerAnswered =
            remotes.IsValid() && AnswerDiscovery(remotes, 9) &&
            remotes.Send(Frame(Root(Entry(QualifiedParameter({1, 2, 3}, QByteArray(), Integer(12))))));
        remotes.WaitForClose();
    });

    TRemotesConfigPageForm* page = nullptr;
    TControlPanelForm* panel = nullptr;
    QStringList added;
    bool emberTreeShown = false;
    // The settings window: the page "Remote Control", and Add for each kind in turn.
    const auto onPanel = [&](QWidget* iWindow) {
        panel = dynamic_cast<TControlPanelForm*>(iWindow);
        ASSERT_NE(panel, nullptr) << "the settings window";
        for (QTreeWidgetItemIterator it(panel->GetTree()); *it; ++it)
            if ((*it)->text(0) == "Remote Control")
                panel->GetTree()->setCurrentItem(*it);
        page = dynamic_cast<TRemotesConfigPageForm*>(panel->GetActivePage());
        ASSERT_NE(page, nullptr) << "the page Remote Control";
        // The kinds' dialogs open from the page's own loop, where the steps below meet them.
        QTimer::singleShot(0, panel, [&] {
            for (const char* kind : {"IPSAS", "RM4200D", "EmberPlusConsumer", "Tomvera"}) {
                const auto& classes = page->GetAddClasses();
                for (std::size_t i = 0; i < classes.size(); ++i)
                    if (classes[i]->GetClassID() == kind) {
                        page->AddObjectOfClass(int(i));
                        added << kind;
                    }
            }
            ProcessEventsUntil([&] { return page->GetTreeView()->model()->rowCount() == 4; });
            Shot(*panel, "remotes-page");
            panel->GetOkButton()->click();
        });
    };
    const auto onSAS = [&](QWidget* iWindow) {
        auto* form = dynamic_cast<TIPSASRemoteConfigForm*>(iWindow);
        ASSERT_NE(form, nullptr) << "the SAS console's dialog";
        form->GetHostEdit()->setText("127.0.0.1");
        form->GetPortEdit()->setText(QString::number(sasConsole.Port()));
        ShowTabOf(*form->GetPages(), *form->GetGPIGrid());
        TypeIntoGrid(*form->GetGPIGrid(), 2, 1, "SHOWMESSAGE SAS GPI 3 on");
        Shot(*form, "sas-dialog");
        form->GetOkButton()->click();
    };
    const auto onDHD = [&](QWidget* iWindow) {
        auto* form = dynamic_cast<TBaseRM4200DRemoteConfigForm*>(iWindow);
        ASSERT_NE(form, nullptr) << "the DHD console's dialog";
        form->GetTCPRadio()->click();
        form->GetHostnameEdit()->setText("127.0.0.1");
        form->GetTCPPortEdit()->setText(QString::number(dhdConsole.Port()));
        ShowTabOf(*form->GetPages(), *form->GetLogicGrid());
        TypeIntoGrid(*form->GetLogicGrid(), 5, 1, "SHOWMESSAGE DHD logic 5 on");
        Shot(*form, "dhd-dialog");
        form->GetOkButton()->click();
    };
    // The Ember+ dialog: its own monitor shows the provider's tree, a double-click on the
    // gain starts its command.
    const auto onEmberPlus = [&](QWidget* iWindow) {
        auto* form = dynamic_cast<TEmberPlusConsumerRemoteConfigForm*>(iWindow);
        ASSERT_NE(form, nullptr) << "the Ember+ dialog";
        form->GetHostEdit()->setText("127.0.0.1");
        form->GetPortEdit()->setText(QString::number(provider.Port()));
        QTimer::singleShot(0, form, [&, form] {
            form->GetEnableMonitorBox()->click();
            form->GetPages()->setCurrentIndex(2);
            TGlowTreeGridModel& tree = *form->GetTreeModel();
            const auto gain = [&] {
                const QModelIndex console = tree.index(0, 0);
                return tree.index(0, 0, tree.index(0, 0, console));
            };
            emberTreeShown = ProcessEventsUntil([&] { return gain().data().toString() == "Gain"; });
            form->GetTreeView()->expandAll();
            Shot(*form, "emberplus-tree");
            if (emberTreeShown)
                form->TreeDoubleClicked(gain());
            form->GetPages()->setCurrentIndex(1);
            ProcessEventsUntil(
                [&] { return form->GetCommandsEditForm()->GetTreeView()->model()->rowCount() == 1; });
            Shot(*form, "emberplus-commands");
            // The dialog's own connection ends with the box cleared.
            form->GetEnableMonitorBox()->click();
            form->GetOkButton()->click();
        });
    };
    const auto onEmberPlusCommand = [&](QWidget* iWindow) {
        auto* form = dynamic_cast<TEmberPlusCommandConfigForm*>(iWindow);
        ASSERT_NE(form, nullptr) << "the Ember+ command's dialog";
        EXPECT_EQ(form->GetParameterEdit()->text(), "/Console/Fader 1/Gain");
        form->GetValueConditionBox()->setCurrentText("*");
        form->GetCommandBox()->setEditText("SHOWMESSAGE Ember+ gain $VALUE");
        Shot(*form, "emberplus-command");
        form->GetOkButton()->click();
    };
    const auto onTomvera = [&](QWidget* iWindow) {
        auto* form = dynamic_cast<TTomveraRemoteConfigForm*>(iWindow);
        ASSERT_NE(form, nullptr) << "the Tomvera console's dialog";
        ShowTabOf(*form->GetPages(), *form->GetSwitchGrid());
        TypeIntoGrid(*form->GetSwitchGrid(), 5 - TOMVERA_SW_MIN, 1, "SHOWMESSAGE Tomvera switch 5 on");
        Shot(*form, "tomvera-dialog");
        form->GetOkButton()->click();
    };

    // A dialog shows again as the modal window once one that it opened has closed: each window
    // is handled once, by its kind.
    std::vector<QPointer<QWidget>> handled;
    // The questions on closing, as the program's run answers them: the exit goes on, the
    // desktop is not saved.
    const auto answerOnClosing = [](QWidget* iDialog) {
        QStringList texts;
        for (const QLabel* label : iDialog->findChildren<QLabel*>())
            texts << label->text();
        const bool exit = texts.join(QLatin1Char(' ')).contains(QStringLiteral("Exit anyway"));
        if (auto* answer =
                FindChildWithText<QPushButton>(iDialog, exit ? QStringLiteral("Yes") : QStringLiteral("No")))
            answer->click();
    };
    const auto dispatch = [&](QWidget* iWindow) {
        for (const QPointer<QWidget>& window : handled)
            if (window == iWindow)
                return;
        handled.emplace_back(iWindow);
        if (dynamic_cast<TControlPanelForm*>(iWindow))
            onPanel(iWindow);
        else if (dynamic_cast<TIPSASRemoteConfigForm*>(iWindow))
            onSAS(iWindow);
        else if (dynamic_cast<TBaseRM4200DRemoteConfigForm*>(iWindow))
            onDHD(iWindow);
        else if (dynamic_cast<TEmberPlusConsumerRemoteConfigForm*>(iWindow))
            onEmberPlus(iWindow);
        else if (dynamic_cast<TEmberPlusCommandConfigForm*>(iWindow))
            onEmberPlusCommand(iWindow);
        else if (dynamic_cast<TTomveraRemoteConfigForm*>(iWindow))
            onTomvera(iWindow);
        else
            answerOnClosing(iWindow);
    };

    QStringList messages;
    QStringList questions;
    bool shown = false;
    const int status = RunProgram(
        root,
        [&](TAutoMainForm& iForm) {
            const IInstanceDataPtr instance = iForm.GetInstance();
            AddInstanceClient(instance, tomvera);
            iForm.FindAction(QStringLiteral("acControlPanel"))->trigger();
            ASSERT_EQ(added, (QStringList{"IPSAS", "RM4200D", "EmberPlusConsumer", "Tomvera"}));
            ASSERT_EQ(instance->GetRemoteController()->GetCount(), 4);

            // Each console's signal.
            TTestConnection sas = sasConsole.Accept();
            ASSERT_TRUE(sas.IsValid());
            ASSERT_TRUE(sas.Send(SASFrame(SAS_GPI_EVENT, QByteArray("\x02\x01", 2))));
            TTestConnection dhd = dhdConsole.Accept();
            ASSERT_TRUE(dhd.IsValid());
            ASSERT_TRUE(dhd.Send(RM4200DTCPPacket(0x110E0000, QByteArray("\x00\x05\x01", 3))));
            tomvera->Signal(5, true);
            ProcessEventsUntil([&] { return ShownMessages().size() >= 5; }, 20000);
            messages = ShownMessages();
            messages.sort();
            for (QWidget* window : QApplication::topLevelWidgets())
                if (dynamic_cast<TMessageForm*>(window) && window->isVisible())
                    Shot(*window, "message");
        },
        questions, shown, std::vector<TModalScript::TStep>(16, dispatch));
    providerThread.join();
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(shown);
    EXPECT_TRUE(emberTreeShown);
    EXPECT_TRUE(providerAnswered);
    // The first value of a new connection counts as a change, so "*" runs at 9 and at 12.
    EXPECT_EQ(messages, (QStringList{"DHD logic 5 on", "Ember+ gain 12", "Ember+ gain 9", "SAS GPI 3 on",
                                     "Tomvera switch 5 on"}));

    // OK wrote what the dialogs set up.
    QFile ini(root + "/config/remote.ini");
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(ini.readAll());
    for (const char* line : {"Type=IPSAS", "GPI_3_On=SHOWMESSAGE SAS GPI 3 on", "Type=RM4200D",
                             "LogicOn5=SHOWMESSAGE DHD logic 5 on", "Type=EmberPlusConsumer",
                             "Command0_Parameter=/Console/Fader 1/Gain", "Type=Tomvera",
                             "Switch_5_On=SHOWMESSAGE Tomvera switch 5 on"})
        EXPECT_TRUE(written.contains(line)) << line << "\n" << written.toStdString();
}

} // namespace
