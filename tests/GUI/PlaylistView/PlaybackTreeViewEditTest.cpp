/*
 * Drives the editing side of the playlist tree view: where a drop or paste lands, and what a
 * delete, cut or move takes along. The helpers fill fPlaylist with one-letter songs, pick rows by
 * title and act on the view; the outcome is then read back from the playlist, often as a short
 * string such as "AXYB". Rows can lag behind the playlist after an edit, so Synced() has to run
 * before the next selection by title. An item on air stays where it is when the selection around
 * it is deleted or moved.
 */
#include "GUI/PlaylistView/PlaybackTreeView.h"

#include "Classes/Interfaces/Playlist/FilePlaylistItemInterface.h"
#include "Classes/Object/Factory.h"
#include "GUI/Forms/Clipboard.h"
#include "GUI/PlaybackTreeViewFixture.h"
#include "Playlist/Items/ContainerPlaylistItem.h"
#include "Playlist/Items/FilePlaylistItem.h"

#include <QClipboard>
#include <QDropEvent>
#include <QItemSelectionModel>
#include <QMimeData>
#include <QUrl>

namespace {

using O = TPlaylistGUIOption;
using S = TPlayerState;

// Items and rows are addressed by title, so the titles within one test have to differ: Item()
// stops at the first match.
class PlaybackTreeViewEditTest : public PlaybackTreeViewFixture {
protected:
    void SetUp() override {
        IFactory& factory = fInstance->GetFactory();
        // The factory can create items of these three kinds only once their classes are
        // registered, so this happens before a test body pastes or drops something.
        factory.RegisterClass<IPlaylistItem>(TViewSongItem::ClassType().CreateAdapter(), 0);
        factory.RegisterClass<IPlaylistItem>(TFilePlaylistItem::ClassType().CreateAdapter(), 0);
        factory.RegisterClass<IPlaylistItem>(TContainerPlaylistItem::ClassType().CreateAdapter(), 0);
        // The clipboard belongs to the application and outlives a single test; content left there
        // would still be found by the next paste.
        QGuiApplication::clipboard()->clear();
    }

    // Songs A, B, C, ... in the playlist.
    void Songs(const QString& iTitles) {
        for (const QChar title : iTitles)
            Song(QString(title));
    }
    QStringList Titles(const IPlaylistPtr& iList) {
        QStringList result;
        // Held over the whole walk, so that the count and the indexes belong to the same state of
        // the playlist.
        TUpdateObject::TReadLocker lock(*iList);
        for (int i = 0; i < iList->GetCount(); ++i) {
            const IPlaylistItemPtr item = iList->GetItem(i);
            // A file item is listed by its path, other items by their title; one list can
            // therefore mix "A" and "/music/one.mp3".
            const auto file = std::dynamic_pointer_cast<IFilePlaylistItem>(item);
            result.append(file ? file->GetFilename() : item->GetTitle());
        }
        return result;
    }
    // Joined without a separator, which stays unambiguous only while the titles are single
    // letters.
    QString Order() { return Titles(fPlaylist).join(QString()); }
    // Searches the top level only: an item inside a container is not found, and an unknown title
    // gives null.
    IPlaylistItemPtr Item(const QString& iTitle) {
        for (int i = 0; i < fPlaylist->GetCount(); ++i)
            if (fPlaylist->GetItem(i)->GetTitle() == iTitle)
                return fPlaylist->GetItem(i);
        return nullptr;
    }
    // Looks the row up afresh on each call, so no row pointer has to survive an edit.
    TListTreeNode* Row(const QString& iTitle) { return View().NodeOfItem(Item(iTitle)); }
    // Selects the rows of the titles; the first becomes the focused row.
    void Select(const QStringList& iTitles) {
        QItemSelectionModel& selection = *View().selectionModel();
        selection.clearSelection();
        for (const QString& title : iTitles)
            selection.select(View().GetTreeModel().IndexOf(Row(title)),
                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // NoUpdate moves the current index without touching the selection built above:
        // Select({"A", "B", "C"}) leaves three rows selected and A focused. An empty list clears
        // the selection but keeps the old current index.
        if (!iTitles.isEmpty())
            selection.setCurrentIndex(View().GetTreeModel().IndexOf(Row(iTitles.front())),
                                      QItemSelectionModel::NoUpdate);
    }
    void Focus(const QString& iTitle) { Select({iTitle}); }
    // Clearing the selection leaves the current index where it was, so an invalid index is set as
    // well; otherwise a paste would still find a focused row.
    void Unfocus() {
        View().selectionModel()->clearSelection();
        View().selectionModel()->setCurrentIndex({}, QItemSelectionModel::NoUpdate);
    }
    // The first player plays the item: it is on air.
    void OnAir(const QString& iTitle) {
        // Added once and reused, so a second call moves the same player to another item instead of
        // putting two on air.
        if (fPlaylist->fPlayers.empty())
            fPlaylist->AddPlayer(QStringLiteral("A"), 0xFF0000);
        fPlaylist->fPlayers[0]->Set(S::psPlaying, Item(iTitle));
    }
    // The played state sits in the playlist's entry for the item, not in the item itself.
    bool Played(const QString& iTitle) {
        return fPlaylist->Entry(Item(iTitle))->GetState() == TPlaylistItemState::pisHistory;
    }
    // The playlist's changes reach the rows.
    void Synced() {
        Settle();
        View().ForceUpdate();
    }
    // A drag from another program that enters the view and drops at the row (the end
    // without one).
    void DropFromOutside(const QMimeData& iData, TListTreeNode* iRow, Qt::KeyboardModifiers iModifiers = {}) {
        // Two pixels above the lower edge of the viewport: below the last row as long as the few
        // rows do not fill the view.
        QPoint point(10, View().viewport()->height() - 2);
        if (iRow) {
            const QRect rect = View().visualRect(View().GetTreeModel().IndexOf(iRow, cColumnTitle));
            // One pixel below the row's upper edge, near enough to the edge for the drop to count
            // as above the row and not on it.
            point = QPoint(rect.left() + 10, rect.top() + 1);
        }
        // Enter goes before drop, as in a real drag, and both go to the viewport, where a scroll
        // area receives its mouse and drag events. sendEvent() returns after the handling, so the
        // events on the stack can be examined right away.
        QDragEnterEvent enter(point, Qt::CopyAction | Qt::MoveAction, &iData, Qt::LeftButton, iModifiers);
        QCoreApplication::sendEvent(View().viewport(), &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent event(point, Qt::CopyAction | Qt::MoveAction, &iData, Qt::LeftButton, iModifiers);
        QCoreApplication::sendEvent(View().viewport(), &event);
        EXPECT_TRUE(event.isAccepted());
        // Copy and move were both offered; the handler has to accept the event and still report
        // that neither took place.
        EXPECT_EQ(event.dropAction(), Qt::IgnoreAction) << "the source never deletes what it dragged";
    }
    // The caller owns the result: the clipboard takes it over through release(), while a drop
    // borrows it for the length of the call. The paths need not exist, as only URLs are built from
    // them.
    static std::unique_ptr<QMimeData> Files(const QStringList& iNames) {
        auto data = std::make_unique<QMimeData>();
        QList<QUrl> urls;
        for (const QString& name : iNames)
            urls.append(QUrl::fromLocalFile(name));
        data->setUrls(urls);
        return data;
    }
    // Builds a playlist apart from fPlaylist with new items of its own; an empty list of titles
    // gives an empty playlist.
    IPlaylistPtr PlaylistOf(const QStringList& iTitles) {
        const auto list = CreateObject<TPlaylist>(fInstance, false);
        for (const QString& title : iTitles) {
            const auto item = CreateObject<TViewSongItem>(fInstance);
            item->SetTitle(title);
            list->Add(item);
        }
        return list;
    }
};

TEST_F(PlaybackTreeViewEditTest, InsertionPointsFollowTheRowAndTheDropMode) {
    Songs(QStringLiteral("AB"));
    const auto container = Container(QStringLiteral("K"), {"k1"});
    // An underrun of 20 gives B a warning row in front of it, so from here on row numbers and
    // playlist indexes differ.
    fPlaylist->Entry(Item("B"))->SetCalculatedDuration(TCalculatedDurationType::cdtUnderrun, 20);
    SetOption(O::plgoExpandContainers, true);
    SetOption(O::plgoUnderruns, true);
    TListTreeNode* containerRow = Row("K");
    ASSERT_EQ(containerRow->Children.size(), 1U);
    TListTreeNode* innerRow = containerRow->Children.front().get();
    // The top rows are A, the underrun of B, B and K. K is thus the fourth row but has index 2 in
    // the playlist, and the expected indexes below count items, not rows.
    TListTreeNode* underrunRow = View().GetTreeModel().Root()->Children[1].get();
    ASSERT_EQ(underrunRow->Kind, cUnderrunNodeKind);

    const IBaseListPtr top = fPlaylist;
    const IBaseListPtr content = container->fInner;
    // List tells whether the insertion goes into the playlist or into the content of K, and Index
    // is the position there. The end of the playlist is 3 (A, B, K), the end of the content is 1
    // (k1).
    struct {
        const char* Name;
        TListTreeNode* Node;
        TDropMode Mode;
        IBaseListPtr List;
        int Index;
    } const cases[] = {
        {"no row: the end", nullptr, TDropMode::dmAbove, top, 3},
        {"above a row: before it", Row("B"), TDropMode::dmAbove, top, 1},
        {"below a row: after it", Row("A"), TDropMode::dmBelow, top, 1},
        {"on an item row: before it", Row("B"), TDropMode::dmOnNode, top, 1},
        {"an underrun row: before its item", underrunRow, TDropMode::dmBelow, top, 1},
        {"on a container: the end of its content", containerRow, TDropMode::dmOnNode, content, 1},
        {"below an open container: the top of its content", containerRow, TDropMode::dmBelow, content, 0},
        {"above a container: before it", containerRow, TDropMode::dmAbove, top, 2},
        {"below a row inside: after it in the content", innerRow, TDropMode::dmBelow, content, 1},
    };
    for (const auto& test : cases) {
        IBaseListPtr list;
        // Neither the null list nor -1 is expected by a case, so an output left unset shows up as
        // a failure.
        int index = -1;
        ASSERT_TRUE(View().GetInsertionPoint(test.Node, test.Mode, list, index)) << test.Name;
        EXPECT_EQ(list, test.List) << test.Name;
        EXPECT_EQ(index, test.Index) << test.Name;
    }
}

TEST_F(PlaybackTreeViewEditTest, DeletingLeavesTheItemOnAirAndCutCopiesOnlyWhatWent) {
    Songs(QStringLiteral("ABCD"));
    OnAir("B");
    Select({"A", "B", "C"});
    // The returned playlist holds what really went: B is on air and stays, so of A, B and C only A
    // and C are in it.
    const IPlaylistPtr removed = View().DeleteSelectedItems();
    EXPECT_EQ(Titles(removed), QStringList({"A", "C"}));
    EXPECT_EQ(Order(), "BD");

    // Everything refused: the clipboard holds an empty playlist, not the old content.
    Synced();
    // Old content is put there first, so that a cut which wrote nothing would be noticed: one item
    // would come back instead of none.
    CopyPlaylistToClipboard(PlaylistOf({"old"}));
    Select({"B"});
    View().CutSelection();
    EXPECT_EQ(Order(), "BD");
    // Reads the clipboard the way a paste does, by the registered format name and the XML inside
    // it. The format is asserted before the document is dereferenced.
    const TClipboardFormat format = ClipboardRegisterFormat(cPlaylistClipboardFormatName);
    ASSERT_TRUE(ClipboardHasFormat(format));
    const auto pasted = CreateObject<TPlaylist>(fInstance, false);
    pasted->LoadFromXML(ClipboardGetXMLDocument(format)->GetDocumentElement());
    EXPECT_EQ(pasted->GetCount(), 0);
}

TEST_F(PlaybackTreeViewEditTest, PastePrefersTheOwnFormatAndGoesBeforeTheFocusedRowOrAtTheEnd) {
    Songs(QStringLiteral("AB"));
    // Both the own format and a file list: the own format wins.
    std::unique_ptr<QMimeData> both = CreatePlaylistMimeData(PlaylistOf({"X", "Y"}));
    // Adds the file list next to the playlist format in the same object, so the paste has to
    // choose between them.
    both->setUrls({QUrl::fromLocalFile(QStringLiteral("/music/file.mp3"))});
    // The clipboard takes ownership of the data, hence release().
    QGuiApplication::clipboard()->setMimeData(both.release());
    Focus("B");
    View().Paste();
    EXPECT_EQ(Order(), "AXYB");

    Synced();
    // With no focused row the paste has no row to go before, so the two files land behind B.
    Unfocus();
    QGuiApplication::clipboard()->setMimeData(Files({"/music/one.mp3", "/music/two.mp3"}).release());
    View().Paste();
    EXPECT_EQ(Titles(fPlaylist), QStringList({"A", "X", "Y", "B", "/music/one.mp3", "/music/two.mp3"}));
}

TEST_F(PlaybackTreeViewEditTest, TheSelectionMovesToTheDropPointButNeverIntoItself) {
    Songs(QStringLiteral("ABCDE"));
    Select({"B", "C"});
    // Dropping onto the dragged rows is refused; a row elsewhere or no row is fine.
    EXPECT_FALSE(View().CanDropOn(&View(), Row("B")));
    // Passing the view as its own source makes this a drag within the view, which is what brings
    // the dragged rows into question.
    EXPECT_FALSE(View().CanDropOn(&View(), Row("C")));
    EXPECT_TRUE(View().CanDropOn(&View(), Row("D")));
    EXPECT_TRUE(View().CanDropOn(&View(), nullptr));

    // Below the row directly above them: the order stays.
    View().MoveSelection(Row("A"), TDropMode::dmBelow);
    // The insertion point 1 is where the block B, C already begins, so taking it out and putting
    // it back changes nothing.
    EXPECT_EQ(Order(), "ABCDE");
    Synced();
    Select({"B", "C"});
    // Below D is index 4 in the old order. B and C leave from in front of it, so the block ends up
    // at index 2: A, D, B, C, E.
    View().MoveSelection(Row("D"), TDropMode::dmBelow);
    EXPECT_EQ(Order(), "ADBCE");
    Synced();
    Select({"B", "C"});
    View().MoveSelection(nullptr, TDropMode::dmNowhere);
    EXPECT_EQ(Order(), "ADEBC");
    Synced();
    Select({"E"});
    View().MoveSelection(Row("A"), TDropMode::dmAbove);
    EXPECT_EQ(Order(), "EADBC");
}

TEST_F(PlaybackTreeViewEditTest, AMoveKeepsTheItemOnAirInItsPlace) {
    Songs(QStringLiteral("ABCD"));
    OnAir("B");
    Select({"A", "B"});
    // B is selected too but on air, so only A travels behind D.
    View().MoveSelection(Row("D"), TDropMode::dmBelow);
    EXPECT_EQ(Order(), "BCDA");
}

TEST_F(PlaybackTreeViewEditTest, AutoRecycleMakesItemsUnplayedOnlyAtOrAfterTheNextIndex) {
    struct {
        const char* Name;
        bool AutoRecycle;
        const char* Target;
        TDropMode Mode;
        bool Played;
    } const cases[] = {
        {"below the next item", true, "D", TDropMode::dmBelow, false},
        {"at the next item", true, "C", TDropMode::dmAbove, false},
        {"above the next item", true, "B", TDropMode::dmAbove, true},
        {"without the option", false, "D", TDropMode::dmBelow, true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Name);
        // Each case starts with a new view, an empty playlist and no players; a player kept from
        // the case before would still count for the next index.
        fView.reset();
        fPlaylist->Clear();
        fPlaylist->fPlayers.clear();
        Songs(QStringLiteral("ABCD"));
        SetHistory(Item("A"));
        SetHistory(Item("B"));
        // The last argument marks the loaded item as the next one. With C at index 2, A and B lie
        // before it and both are played.
        fPlaylist->AddPlayer(QStringLiteral("A"), 0xFF0000)->Set(S::psLoaded, Item("C"), true);
        ASSERT_EQ(fPlaylist->GetNextIndex(), 2);
        SetOption(O::plgoAutoRecycle, test.AutoRecycle);
        Select({"A"});
        // Insertion points of the cases: below D is 4 and above C is 2, both not below the next
        // index 2, so A becomes unplayed. Above B is 1, so A stays played.
        View().MoveSelection(Row(test.Target), test.Mode);
        EXPECT_EQ(Played("A"), test.Played);
        EXPECT_TRUE(Played("B")) << "only the moved items change";
    }
}

TEST_F(PlaybackTreeViewEditTest, FilesDroppedFromAFileManagerBecomeItemsAtTheDropRow) {
    Songs(QStringLiteral("AB"));
    // The temporary data lives until the end of this statement, long enough for both events.
    DropFromOutside(*Files({"/music/one.mp3", "/music/two.mp3"}), Row("B"));
    EXPECT_EQ(Titles(fPlaylist), QStringList({"A", "/music/one.mp3", "/music/two.mp3", "B"}));
}

TEST_F(PlaybackTreeViewEditTest, ShiftWrapsADropIntoOneContainer) {
    Songs(QStringLiteral("AB"));
    DropFromOutside(*Files({"/music/one.mp3", "/music/two.mp3", "/music/three.mp3"}), nullptr,
                    Qt::ShiftModifier);
    // A, B and one container for the three files; without Shift there would be five items.
    ASSERT_EQ(fPlaylist->GetCount(), 3);
    const IPlaylistItemPtr container = fPlaylist->GetItem(2);
    EXPECT_EQ(container->GetTitle(), "Container");
    const auto inner = std::dynamic_pointer_cast<IContainerLikePlaylistItem>(container);
    ASSERT_TRUE(inner);
    EXPECT_EQ(Titles(inner->GetPlaylist()),
              QStringList({"/music/one.mp3", "/music/two.mp3", "/music/three.mp3"}));
}

TEST_F(PlaybackTreeViewEditTest, ADropFromAnotherViewInsertsCopiesOfItsSelection) {
    Songs(QStringLiteral("AB"));
    const auto other = CreateObject<TPlaybackControlDouble>(fInstance);
    other->fIndex = 1;
    other->AddSong(QStringLiteral("X"), QStringLiteral("Artist"), 100);
    other->AddSong(QStringLiteral("Y"), QStringLiteral("Artist"), 100);
    {
        // The source view lives only in this block, so the checks after it show what remains once
        // it is gone.
        TPlaybackTreeView source(nullptr, other, fInstance);
        source.selectAll();
        ASSERT_TRUE(source.HasDragData(InterfaceID<IPlaylist>()));
        EXPECT_FALSE(source.HasDragData(InterfaceID<IPlaylistItem>()));
        // A drag of a selection offers a whole playlist; asking for an interface that
        // HasDragData() denies throws.
        EXPECT_THROW(source.GetDragData(InterfaceID<IPlaylistItem>()), Exception);
        EXPECT_TRUE(View().CanDropOn(&source, Row("A")));
        const auto dragged =
            std::dynamic_pointer_cast<IPlaylist>(source.GetDragData(InterfaceID<IPlaylist>()));
        View().DropList(Row("B"), TDropMode::dmAbove, dragged, false);
    }
    EXPECT_EQ(Order(), "AXYB");
    // X stands at index 1 here and at index 0 in the other playlist: the same title, but a
    // different object.
    EXPECT_NE(fPlaylist->GetItem(1), other->GetItem(0)) << "the other playlist keeps its own items";
    EXPECT_EQ(other->GetCount(), 2);
}

TEST_F(PlaybackTreeViewEditTest, TheDragLevelCountsContainersBetweenTheRowAndTheList) {
    Songs(QStringLiteral("A"));
    const auto container = Container(QStringLiteral("K"), {"k1"});
    SetOption(O::plgoExpandContainers, true);
    EXPECT_EQ(View().GetDragDataLevel(fPlaylist), -1) << "nothing selected";
    QItemSelectionModel& selection = *View().selectionModel();
    // Select() cannot reach k1, as it finds top-level items only, so the row is taken from the
    // children of K.
    selection.select(View().GetTreeModel().IndexOf(Row("K")->Children.front().get()),
                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(View().GetDragDataLevel(container->fInner), 0);
    // One container, K, lies between k1 and the playlist. The content of K itself gives 0, and a
    // list that does not enclose the row gives -1.
    EXPECT_EQ(View().GetDragDataLevel(fPlaylist), 1);
    EXPECT_EQ(View().GetDragDataLevel(PlaylistOf({})), -1);
}

} // namespace
