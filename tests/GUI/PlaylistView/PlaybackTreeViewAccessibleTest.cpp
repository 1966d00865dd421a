/*
 * Reads the tree view through Qt's accessibility interfaces, the way a screen reader would. The
 * tests build a playlist with the fixture, ask Qt for the view's interface and compare its
 * children, names, states and places with the view. One interface stays in use while songs,
 * settings and focus change under it, so its answers have to follow the current state.
 */
#include "GUI/PlaylistView/PlaybackTreeView.h"

#include "Classes/Config/Configuration.h"
#include "GUI/PlaybackTreeViewFixture.h"

#include <QAccessible>
#include <QApplication>
#include <QItemSelectionModel>

#include <gtest/gtest.h>

namespace {

class PlaybackTreeViewAccessibleTest : public PlaybackTreeViewFixture {
protected:
    QAccessibleInterface* Accessible(QWidget& iWidget) {
        // Qt makes the interface on the first request and keeps it in its own cache, so the
        // pointer is only borrowed and must not be deleted.
        return QAccessible::queryAccessibleInterface(&iWidget);
    }
    QStringList ChildNames(QAccessibleInterface& iTree) {
        QStringList names;
        for (int i = 0; i < iTree.childCount(); ++i)
            names << iTree.child(i)->text(QAccessible::Name);
        return names;
    }
};

// Assistive programs see the view as a list named after its playlist and its item rows as list
// items named after their titles; underrun rows are no items.
TEST_F(PlaybackTreeViewAccessibleTest, TheViewIsAListOfItsItemRowsNamedAfterItsPlaylist) {
    Song("Intro", 12);
    Song("Song");
    QAccessibleInterface* tree = Accessible(View());
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->object(), &View());
    EXPECT_EQ(tree->text(QAccessible::Name), "Playlist");
    EXPECT_EQ(tree->role(), QAccessible::List);
    // There are three rows but two children: child 0 is the second row and child 1 the third. A
    // child index is therefore no row number.
    ASSERT_EQ(Rows(), QStringList({"[u]Intro", "Intro", "Song"}));
    EXPECT_EQ(ChildNames(*tree), QStringList({"Intro", "Song"}));
    QAccessibleInterface* song = tree->child(1);
    EXPECT_EQ(song->role(), QAccessible::ListItem);
    EXPECT_EQ(song->parent(), tree);
    EXPECT_EQ(tree->indexOfChild(song), 1);
    // An index just past the end or below zero gives null, not a neighbouring row.
    EXPECT_EQ(tree->child(2), nullptr);
    EXPECT_EQ(tree->child(-1), nullptr);

    // With three playlists each view names its number; the names are not translated.
    fConfig->WriteInteger(cMainCategory, "General", "PlaylistCount", 3);
    // The interface fetched before the setting changed gives the new name, so the name is worked
    // out when it is asked for.
    EXPECT_EQ(tree->text(QAccessible::Name), "Playlist 1");
    const auto secondPlaylist = CreateObject<TPlaybackControlDouble>(fInstance);
    // The index counts from 0 and the spoken number from 1, hence "Playlist 2".
    secondPlaylist->fIndex = 1;
    {
        TPlaybackTreeView second(nullptr, secondPlaylist, fInstance);
        EXPECT_EQ(Accessible(second)->text(QAccessible::Name), "Playlist 2");
        EXPECT_EQ(Accessible(second)->role(), QAccessible::List);
    }
}

// States, focus, place and hit tests of the view and its rows.
TEST_F(PlaybackTreeViewAccessibleTest, StatesFocusAndHitTestsFollowTheTree) {
    // Fetched while the playlist is still empty; the same interface must report the songs added
    // later.
    QAccessibleInterface* tree = Accessible(View());
    EXPECT_EQ(tree->childCount(), 0);
    EXPECT_EQ(tree->child(0), nullptr);
    EXPECT_EQ(tree->focusChild(), nullptr);

    Song("A");
    const IPlaylistItemPtr b = Song("B");
    Song("C");
    Settle();
    View().show();
    QApplication::setActiveWindow(&View());
    View().setFocus();
    // Focus can arrive with later events, so the test waits for it before it reads any state.
    ASSERT_TRUE(ProcessEventsUntil([&] { return View().hasFocus(); }));
    // Makes B both the current row and the only selected one, which is why B reports focused and
    // selected and A neither.
    View().selectionModel()->setCurrentIndex(View().GetTreeModel().IndexOf(Row(b)),
                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);

    QAccessibleInterface* rowA = tree->child(0);
    QAccessibleInterface* rowB = tree->child(1);
    const QAccessible::State stateB = rowB->state();
    EXPECT_TRUE(stateB.focusable && stateB.selectable && stateB.multiSelectable && stateB.focused &&
                stateB.selected);
    const QAccessible::State stateA = rowA->state();
    EXPECT_TRUE(stateA.focusable && stateA.selectable && stateA.multiSelectable);
    EXPECT_FALSE(stateA.focused || stateA.selected);
    const QAccessible::State treeState = tree->state();
    EXPECT_TRUE(treeState.focusable && treeState.readOnly && treeState.focused);
    EXPECT_EQ(tree->focusChild(), rowB);

    EXPECT_EQ(tree->rect(), QRect(View().mapToGlobal(QPoint(0, 0)), View().size()));
    const QRect rowRect = View().visualRect(View().GetTreeModel().IndexOf(Row(b), cColumnTitle));
    // visualRect() answers in viewport coordinates, so the point is mapped through the viewport.
    // The rect of the tree itself is that of the whole widget.
    const QPoint onB = View().viewport()->mapToGlobal(rowRect.center());
    EXPECT_EQ(tree->childAt(onB.x(), onB.y()), rowB);
    // Five pixels above the lower edge lies under the three rows: inside the tree, but on no
    // child.
    const QPoint belowRows = View().viewport()->mapToGlobal(QPoint(10, View().viewport()->height() - 5));
    EXPECT_EQ(tree->childAt(belowRows.x(), belowRows.y()), nullptr);
    EXPECT_TRUE(tree->rect().contains(belowRows)) << "the tree itself";
    const QPoint outside = View().mapToGlobal(QPoint(View().width() + 20, 10));
    EXPECT_EQ(tree->childAt(outside.x(), outside.y()), nullptr);
    EXPECT_FALSE(tree->rect().contains(outside));

    // Losing the keyboard focus leaves the current row as it is. The tree then has no focus child,
    // while row B still reports itself focused.
    View().clearFocus();
    ASSERT_TRUE(ProcessEventsUntil([&] { return !View().hasFocus(); }));
    EXPECT_FALSE(tree->state().focused);
    EXPECT_EQ(tree->focusChild(), nullptr);
    EXPECT_TRUE(rowB->state().focused) << "still the tree's focused row";
}

// A row's object is deleted with its row.
TEST_F(PlaybackTreeViewAccessibleTest, ARowsObjectGoesWithItsRow) {
    Song("A");
    Song("B");
    QAccessibleInterface* tree = Accessible(View());
    // The id is kept instead of the pointer, which would dangle once the row is gone; looking up
    // the id of a deleted interface gives null.
    const QAccessible::Id id = QAccessible::uniqueId(tree->child(0));
    ASSERT_NE(QAccessible::accessibleInterface(id), nullptr);
    {
        TUpdateObject::TUpdateLocker lock(*fPlaylist);
        fPlaylist->Delete(0);
    }
    Settle();
    EXPECT_EQ(QAccessible::accessibleInterface(id), nullptr);
    EXPECT_EQ(ChildNames(*tree), QStringList{"B"});
}

} // namespace
