/*
 * Drives the main window, mostly against a test engine, and checks its menus, commands, dialogs,
 * start and shutdown. The window is built lazily: a test writes its configuration and counts
 * first, then calls Form(), and resets fForm to try another setup. Remote commands travel through
 * queues, so Execute waits for their delivery before results are read. Modal dialogs are answered
 * by a script or timer that has to be in place before the call that opens them.
 */
#include "GUI/MainWindow/MainForm.h"

#include "Classes/Instance/RemoteController.h"
#include "Classes/Object/Factory.h"
#include "GUI/Cartwall/CartwallForm.h"
#include "GUI/Editors/EditEventListForm.h"
#include "GUI/Editors/EventListView.h"
#include "GUI/Forms/MessageDialog.h"
#include "GUI/Forms/PasswordCheckForm.h"
#include "GUI/GUITestSupport.h"
#include "GUI/MainFormFixtures.h"
#include "GUI/MainWindow/RemoteControlConsoleForm.h"
#include "GUI/PlaylistView/PlaybackTreeView.h"
#include "GUI/Settings/Window/ControlPanelForm.h"
#include "GUI/SystemLog/SystemLogTreeView.h"
#include "GUI/SystemLog/SystemLogViewerForm.h"
#include "GUI/ToolWindows/Base/ToolWindowList.h"
#include "Playlist/Actions/ActionList.h"
#include "Playlist/Actions/BaseAction.h"
#include "Playlist/Actions/EventList.h"
#include "Playlist/Actions/StandardActionList.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A screen object that takes commands.
class TClockToolWindow final : public TBaseToolWindowForm {
    // The class ID is the text that the Type setting of a screen object has to hold:
    // ScreenObject(0, "TestClock") leads to this class once SetUp has registered it with the
    // factory.
    ONDALIS_FORM(TClockToolWindow, TBaseToolWindowForm, ClassIDAttribute("TestClock"),
                 ClassDescriptionAttribute("Clock"))
public:
    using TBaseToolWindowForm::TBaseToolWindowForm;
    TToolWindowCapabilities GetCapabilities() const override {
        return {TToolWindowCapability::twcExecuteCommand};
    }
};

// Notes in the journal when the shutdown actions run.
class TShutdownAction final : public TBaseAction {
    ONDALIS_OBJECT(TShutdownAction, TBaseAction, ClassIDAttribute("TestShutdownJournal"))
public:
    using TBaseAction::TBaseAction;
    // Shared by the whole class, so an instance that runs during the shutdown writes to the
    // current test's journal whoever created it. SetUp points it at the fixture's fJournal and
    // TearDown clears it; while it is null, DoExecute writes nothing.
    static inline TShutdownJournal* sJournal = nullptr;
    QString GetCaption() override { return GetTitle(); }

protected:
    // The title becomes the journal entry, so a test picks the text it will look for: an action
    // titled "salShutdown" leaves the entry "salShutdown".
    void DoExecute(qint32, qint32) override {
        if (sJournal)
            sJournal->Events << GetTitle();
    }
};

class MainFormTest : public MainWindowFixture<TTestMainForm> {
protected:
    // These three values are read when Form() builds the window. Changing them while a window
    // exists has no effect on it; reset fForm first.
    bool fWithCartwall = false;
    int fPlaylists = 2;
    int fPlayers = 2;

    void SetUp() override {
        MainWindowFixture::SetUp();
        // The registrations have to be done before Form() builds the window, because a screen
        // object whose class the factory does not know is left out of the window.
        fInstance->GetFactory().RegisterClass<IToolWindow>(TClockToolWindow::FormClass().CreateAdapter(), 0);
        fInstance->GetFactory().RegisterClass<IAction>(TShutdownAction::ClassType().CreateAdapter(), 0);
        TShutdownAction::sJournal = &fJournal;
    }
    void TearDown() override {
        // The window's shutdown still runs the action that writes to the journal.
        fForm.reset();
        // The engine is released after the window that works with it, and both go before the base
        // class takes down the rest of the fixture.
        fEngine.reset();
        // Cleared while fJournal still exists, so the static pointer does not outlive the fixture
        // and point at a dead journal in the next test.
        TShutdownAction::sJournal = nullptr;
        MainWindowFixture::TearDown();
    }
    // Returns the same window until fForm is reset, then builds a new one from the counts and
    // configuration of that moment. A reference obtained earlier dangles after the reset, which is
    // why the tests bind a new name such as "single" or "quiet" to the next window.
    TTestMainForm& Form() {
        if (!fForm) {
            fForm.reset(CreateInstanceForm<TTestMainForm>(nullptr, fInstance,
                                                          EngineDouble(fPlaylists, fPlayers, fWithCartwall)));
            // A fixed size gives the tests the same starting layout, whatever size the window
            // would choose by itself.
            fForm->resize(1200, 800);
        }
        return *fForm;
    }
    // Writes the settings of one screen object and has to be called before Form(). Index 3, for
    // example, fills the section "ScreenObject3" and gives the object the remote ID "CLOCK3".
    void ScreenObject(int iIndex, const QString& iType, bool iEnabled = true) {
        const QString section = QStringLiteral("ScreenObject%1").arg(iIndex);
        fConfig->Set(TToolWindowList::cCategory, section, QStringLiteral("Type"), iType);
        fConfig->WriteOnOff(TToolWindowList::cCategory, section, QStringLiteral("Enabled"), iEnabled);
        fConfig->Set(TToolWindowList::cCategory, section, QStringLiteral("RemoteID"),
                     QStringLiteral("CLOCK%1").arg(iIndex));
    }
    // Turns a menu into a list in which "-" stands for a separator, so a single comparison covers
    // texts, order and grouping. Hidden actions are listed too: "Run Script..." appears in the
    // open menu's list although its action is not visible.
    static QStringList Texts(QMenu* iMenu) {
        QStringList texts;
        for (QAction* action : iMenu->actions())
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
        return texts;
    }
    // Sends the command as every remote does and lets the windows' queues deliver it.
    void Execute(const QString& iCommand) {
        fInstance->GetRemoteController()->ExecuteCommand(iCommand);
        // A failed assertion here leaves Execute but not the test that called it, so the checks
        // after the call still run and may fail as a consequence.
        ASSERT_TRUE(WaitForDelivery(fInstance));
        QCoreApplication::processEvents();
    }
};

TEST_F(MainFormTest, TheWindowsAndMenusFollowThePlaylistsAndScreenObjects) {
    // Four objects cover the cases: a usable one, one whose class is not registered, a disabled
    // one, and a second usable one that shows the order of placing.
    ScreenObject(0, QStringLiteral("TestClock"));
    ScreenObject(1, QStringLiteral("NotBuiltYet"));
    ScreenObject(2, QStringLiteral("TestClock"), false);
    ScreenObject(3, QStringLiteral("TestClock"));
    TTestMainForm& form = Form();

    // The loop below indexes the playlist windows, so a wrong count has to end the test here.
    ASSERT_EQ(form.PlaybackFormCount(), 2);
    EXPECT_EQ(form.GetPlayerCount(), 4);
    for (int i = 0; i < 2; ++i) {
        // Compares the control objects themselves: window i has to hold the engine's control i,
        // and panel p that control's player p. Swapped windows would still pass a check that
        // looked at counts alone.
        EXPECT_EQ(form.GetPlaybackForm(i)->GetPlaybackControl(), fEngine->GetPlaybackControl(i));
        for (int p = 0; p < 2; ++p)
            EXPECT_EQ(form.GetPlayerForm(i, p)->GetPlayerControl(),
                      fEngine->GetPlaybackControl(i)->GetPlayer(p))
                << i << "-" << p;
    }
    EXPECT_EQ(Texts(form.GetOpenMenu()),
              (QStringList{QStringLiteral("Open desktop"), QStringLiteral("-"),
                           QStringLiteral("Open playlist 1..."), QStringLiteral("Open playlist 2..."),
                           QStringLiteral("-"), QStringLiteral("Run Script...")}));
    EXPECT_FALSE(form.FindAction(QStringLiteral("acRunScript"))->isVisible()) << "no scripting module";
    // The save menu lists the playlists downwards, 2 before 1, while the open menu lists them
    // upwards.
    EXPECT_EQ(Texts(form.GetSaveMenu()),
              (QStringList{QStringLiteral("Save desktop"), QStringLiteral("Save desktop as..."),
                           QStringLiteral("Save desktop as default template"), QStringLiteral("-"),
                           QStringLiteral("Save playlist 2..."), QStringLiteral("Save playlist 1...")}));
    ASSERT_TRUE(form.GetEventsMenu());
    EXPECT_EQ(Texts(form.GetEventsMenu()),
              (QStringList{QStringLiteral("Playlist 1"), QStringLiteral("Playlist 2")}));

    // The class that is not there is left out; the disabled object stays in the list but is
    // not placed; the others are placed from the last to the first, each knowing its index.
    ASSERT_EQ(form.GetToolWindows()->GetCount(), 3);
    std::vector<int> placed;
    for (TBaseToolWindowForm* window : form.fPlacedToolWindows) {
        placed.push_back(window->GetTag());
        EXPECT_TRUE(window->GetActive());
    }
    // Tags are positions in the list, not section numbers. With ScreenObject1 dropped, sections 0,
    // 2 and 3 get the positions 0, 1 and 2; position 1 is the disabled object, so placing from
    // last to first gives {2, 0}.
    EXPECT_EQ(placed, (std::vector<int>{2, 0}));
    EXPECT_FALSE(form.GetToolWindows()->GetToolWindow(1)->GetToolWindowForm()->GetActive());

    // One playlist: the items carry no number, and there is no events menu.
    fForm.reset();
    fPlaylists = 1;
    // Position 2 in the open menu follows "Open desktop" and a separator; position 4 in the save
    // menu follows three desktop entries and a separator.
    EXPECT_EQ(Texts(Form().GetOpenMenu())[2], QStringLiteral("Open playlist..."));
    EXPECT_EQ(Texts(Form().GetSaveMenu())[4], QStringLiteral("Save playlist..."));
    EXPECT_EQ(Form().GetEventsMenu(), nullptr);
}

// Each entry of the events menu opens the scheduler on its playlist's event list; with one
// playlist the button itself does.
TEST_F(MainFormTest, TheEventsCommandOpensTheSchedulerOnThePlaylistsEventList) {
    IEventListPtr shown;
    int playlist = -1;
    // Runs while the scheduler is open, so it copies out what the window shows and then rejects
    // it, which lets the call that opened it return. The checked cast makes a different modal
    // window fail the test instead of being misread.
    const auto scheduler = [&](QWidget* iWindow) {
        auto* window = dynamic_cast<TEditEventListForm*>(iWindow);
        ASSERT_NE(window, nullptr);
        shown = window->GetListView()->GetEventList();
        playlist = window->GetDefaultPlaylist();
        window->reject();
    };
    const IEventListPtr events = CreateObject<TEventList>(fInstance);
    TTestMainForm& form = Form();
    // The event list is set after the window was built, so the menu entry has to look it up when
    // it is triggered; a value remembered from construction would still be empty.
    fEngine->fControls[1]->fEventList = events;
    {
        // The script has to exist before the trigger, because the trigger does not return until
        // the scheduler has been closed. Done() then tells how many of the steps have run.
        TModalScript script({scheduler});
        form.GetEventsMenu()->actions().at(1)->trigger();
        EXPECT_EQ(script.Done(), 1u);
    }
    EXPECT_EQ(shown, events);
    EXPECT_EQ(playlist, 1);
    {
        // The first playlist has no event list: nothing opens.
        TModalScript none({scheduler});
        form.GetEventsMenu()->actions().at(0)->trigger();
        // A window that was opened through the event queue would appear here, so the count of zero
        // is read after the queue has been processed.
        QCoreApplication::processEvents();
        EXPECT_EQ(none.Done(), 0u);
    }

    fForm.reset();
    fPlaylists = 1;
    TTestMainForm& single = Form();
    fEngine->fControls[0]->fEventList = events;
    {
        TModalScript script({scheduler});
        single.FindAction(QStringLiteral("acEvents"))->trigger();
        EXPECT_EQ(script.Done(), 1u);
    }
    // The variable still held 1 from the two-playlist part, so 0 shows that the step ran again and
    // saw the only playlist.
    EXPECT_EQ(playlist, 0);
}

TEST_F(MainFormTest, TheShutdownRunsInItsOrder) {
    auto list = CreateObject<TActionList>(fInstance);
    auto action = CreateObject<TShutdownAction>(fInstance);
    action->SetTitle(QStringLiteral("salShutdown"));
    list->Add(std::static_pointer_cast<IAction>(action));
    // Stored before the window exists, as the standard list that the window's shutdown runs. The
    // action's title is what will turn up in the journal.
    SaveStandardActionList(fInstance, TStandardActionList::salShutdown, list);

    TTestMainForm& form = Form();
    form.show();
    // Waits for "Startup" before the journal is cleared. Cleared too early, a late start entry
    // would land among the shutdown entries and spoil the exact comparison at the end.
    ASSERT_TRUE(ProcessEventsUntil([&] { return fJournal.Events.contains(QStringLiteral("Startup")); }));
    fJournal.Events.clear();
    for (int i = 0; i < 2; ++i) {
        // QObject emits destroyed from its destructor, so the entry marks the real end of the
        // window and not a mere close. The handlers capture the fixture and plain indexes, not the
        // form, which is being torn down when they run.
        QObject::connect(form.GetPlaybackForm(i), &QObject::destroyed,
                         [this, i] { fJournal.Events << QStringLiteral("Playlist window %1").arg(i + 1); });
        for (int p = 0; p < 2; ++p)
            QObject::connect(form.GetPlayerForm(i, p), &QObject::destroyed, [this, i, p] {
                fJournal.Events << QStringLiteral("Player panel %1-%2").arg(i + 1).arg(p + 1);
            });
    }
    fForm.reset();
    // The shutdown actions come first, while windows and instance are still there, then the
    // instance's shutdown. Each playlist's player panels go before their playlist window, and the
    // instance is finalised when the last window is gone.
    EXPECT_EQ(fJournal.Events,
              (QStringList{QStringLiteral("salShutdown"), QStringLiteral("Shutdown"),
                           QStringLiteral("Player panel 1-1"), QStringLiteral("Player panel 1-2"),
                           QStringLiteral("Playlist window 1"), QStringLiteral("Player panel 2-1"),
                           QStringLiteral("Player panel 2-2"), QStringLiteral("Playlist window 2"),
                           QStringLiteral("Finalize")}));
}

TEST_F(MainFormTest, ClosingWhileAPlayerPlaysOrFadesAsks) {
    TTestMainForm& form = Form();
    // Nothing playing: no question.
    EXPECT_TRUE(form.QueryClose());

    for (TPlayerState state : {TPlayerState::psFading, TPlayerState::psPlaying}) {
        // The player belongs to the second playlist, so a check that looked at the first one alone
        // would miss it. Fading counts the same as playing.
        fEngine->fControls[1]->fPlayers[0]->Set(state, fEngine->fControls[1]->AddSong("A", "B", 60));
        QString question;
        {
            // This script ends with the inner block, before the one that answers "Yes" is set up,
            // so the two do not compete for the same question.
            TModalScript script({[&](QWidget* iWindow) {
                question = static_cast<TMessageForm*>(iWindow)->Message->text();
                FindChildWithText<QPushButton>(iWindow, QStringLiteral("No"))->click();
            }});
            EXPECT_FALSE(form.QueryClose());
            EXPECT_EQ(script.Done(), 1u);
        }
        EXPECT_EQ(question, QStringLiteral("At least one player is playing. Exit anyway?"));
        TModalScript yes({[](QWidget* iWindow) {
            FindChildWithText<QPushButton>(iWindow, QStringLiteral("Yes"))->click();
        }});
        EXPECT_TRUE(form.QueryClose());
    }

    // Without the option nobody asks.
    fForm.reset();
    fConfig->WriteOnOff(QStringLiteral("gui"), QStringLiteral("MainWindow"),
                        QStringLiteral("CloseConfirmation"), false);
    fPlaylists = 1;
    TTestMainForm& quiet = Form();
    // A player is playing here, so the missing question comes from the switched-off option and not
    // from idle players.
    fEngine->fControls[0]->fPlayers[0]->Set(TPlayerState::psPlaying,
                                            fEngine->fControls[0]->AddSong("A", "B", 60));
    EXPECT_TRUE(quiet.QueryClose());
}

TEST_F(MainFormTest, AShutdownPasswordThatIsNotGivenKeepsTheWindowOpen) {
    fConfig->WritePassword(QStringLiteral("passwords"), QStringLiteral("Passwords"),
                           QStringLiteral("Shutdown"), QStringLiteral("night-shift"));
    TTestMainForm& form = Form();
    // Cancelling the prompt makes QueryClose return false, which keeps the window open.
    TModalScript cancel(
        {[](QWidget* iWindow) { static_cast<TPasswordCheckForm*>(iWindow)->GetCancelButton()->click(); }});
    EXPECT_FALSE(form.QueryClose());
    // The second attempt is asked for the password afresh: a cancelled prompt neither counts as an
    // answer nor shuts the operator out.
    TModalScript right({[](QWidget* iWindow) {
        auto* prompt = static_cast<TPasswordCheckForm*>(iWindow);
        prompt->GetPasswordEdit()->setText(QStringLiteral("night-shift"));
        prompt->GetOkButton()->click();
    }});
    EXPECT_TRUE(form.QueryClose());
}

TEST_F(MainFormTest, TheWindowsOwnCommands) {
    TTestMainForm& form = Form();
    // The notice of the missing encoder comes once however often it is asked for.
    Execute(QStringLiteral("LAME_MISSING_NOTIFY"));
    Execute(QStringLiteral("LAME_MISSING_NOTIFY"));
    // Two requests leave one message, because the window remembers that it has given the notice.
    ASSERT_EQ(form.OpenMessages().size(), 1u);
    EXPECT_EQ(form.OpenMessages()[0]->Message->text(), TMainForm::LameMissingText());
    EXPECT_FALSE(form.OpenMessages()[0]->isModal()) << "a notice must not stop the on-air screen";
    EXPECT_TRUE(form.GetLameNotified());
    form.OpenMessages()[0]->close();
    // The notice stays given after its message was closed, so a third request opens nothing.
    Execute(QStringLiteral("LAME_MISSING_NOTIFY"));
    EXPECT_TRUE(form.OpenMessages().empty());

    // Any peer may send a message: it shows without blocking anything.
    Execute(QStringLiteral("SHOWMESSAGE News at ten"));
    Execute(QStringLiteral("SHOWMESSAGE"));
    Execute(QStringLiteral("showmessage lower case"));
    // Three commands were sent and one message is open: a SHOWMESSAGE without text and one in
    // lower case both show nothing.
    ASSERT_EQ(form.OpenMessages().size(), 1u);
    EXPECT_EQ(form.OpenMessages()[0]->Message->text(), QStringLiteral("News at ten"));
    EXPECT_FALSE(QApplication::activeModalWidget());

    // The browser's control shows and hides; twice toggled it is as it was.
    QWidget* browser = form.GetBrowserShowHideControl();
    ASSERT_TRUE(browser);
    // The main window itself is never shown in this test, so isVisible() would be false for its
    // children in either state. isHidden() tells whether the control was hidden on its own
    // account.
    const bool before = browser->isHidden();
    Execute(QStringLiteral("BROWSER SHOW/HIDE"));
    EXPECT_NE(browser->isHidden(), before);
    Execute(QStringLiteral("BROWSER SHOW/HIDE"));
    EXPECT_EQ(browser->isHidden(), before);
    Execute(QStringLiteral("BROWSER HIDE"));
    EXPECT_TRUE(browser->isHidden());
    // The toolbar action follows the command, so its pressed state agrees with the control even
    // when the change came from a remote.
    EXPECT_FALSE(form.FindAction(QStringLiteral("acBrowser"))->isChecked());
    Execute(QStringLiteral("BROWSER SHOW"));
    EXPECT_FALSE(browser->isHidden());
    EXPECT_TRUE(form.FindAction(QStringLiteral("acBrowser"))->isChecked());
    // Only the whole text is a command of the window.
    EXPECT_FALSE(form.ExecuteCommand(QStringLiteral("BROWSER SHOW ")));
    EXPECT_FALSE(form.ExecuteCommand(QStringLiteral("browser show")));
}

TEST_F(MainFormTest, CommandsReachThePlaylistsAndPlayersTheyName) {
    TTestMainForm& form = Form();
    for (int i = 0; i < 2; ++i) {
        fEngine->fControls[std::size_t(i)]->AddSong(QStringLiteral("First %1").arg(i + 1), "A", 60);
        fEngine->fControls[std::size_t(i)]->AddSong(QStringLiteral("Second %1").arg(i + 1), "A", 60);
    }
    // The views take up the added songs through the event queue, so both have to show their two
    // rows before a cursor command can be tested.
    ASSERT_TRUE(ProcessEventsUntil([&] {
        return form.GetPlaybackForm(1)->GetTreeView()->GetTreeModel().rowCount() == 2 &&
               form.GetPlaybackForm(0)->GetTreeView()->GetTreeModel().rowCount() == 2;
    }));
    // The views' commands: playlist 2's cursor moves, playlist 1's stays.
    Execute(QStringLiteral("PLAYLIST 2 CURSOR DOWN"));
    Execute(QStringLiteral("PLAYLIST 2 CURSOR DOWN"));
    ASSERT_TRUE(form.GetPlaybackForm(1)->GetTreeView()->GetFocusedItem());
    EXPECT_EQ(form.GetPlaybackForm(1)->GetTreeView()->GetFocusedItem()->GetTitle(),
              QStringLiteral("Second 2"));
    EXPECT_FALSE(form.GetPlaybackForm(0)->GetTreeView()->GetFocusedItem());
    // A player's LOAD goes through the view of its own playlist.
    Execute(QStringLiteral("PLAYER 2-1 LOAD"));
    // The title shows that the item under the view's cursor was opened. Player "2-1" appears as
    // player 0 of control 1, since commands count from 1 and the code from 0.
    EXPECT_EQ(fEngine->fControls[1]->fCalls, QStringList{QStringLiteral("Open 0 Second 2")});
    EXPECT_TRUE(fEngine->fControls[0]->fCalls.isEmpty());
    // The panels' commands reach the one panel they name.
    Execute(QStringLiteral("PLAYER 1-2 GUIOPTION VolumeSlider OFF"));
    EXPECT_FALSE(form.GetPlayerForm(0, 1)->GetOptions().Contains(TPlayerOption::poVolumeSlider));
    // These are the three other panels; with panel 1-2 they make up all four, so a command that
    // reached too many panels would be noticed.
    for (auto [playlist, player] : {std::pair{0, 0}, {1, 0}, {1, 1}})
        EXPECT_TRUE(
            form.GetPlayerForm(playlist, player)->GetOptions().Contains(TPlayerOption::poVolumeSlider))
            << playlist << "-" << player;
}

TEST_F(MainFormTest, TheItemActionsWorkOnTheFocusedPlaylist) {
    TTestMainForm& form = Form();
    // Keyboard focus needs a window that is on the screen, so this test shows the form, unlike
    // those that merely send commands.
    form.show();
    const IPlaylistItemPtr first = fEngine->fControls[1]->AddSong("First", "A", 60);
    fEngine->fControls[1]->AddSong("Second", "A", 60);
    TPlaybackTreeView& view = *form.GetPlaybackForm(1)->GetTreeView();
    ASSERT_TRUE(ProcessEventsUntil([&] { return view.GetTreeModel().rowCount() == 2; }));
    QAction* remove = form.FindAction(QStringLiteral("acDeleteItem"));
    EXPECT_EQ(remove->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_Delete));
    form.UpdateItemActions();
    EXPECT_FALSE(remove->isEnabled()) << "no playlist view has the focus";

    form.activateWindow();
    view.setFocus();
    // Activation and focus may arrive later through the window system, so the test waits for them
    // instead of reading them at once.
    ASSERT_TRUE(ProcessEventsUntil([&] { return form.GetFocusedPlaylistView() == &view; }));
    // Nobody called UpdateItemActions since the view got the focus; the change of focus alone has
    // to enable the action.
    EXPECT_TRUE(remove->isEnabled());
    view.selectionModel()->select(view.GetTreeModel().IndexOf(view.NodeOfItem(first)),
                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // The key is sent to the view and the action is not triggered directly, so the shortcut has to
    // work while the view holds the focus.
    QTest::keyClick(&view, Qt::Key_Delete, Qt::ShiftModifier);
    // Stops the test if nothing was removed or too much, because the next line reads the item at
    // index 0.
    ASSERT_EQ(fEngine->fControls[1]->GetCount(), 1);
    EXPECT_EQ(fEngine->fControls[1]->GetItem(0)->GetTitle(), QStringLiteral("Second"));
}

TEST_F(MainFormTest, TheDesktopShortcutsSaveAndAsk) {
    TTestMainForm& form = Form();
    QAction* save = form.FindAction(QStringLiteral("acSaveDesktop"));
    QAction* saveAs = form.FindAction(QStringLiteral("acSaveAs"));
    QAction* open = form.FindAction(QStringLiteral("acOpenDesktop"));
    EXPECT_EQ(save->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_EQ(saveAs->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
    EXPECT_EQ(open->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    EXPECT_EQ(form.FindAction(QStringLiteral("acControlPanel"))->shortcut(),
              QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_X));

    // Untitled: Save asks for a name; cancelled, nothing is saved.
    save->trigger();
    // fDialogs counts how often the test window was asked for a file name. No answer has been set
    // yet, which stands for a cancelled dialog.
    EXPECT_EQ(form.fDialogs, 1);
    EXPECT_TRUE(fEngine->fCalls.isEmpty());
    form.fDialogAnswer = fRoot.path() + QStringLiteral("/morning.kxd");
    save->trigger();
    EXPECT_EQ(fEngine->fCalls, QStringList{QStringLiteral("SaveDesktopAs ") + form.fDialogAnswer});
    // With a name it saves under it without asking.
    fEngine->fCalls.clear();
    save->trigger();
    // The count stays at 2: one cancelled dialog, one answered dialog, and none for the third
    // save, which already has a name.
    EXPECT_EQ(form.fDialogs, 2);
    EXPECT_EQ(fEngine->fCalls, QStringList{QStringLiteral("SaveDesktop")});
    EXPECT_EQ(form.windowTitle(), QStringLiteral("VELMAR CORAVEL - ") + form.fDialogAnswer);

    // A modified desktop is offered for saving before another opens; Cancel opens nothing.
    fEngine->fCalls.clear();
    // Set by hand on the test engine, because nothing in this test really changes the desktop.
    fEngine->fModified = true;
    {
        TModalScript cancel({[](QWidget* iWindow) {
            FindChildWithText<QPushButton>(iWindow, QStringLiteral("Cancel"))->click();
        }});
        open->trigger();
        EXPECT_EQ(cancel.Done(), 1u);
    }
    // After Cancel the count is unchanged, so the window gave up before it even asked which file
    // to open.
    EXPECT_EQ(form.fDialogs, 2);
    {
        TModalScript no({[](QWidget* iWindow) {
            FindChildWithText<QPushButton>(iWindow, QStringLiteral("No"))->click();
        }});
        // The file name has to be ready before the trigger, because the file dialog follows the
        // "No" within the same call.
        form.fDialogAnswer = fRoot.path() + QStringLiteral("/evening.kxd");
        open->trigger();
    }
    // The load is the one call recorded: "No" goes on to the next desktop without saving the
    // modified one.
    EXPECT_EQ(fEngine->fCalls, QStringList{QStringLiteral("LoadDesktop ") + form.fDialogAnswer});
}

TEST_F(MainFormTest, TheBugReportLeavesThePasswordsOut) {
    fConfig->WritePassword(QStringLiteral("passwords"), QStringLiteral("Passwords"), QStringLiteral("Config"),
                           QStringLiteral("studio-7-secret"));
    // Sends the report to a file below the test's own folder, where its path is known beforehand
    // and can be compared.
    fConfig->Set(QStringLiteral("Ondalis"), QStringLiteral("Options"), QStringLiteral("BugReportFile"),
                 fRoot.path() + QStringLiteral("/report.txt"));
    TTestMainForm& form = Form();
    const QString file = form.GenerateBugReport();
    ASSERT_EQ(file, fRoot.path() + QStringLiteral("/report.txt"));
    QFile report(file);
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    const QByteArray text = report.readAll();
    // An empty report would also lack the password, so the file has to have content for the next
    // check to mean something.
    EXPECT_FALSE(text.isEmpty());
    EXPECT_FALSE(text.contains("studio-7-secret"));
    // The command asks for the same, and tells the operator without stopping the screen.
    Execute(QStringLiteral("BUGREPORT"));
    ASSERT_EQ(form.OpenMessages().size(), 1u);
    EXPECT_TRUE(form.OpenMessages()[0]->Message->text().contains(file));
}

TEST_F(MainFormTest, TheStatusBarShowsTheChosenLogCategories) {
    // With this format the clock text has five characters, such as "09:05"; the length is checked
    // further down, since the time itself changes.
    fConfig->Set(QStringLiteral("gui"), QStringLiteral("General"), QStringLiteral("ClockFormat"),
                 QStringLiteral("hh:nn"));
    TTestMainForm& form = Form();
    fInstance->GetLogger()->SystemLog(TLogCategory::lcDebug, QStringLiteral("debug line"));
    fInstance->GetLogger()->SystemLog(TLogCategory::lcWarning, QStringLiteral("warning line"));
    // Log lines reach the status bar through a queue, hence the wait. Only the end of the text is
    // compared, because something else stands before the colon.
    ASSERT_TRUE(
        ProcessEventsUntil([&] { return form.GetStatusText().endsWith(QStringLiteral(": warning line")); }));
    fInstance->GetLogger()->SystemLog(TLogCategory::lcDebug, QStringLiteral("debug line"));
    fInstance->GetLogger()->SystemLog(TLogCategory::lcError, QStringLiteral("error line"));
    ASSERT_TRUE(
        ProcessEventsUntil([&] { return form.GetStatusText().endsWith(QStringLiteral(": error line")); }));
    EXPECT_EQ(form.GetClockText().size(), 5);

    fForm.reset();
    // By default debug lines do not count for the status bar. The option is written while no
    // window exists, and the next one is built with it.
    fConfig->WriteOnOff(QStringLiteral("gui"), QStringLiteral("LogStatusbar"), QStringLiteral("Debug"), true);
    TTestMainForm& debug = Form();
    fInstance->GetLogger()->SystemLog(TLogCategory::lcDebug, QStringLiteral("debug line"));
    EXPECT_TRUE(
        ProcessEventsUntil([&] { return debug.GetStatusText().endsWith(QStringLiteral(": debug line")); }));
}

TEST_F(MainFormTest, TheAboutButtonShowsTheShortNameAndTheStatusPanelsKeepTheirWidths) {
    TTestMainForm& form = Form();
    EXPECT_EQ(form.FindAction(QStringLiteral("acAboutButton"))->text(), "CORAVEL");
    form.show();
    QStatusBar* bar = form.GetStatusBar();
    // Only labels placed directly in the bar are wanted; labels nested inside other widgets would
    // shift the positions used below.
    const QList<QLabel*> panels = bar->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    ASSERT_GE(panels.size(), 2);
    // The sizes go down and up again, so the panel has to shrink as well as grow.
    for (const int width : {1200, 700, 1000}) {
        form.resize(width, 800);
        // The first panel takes the bar's width less 100: at 1200 it is 1100 wide, at 700 it is
        // 600. The second keeps its 80. Resizing may take effect later, so the bar's own width is
        // part of the condition.
        EXPECT_TRUE(ProcessEventsUntil([&] {
            return bar->width() == form.width() && panels[0]->width() == bar->width() - 100;
        })) << width
            << ": bar " << bar->width() << ", panel " << panels[0]->width();
        EXPECT_EQ(panels[1]->width(), 80);
    }
}

TEST_F(MainFormTest, TheControlPanelLocksWithItsPassword) {
    fConfig->WritePassword(QStringLiteral("passwords"), QStringLiteral("Passwords"), QStringLiteral("Config"),
                           QStringLiteral("engineer"));
    TTestMainForm& form = Form();
    QAction* lock = form.FindAction(QStringLiteral("acLockControlPanel"));
    // With a password set for the configuration the window starts locked, and the action for
    // locking is hidden because there is nothing left to lock.
    EXPECT_TRUE(form.GetControlPanelLocked());
    EXPECT_FALSE(lock->isVisible());
    {
        TModalScript cancel({[](QWidget* iWindow) {
            static_cast<TPasswordCheckForm*>(iWindow)->GetCancelButton()->click();
        }});
        form.RunControlPanel(InterfaceID<ILastActivePage>());
    }
    EXPECT_TRUE(form.GetControlPanelLocked());
    QString panelTitle;
    {
        // Two windows appear within one call: first the password prompt, then the settings window.
        // The steps are run in that order, and the title is copied before closing, since it is
        // read after the call has returned.
        TModalScript right({[](QWidget* iWindow) {
                                auto* prompt = static_cast<TPasswordCheckForm*>(iWindow);
                                prompt->GetPasswordEdit()->setText(QStringLiteral("engineer"));
                                prompt->GetOkButton()->click();
                            },
                            [&](QWidget* iWindow) {
                                if (auto* panel = dynamic_cast<TControlPanelForm*>(iWindow)) {
                                    panelTitle = panel->windowTitle();
                                    panel->close();
                                }
                            }});
        form.RunControlPanel(InterfaceID<ILastActivePage>());
    }
    // Behind the right password the settings window opened.
    EXPECT_EQ(panelTitle, "VELMAR CORAVEL Control Panel");
    // Closing the settings window does not lock it again; it stays open to the operator until the
    // lock action is used.
    EXPECT_FALSE(form.GetControlPanelLocked());
    EXPECT_TRUE(lock->isVisible());
    lock->trigger();
    EXPECT_TRUE(form.GetControlPanelLocked());
    EXPECT_FALSE(lock->isVisible());
}

TEST_F(MainFormTest, TheCartwallButtonShowsTheCartwallWhereItLives) {
    // No cartwall: no button.
    EXPECT_FALSE(Form().FindAction(QStringLiteral("acCartWall"))->isVisible());
    EXPECT_EQ(Form().GetCartwallForm(), nullptr);

    // Embedded: the button switches it on and off and shows pressed while it is on.
    fForm.reset();
    fWithCartwall = true;
    TTestMainForm& embedded = Form();
    ASSERT_TRUE(embedded.GetCartwallForm());
    EXPECT_FALSE(embedded.GetCartwallOwnWindow());
    EXPECT_EQ(embedded.GetCartwallForm()->parentWidget(), &embedded);
    QAction* cartwall = embedded.FindAction(QStringLiteral("acCartWall"));
    EXPECT_TRUE(cartwall->isVisible());
    // The test does not assume whether the embedded cartwall starts shown or hidden. It notes the
    // state and expects one press to change it and a second to bring it back.
    const bool before = embedded.GetCartwallForm()->isHidden();
    cartwall->trigger();
    EXPECT_NE(embedded.GetCartwallForm()->isHidden(), before);
    EXPECT_EQ(cartwall->isChecked(), !embedded.GetCartwallForm()->isHidden());
    cartwall->trigger();
    EXPECT_EQ(embedded.GetCartwallForm()->isHidden(), before);

    // In its own window the button brings it up; without "AlwaysShowButton" there is none.
    fForm.reset();
    // fWithCartwall is still true, so the new window has a cartwall again and just its place
    // differs.
    fConfig->WriteOnOff(QStringLiteral("gui"), QStringLiteral("Cartwall"), QStringLiteral("OwnWindow"), true);
    TTestMainForm& own = Form();
    ASSERT_TRUE(own.GetCartwallOwnWindow());
    EXPECT_TRUE(own.GetCartwallForm()->isWindow());
    own.FindAction(QStringLiteral("acCartWall"))->trigger();
    // isVisible() can be used here although the main window was not shown: the cartwall is a
    // window of its own and does not depend on its parent's visibility.
    EXPECT_TRUE(own.GetCartwallForm()->isVisible());
    fForm.reset();
    fConfig->WriteOnOff(QStringLiteral("gui"), QStringLiteral("Cartwall"), QStringLiteral("AlwaysShowButton"),
                        false);
    EXPECT_FALSE(Form().FindAction(QStringLiteral("acCartWall"))->isVisible());
}

TEST_F(MainFormTest, AnOwnCartwallWindowOpensMaximisedOnItsMonitor) {
    fWithCartwall = true;
    fConfig->WriteOnOff(QStringLiteral("gui"), QStringLiteral("Cartwall"), QStringLiteral("OwnWindow"), true);
    const QList<QScreen*> screens = QGuiApplication::screens();
    // {Monitor, OpenAtStartup}: a monitor past the last is the last one; 0 keeps the saved place.
    for (const auto& [monitor, visible] : {std::pair{0, true}, std::pair{1, true}, std::pair{7, false}}) {
        SCOPED_TRACE(monitor);
        // Each round needs a new window, because monitor and visibility are written before the
        // window that uses them is built.
        fForm.reset();
        fConfig->WriteInteger(QStringLiteral("gui"), QStringLiteral("Cartwall"), QStringLiteral("Monitor"),
                              monitor);
        fConfig->WriteOnOff(QStringLiteral("gui"), QStringLiteral("Cartwall"),
                            QStringLiteral("OpenAtStartup"), visible);
        TTestMainForm& form = Form();
        form.show();
        QWidget* cartwall = form.GetCartwallForm();
        ASSERT_TRUE(cartwall && cartwall->isWindow());
        EXPECT_EQ(cartwall->isMaximized(), monitor > 0);
        // Monitors count from 1 and are capped at the number of screens: with two screens, 7
        // becomes 2 and then index 1. At 0 no screen is prescribed, so there is nothing to
        // compare.
        if (monitor > 0) {
            EXPECT_TRUE(
                screens.at(std::min(monitor, int(screens.size())) - 1)->geometry().contains(cartwall->pos()));
        }
        EXPECT_EQ(cartwall->isVisible(), visible);
    }
}

TEST_F(MainFormTest, TheWindowMakesAndEndsThePlayoutEngine) {
    fConfig->Set(QStringLiteral("Ondalis"), QStringLiteral("General"), QStringLiteral("PlaylistCount"),
                 QStringLiteral("2"));
    // An empty engine maker makes the window create the playout engine itself, so Form() and its
    // counts are bypassed here and the number of playlists comes from the configuration.
    fForm.reset(CreateInstanceForm<TTestMainForm>(nullptr, fInstance, TMainForm::TEngineMaker{}));
    // The test keeps its own hold on the engine. When the instance reports none at the end, the
    // window has taken it out of the instance, and its mere destruction cannot be the reason.
    const IEnginePtr engine = fForm->GetEngine();
    ASSERT_TRUE(engine);
    EXPECT_EQ(fInstance->GetEngine(), engine) << "the engine serves the instance while the window lives";
    ASSERT_EQ(fForm->PlaybackFormCount(), 2);
    EXPECT_EQ(fForm->GetPlayerCount(), 4);
    for (int i = 0; i < 2; ++i)
        for (int p = 0; p < 2; ++p)
            EXPECT_EQ(fForm->GetPlayerForm(i, p)->GetPlayerControl(),
                      engine->GetPlaybackControl(i)->GetPlayer(p));
    // The playlists' own commands reach the playlist they name, and its window shows it.
    Execute(QStringLiteral("AUTOMATION 2 ON"));
    // Automation on shows as an inactive assist button, and automation off as an active one.
    EXPECT_TRUE(ProcessEventsUntil(
        [&] { return !fForm->GetPlaybackForm(1)->IsButtonActive(TControlBarButton::cbbAssist); }));
    // One text may carry several commands separated by a semicolon, and each goes to the playlist
    // it names.
    Execute(QStringLiteral("AUTOMATION 1 ON;AUTOMATION 2 OFF"));
    EXPECT_TRUE(ProcessEventsUntil([&] {
        return !fForm->GetPlaybackForm(0)->IsButtonActive(TControlBarButton::cbbAssist) &&
               fForm->GetPlaybackForm(1)->IsButtonActive(TControlBarButton::cbbAssist);
    }));
    fForm.reset();
    EXPECT_EQ(fInstance->GetEngine(), nullptr) << "finalised with the window";
}

TEST_F(MainFormTest, TheFirstShowingOpensTheTemplateAndReportsTheStartErrors) {
    const QString standard = fRoot.path() + QStringLiteral("/standard.kxt");
    {
        // An empty file is enough, because the test engine merely records the load and the window
        // only has to find the template there.
        QFile file(standard);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Logged and delivered before the window exists, so the window has to find the error in what
    // the log already holds. It is the one error that the message counts below.
    fInstance->GetLogger()->SystemLog(TLogCategory::lcError, QStringLiteral("a module failed"));
    ASSERT_TRUE(WaitForDelivery(fInstance));
    TTestMainForm& form = Form();
    EXPECT_EQ(fJournal.Events, QStringList{QStringLiteral("Initialize")})
        << "the instance starts at the first showing, not before";
    form.show();
    // The template is opened during show() itself; no events are processed between the two lines.
    EXPECT_EQ(fEngine->fCalls, QStringList{QStringLiteral("LoadDesktop ") + standard});
    EXPECT_EQ(fJournal.Events, (QStringList{QStringLiteral("Initialize"), QStringLiteral("Startup")}));
    ASSERT_EQ(form.OpenMessages().size(), 1u);
    TMessageForm* message = form.OpenMessages()[0];
    EXPECT_EQ(message->Message->text(), QStringLiteral("1 error(s) occured during initialization."));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "nothing waits for the operator yet";
    // Once the message is answered, a viewer of its own shows the log modally.
    FindChildWithText<QPushButton>(message, "OK")->click();
    ASSERT_TRUE(ProcessEventsUntil(
        [] { return dynamic_cast<TSystemLogViewerForm*>(QApplication::activeModalWidget()) != nullptr; }));
    // QPointer becomes null when the viewer is destroyed, which is how the test can tell at the
    // end that closing also freed it.
    QPointer<TSystemLogViewerForm> viewer =
        static_cast<TSystemLogViewerForm*>(QApplication::activeModalWidget());
    // This viewer is separate from the one behind the System Log action, and it shows its bottom
    // panel, which that one keeps hidden.
    EXPECT_NE(viewer.data(), form.GetSystemLogViewer());
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_TRUE(viewer->GetBottomPanel()->isVisible());
    const TListTreeModel& rows = viewer->GetTreeView()->GetTreeModel();
    // The texts are copied because the model belongs to the viewer and goes with it. The log may
    // hold other lines too, so the error is searched for and not expected in a fixed row.
    QStringList messages;
    for (int row = 0; row < rows.rowCount(); ++row)
        messages << rows.data(rows.index(row, TSystemLogTreeView::colMessage)).toString();
    EXPECT_TRUE(messages.contains(QStringLiteral("a module failed")));
    viewer->GetCloseButton()->click();
    EXPECT_TRUE(ProcessEventsUntil([&] { return viewer.isNull(); })) << "freed when closed";
    // Later showings start nothing again.
    form.hide();
    form.show();
    EXPECT_EQ(fJournal.Events, (QStringList{QStringLiteral("Initialize"), QStringLiteral("Startup")}));
}

TEST_F(MainFormTest, SystemLogOpensOneViewerOfTheLogBesideTheWindow) {
    TTestMainForm& form = Form();
    QAction* action = form.FindAction(QStringLiteral("acSystemLog"));
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->text(), "System Log");
    QStringList about;
    for (QAction* item : form.GetAboutMenu()->actions())
        about << item->objectName();
    // indexOf gives -1 for a missing name. Being greater than another index proves that the entry
    // exists, and being less than the bug report's proves that this one exists as well.
    const qsizetype at = about.indexOf(QStringLiteral("acSystemLog"));
    EXPECT_GT(at, about.indexOf(QStringLiteral("acLockControlPanel")));
    EXPECT_LT(at, about.indexOf(QStringLiteral("acBugReport")));
    action->trigger();
    TSystemLogViewerForm* viewer = form.GetSystemLogViewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_FALSE(viewer->isModal());
    EXPECT_FALSE(viewer->GetBottomPanel()->isVisible());
    action->trigger();
    // The second trigger has to bring back the same viewer instead of opening another.
    EXPECT_EQ(form.GetSystemLogViewer(), viewer);

    // The remote control console stands after it, made with the window and only shown.
    EXPECT_EQ(about.indexOf(QStringLiteral("acRemoteControlConsole")), at + 1);
    TRemoteControlConsoleForm* console = form.GetRemoteControlConsole();
    ASSERT_NE(console, nullptr);
    EXPECT_FALSE(console->isVisible());
    form.FindAction(QStringLiteral("acRemoteControlConsole"))->trigger();
    EXPECT_TRUE(console->isVisible());
    EXPECT_EQ(form.GetRemoteControlConsole(), console);
}

TEST_F(MainFormTest, TheDefaultTemplateIsOverwrittenOnlyAfterTwoYes) {
    const QString standard = fRoot.path() + QStringLiteral("/standard.kxt");
    TTestMainForm& form = Form();
    // Makes a script step that presses the button with the given text, so a row of answers can be
    // written as a row of words.
    const auto answer = [](const char* iButton) {
        return [iButton](QWidget* iWindow) {
            FindChildWithText<QPushButton>(iWindow, QString::fromLatin1(iButton))->click();
        };
    };
    {
        TModalScript script({answer("Yes")});
        form.SaveDesktopAsDefault();
    }
    EXPECT_EQ(fEngine->fCalls, QStringList{QStringLiteral("SaveDesktopAs ") + standard})
        << "no file yet: one question";
    {
        // From here on the template exists, and that alone brings the second question.
        QFile file(standard);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Refusing at the first or at the second question has the same result: no save. The number of
    // steps run also shows that "Yes" to the first is followed by exactly one more question.
    for (const auto& answers : {std::vector<const char*>{"No"}, std::vector<const char*>{"Yes", "No"}}) {
        fEngine->fCalls.clear();
        std::vector<TModalScript::TStep> steps;
        for (const char* button : answers)
            steps.push_back(answer(button));
        TModalScript script(steps);
        form.SaveDesktopAsDefault();
        EXPECT_EQ(script.Done(), answers.size());
        EXPECT_TRUE(fEngine->fCalls.isEmpty());
    }
    TModalScript script({answer("Yes"), answer("Yes")});
    form.SaveDesktopAsDefault();
    EXPECT_EQ(fEngine->fCalls, QStringList{QStringLiteral("SaveDesktopAs ") + standard});
}

} // namespace

namespace {

// The operator takes files from a folder of their own; the next insert starts there again,
// unless the settings name the folder of inserted files.
TEST_F(MainFormTest, TheInsertDialogOffersTheAudioTypesAndKeepsTheFolderOfItsLastUse) {
    // Registered before the dialog is first asked for, because its name filter is made from the
    // extensions known to the factory.
    fInstance->GetFactory().RegisterAudioFileExtension(QStringLiteral("flac"));
    fInstance->GetFactory().RegisterAudioFileExtension(QStringLiteral("mp3"));
    QTemporaryDir music;
    ASSERT_TRUE(music.isValid());
    const QString song = music.filePath(QStringLiteral("song.flac"));
    // The file has to exist, since the dialog is there to choose files that can be inserted.
    QFile file(song);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    QFileDialog* dialog = Form().GetInsertFilesDialog();
    EXPECT_EQ(dialog->windowTitle(), "Insert Files");
    ASSERT_FALSE(dialog->nameFilters().isEmpty());
    EXPECT_EQ(dialog->nameFilters().first(), "Audio files (*.flac *.mp3)");
    EXPECT_EQ(dialog->nameFilters().last(), "All files (*.*)");

    // The window keeps one dialog: each use is answered once it shows.
    QString startedIn;
    int answered = 0;
    // AskInsertFiles does not return while the dialog is open, so the answer is arranged
    // beforehand: a timer looks every 5 ms and runs the step as soon as the dialog shows. The step
    // is copied into the handler because the parameter is gone by then.
    const auto answer = [&](std::function<void()> iStep) {
        auto* poll = new QTimer(dialog);
        QObject::connect(poll, &QTimer::timeout, [&answered, dialog, poll, iStep] {
            if (!dialog->isVisible())
                return;
            // Stopped before the step runs, so one timer gives one answer and does not interfere
            // with a later use of the same dialog. It is deleted later, as its own signal is still
            // being handled.
            poll->stop();
            poll->deleteLater();
            ++answered;
            iStep();
        });
        poll->start(5);
    };
    const auto cancelAndNoteFolder = [&] {
        // The folder is read while the dialog is still open, before rejecting it ends the use.
        startedIn = dialog->directory().absolutePath();
        dialog->reject();
    };
    answer([&] { TypeIntoFileDialog(dialog, song); });
    EXPECT_EQ(Form().AskInsertFiles(), QStringList{song});
    answer(cancelAndNoteFolder);
    EXPECT_TRUE(Form().AskInsertFiles().isEmpty());
    // Both sides are turned into absolute paths by QDir, so differences in spelling do not matter.
    EXPECT_EQ(startedIn, QDir(music.path()).absolutePath());

    // Written while the window and its dialog exist, so the setting has to be read at each use. It
    // wins over the folder remembered from the last one.
    fConfig->Set("defaultdirectories", "DefaultDirectories", "InsertFiles", fRoot.path());
    answer(cancelAndNoteFolder);
    Form().AskInsertFiles();
    EXPECT_EQ(startedIn, QDir(fRoot.path()).absolutePath());
    // One typed file and two cancelled dialogs: the count shows that the dialog really opened all
    // three times.
    EXPECT_EQ(answered, 3);
}

// A fresh station has no browser button: one that is shown grey would never work. The
// option gives it, working.
TEST_F(MainFormTest, TheBrowserButtonIsThereOnlyWithItsOption) {
    for (const bool option : {false, true}) {
        fForm.reset();
        fConfig->WriteOnOff("gui", "Browser", "ToolbarButton", option);
        TTestMainForm& form = Form();
        // The browser's control exists with and without the option; the option decides about the
        // button alone.
        ASSERT_TRUE(form.GetBrowserShowHideControl());
        QAction* browser = form.FindAction(QStringLiteral("acBrowser"));
        EXPECT_EQ(browser->isVisible(), option) << option;
        EXPECT_EQ(browser->isEnabled(), option) << option;
    }
}

} // namespace
