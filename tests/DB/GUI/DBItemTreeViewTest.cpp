/*
 * Checks the item list of a folder: its popup menu, its columns and sorting, the way it writes
 * file names, and what selecting, dragging and updating do. Except for the file name test, items
 * are saved through the connection first, then ShowFolder points the view at folder 12 and the
 * test reads the view's nodes. Rows are found by database ID, which the helpers that save an item
 * return.
 */
#include "DB/GUI/TreeViews/DBItemTreeView.h"
#include "DBGUIFixtures.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>

namespace {

class DBItemTreeViewTest : public DBGUIFixture {
protected:
    QStringList Column(TDBItemTreeView& iView, int iColumn) {
        QStringList result;
        for (const auto& child : iView.GetTreeModel().Root()->Children)
            result << iView.NodeText(*child, iColumn);
        return result;
    }
    void ShowFolder(TDBItemTreeView& iView, const QString& iFolder) {
        iView.SetURLAndParameters("/items/", StringsOf({qPrintable("folder=" + iFolder)}));
    }
    // The nodes keep the order of iIDs, and an empty list selects nothing. Each ID needs a row in
    // the view, since NodeOfID gives null for one that has none.
    void Select(TDBItemTreeView& iView, const QStringList& iIDs) {
        std::vector<TListTreeNode*> nodes;
        for (const QString& id : iIDs)
            nodes.push_back(iView.NodeOfID(id));
        iView.SelectNodes(nodes, false);
    }
};

// A progress that the user cancels after the first step.
class TCancelAfterFirst : public TDummyProgressIndicator {
public:
    void StepIt() override { fCanceled = true; }
    bool WasCanceled() override { return fCanceled; }

private:
    bool fCanceled = false;
};

TEST_F(DBItemTreeViewTest, ThePopupFollowsTheUserLevelTheSelectionAndTheItemClass) {
    const QString file = AddFileItem("A file");
    const QString dummy = AddDummyItem("A dummy");
    auto error = CreateObject<TErrorPlaylistItem>(fInstance);
    error->SetTitle("An error");
    const QString failed = Save(error, "12");
    TDBItemTreeView view(nullptr, fConnection, fInstance);
    ShowFolder(view, "12");
    struct TCase {
        TDBUserLevel Level;
        QStringList Selected;
        // Properties, Mass Edit, Upload for dummy, Exchange, Convert into dummy.
        QString Shown;
    };
    // One letter per entry in the order above, with a dot for a hidden one; the two X differ by
    // place. A manager gets "P..XX" on one file and ".M..." on a file and a dummy together, while
    // a folder manager gets "P...." on the same file.
    const std::vector<TCase> cases = {
        {TDBUserLevel::ulManager, {file}, "P..XX"},        {TDBUserLevel::ulManager, {dummy}, "P.U.."},
        {TDBUserLevel::ulManager, {failed}, "P.U.."},      {TDBUserLevel::ulAdmin, {file}, "P..XX"},
        {TDBUserLevel::ulManager, {file, dummy}, ".M..."}, {TDBUserLevel::ulManager, {}, "....."},
        {TDBUserLevel::ulFolderManager, {file}, "P...."},  {TDBUserLevel::ulStudio, {dummy}, "P...."},
        {TDBUserLevel::ulReadOnly, {failed}, "P...."},
    };
    for (const TCase& test : cases) {
        // One view serves all cases, so the menu is updated after both the level and the selection
        // are set.
        fLevelConnection->SetGrantedLevel(test.Level);
        Select(view, test.Selected);
        view.UpdatePopupMenu();
        QString shown;
        shown += view.fMIEditItem->isVisible() ? 'P' : '.';
        shown += view.fMIMassEditItem->isVisible() ? 'M' : '.';
        shown += view.fMIReplaceDummyByFile->isVisible() ? 'U' : '.';
        shown += view.fMIReplaceFileByFile->isVisible() ? 'X' : '.';
        shown += view.fMIReplaceFileByDummy->isVisible() ? 'X' : '.';
        EXPECT_EQ(shown, test.Shown) << TEnum<TDBUserLevel>::ToKey(test.Level).toStdString() << " "
                                     << test.Selected.join(",").toStdString();
    }
    EXPECT_TRUE(view.fMICopy->isVisible());
    EXPECT_EQ(view.PopupMenu()->defaultAction(), view.fMIEditItem);
}

TEST_F(DBItemTreeViewTest, ColumnsShowAndSortByTheirKind) {
    // Song 3 gets no duration, the others 100 + i seconds, so Song 10 is the longest with 110,
    // shown as 00:01:50.
    for (int i = 0; i < 11; ++i)
        AddFileItem(QStringLiteral("Song %1").arg(i), "12", i == 3 ? 0 : 100 + i);
    auto cued = LooseFileItem("Cued", fStorage + "/c.mp3");
    cued->SetDuration(5);
    cued->SetCuePosition(TCuePositionType::ptAnchor, 75.5);
    Save(cued, "12");
    TDBItemTreeView view(nullptr, fConnection, fInstance);
    ShowFolder(view, "12");
    EXPECT_EQ(view.GetSortColumn(), 2);
    // Song 2 follows Song 1 directly although there is a Song 10: numbers within titles are
    // compared by value.
    EXPECT_EQ(Column(view, 2).mid(0, 4), QStringList({"Cued", "Song 0", "Song 1", "Song 2"}));
    EXPECT_EQ(view.model()->headerData(view.FirstMarkerColumn() + 14, Qt::Horizontal).toString(), "Anchor");
    EXPECT_TRUE(view.isColumnHidden(view.FirstMarkerColumn()));
    EXPECT_EQ(view.FirstAttributeColumn(), 24);

    view.SetSort(0, Qt::AscendingOrder);
    QStringList ids = Column(view, 0);
    // IDs sort by value too; compared as text, 10 would come before 9.
    EXPECT_EQ(ids.indexOf("9") + 1, ids.indexOf("10"));
    view.SetSort(5, Qt::DescendingOrder);
    EXPECT_EQ(Column(view, 2).first(), "Song 10");
    EXPECT_EQ(Column(view, 5).first(), "00:01:50");
    // No duration and no scheduling show empty cells.
    EXPECT_EQ(view.NodeText(*view.NodeOfID(Column(view, 0).at(Column(view, 2).indexOf("Song 3"))), 5), "");
    EXPECT_EQ(Column(view, 7).first(), "");
    view.SetSort(view.FirstMarkerColumn() + 14, Qt::DescendingOrder);
    EXPECT_EQ(Column(view, 2).first(), "Cued");
    // 75.5 seconds are 1 minute and 15.5 seconds; the cell drops the fraction.
    EXPECT_EQ(Column(view, view.FirstMarkerColumn() + 14).first(), "1:15");
    EXPECT_EQ(Column(view, 6).first(), fStorage + "/c.mp3");
}

TEST_F(DBItemTreeViewTest, FilesOnThisDatabasesServerShowTheirStorageName) {
    TDBItemTreeView view(nullptr, fConnection, fInstance);
    const QString id = fConnection->GetDatabaseID();
    // A server path with this database's ID has its storage number 1 replaced by the name Music;
    // one with another ID, or a plain path, stays as it is.
    EXPECT_EQ(view.DisplayFilename("dbserver:" + id + ":1:music/a.mp3"), "<Music>\\music/a.mp3");
    for (const QString& other : {QString("dbserver:other:1:music/a.mp3"), QString("/music/a.mp3")})
        EXPECT_EQ(view.DisplayFilename(other), other);
}

TEST_F(DBItemTreeViewTest, SelectionLoadsWholeItemsUntilCancelledAndEditedItemsLeaveOrStay) {
    const QString a = AddFileItem("Alpha", "12", 10);
    const QString b = AddFileItem("Bravo", "12", 20.5);
    TDBItemTreeView view(nullptr, fConnection, fInstance);
    ShowFolder(view, "12");
    // Bravo is selected first, against the title order, so that finding it at index 0 proves that
    // the list follows the order of selection.
    Select(view, {b, a});
    EXPECT_DOUBLE_EQ(view.GetSelectionDuration(), 30.5);
    const IPlaylistPtr both = view.GetSelection(false);
    ASSERT_EQ(both->GetCount(), 2);
    EXPECT_EQ(std::dynamic_pointer_cast<IPlaylistItem>(both->GetItem(0))->GetTitle(), "Bravo");
    EXPECT_TRUE(view.HasDragData(InterfaceID<IPlaylist>()));
    // Two rows can be dragged as a playlist but not as a single item, and asking for the item all
    // the same throws.
    EXPECT_FALSE(view.HasDragData(InterfaceID<IPlaylistItem>()));
    EXPECT_THROW(view.GetDragData(InterfaceID<IPlaylistItem>()), EMessage);
    view.SetProgressIndicator(std::make_shared<TCancelAfterFirst>());
    // Cancelling is no failure: what was loaded before it is returned, here one item of two.
    EXPECT_EQ(view.GetSelection(true)->GetCount(), 1);

    // Renamed: the row shows it. Moved out of the folder: the row goes.
    auto item = fConnection->CreatePlaylistItem(a);
    item->SetTitle("Alpha (edit)");
    fConnection->SavePlaylistItemEx(item, {}, QString());
    view.UpdateItem(item);
    EXPECT_EQ(view.NodeText(*view.NodeOfID(a), 2), "Alpha (edit)");
    auto ids = std::make_shared<TPersistentArray>();
    ids->AddString(a);
    fConnection->ProcessRequest("POST", "/delete/folders/12/items/", ids, nullptr, nullptr);
    // The same object as before, but now its row goes: what counts is whether the folder still
    // holds the item.
    view.UpdateItem(item);
    EXPECT_EQ(view.NodeOfID(a), nullptr);
    // AddItem puts the row in although folder 12 no longer holds the item, and makes it the
    // focused and only selected one.
    view.AddItem(item);
    ASSERT_NE(view.NodeOfID(a), nullptr);
    EXPECT_EQ(view.FocusedNode(), view.NodeOfID(a));
    EXPECT_EQ(view.SelectedNodes(), std::vector<TListTreeNode*>({view.NodeOfID(a)}));
}

} // namespace
