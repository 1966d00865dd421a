/*
 * Drives the playlist view by command strings, keys, clicks and its popup menu, and checks what
 * happens to the playlist, the selection and the options. Songs have one-letter titles, so rows
 * are picked by title and the playlist's order is compared as one string. Commands name a playlist
 * by number, and the view under test answers to 1. Calls for players and automation are read from
 * the log of the playlist double, which is cleared before each step so that earlier calls do not
 * count.
 */
#include "GUI/PlaylistView/PlaybackTreeView.h"

#include "Classes/Instance/Module.h"
#include "Classes/Instance/RemoteController.h"
#include "GUI/Forms/Clipboard.h"
#include "GUI/PlaybackTreeViewFixture.h"

#include <QClipboard>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QVBoxLayout>

namespace {

using O = TPlaylistGUIOption;
using S = TPlayerState;

class PlaybackTreeViewCommandsTest : public PlaybackTreeViewFixture {
protected:
    // Adds one song per character: "ABC" gives the songs A, B and C in that order.
    void Songs(const QString& iTitles) {
        for (const QChar title : iTitles)
            Song(QString(title));
    }
    // Joins the titles as the playlist holds them, not as the view shows them. The items inside a
    // container are left out, so container K followed by A reads "KA".
    QString Order() {
        QString result;
        for (int i = 0; i < fPlaylist->GetCount(); ++i)
            result += fPlaylist->GetItem(i)->GetTitle();
        return result;
    }
    // Searches the top level only and returns the first match, so titles must be unique within a
    // test. The helpers that call it do not check for null, so the title must exist.
    IPlaylistItemPtr Item(const QString& iTitle) {
        for (int i = 0; i < fPlaylist->GetCount(); ++i)
            if (fPlaylist->GetItem(i)->GetTitle() == iTitle)
                return fPlaylist->GetItem(i);
        return nullptr;
    }
    // Selects the rows of all the titles and makes the first one current: with A, B and C all
    // three are selected and A has the focus. An empty list leaves neither a selection nor a
    // current row.
    void Select(const QStringList& iTitles) {
        QItemSelectionModel& selection = *View().selectionModel();
        selection.clearSelection();
        for (const QString& title : iTitles)
            selection.select(View().GetTreeModel().IndexOf(View().NodeOfItem(Item(title))),
                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // NoUpdate moves the current row without touching the selection just made. An invalid
        // index clears the current row.
        selection.setCurrentIndex(
            iTitles.isEmpty() ? QModelIndex()
                              : View().GetTreeModel().IndexOf(View().NodeOfItem(Item(iTitles.front()))),
            QItemSelectionModel::NoUpdate);
    }
    // An empty string stands for no focused item.
    QString Focused() {
        const IPlaylistItemPtr item = View().GetFocusedItem();
        return item ? item->GetTitle() : QString();
    }
    // Whether an item was played is kept in the playlist's entry for it, not in the item.
    bool Played(const QString& iTitle) {
        return fPlaylist->Entry(Item(iTitle))->GetState() == TPlaylistItemState::pisHistory;
    }
    // Finds an action by its exact caption. If there is none, it records a test failure and
    // returns a blank action, so that the caller can still use the reference to ask for its state.
    QAction* Entry(QMenu* iMenu, const QString& iCaption) {
        for (QAction* action : iMenu->actions())
            if (action->text() == iCaption)
                return action;
        ADD_FAILURE() << "no entry " << iCaption.toStdString();
        static QAction none;
        return &none;
    }
    // Does not refresh the menu; call UpdatePopupMenu() first where the test depends on the
    // current state.
    QMenu* Submenu(const QString& iCaption) { return Entry(View().GetPopupMenu(), iCaption)->menu(); }
    // Refreshes the menu before it looks, because the entries are set up for the selection at that
    // moment. isVisible() is the action's own flag, so the menu need not be open.
    bool Shown(const QString& iCaption) {
        View().UpdatePopupMenu();
        return Entry(View().GetPopupMenu(), iCaption)->isVisible();
    }
};

TEST_F(PlaybackTreeViewCommandsTest, MoveCommandsMoveTheFocusedEntryOfTheirOwnPlaylist) {
    // B moves by one place either way, so ABCD becomes ACBD or BACD. The other rows must change
    // nothing: a move past either end, another playlist's number, an extra word after the command,
    // and no focused row.
    struct {
        const char* Command;
        const char* Focused;
        const char* Order;
    } const cases[] = {
        {"PLAYLIST 1 MOVE DOWN", "B", "ACBD"}, {"PLAYLIST 1 MOVE UP", "B", "BACD"},
        {"PLAYLIST 1 MOVE DOWN", "D", "ABCD"}, {"PLAYLIST 1 MOVE UP", "A", "ABCD"},
        {"PLAYLIST 2 MOVE DOWN", "B", "ABCD"}, {"PLAYLIST 1 MOVE DOWN NOW", "B", "ABCD"},
        {"PLAYLIST 1 MOVE DOWN", "", "ABCD"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(std::string(test.Command) + " on " + test.Focused);
        // Each case starts with a new view over a refilled playlist, so a move made by one case
        // does not carry over to the next.
        fView.reset();
        fPlaylist->Clear();
        Songs(QStringLiteral("ABCD"));
        Select(*test.Focused ? QStringList{test.Focused} : QStringList{});
        View().ExecuteCommand(QString::fromLatin1(test.Command));
        EXPECT_EQ(Order(), test.Order);
    }
}

// Both k1 within its container and K within the playlist would have room to move down, so the test
// checks the inner and the outer order.
TEST_F(PlaybackTreeViewCommandsTest, AnEntryInsideAContainerDoesNotMove) {
    const auto container = Container(QStringLiteral("K"), {"k1", "k2"});
    Songs(QStringLiteral("A"));
    SetOption(O::plgoExpandContainers, true);
    // Select() cannot reach k1, as it finds only top-level items, so the index is taken from the
    // container's first child node.
    View().selectionModel()->setCurrentIndex(
        View().GetTreeModel().IndexOf(View().NodeOfItem(container)->Children.front().get()),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    View().ExecuteCommand(QStringLiteral("PLAYLIST 1 MOVE DOWN"));
    EXPECT_EQ(container->fInner->GetItem(0)->GetTitle(), "k1");
    EXPECT_EQ(Order(), "KA");
}

TEST_F(PlaybackTreeViewCommandsTest, CommandsArriveThroughTheRemoteController) {
    Songs(QStringLiteral("ABC"));
    // Apart from choosing the row, this brings the view into being; the command itself never goes
    // to the view directly.
    Select({"A"});
    fInstance->GetRemoteController()->ExecuteCommand(QStringLiteral("PLAYLIST 1 MOVE DOWN"));
    // The command may take effect only after the call returns, so the test runs events until the
    // order changes.
    EXPECT_TRUE(ProcessEventsUntil([&] { return Order() == "BAC"; })) << Order().toStdString();
}

// The line edit serves as another control that holds the focus, which shows whether a command
// takes it away.
TEST_F(PlaybackTreeViewCommandsTest, CursorDownTakesTheKeyboardFocusCursorUpDoesNot) {
    Songs(QStringLiteral("ABC"));
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* edit = new QLineEdit(&window);
    layout->addWidget(edit);
    layout->addWidget(&View());
    window.show();
    QApplication::setActiveWindow(&window);
    edit->setFocus();
    ASSERT_TRUE(ProcessEventsUntil([&] { return edit->hasFocus(); }));

    // No focused row: up goes to the last row, down to the first.
    View().ExecuteCommand(QStringLiteral("PLAYLIST 1 CURSOR UP"));
    EXPECT_EQ(Focused(), "C");
    // With C current, up goes on to B and the selection moves along, leaving one selected row.
    View().ExecuteCommand(QStringLiteral("PLAYLIST 1 CURSOR UP"));
    EXPECT_EQ(Focused(), "B");
    EXPECT_EQ(View().selectionModel()->selectedRows().size(), 1);
    EXPECT_TRUE(edit->hasFocus());
    View().ExecuteCommand(QStringLiteral("PLAYLIST 1 CURSOR DOWN"));
    EXPECT_EQ(Focused(), "C");
    EXPECT_TRUE(View().hasFocus());
    View().ExecuteCommand(QStringLiteral("PLAYLIST 1 CURSOR DOWN"));
    EXPECT_EQ(Focused(), "C") << "the last row stays";
    // Down with no focused row, from another control: the first row, though taking the
    // focus makes a row current on its own.
    View().selectionModel()->clear();
    // The edit gets the focus back, so the next command has to take it again, this time with no
    // current row to start from.
    edit->setFocus();
    ASSERT_TRUE(ProcessEventsUntil([&] { return edit->hasFocus(); }));
    View().ExecuteCommand(QStringLiteral("PLAYLIST 1 CURSOR DOWN"));
    EXPECT_EQ(Focused(), "A");
    EXPECT_TRUE(View().hasFocus());
    // The fixture owns the view. It has to leave the window before the window is destroyed, or the
    // window would delete it as a child.
    layout->removeWidget(&View());
    View().setParent(nullptr);
}

TEST_F(PlaybackTreeViewCommandsTest, GUIOptionNamesCompareInUpperCase) {
    // Before is set ahead of each command, so ON/OFF can be tested in both directions. An unknown
    // name such as AlbumArts, or the number of another playlist, leaves the option as it was.
    struct {
        const char* Command;
        bool Before;
        bool After;
    } const cases[] = {
        {"PLAYLIST 1 GUIOPTION AlbumArt ON", false, true},
        {"PLAYLIST 1 GUIOPTION ALBUMART ON", false, true},
        {"PLAYLIST 1 GUIOPTION albumart OFF", true, false},
        {"PLAYLIST 1 GUIOPTION AlbumArt ON/OFF", true, false},
        {"PLAYLIST 1 GUIOPTION AlbumArt ON/OFF", false, true},
        {"PLAYLIST 1 GUIOPTION AlbumArts ON", false, false},
        {"PLAYLIST 2 GUIOPTION AlbumArt ON", false, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Command);
        SetOption(O::plgoAlbumArt, test.Before);
        // A copy from before the command. AlbumArt is taken out of both sets before they are
        // compared, so a change to another option shows up.
        TPlaylistGUIOptions options = View().GetOptions();
        View().ExecuteCommand(QString::fromLatin1(test.Command));
        EXPECT_EQ(View().GetOptions().Contains(O::plgoAlbumArt), test.After);
        options.Exclude(O::plgoAlbumArt);
        TPlaylistGUIOptions others = View().GetOptions();
        others.Exclude(O::plgoAlbumArt);
        EXPECT_EQ(others, options) << "the other options stay";
    }
    View().ExecuteCommand(QStringLiteral("PLAYLIST 1 PROGRESSBAR split OFF"));
    EXPECT_FALSE(View().GetProgressBarOptions().Contains(TProgressBarOption::pboSplit));
    EXPECT_TRUE(View().GetProgressBarOptions().Contains(TProgressBarOption::pboEnabled));
    // Split was just switched off, so the toggle has to bring it back.
    View().ExecuteCommand(QStringLiteral("PLAYLIST 1 PROGRESSBAR Split ON/OFF"));
    EXPECT_TRUE(View().GetProgressBarOptions().Contains(TProgressBarOption::pboSplit));
}

TEST_F(PlaybackTreeViewCommandsTest, PlayerLoadReachesEveryPlayerUpToTheCount) {
    Songs(QStringLiteral("AB"));
    // Ten players, so that the highest valid number has two digits.
    for (int i = 0; i < 10; ++i)
        fPlaylist->AddPlayer(QString(QChar('A' + i)), 0xFF0000);
    // The first number is the playlist and the second the player, counted from 1: 1-10 opens the
    // focused item B in player index 9. Numbers are read as values, so 01 means 1. Player 0,
    // player 11, a longer word or an extra argument call nothing.
    struct {
        const char* Command;
        const char* Call;
    } const cases[] = {
        {"PLAYER 1-1 LOAD", "Open 0 B"}, {"PLAYER 1-10 LOAD", "Open 9 B"}, {"PLAYER 1-11 LOAD", ""},
        {"PLAYER 1-0 LOAD", ""},         {"PLAYER 1-1 LOADED", ""},        {"PLAYER 1-1 LOAD 2", ""},
        {"PLAYER 2-1 LOAD", ""},         {"PLAYER 1-01 LOAD", "Open 0 B"},
    };
    Select({"B"});
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Command);
        fPlaylist->fCalls.clear();
        View().ExecuteCommand(QString::fromLatin1(test.Command));
        EXPECT_EQ(fPlaylist->fCalls.join(QStringLiteral(";")), test.Call);
    }
    fPlaylist->fCalls.clear();
    Select({});
    View().ExecuteCommand(QStringLiteral("PLAYER 1-1 LOAD"));
    EXPECT_TRUE(fPlaylist->fCalls.isEmpty()) << "nothing without a focused item";
}

// The steps build on each other: each starts from the played marks the one before it left.
TEST_F(PlaybackTreeViewCommandsTest, HistoryCommandsActOnTheSelectionOrTheWholePlaylist) {
    Songs(QStringLiteral("ABCD"));
    // C is playing, so the commands that follow must pass over it even when it is selected.
    fPlaylist->AddPlayer(QStringLiteral("A"), 0xFF0000)->Set(S::psPlaying, Item("C"));
    Select({"A", "B", "C"});
    View().ExecuteCommand(QStringLiteral("PLAYLIST 1 MARKASPLAYED"));
    EXPECT_TRUE(Played("A"));
    EXPECT_TRUE(Played("B"));
    EXPECT_FALSE(Played("C")) << "the item on air stays";

    Select({"B"});
    // Without ALL only the selected B is recycled, and A keeps its mark.
    View().ExecuteCommand(QStringLiteral("PLAYLIST 1 RECYCLE"));
    EXPECT_FALSE(Played("B"));
    EXPECT_TRUE(Played("A"));

    // B is still the selected row, yet A is recycled too: ALL does not look at the selection. It
    // also clears the marks, so those found after the next command are that command's own.
    View().ExecuteCommand(QStringLiteral("PLAYLIST 1 RECYCLE ALL"));
    EXPECT_FALSE(Played("A"));

    Select({"D"});
    // Marks the rows before the focused D as played: A and B, but not C, which is on air. D itself
    // stays unplayed.
    View().ExecuteCommand(QStringLiteral("PLAYLIST 1 SKIPTOHERE"));
    EXPECT_TRUE(Played("A"));
    EXPECT_TRUE(Played("B"));
    EXPECT_FALSE(Played("C"));
    EXPECT_FALSE(Played("D"));

    Select({"B", "C", "D"});
    // B and D go. C is selected but on air, and A is not selected, so "AC" is left.
    View().ExecuteCommand(QStringLiteral("PLAYLIST 1 DELETE"));
    EXPECT_EQ(Order(), "AC");
}

TEST_F(PlaybackTreeViewCommandsTest, SpaceAndEscapeDriveTheAutomationByTheOptions) {
    struct {
        const char* Name;
        Qt::Key Key;
        std::vector<O> Options;
        const char* Call;
    } const cases[] = {
        {"space", Qt::Key_Space, {O::plgoSpacebarAutomationNext}, "AutomationNext"},
        {"space without the option", Qt::Key_Space, {}, ""},
        {"escape: stop wins",
         Qt::Key_Escape,
         {O::plgoEscapeAutomationBreak, O::plgoEscapeAutomationStop},
         "AutomationStop"},
        {"escape: break", Qt::Key_Escape, {O::plgoEscapeAutomationBreak}, "AutomationBreak"},
        {"escape without the options", Qt::Key_Escape, {}, ""},
    };
    Songs(QStringLiteral("AB"));
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Name);
        TPlaylistGUIOptions options = View().GetOptions();
        // All three options are taken out before the case adds its own, since the view carries its
        // options over from one case to the next.
        for (const O option :
             {O::plgoSpacebarAutomationNext, O::plgoEscapeAutomationBreak, O::plgoEscapeAutomationStop})
            options.Exclude(option);
        for (const O option : test.Options)
            options.Include(option);
        View().SetOptions(options);
        fPlaylist->fCalls.clear();
        // The key is sent straight to the view, so it does not have to be shown or focused here.
        QTest::keyClick(&View(), test.Key);
        EXPECT_EQ(fPlaylist->fCalls.join(QStringLiteral(";")), test.Call);
    }
}

TEST_F(PlaybackTreeViewCommandsTest, MenuShortcutsWorkWhileTheViewHasTheFocus) {
    Songs(QStringLiteral("ABC"));
    // Emptied first, so that the playlist format found later can only come from this copy.
    QGuiApplication::clipboard()->clear();
    // Unlike keys the view handles itself, shortcuts of actions fire only in an active window with
    // the focus in the right place, so the view is shown, activated and focused first.
    View().show();
    QApplication::setActiveWindow(&View());
    View().setFocus();
    ASSERT_TRUE(ProcessEventsUntil([&] { return View().hasFocus(); }));
    Select({"B"});
    QTest::keyClick(&View(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(ClipboardHasFormat(ClipboardRegisterFormat(cPlaylistClipboardFormatName)));
    QTest::keyClick(&View(), Qt::Key_Delete);
    EXPECT_EQ(Order(), "AC");
}

TEST_F(PlaybackTreeViewCommandsTest, TheMenuShowsWhatTheSelectionAllows) {
    Songs(QStringLiteral("ABC"));
    SetHistory(Item("A"));
    Select({});
    // With nothing selected, Delete is hidden, whereas Copy stays in the menu and is only
    // disabled.
    EXPECT_FALSE(Shown("Delete"));
    // Reads the menu without a refresh of its own; the Shown() call just before has brought it up
    // to date.
    EXPECT_FALSE(Entry(View().GetPopupMenu(), "Copy")->isEnabled());

    Select({"A"});
    EXPECT_TRUE(Shown("Delete"));
    EXPECT_TRUE(Shown("Recycle"));
    EXPECT_FALSE(Shown("Mark as Played"));
    EXPECT_FALSE(Shown("Item Options")) << "a played item has no options to set";
    EXPECT_TRUE(Shown("Timing"));

    // A is played and B is not, so Recycle and Mark as Played both have something to act on.
    // Timing and Skip to here are not offered for two rows.
    Select({"A", "B"});
    EXPECT_TRUE(Shown("Recycle"));
    EXPECT_TRUE(Shown("Mark as Played"));
    EXPECT_FALSE(Shown("Timing"));
    EXPECT_FALSE(Shown("Skip to here"));
    Select({"B"});
    EXPECT_TRUE(Shown("Timing")) << "shown again after several rows were selected";
    EXPECT_TRUE(Shown("Item Options"));

    // Entries of modules that are not loaded stay hidden.
    EXPECT_FALSE(Shown("Create Container"));
    EXPECT_FALSE(Shown("Mix Editor (selection)"));
    EXPECT_FALSE(Shown("Unpack Embedded Playlist"));

    EXPECT_TRUE(Shown("Automation"));
    // Takes away the permission for automation, not automation itself; the entry goes with it at
    // the next refresh.
    fPlaylist->fOptions.Exclude(TPlaybackControlOption::plcoAllowAutomation);
    EXPECT_FALSE(Shown("Automation"));
}

TEST_F(PlaybackTreeViewCommandsTest, MenuEntriesSetTheirOptionsAndShowTheCurrentState) {
    Songs(QStringLiteral("AB"));
    Select({"B"});
    // Sets the check marks for the selected B; they are read right after this.
    View().UpdatePopupMenu();
    QAction* linked = Entry(Submenu("Item Options"), "Linked to next item");
    EXPECT_FALSE(linked->isChecked());
    linked->trigger();
    EXPECT_TRUE(Item("B")->GetOptions().Contains(TPlaylistItemOption::pioLinked));
    Entry(Submenu("Timing"), "Hard fixed time")->trigger();
    EXPECT_EQ(Item("B")->GetTiming(), TTiming::timHard);
    // The check marks are refreshed before they are read again, so they can show the timing just
    // set.
    View().UpdatePopupMenu();
    EXPECT_TRUE(Entry(Submenu("Timing"), "Hard fixed time")->isChecked());
    EXPECT_FALSE(Entry(Submenu("Timing"), "Normal")->isChecked());

    QAction* cleanUp = Entry(Submenu("Options"), "Move played items to Recycle Bin");
    EXPECT_FALSE(cleanUp->isChecked());
    // This option belongs to the playlist, so it is looked up there, while the GUI option
    // triggered further down is looked up in the view.
    cleanUp->trigger();
    EXPECT_TRUE(fPlaylist->fOptions.Contains(TPlaybackControlOption::plcoCleanUpHistory));
    EXPECT_EQ(Submenu("Options")->actions().size(), EnumCount<TPlaybackControlOption>() - 1)
        << "every option but the permission for automation";

    Entry(Submenu("GUI Options"), "Show album art")->trigger();
    EXPECT_TRUE(View().GetOptions().Contains(O::plgoAlbumArt));

    Entry(View().GetPopupMenu(), "Automation")->trigger();
    EXPECT_TRUE(fPlaylist->GetAutomation());
}

TEST_F(PlaybackTreeViewCommandsTest, AClickInTheLinkColumnTogglesTheLink) {
    Songs(QStringLiteral("AB"));
    View().show();
    const QRect cell =
        View().visualRect(View().GetTreeModel().IndexOf(View().NodeOfItem(Item("A")), cColumnLink));
    // An empty rectangle would mean that the cell is not laid out, and the click would then miss
    // the link column.
    ASSERT_FALSE(cell.isEmpty());
    // The cell is given in viewport coordinates, so the click goes to the viewport and not to the
    // view. The first click links A to the next item and the second undoes it, without touching B.
    QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_TRUE(Item("A")->GetOptions().Contains(TPlaylistItemOption::pioLinked));
    QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_FALSE(Item("A")->GetOptions().Contains(TPlaylistItemOption::pioLinked));
    EXPECT_FALSE(Item("B")->GetOptions().Contains(TPlaylistItemOption::pioLinked));
}

} // namespace
