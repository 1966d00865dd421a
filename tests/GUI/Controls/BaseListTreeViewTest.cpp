/*
 * Checks how a tree view keeps its rows in step with an observable list: by moving, adding and
 * removing single rows, so that nodes, selection and focus survive. The list announces changes by
 * messages that arrive later, so a test changes the list and then waits in Settled until the rows
 * match. The view subclass supplies texts and heights and counts the synchronisations. Sorting,
 * insertion points, deletion and keyboard search are tested on the same five rows, A to E.
 */
#include "GUI/Controls/BaseListTreeView.h"

#include "Classes/Lists/ListFixtures.h"
#include "Classes/Messaging/BaseMessage.h"
#include "Classes/Object/Exceptions.h"
#include "GUI/GUITestSupport.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>
#include <QPersistentModelIndex>

#include <gtest/gtest.h>

namespace {

// Rows named after their items; a row whose name ends in "!" is twice as high.
class TNamedListView : public TBaseListTreeView {
public:
    using TBaseListTreeView::TBaseListTreeView;
    // Lets a test tell one synchronisation from two that end with the same rows.
    int fSyncs = 0;

    QString GetNodeText(const TListTreeNode& iNode, int) override {
        // The cast gives null for a node without an item as well as for an item of another type,
        // so both show the header text.
        const auto item = std::dynamic_pointer_cast<TNamedItem>(iNode.Item);
        return item ? item->fName : QStringLiteral("(header)");
    }
    int GetNodeHeight(const TListTreeNode& iNode) override {
        return GetNodeText(iNode, 0).endsWith(QLatin1Char('!')) ? 40 : 20;
    }
    void SyncWithList() override {
        ++fSyncs;
        TBaseListTreeView::SyncWithList();
    }
    // Reads the direct children of the root only; nested nodes don't appear.
    QStringList Rows() {
        QStringList result;
        for (const auto& child : GetTreeModel().Root()->Children)
            result.append(GetNodeText(*child, 0));
        return result;
    }
    // Walks the rows from top to bottom, so the result is in row order, whatever the order of
    // selecting was.
    QStringList SelectedRows() {
        QStringList result;
        for (const auto& child : GetTreeModel().Root()->Children)
            if (selectionModel()->isSelected(GetTreeModel().IndexOf(child.get())))
                result.append(GetNodeText(*child, 0));
        return result;
    }
    QString FocusedRow() {
        TListTreeNode* node = FocusedNode();
        return node ? GetNodeText(*node, 0) : QString();
    }
};

class BaseListTreeViewTest : public testing::Test {
protected:
    // The order of these members matters: the view is built last from the instance and destroyed
    // first, while the list and the items still exist.
    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance();
    std::shared_ptr<TObservableList> fList = CreateObject<TObservableList>(fInstance);
    std::vector<std::shared_ptr<TNamedItem>> fItems;
    TNamedListView fView{nullptr, fInstance};

    void SetUp() override {
        for (const char* name : {"A", "B", "C", "D", "E"}) {
            fItems.push_back(CreateObject<TNamedItem>(fInstance, QString::fromLatin1(name)));
            fList->Add(fItems.back());
        }
        // The list is filled before it is bound, so the first rows come from the binding and no
        // test has to wait for them.
        fView.SetList(fList);
    }
    QModelIndex RowIndex(int iRow) { return fView.GetTreeModel().index(iRow, 0); }
    // Adds the row to the selection without clearing it and leaves the focus where it is.
    void Select(int iRow) {
        fView.selectionModel()->select(RowIndex(iRow),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // Waits until the view has caught up with the list's change message.
    bool Settled(const QStringList& iRows) {
        return ProcessEventsUntil([&] { return fView.Rows() == iRows; });
    }
};

TEST_F(BaseListTreeViewTest, MovingTheTopRowToTheBottomKeepsTheOtherRowsSelectionAndFocus) {
    ASSERT_EQ(fView.Rows(), QStringList({"A", "B", "C", "D", "E"}));
    // Persistent indexes follow a row only if the model reports the move as such; a model reset
    // would invalidate them. The node pointers show in addition that no node was replaced by a new
    // one with the same text.
    std::vector<QPersistentModelIndex> others;
    std::vector<TListTreeNode*> otherNodes;
    for (int row = 1; row < 5; ++row) {
        others.emplace_back(RowIndex(row));
        otherNodes.push_back(fView.GetTreeModel().NodeOf(RowIndex(row)));
    }
    Select(0);
    Select(2);
    // NoUpdate moves the focus without touching the selection of rows 0 and 2.
    fView.selectionModel()->setCurrentIndex(RowIndex(0), QItemSelectionModel::NoUpdate);

    fList->Move(0, 4);
    ASSERT_TRUE(Settled({"B", "C", "D", "E", "A"}));
    for (int row = 0; row < 4; ++row) {
        ASSERT_TRUE(others[std::size_t(row)].isValid());
        EXPECT_EQ(others[std::size_t(row)].row(), row) << "the row moved up by one";
        EXPECT_EQ(fView.GetTreeModel().NodeOf(others[std::size_t(row)]), otherNodes[std::size_t(row)])
            << "the row kept its node";
    }
    // A was selected as row 0 and is still selected as row 4, so it now comes after C.
    EXPECT_EQ(fView.SelectedRows(), QStringList({"C", "A"}));
    EXPECT_EQ(fView.FocusedRow(), QStringLiteral("A"));
    EXPECT_EQ(fView.FocusedListItem(), fItems[0]);
}

TEST_F(BaseListTreeViewTest, TwoChangeMessagesOfOneChangeSyncOnce) {
    // Taken after SetUp, because binding the list may already have synchronised.
    const int before = fView.fSyncs;
    fList->Delete(1);
    ASSERT_TRUE(Settled({"A", "C", "D", "E"}));
    EXPECT_EQ(fView.fSyncs, before + 1);
    // The same change announced again, and a message of another type.
    fView.ProcessListMessage(TBaseMessage::Create(fList->GetObjectID(), QStringLiteral("LIST_CHANGE"), {}));
    fView.ProcessListMessage(
        TBaseMessage::Create(fList->GetObjectID(), QStringLiteral("LIST_ITEMCHANGE"), {}));
    EXPECT_EQ(fView.fSyncs, before + 1);
    // The fixture's vector still holds B after its removal from the list, so the same item can be
    // added again.
    fList->Add(fItems[1]);
    ASSERT_TRUE(Settled({"A", "C", "D", "E", "B"}));
    EXPECT_EQ(fView.fSyncs, before + 2);
}

TEST_F(BaseListTreeViewTest, DeletingTheFocusedRowFocusesAndSelectsItsNeighbour) {
    // The cases build on each other: the second starts from A, C, D, E, where index 3 is E.
    // Without a following row the focus falls back to D.
    struct {
        int Focused;
        QStringList Rows;
        QString Focus;
    } const cases[] = {
        {1, {"A", "C", "D", "E"}, "C"}, {3, {"A", "C", "D"}, "D"}, // the last row: the previous one
    };
    for (const auto& c : cases) {
        // Drops the focus as well as the selection, so nothing carries over from the case before.
        fView.selectionModel()->clear();
        fView.selectionModel()->setCurrentIndex(RowIndex(c.Focused), QItemSelectionModel::NoUpdate);
        fList->Delete(c.Focused);
        ASSERT_TRUE(Settled(c.Rows));
        EXPECT_EQ(fView.FocusedRow(), c.Focus);
        // The deleted row had the focus but was not selected; the neighbour gets both.
        EXPECT_EQ(fView.SelectedRows(), QStringList({c.Focus}));
    }
}

TEST_F(BaseListTreeViewTest, RowsFollowTheListWithDuplicatesAndForeignNodes) {
    // A header row that a descendant adds takes no part in the synchronisation.
    TListTreeNode* header = fView.GetTreeModel().InsertNode(fView.GetTreeModel().Root(), 2);
    header->Kind = 2;
    // The steps give A B C D E A, then A B C E A, then E A B C E A. A and E are now in the list
    // twice, so rows can't be matched by item alone. The view is compared only after the whole
    // block.
    fList->BeginUpdate();
    fList->Add(fItems[0]);
    fList->Delete(3);
    fList->Insert(0, fItems[4]);
    fList->EndUpdate();
    ASSERT_TRUE(Settled({"E", "A", "B", "(header)", "C", "E", "A"}));
    // Still the same node, moved from row 2 to row 3 by the E inserted at the top.
    EXPECT_EQ(fView.GetTreeModel().Root()->Children[3].get(), header);
    EXPECT_EQ(fView.GetNodeOfListItem(fItems[0]), fView.GetTreeModel().Root()->Children[1].get())
        << "the first top-level row of the item";

    // Binding again rebuilds; binding an empty list clears.
    fView.SetList(fList);
    // Unlike a synchronisation, a new binding also discards the header row.
    EXPECT_EQ(fView.Rows(), QStringList({"E", "A", "B", "C", "E", "A"}));
    fView.SetList(CreateObject<TObservableList>(fInstance));
    EXPECT_TRUE(fView.Rows().isEmpty());
    // Null is accepted and unbinds the view; asking for a selection without a list then throws.
    fView.SetList(nullptr);
    EXPECT_THROW(fView.GetSelection(), Exception);
}

TEST_F(BaseListTreeViewTest, NestedRowsAreNotFoundAsTopLevelRows) {
    TListTreeNode* nested =
        fView.GetTreeModel().InsertNode(fView.GetTreeModel().Root()->Children[0].get(), 0);
    auto other = CreateObject<TNamedItem>(fInstance, QStringLiteral("X"));
    // The item is not in the list and its node lies below row A. The search from item to node
    // covers the top level only, while the way from node to item works at this depth too.
    fView.InitNodeWithListItem(nested, other, nullptr);
    EXPECT_EQ(fView.GetNodeOfListItem(other), nullptr);
    EXPECT_EQ(fView.GetListItemOfNode(nested), other);
}

TEST_F(BaseListTreeViewTest, SortedViewPlacesNewRowsByTheSortAndHeaderClicksToggleTheOrder) {
    fView.SetAutoSort(true);
    fList->Add(CreateObject<TNamedItem>(fInstance, QStringLiteral("a10")));
    fList->Add(CreateObject<TNamedItem>(fInstance, QStringLiteral("A9")));
    ASSERT_TRUE(Settled({"A", "B", "C", "D", "E", "a10", "A9"})) << "no sort column yet: list order";
    EXPECT_FALSE(fView.IsSorted());

    // Emitting the header's signal stands in for a mouse click. The first click chooses the column
    // and sorts ascending, the second one reverses the order.
    Q_EMIT fView.header()->sectionClicked(0);
    EXPECT_TRUE(fView.IsSorted());
    // Digits compare as numbers, so A9 comes before a10, which plain text order would reverse.
    EXPECT_EQ(fView.Rows(), QStringList({"A", "A9", "a10", "B", "C", "D", "E"})) << "natural order, any case";
    // b2 is added at the end of the list but has to appear between B and C. One wait covers this
    // change and the removal of A.
    fList->Add(CreateObject<TNamedItem>(fInstance, QStringLiteral("b2")));
    fList->Delete(0);
    ASSERT_TRUE(Settled({"A9", "a10", "B", "b2", "C", "D", "E"}));
    Q_EMIT fView.header()->sectionClicked(0);
    EXPECT_EQ(fView.GetSortOrder(), Qt::DescendingOrder);
    EXPECT_EQ(fView.Rows(), QStringList({"E", "D", "C", "b2", "B", "a10", "A9"}));
}

TEST_F(BaseListTreeViewTest, InsertionPointsOfDropsAndOfTheFocus) {
    struct {
        int Row; // -1: no row
        TDropMode Mode;
        int Index;
    } const cases[] = {
        {1, TDropMode::dmAbove, 1},    {1, TDropMode::dmOnNode, 1}, {1, TDropMode::dmBelow, 2},
        {-1, TDropMode::dmNowhere, 5}, {-1, TDropMode::dmBelow, 6}, // beyond the count: the end
    };
    for (const auto& c : cases) {
        IBaseListPtr list;
        // Both start values differ from every expected result, so the call has to write them. The
        // test only compares the made-up pointer and never follows it.
        int index = -1;
        TListTreeNode* nodeOfList = reinterpret_cast<TListTreeNode*>(1);
        TListTreeNode* node = c.Row < 0 ? nullptr : fView.GetTreeModel().NodeOf(RowIndex(c.Row));
        ASSERT_TRUE(fView.GetInsertionPoint(node, c.Mode, list, index, nodeOfList));
        EXPECT_EQ(list, fList);
        EXPECT_EQ(index, c.Index) << c.Row;
        EXPECT_EQ(nodeOfList, nullptr);
    }
    IBaseListPtr list;
    int index = -1;
    TListTreeNode* nodeOfList = nullptr;
    fView.selectionModel()->setCurrentIndex(RowIndex(3), QItemSelectionModel::NoUpdate);
    ASSERT_TRUE(fView.GetCurrentInsertionPoint(list, index, nodeOfList));
    // The focused row's own index, so a new item goes in before that row.
    EXPECT_EQ(index, 3);
}

TEST_F(BaseListTreeViewTest, DeleteRemovesTheSelectedItemsThroughTheList) {
    Select(1);
    Select(3);
    const IBaseListPtr selection = fView.GetSelection();
    ASSERT_EQ(selection->GetCount(), 2);
    EXPECT_EQ(selection->GetListItem(0), fItems[1]);

    fView.SetReadOnly(true);
    // Emitting the signal runs the handler even if the action is disabled, so the handler itself
    // has to respect the read-only state.
    Q_EMIT fView.GetDeleteAction()->triggered();
    EXPECT_EQ(fList->GetCount(), 5) << "read-only views do not delete";
    fView.SetReadOnly(false);
    Q_EMIT fView.GetDeleteAction()->triggered();
    EXPECT_EQ(fList->GetCount(), 3);
    EXPECT_EQ(fView.Rows().size(), 5) << "the rows follow the list's message, not the command";
    ASSERT_TRUE(Settled({"A", "C", "E"}));

    fView.selectionModel()->clear();
    // Stands in for opening the menu, which is when the action's state is brought up to date.
    Q_EMIT fView.GetDefaultPopupMenu()->aboutToShow();
    EXPECT_TRUE(fView.GetDeleteAction()->isVisible());
    EXPECT_FALSE(fView.GetDeleteAction()->isEnabled()) << "nothing selected";
    // With nothing selected the result is an empty list, not null.
    EXPECT_EQ(fView.DeleteSelected()->GetCount(), 0);
}

TEST_F(BaseListTreeViewTest, TypedTextFindsRowsAndRowsTakeTheirOwnHeights) {
    fList->Add(CreateObject<TNamedItem>(fInstance, QStringLiteral("Dance!")));
    ASSERT_TRUE(Settled({"A", "B", "C", "D", "E", "Dance!"}));
    // High enough to show all rows: five of 20 and one of 40 make 140.
    fView.resize(200, 300);
    fView.show();
    fView.selectionModel()->setCurrentIndex(RowIndex(0), QItemSelectionModel::NoUpdate);
    // D comes first but doesn't begin with the typed text; Dance! does once case is ignored.
    fView.keyboardSearch(QStringLiteral("da"));
    EXPECT_EQ(fView.FocusedRow(), QStringLiteral("Dance!"));
    EXPECT_EQ(fView.visualRect(RowIndex(0)).height(), 20);
    EXPECT_EQ(fView.visualRect(RowIndex(5)).height(), 40);
}

} // namespace
