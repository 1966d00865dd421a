/*
 * Checks the list view that shows rows answered by the database connection, and the search form
 * and item edits built on it. Giving the view a path and parameters sends the request and fills
 * the children of the model's root, which the tests read back as columns. fConnection changes the
 * data behind the view, while fLevelConnection records the requests and can make one fail. A
 * change in the database reaches a view only with its next request, so the tests call Reload after
 * adding or deleting items.
 */
#include "DB/GUI/ButtonedEdit.h"
#include "DB/GUI/DBItemEdits.h"
#include "DB/GUI/DBSelectItemForm.h"
#include "DB/GUI/TreeViews/DBSelectItemTreeView.h"
#include "DBGUIFixtures.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

namespace {

class DBQueryTreeViewTest : public DBGUIFixture {
protected:
    // Walks the root's children in model order, so the result shows the sorting as well as the
    // texts. Column 1 holds the titles.
    QStringList Column(TDBQueryTreeView& iView, int iColumn) {
        QStringList result;
        for (const auto& child : iView.GetTreeModel().Root()->Children)
            result << iView.NodeText(*child, iColumn);
        return result;
    }
    IStringsPtr FolderParameter(const QString& iFolder) {
        return StringsOf({qPrintable("folder=" + iFolder)});
    }
};

TEST_F(DBQueryTreeViewTest, SortsTextsInNaturalOrderWithoutCaseAndHeaderClicksToggle) {
    AddFileItem("Track 10");
    AddFileItem("track 2");
    AddFileItem("Track 2");
    AddFileItem("Track 9");
    TDBSelectItemTreeView view(nullptr, fConnection, fInstance);
    // Set before the first request, so the rows are already sorted when they are first read.
    view.SetSort(1, Qt::AscendingOrder);
    view.SetURLAndParameters("/items/", FolderParameter("12"));
    // Titles that differ only in case are equal: they keep the order of the answer, which
    // the test does not fix.
    const auto sorted = [&] {
        QStringList result = Column(view, 1);
        for (QString& title : result)
            title = title.toLower();
        return result;
    };
    // Natural order compares the numbers as numbers: 2, 9, 10. Plain text order would put "track
    // 10" first.
    EXPECT_EQ(sorted(), QStringList({"track 2", "track 2", "track 9", "track 10"}));
    Q_EMIT view.header()->sectionClicked(1);
    EXPECT_EQ(sorted(), QStringList({"track 10", "track 9", "track 2", "track 2"}));
    // Another column starts in ascending order, even though the previous one was left descending.
    Q_EMIT view.header()->sectionClicked(0);
    EXPECT_EQ(view.GetSortColumn(), 0);
    EXPECT_EQ(view.GetSortOrder(), Qt::AscendingOrder);
}

TEST_F(DBQueryTreeViewTest, ReloadKeepsSelectionAndFocusByIDAndDropsDeletedRows) {
    const QString a = AddFileItem("Alpha");
    const QString b = AddFileItem("Bravo");
    const QString c = AddFileItem("Charlie");
    TDBSelectItemTreeView view(nullptr, fConnection, fInstance);
    view.SetSort(1, Qt::AscendingOrder);
    int changes = 0;
    // Counts the refills of the view; the total is checked at the end.
    view.SetOnContentChange([&] { ++changes; });
    view.SetURLAndParameters("/items/", FolderParameter("12"));
    TListTreeNode* bravo = view.GetTreeModel().Root()->Children[1].get();
    view.SelectNodes({bravo}, false);
    view.SetFocusedNode(view.GetTreeModel().Root()->Children[2].get());
    // A new item sorts before the selected one: the selection follows the ID, not the row.
    AddFileItem("Aardvark");
    view.Reload();
    EXPECT_EQ(Column(view, 1), QStringList({"Aardvark", "Alpha", "Bravo", "Charlie"}));
    ASSERT_EQ(view.SelectedNodes().size(), 1u);
    // Rows are compared by database ID because the positions shift: Bravo moves from row 1 to row
    // 2, Charlie from row 2 to row 3.
    EXPECT_EQ(view.GetDatabaseID(view.SelectedNodes().front()), b);
    EXPECT_EQ(view.GetDatabaseID(view.FocusedNode()), c);

    IStringsPtr filenames;
    fConnection->DeleteItemsByID(StringsOf({qPrintable(b)}), filenames);
    view.Reload();
    // The selection of a deleted row is dropped and does not pass to a neighbour.
    EXPECT_TRUE(view.SelectedNodes().empty());
    EXPECT_EQ(Column(view, 1), QStringList({"Aardvark", "Alpha", "Charlie"}));
    // One change for the first load and one for each of the two reloads.
    EXPECT_EQ(changes, 3);
    (void)a;
}

TEST_F(DBQueryTreeViewTest, AnEmptyPathEmptiesWithoutARequestAndAFailedRequestLeavesTheListEmpty) {
    AddFileItem("Alpha");
    TDBSelectItemTreeView view(nullptr, fConnection, fInstance);
    view.SetURLAndParameters("/items/", FolderParameter("12"));
    ASSERT_EQ(view.GetTreeModel().Root()->Children.size(), 1u);
    // Forgets the request that filled the view, so the check below sees only what SetURL causes.
    fLevelConnection->ClearRequests();
    view.SetURL(QString());
    EXPECT_TRUE(view.GetTreeModel().Root()->Children.empty());
    EXPECT_TRUE(fLevelConnection->Requests().empty());

    view.SetURLAndParameters("/items/", FolderParameter("12"));
    // Armed after the view has been filled, because SetURLAndParameters sends the same request
    // itself and would run into the failure.
    fLevelConnection->FailRequest("GET /items/");
    EXPECT_THROW(view.Reload(), EMessage);
    // The list held Alpha before the reload, so a failure also removes the old rows and does not
    // leave them standing as if current.
    EXPECT_TRUE(view.GetTreeModel().Root()->Children.empty());
}

TEST_F(DBQueryTreeViewTest, SelectItemSearchesTheTermAndHandsOutTheFocusedRow) {
    const QString id = AddFileItem("Morning Show Opener", "12", 42.5);
    AddFileItem("Evening News");
    std::unique_ptr<TDBSelectItemForm> form(
        CreateInstanceForm<TDBSelectItemForm>(nullptr, fInstance, fConnection));
    // Drops whatever the setup and the opening of the form have requested, so that only the
    // searches count.
    fLevelConnection->ClearRequests();
    // An empty text searches nothing.
    QTest::keyClick(form->SearchEdit(), Qt::Key_Return);
    EXPECT_TRUE(fLevelConnection->Requests().empty());
    QTest::keyClicks(form->SearchEdit(), "Morning");
    QTest::keyClick(form->SearchEdit(), Qt::Key_Return);
    EXPECT_EQ(Passed(), QStringList({"GET /search [term=Morning]"}));
    ASSERT_EQ(form->TreeView()->GetTreeModel().Root()->Children.size(), 1u);
    // A single hit is not picked by itself: without a focused row the ID is empty and the duration
    // 0.
    EXPECT_EQ(form->GetSelectedItem(), QString());
    EXPECT_EQ(form->GetSelectedItemDuration(), 0);
    form->TreeView()->SetFocusedNode(form->TreeView()->GetTreeModel().Root()->Children[0].get());
    EXPECT_EQ(form->GetSelectedItem(), id);
    EXPECT_DOUBLE_EQ(form->GetSelectedItemDuration(), 42.5);
}

TEST_F(DBQueryTreeViewTest, ItemEditsShowChooseAndClearTheID) {
    const QString id = AddFileItem("Opener", "12", 30);
    TButtonedEdit edit;
    // Both starting values differ from the item's own, so a cancelled choice that wrote to them
    // would show.
    QString itemID = QStringLiteral("7");
    double duration = -1;
    // Escape leaves the old ID.
    {
        TModalScript script({[](QWidget* iWindow) { QTest::keyClick(iWindow, Qt::Key_Escape); }});
        EXPECT_FALSE(SelectItemWithDuration(fInstance, fConnection, edit, duration, itemID));
    }
    EXPECT_EQ(itemID, "7");
    EXPECT_EQ(duration, -1);
    {
        TModalScript script({[](QWidget* iWindow) {
            auto* form = dynamic_cast<TDBSelectItemForm*>(iWindow);
            ASSERT_NE(form, nullptr);
            form->SearchEdit()->setText("Opener");
            form->Search();
            auto* view = form->TreeView();
            const QModelIndex first =
                view->GetTreeModel().IndexOf(view->GetTreeModel().Root()->Children.at(0).get());
            // The form hands out the focused row, so the row is made current before the double
            // click that confirms it.
            view->setCurrentIndex(first);
            Q_EMIT view->doubleClicked(first);
        }});
        EXPECT_TRUE(SelectItemWithDuration(fInstance, fConnection, edit, duration, itemID));
    }
    EXPECT_EQ(itemID, id);
    EXPECT_DOUBLE_EQ(duration, 30);
    EXPECT_EQ(edit.text(), id + ": Opener");
    EXPECT_TRUE(edit.IsRightButtonVisible());

    IStringsPtr filenames;
    fConnection->DeleteItemsByID(StringsOf({qPrintable(id)}), filenames);
    ShowItemInEdit(fConnection, edit, id);
    // An ID whose item is gone stays visible with a question mark in place of the title.
    EXPECT_EQ(edit.text(), id + ": ?");
    // Clears the caller's ID along with the text, and the right button disappears with them.
    ClearItemEdit(fConnection, edit, itemID);
    EXPECT_TRUE(itemID.isEmpty());
    EXPECT_TRUE(edit.text().isEmpty());
    EXPECT_FALSE(edit.IsRightButtonVisible());
}

TEST(DBItemEditsTest, ComboBoxesSelectAsAskedOrFallBack) {
    const IStringsPtr folders = StringsOf({});
    folders->AddObject("12=Jingles", 0);
    folders->AddObject("14=Short", 1);
    folders->AddObject("15=Long", 1);
    QComboBox combo;
    struct TCase {
        QString Folder;
        int Selected;
    };
    // Folder 14 is found in row 1. The unknown 99 and the empty text both fall back to row 2, the
    // last of three; the list of one folder below falls back to row 0.
    for (const TCase& test : {TCase{"14", 1}, TCase{"99", 2}, TCase{"", 2}}) {
        FillFolderComboBox(folders, combo, test.Folder);
        EXPECT_EQ(combo.currentIndex(), test.Selected) << test.Folder.toStdString();
    }
    EXPECT_EQ(combo.itemData(1).toString(), "14");
    EXPECT_EQ(combo.itemText(1).trimmed(), "Short");
    const IStringsPtr one = StringsOf({});
    one->AddObject("12=Jingles", 0);
    FillFolderComboBox(one, combo, "99");
    EXPECT_EQ(combo.currentIndex(), 0);

    const IStringsPtr names = StringsOf({"Main", "News", "Ads"});
    // With three names the valid rows are 0 to 2. A negative index such as -4 becomes row 0, while
    // 3 and 7 lie past the end and leave nothing selected.
    for (const auto& [index, selected] :
         std::vector<std::pair<int, int>>{{1, 1}, {-4, 0}, {3, -1}, {7, -1}}) {
        FillSubPlaylistComboBox(names, combo, index);
        EXPECT_EQ(combo.currentIndex(), selected) << index;
    }
}

} // namespace
