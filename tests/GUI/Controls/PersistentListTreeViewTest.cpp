/*
 * Tests the clipboard and drag and drop of a tree view that shows a persistent list. Copying
 * writes the selected rows as XML under the list's own format, and pasting builds new items from
 * that XML, which needs their classes registered in the instance's factory. Dragging within one
 * view moves rows, while a drop from another view of the same kind copies them. A view learns of
 * list changes through messages, so tests check the list at once but wait for the event loop
 * before they use new row indexes.
 */
#include "GUI/Controls/PersistentListTreeView.h"

#include "Classes/ConfigObjectListFixtures.h"
#include "Classes/Object/Factory.h"
#include "GUI/Forms/MessageDialog.h"
#include "GUI/GUITestSupport.h"
#include "Playlist/Items/PlaylistItem.h"
#include "Playlist/Model/Playlist.h"

#include <QAction>
#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// A plain item that can be saved and, once registered, created again from its class ID when
// pasted.
class TNamedItem : public TPlaylistItem {
    ONDALIS_OBJECT(TNamedItem, TPlaylistItem, ClassIDAttribute("NamedItem"))
public:
    using TPlaylistItem::TPlaylistItem;
};

// An item that cannot be written as XML.
class TUnwritableItem : public TPlaylistItem {
    ONDALIS_OBJECT(TUnwritableItem, TPlaylistItem, ClassIDAttribute("UnwritableItem"))
public:
    using TPlaylistItem::TPlaylistItem;

protected:
    // Throws in the middle of saving, so a copy or cut fails after it has begun to write.
    void SaveXMLFields(const ISXMLNodePtr&, std::uint32_t) override {
        throw Exception(QStringLiteral("Cannot write the item"));
    }
};

// A list kind without a clipboard format of its own.
class TUnformattedList : public TFixtureObjectList {
    ONDALIS_OBJECT(TUnformattedList, TFixtureObjectList)
public:
    using TFixtureObjectList::TFixtureObjectList;
    // The empty name is what marks the list as having no format; the rest behaves like the fixture
    // list.
    QString GetClipboardFormatName() override { return QString(); }
};

// The view of a playlist follows the playlist's own change message, as the playlist editors do.
class TPlaylistListView : public TPersistentListTreeView {
public:
    TPlaylistListView(QWidget* iOwner, IInstanceDataPtr iInstance)
        : TPersistentListTreeView(iOwner, std::move(iInstance)) {
        // Set in the constructor, so it is in place before SetList connects a playlist.
        fListChangeMessage = QStringLiteral("PLAYLIST_CHANGE");
    }
};

class PersistentListTreeViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Pasted XML is turned back into objects by the factory, so a class missing here could not
        // be pasted.
        fInstance->GetFactory().RegisterClass<IPlaylistItem>(TNamedItem::ClassType().CreateAdapter(), 0);
        fInstance->GetFactory().RegisterClass<IFixtureObject>(TAlphaObject::ClassType().CreateAdapter(), 0);
        // The clipboard is shared by the whole process; what an earlier test left there could
        // otherwise enable Paste.
        QGuiApplication::clipboard()->clear();
    }
    void TearDown() override {
        // The views hold the instance and show its lists, so they go before it is finalized.
        fViews.clear();
        fInstance->Finalize();
    }

    std::shared_ptr<TPlaylist> Playlist(const QStringList& iTitles) {
        auto playlist = CreateObject<TPlaylist>(fInstance);
        for (const QString& title : iTitles) {
            const auto item = CreateObject<TNamedItem>(fInstance);
            item->SetTitle(title);
            playlist->Add(item);
        }
        return playlist;
    }
    // Reads the list itself, not the view, so the result is current even while the view's update
    // is still waiting.
    static QStringList Titles(const IPlaylistPtr& iPlaylist) {
        QStringList titles;
        for (int i = 0; i < iPlaylist->GetCount(); ++i)
            titles << iPlaylist->GetItem(i)->GetTitle();
        return titles;
    }
    // Opens a view that fits the kind of list. The fixture owns it until TearDown, and the
    // reference stays valid when more views are added because the vector holds pointers.
    TPersistentListTreeView& View(const IBaseListPtr& iList) {
        if (std::dynamic_pointer_cast<IPlaylist>(iList))
            fViews.push_back(std::make_unique<TPlaylistListView>(nullptr, fInstance));
        else
            fViews.push_back(std::make_unique<TPersistentListTreeView>(nullptr, fInstance));
        fViews.back()->SetList(iList);
        return *fViews.back();
    }
    // The row's node, or none for -1 (below the last row).
    static TListTreeNode* Row(TPersistentListTreeView& iView, int iRow) {
        return iRow < 0 ? nullptr : iView.GetTreeModel().NodeOf(iView.model()->index(iRow, 0));
    }
    // Replaces the selection row by row. Selecting through the model leaves the current row alone,
    // which matters because Paste goes by the current row and Copy by the selection.
    static void Select(TPersistentListTreeView& iView, const std::vector<int>& iRows) {
        iView.selectionModel()->clearSelection();
        for (int row : iRows)
            iView.selectionModel()->select(iView.model()->index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    std::shared_ptr<TTestConfiguration> fConfig = std::make_shared<TTestConfiguration>();
    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance(fConfig);
    std::vector<std::unique_ptr<TPersistentListTreeView>> fViews;
};

TEST_F(PersistentListTreeViewTest, CopiedItemsPasteAtTheFocusOrAtTheEndOfAnotherView) {
    const auto source = Playlist({"one", "two", "three"});
    TPersistentListTreeView& from = View(source);
    EXPECT_EQ(from.GetClipboardFormat(), "application/x-ondalis-playlist");
    // Leaves out the middle row, so the paste also shows that a gap in the selection is closed and
    // the order kept.
    Select(from, {0, 2});
    from.Copy();
    ASSERT_TRUE(ClipboardHasFormat("application/x-ondalis-playlist"));
    // The XML is offered as plain text too, with the same content under both formats.
    EXPECT_EQ(ClipboardGetUnicodeText(cfUnicodeText),
              ClipboardGetUnicodeText("application/x-ondalis-playlist"));
    EXPECT_EQ(Titles(source), (QStringList{"one", "two", "three"}));

    const auto target = Playlist({"a", "b"});
    TPersistentListTreeView& to = View(target);
    // The actions get their enabled state here, so it has to run after the copy.
    to.UpdatePopupMenu();
    EXPECT_TRUE(to.GetPasteAction()->isEnabled());
    // Without a current row there is no place to insert, so the paste appends.
    to.selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    to.Paste();
    EXPECT_EQ(Titles(target), (QStringList{"a", "b", "one", "three"}));
    // The pasted items are copies.
    EXPECT_NE(target->GetItem(2), source->GetItem(0));

    // The playlist already has four items, but index(1, 0) has to refer to the view's rows after
    // its update.
    ASSERT_TRUE(ProcessEventsUntil([&] { return to.model()->rowCount() == 4; }));
    // With "b" current the copies go in front of it, at index 1, and push it down. NoUpdate moves
    // the focus without touching the selection.
    to.selectionModel()->setCurrentIndex(to.model()->index(1, 0), QItemSelectionModel::NoUpdate);
    to.Paste();
    EXPECT_EQ(Titles(target), (QStringList{"a", "one", "three", "b", "one", "three"}));
}

TEST_F(PersistentListTreeViewTest, CutRemovesOnlyWhatReachedTheClipboard) {
    const auto playlist = Playlist({"one", "two"});
    TPersistentListTreeView& view = View(playlist);
    Select(view, {1});
    view.Cut();
    EXPECT_EQ(Titles(playlist), QStringList{"one"});
    // The view must have dropped the cut row before new rows are selected by index further down.
    ASSERT_TRUE(ProcessEventsUntil([&] { return view.model()->rowCount() == 1; }));
    const auto pasted = Playlist({});
    // Loading the clipboard into an empty playlist shows what the cut wrote there.
    pasted->LoadFromXML(ClipboardGetXMLDocument(view.GetClipboardFormat())->GetDocumentElement());
    EXPECT_EQ(Titles(pasted), QStringList{"two"});

    // An item that cannot be written: the message says why and the items stay.
    const auto bad = CreateObject<TUnwritableItem>(fInstance);
    bad->SetTitle("unwritable");
    playlist->Add(bad);
    ASSERT_TRUE(ProcessEventsUntil([&] { return view.model()->rowCount() == 2; }));
    // One good and one bad item are cut together. The failure of the second keeps the first in the
    // list as well, so a cut is all or nothing.
    Select(view, {0, 1});
    QString shown;
    {
        // The script has to exist before Cut is called, because the message box is modal and Cut
        // does not return until it is closed. The text is read before the click, while the dialog
        // is certain to be there.
        TModalScript error({[&](QWidget* iDialog) {
            shown = static_cast<TMessageForm*>(iDialog)->Message->text();
            FindChildWithText<QPushButton>(iDialog, "OK")->click();
        }});
        view.Cut();
    }
    EXPECT_EQ(shown, "Cannot write the item");
    EXPECT_EQ(Titles(playlist), (QStringList{"one", "unwritable"}));
    // The clipboard still holds what the first cut put there.
    pasted->LoadFromXML(ClipboardGetXMLDocument(view.GetClipboardFormat())->GetDocumentElement());
    // A single "two" also shows that loading replaces the earlier content of the playlist instead
    // of adding to it.
    EXPECT_EQ(Titles(pasted), QStringList{"two"});
}

TEST_F(PersistentListTreeViewTest, AListWithoutAFormatOfItsOwnCopiesNothingAndPastesNothing) {
    const auto list = CreateObject<TUnformattedList>(fInstance, false, true);
    list->SetConfig(Sections({{"Type=Alpha", "Host=studio"}}));
    TPersistentListTreeView& view = View(list);
    EXPECT_TRUE(view.GetClipboardFormat().isEmpty());
    // A row is selected, so a disabled Copy is due to the missing format and not to an empty
    // selection.
    Select(view, {0});
    view.UpdatePopupMenu();
    EXPECT_FALSE(view.GetCopyAction()->isEnabled());
    EXPECT_FALSE(view.GetPasteAction()->isEnabled());
    // Asked all the same, it puts the text alone on the clipboard.
    view.Copy();
    // Exactly one format is present, so no XML is offered that another view could try to paste.
    EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->formats(), QStringList{cfUnicodeText});
    EXPECT_TRUE(ClipboardGetUnicodeText(cfUnicodeText).contains("studio"));

    view.SetReadOnly(true);
    view.UpdatePopupMenu();
    EXPECT_FALSE(view.GetCutAction()->isVisible());
    // Its key does nothing either.
    view.Cut();
    EXPECT_EQ(list->GetCount(), 1);
    EXPECT_FALSE(view.GetPasteAction()->isVisible());
    EXPECT_TRUE(view.GetCopyAction()->isVisible());
}

TEST_F(PersistentListTreeViewTest, DraggedRowsMoveWithinTheViewButNeverOntoThemselves) {
    // Target is the row before the drop, with -1 for the empty space below the rows.
    struct TCase {
        std::vector<int> Dragged;
        int Target;
        TDropMode Mode;
        QStringList Expected;
    };
    // A drop on a row counts as a drop above it. Dragging "one" to row 2 takes it out and puts it
    // before "three": two, one, three, four. Several rows keep their order, so rows 1 and 3
    // dropped below row 0 become one, two, four, three.
    const TCase cases[] = {
        {{0}, 2, TDropMode::dmAbove, {"two", "one", "three", "four"}},
        {{0}, 2, TDropMode::dmOnNode, {"two", "one", "three", "four"}},
        {{3}, 0, TDropMode::dmAbove, {"four", "one", "two", "three"}},
        // Below the last row, or below every row, appends.
        {{0}, 3, TDropMode::dmBelow, {"two", "three", "four", "one"}},
        {{0, 1}, -1, TDropMode::dmNowhere, {"three", "four", "one", "two"}},
        {{0, 1}, 3, TDropMode::dmAbove, {"three", "one", "two", "four"}},
        {{1, 3}, 0, TDropMode::dmBelow, {"one", "two", "four", "three"}},
    };
    for (const TCase& c : cases) {
        // A drop changes the list, so each case starts from a fresh playlist and view.
        const auto playlist = Playlist({"one", "two", "three", "four"});
        TPersistentListTreeView& view = View(playlist);
        Select(view, c.Dragged);
        ASSERT_TRUE(view.CanDropOn(&view, Row(view, c.Target), c.Mode));
        // The view is its own source here, which makes the drop a move.
        view.DropOn(&view, nullptr, Row(view, c.Target), c.Mode, Qt::NoModifier);
        EXPECT_EQ(Titles(playlist), c.Expected) << "dragging " << c.Dragged.front() << " to " << c.Target;
    }

    const auto playlist = Playlist({"one", "two", "three"});
    TPersistentListTreeView& view = View(playlist);
    Select(view, {0, 1});
    // Row 1 is one of the dragged rows and cannot be its own target.
    EXPECT_FALSE(view.CanDropOn(&view, Row(view, 1), TDropMode::dmOnNode));
    // DropOn is called despite the refusal and must leave the list alone by itself.
    view.DropOn(&view, nullptr, Row(view, 1), TDropMode::dmBelow, Qt::NoModifier);
    EXPECT_EQ(Titles(playlist), (QStringList{"one", "two", "three"}));
    EXPECT_TRUE(view.CanDropOn(&view, Row(view, 2), TDropMode::dmOnNode));
    view.SetReadOnly(true);
    EXPECT_FALSE(view.CanDropOn(&view, Row(view, 2), TDropMode::dmOnNode));
}

TEST_F(PersistentListTreeViewTest, ADropFromAViewOfTheSameKindCopiesAndOtherKindsAreRefused) {
    const auto source = Playlist({"one", "two", "three"});
    TPersistentListTreeView& from = View(source);
    const auto target = Playlist({"a", "b"});
    TPersistentListTreeView& to = View(target);
    // The level is -1 while nothing is selected and 0 once rows of this list are. A list that
    // belongs to another view gives -1 as well.
    EXPECT_EQ(from.GetDragDataLevel(source), -1);
    Select(from, {0, 2});
    EXPECT_EQ(from.GetDragDataLevel(source), 0);
    EXPECT_EQ(from.GetDragDataLevel(target), -1);

    ASSERT_TRUE(to.CanDropOn(&from, Row(to, 1), TDropMode::dmAbove));
    to.DropOn(&from, nullptr, Row(to, 1), TDropMode::dmAbove, Qt::NoModifier);
    EXPECT_EQ(Titles(target), (QStringList{"a", "one", "three", "b"}));
    EXPECT_EQ(Titles(source), (QStringList{"one", "two", "three"}));
    // Different objects: the source keeps its items and the target gets its own.
    EXPECT_NE(target->GetItem(1), source->GetItem(0));

    const auto objects = CreateObject<TFixtureObjectList>(fInstance, false, true);
    objects->SetConfig(Sections({{"Type=Alpha", "Host=studio"}}));
    TPersistentListTreeView& other = View(objects);
    Select(other, {0});
    EXPECT_FALSE(to.CanDropOn(&other, Row(to, 0), TDropMode::dmAbove));
    // The refused drop is carried out anyway; the count of 4, two items and two copies, must not
    // change.
    to.DropOn(&other, nullptr, Row(to, 0), TDropMode::dmAbove, Qt::NoModifier);
    EXPECT_EQ(target->GetCount(), 4);
    EXPECT_FALSE(other.HasDragData(InterfaceID<IPlaylist>()));
    // Written as try and catch because the message is checked as well as the type. The added
    // failure is reached if nothing is thrown.
    try {
        other.GetDragData(InterfaceID<IPlaylist>());
        ADD_FAILURE() << "drag data of another kind";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Invalid drag data requested");
    }

    // What the view does not know goes to its drop handler.
    QObject stranger;
    int handled = 0;
    to.OnDragOver = [&](QObject* iSource, TListTreeNode*, TDropMode) { return iSource != &from; };
    to.OnDragDrop = [&](QObject*, const QMimeData*, TListTreeNode* iTarget, TDropMode) {
        // A wrong target adds 100, so it cannot be mistaken for the expected count.
        handled += iTarget == Row(to, 0) ? 1 : 100;
    };
    EXPECT_TRUE(to.CanDropOn(&stranger, Row(to, 0), TDropMode::dmOnNode));
    to.DropOn(&stranger, nullptr, Row(to, 0), TDropMode::dmOnNode, Qt::NoModifier);
    EXPECT_EQ(handled, 1);
    // Files dropped from another program come without a source, in the middle of a row.
    to.resize(300, 200);
    to.show();
    // Rows have no height until the view is laid out, and the drop point is computed from one.
    ASSERT_TRUE(ProcessEventsUntil([&] { return to.visualRect(to.model()->index(0, 0)).height() > 0; }));
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QStringLiteral("/music/a.mp3"))});
    const QPoint point = to.visualRect(to.model()->index(0, 0)).center();
    // Qt delivers a drag as enter, move and drop, and the test sends them to the viewport in the
    // same order. With no source object, OnDragOver sees a pointer other than &from and accepts.
    QDragEnterEvent enter(point, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(to.viewport(), &enter);
    QDragMoveEvent move(point, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(to.viewport(), &move);
    EXPECT_TRUE(move.isAccepted());
    QDropEvent drop(QPointF(point), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(to.viewport(), &drop);
    // The handler ran once for the stranger and once for the files, both times on row 0, and the
    // list itself took nothing.
    EXPECT_EQ(handled, 2);
    EXPECT_EQ(target->GetCount(), 4);
}

} // namespace
