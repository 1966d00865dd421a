/*
 * Tests the database browser tree together with the item list it controls. Expanding a node
 * fetches its children, and focusing one sets the request of the item list; dropping items or
 * folders, renaming, creating and deleting turn into requests to the database. Nearly every test
 * follows the same order: bring the tree into the needed state, clear the request log, act, then
 * compare Passed() with the expected requests. The tree is expected to show the change afterwards
 * without being built again.
 */
#include "DB/GUI/TreeViews/DBBrowserTreeView.h"
#include "DB/GUI/ButtonedEdit.h"
#include "DB/GUI/DBFolderConfigForm.h"
#include "DB/GUI/TreeViews/DBItemTreeView.h"
#include "DBGUIFixtures.h"

#include "Classes/Instance/StandardAttribute.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

using namespace DBBrowserNode;

// Folder 12 is the fixture's "Jingles". SetUp builds Jingles / Short / Shorter below it and Ads
// beside it, so a node with a parent, a child and an unrelated neighbour is at hand for moves.
class DBBrowserTreeViewTest : public DBGUIFixture {
protected:
    void SetUp() override {
        DBGUIFixture::SetUp();
        fShort = fConnection->CreateFolder("Short", "12");
        fShorter = fConnection->CreateFolder("Shorter", fShort);
        fAds = fConnection->CreateFolder("Ads", "root");
        fA1 = AddFileItem("One");
        fA2 = AddFileItem("Two");
        fItems = std::make_unique<TDBItemTreeView>(nullptr, fConnection, fInstance);
        // The tree gets a plain pointer to the item list, so the list has to be created first.
        fTree = std::make_unique<TDBBrowserTreeView>(nullptr, fConnection, fInstance, fItems.get());
    }
    // Taken down in reverse: the tree points to the item list, and both use the fixture's
    // connection.
    void TearDown() override {
        fTree.reset();
        fItems.reset();
        DBGUIFixture::TearDown();
    }
    // Lists loaded children only. A folder that was not expanded yields an empty list even if it
    // has subfolders.
    QStringList Captions(TListTreeNode* iNode) {
        QStringList result;
        for (const auto& child : iNode->Children)
            result << fTree->NodeText(*child, 0);
        return result;
    }
    // Looks among the loaded children, so the parent must have been expanded before. ADD_FAILURE
    // is used because a fatal assertion is not possible in a function that returns a value.
    TListTreeNode* Child(TListTreeNode* iNode, const QString& iCaption) {
        for (const auto& child : iNode->Children)
            if (fTree->NodeText(*child, 0) == iCaption)
                return child.get();
        ADD_FAILURE() << "no node " << iCaption.toStdString();
        return nullptr;
    }
    // Focusing may itself load the item list; clearing the log afterwards lets the next Passed()
    // show just what the test does.
    void Focus(TListTreeNode* iNode) {
        fTree->setCurrentIndex(fTree->GetTreeModel().IndexOf(iNode));
        fLevelConnection->ClearRequests();
    }
    // Asks the model whether the node can be expanded, which may be true before any child has been
    // loaded.
    bool HasButton(TListTreeNode* iNode) {
        return fTree->GetTreeModel().hasChildren(fTree->GetTreeModel().IndexOf(iNode));
    }
    // Sorted, so comparisons do not depend on the order of the rows in the list.
    QStringList ItemRowIDs() {
        QStringList result;
        for (const auto& child : fItems->GetTreeModel().Root()->Children)
            result << fItems->GetDatabaseID(child.get());
        result.sort();
        return result;
    }

    QString fShort, fShorter, fAds, fA1, fA2;
    std::unique_ptr<TDBItemTreeView> fItems;
    std::unique_ptr<TDBBrowserTreeView> fTree;
};

TEST_F(DBBrowserTreeViewTest, ExpandingFetchesChildrenAndFocusingSetsTheItemList) {
    EXPECT_EQ(Captions(fTree->DBRoot()),
              QStringList({"Folders", "Artists", "Types", "Attributes", "Storages"}));
    fLevelConnection->ClearRequests();
    fTree->ExpandNode(fTree->FolderRoot());
    EXPECT_EQ(Passed(), QStringList({"GET /folders/ [parent=root]"}));
    EXPECT_EQ(Captions(fTree->FolderRoot()).last(), "Unsorted");
    TListTreeNode* jingles = Child(fTree->FolderRoot(), "Jingles");
    // Jingles can be expanded although its own children were not requested yet: the reply for the
    // root already tells which folders have subfolders.
    EXPECT_TRUE(HasButton(jingles));
    EXPECT_FALSE(HasButton(Child(fTree->FolderRoot(), "Ads")));
    fLevelConnection->ClearRequests();
    fTree->ExpandNode(jingles);
    EXPECT_EQ(Passed(), QStringList({"GET /folders/ [parent=12]"}));
    EXPECT_EQ(Captions(jingles), QStringList({"Short"}));

    fLevelConnection->ClearRequests();
    fTree->setCurrentIndex(fTree->GetTreeModel().IndexOf(jingles));
    // Focusing asks for the items of the node and not for its subfolders, which are loaded by
    // expanding.
    EXPECT_EQ(Passed(), QStringList({"GET /items/ [folder=12]"}));
    EXPECT_EQ(ItemRowIDs(), QStringList({fA1, fA2}));
    EXPECT_EQ(fTree->GetFocusedFolder(), "12");
    // A node without a request of its own empties the list without one.
    Focus(fTree->FolderRoot());
    EXPECT_TRUE(fItems->GetTreeModel().Root()->Children.empty());

    TListTreeNode* artists = Child(fTree->DBRoot(), "Artists");
    fTree->ExpandNode(artists);
    // Collapsing discards the children, so expanding again sends a second, identical request and
    // shows the current state of the database.
    fTree->CollapseNode(artists);
    EXPECT_TRUE(artists->Children.empty());
    fTree->ExpandNode(artists);
    EXPECT_EQ(Passed(), QStringList({"GET /artists/", "GET /artists/"}));
    TListTreeNode* types = Child(fTree->DBRoot(), "Types");
    fTree->ExpandNode(types);
    EXPECT_EQ(types->Children.size(), 32u);
    fTree->ExpandNode(Child(fTree->DBRoot(), "Storages"));
    EXPECT_EQ(Passed().last(), "GET /storages/");
    fLevelConnection->ClearRequests();
    // The filter depends on the kind of node: a storage is passed by its ID, a type by its name.
    fTree->setCurrentIndex(fTree->GetTreeModel().IndexOf(Child(Child(fTree->DBRoot(), "Storages"), "Music")));
    fTree->setCurrentIndex(fTree->GetTreeModel().IndexOf(types->Children[1].get()));
    EXPECT_EQ(Passed(), QStringList({"GET /items/ [storage=1]", "GET /items/ [type=Music]"}));
}

TEST_F(DBBrowserTreeViewTest, AFolderMovesWithPutParentExceptOntoItselfItsParentOrItsSubtree) {
    fTree->ExpandNode(fTree->FolderRoot());
    TListTreeNode* jingles = Child(fTree->FolderRoot(), "Jingles");
    fTree->ExpandNode(jingles);
    TListTreeNode* shortNode = Child(jingles, "Short");
    fTree->ExpandNode(shortNode);
    TListTreeNode* shorter = Child(shortNode, "Shorter");
    TListTreeNode* ads = Child(fTree->FolderRoot(), "Ads");
    // The refused targets in order: the folder itself, the parent it already has, a folder inside
    // it, "Unsorted", which holds no subfolders, and a node that is not a folder.
    for (TListTreeNode* refused : {shortNode, jingles, shorter, Child(fTree->FolderRoot(), "Unsorted"),
                                   Child(fTree->DBRoot(), "Artists")})
        EXPECT_FALSE(fTree->CanDropFolder(shortNode, refused)) << fTree->NodeText(*refused, 0).toStdString();
    EXPECT_TRUE(fTree->CanDropFolder(shortNode, ads));
    EXPECT_TRUE(fTree->CanDropFolder(shortNode, fTree->FolderRoot()));

    fLevelConnection->ClearRequests();
    // A move is one request that changes the parent. Shorter is not mentioned, as it stays below
    // Short.
    fTree->DropFolder(shortNode, ads);
    EXPECT_EQ(Passed(),
              QStringList({QStringLiteral("PUT /folders/%1 {\"Parent\":\"%2\"}").arg(fShort, fAds)}));
    // The node leaves its old parent at once. Ads was not expanded, so it merely gains its expand
    // button and fetches Short when opened.
    EXPECT_EQ(Captions(jingles), QStringList());
    EXPECT_TRUE(HasButton(ads));
    fTree->ExpandNode(ads);
    EXPECT_EQ(Captions(ads), QStringList({"Short"}));

    // Onto the expanded folder root: placed by caption, before "Unsorted".
    fLevelConnection->ClearRequests();
    fTree->DropFolder(Child(ads, "Short"), fTree->FolderRoot());
    EXPECT_EQ(Passed(), QStringList({QStringLiteral("PUT /folders/%1 {\"Parent\":\"root\"}").arg(fShort)}));
    EXPECT_EQ(Captions(fTree->FolderRoot()), QStringList({"Ads", "Jingles", "Short", "Unsorted"}));
    // Short arrives with its button, since it still contains Shorter.
    EXPECT_TRUE(HasButton(Child(fTree->FolderRoot(), "Short")));
    // The root is now the parent of Short. DropFolder makes the check of CanDropFolder itself and
    // throws, so a caller that did not ask first cannot cause a pointless move.
    EXPECT_THROW(fTree->DropFolder(Child(fTree->FolderRoot(), "Short"), fTree->FolderRoot()), EMessage);
}

TEST_F(DBBrowserTreeViewTest, DroppedItemsAreFiledWithTheRequestPairsOfTheirTarget) {
    fTree->ExpandNode(fTree->FolderRoot());
    TListTreeNode* jingles = Child(fTree->FolderRoot(), "Jingles");
    TListTreeNode* ads = Child(fTree->FolderRoot(), "Ads");
    TListTreeNode* unsorted = Child(fTree->FolderRoot(), "Unsorted");
    TListTreeNode* types = Child(fTree->DBRoot(), "Types");
    fTree->ExpandNode(types);
    // The type nodes follow the order of the enum, so its value serves as the index of the child.
    TListTreeNode* jingleType = types->Children[int(TPlaylistItemType::pitJingle)].get();
    // The request body for a single item, which looks like ["7"] for an item with the ID 7.
    const QString one = QStringLiteral("[\"%1\"]").arg(fA1);
    // One drop: Focused is the node the items are dragged from, Target the one they land on.
    // RowsRemoved tells whether the dragged row has to vanish from the item list.
    struct TCase {
        const char* Name;
        TListTreeNode* Focused;
        TListTreeNode* Target;
        bool Copy;
        QStringList Requests;
        bool RowsRemoved;
    };
    // The first request of a pair depends on where the item comes from. A copy takes it out of the
    // target before adding it there, and leaves the source alone. A move out of a folder takes it
    // out of that folder. From anywhere else there is no single source folder, so it is taken out
    // of all folders. A drop on "Unsorted" needs the removal alone, and a type is changed by a
    // batch request that leaves the folders as they are.
    const std::vector<TCase> cases = {
        {"copy into a folder",
         jingles,
         ads,
         true,
         {"POST /delete/folders/" + fAds + "/items/ " + one, "POST /folders/" + fAds + "/items/ " + one},
         false},
        {"from a folder into another",
         jingles,
         ads,
         false,
         {"POST /delete/folders/12/items/ " + one, "POST /folders/" + fAds + "/items/ " + one},
         true},
        {"from elsewhere into a folder",
         Child(fTree->DBRoot(), "Storages"),
         jingles,
         false,
         {"POST /delete/folders/all/items/ " + one, "POST /folders/12/items/ " + one},
         false},
        {"from a folder to unsorted",
         jingles,
         unsorted,
         false,
         {"POST /delete/folders/all/items/ " + one},
         true},
        {"from unsorted into a folder",
         unsorted,
         jingles,
         false,
         {"POST /delete/folders/all/items/ " + one, "POST /folders/12/items/ " + one},
         true},
        {"another type",
         jingles,
         jingleType,
         false,
         {"PUT /batch/items/type {\"Items\":" + one + ",\"Type\":\"Jingle\"}"},
         false},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        // The item list shows the focused node's items, the dragged one among them.
        Focus(test.Focused);
        // The list is set to folder 12 by hand, so the dragged row is present even when the
        // focused node is a storage or "Unsorted".
        fItems->SetURLAndParameters("/items/", StringsOf({qPrintable("folder=12")}));
        const QStringList before = ItemRowIDs();
        fLevelConnection->ClearRequests();
        ASSERT_TRUE(fTree->CanDropItems(test.Target, test.Copy));
        fTree->DropItems(test.Target, StringsOf({qPrintable(fA1)}), test.Copy);
        EXPECT_EQ(Passed(), test.Requests);
        // Compared with the rows before the drop: either exactly the dragged row is missing or
        // nothing has changed.
        QStringList expected = before;
        if (test.RowsRemoved)
            expected.removeAll(fA1);
        EXPECT_EQ(ItemRowIDs(), expected);
        // Checks the database itself, not just the requests. "Unsorted" and the type node are of
        // other node types and have no folder contents to look up.
        if (TDBBaseBrowserTreeView::DataOf(test.Target)->NodeType == cFolder) {
            EXPECT_TRUE(FolderItems(TDBBaseBrowserTreeView::DataOf(test.Target)->id).contains(fA1));
        }
        // Only in folder 12 again for the next case.
        auto ids = std::make_shared<TPersistentArray>();
        ids->AddString(fA1);
        // The requests of this reset do not disturb the next case, which clears the log before its
        // drop.
        fConnection->ProcessRequest("POST", "/delete/folders/all/items/", ids, nullptr, nullptr);
        fConnection->AddItemToFolder(fA1, "12");
    }
    // The reset above concerns folders only, so the type set by the last case is still there.
    EXPECT_EQ(fConnection->CreatePlaylistItem(fA1)->GetItemType(), TPlaylistItemType::pitJingle);
}

TEST_F(DBBrowserTreeViewTest, DropsAreRefusedOnTheListedNodeOtherNodesAndBelowTheNeededLevel) {
    fTree->ExpandNode(fTree->FolderRoot());
    TListTreeNode* jingles = Child(fTree->FolderRoot(), "Jingles");
    TListTreeNode* ads = Child(fTree->FolderRoot(), "Ads");
    TListTreeNode* types = Child(fTree->DBRoot(), "Types");
    fTree->ExpandNode(types);
    // Focus matters here: the listed items come from Jingles, so dropping them on Jingles again is
    // refused.
    Focus(jingles);
    EXPECT_FALSE(fTree->CanDropItems(jingles, false));
    EXPECT_FALSE(fTree->CanDropItems(fTree->FolderRoot(), false));
    EXPECT_FALSE(fTree->CanDropItems(Child(fTree->DBRoot(), "Artists"), false));
    // DropItems repeats the check of CanDropItems and throws when the target is refused.
    EXPECT_THROW(fTree->DropItems(jingles, StringsOf({qPrintable(fA1)}), false), EMessage);
    // What a level may do: drop into folders, drop on a type, and rename a folder.
    struct TLevelCase {
        TDBUserLevel Level;
        bool Folder;
        bool Type;
        bool Rename;
    };
    // Rights grow with the level: none for studio, folders and renaming for the folder manager,
    // and types as well for the manager. The level is read when asked, so the same tree can be
    // used for all three.
    for (const TLevelCase& test : {TLevelCase{TDBUserLevel::ulStudio, false, false, false},
                                   TLevelCase{TDBUserLevel::ulFolderManager, true, false, true},
                                   TLevelCase{TDBUserLevel::ulManager, true, true, true}}) {
        SCOPED_TRACE(TEnum<TDBUserLevel>::ToKey(test.Level).toStdString());
        fLevelConnection->SetGrantedLevel(test.Level);
        EXPECT_EQ(fTree->CanDropItems(ads, false), test.Folder);
        EXPECT_EQ(fTree->CanDropItems(types->Children[3].get(), false), test.Type);
        EXPECT_EQ(fTree->CanDropFolder(Child(fTree->FolderRoot(), "Ads"), jingles), test.Folder);
        // The editable flag is what lets a view open its inline editor, so without the right the
        // renaming cannot even be started.
        EXPECT_EQ(bool(fTree->GetTreeModel().flags(fTree->GetTreeModel().IndexOf(ads)) & Qt::ItemIsEditable),
                  test.Rename);
    }
    fLevelConnection->SetGrantedLevel(TDBUserLevel::ulStudio);
    fLevelConnection->ClearRequests();
    // Calling the method directly does not get round the level: it returns false, and nothing is
    // sent.
    EXPECT_FALSE(fTree->RenameFolder(ads, "Spots"));
    EXPECT_TRUE(fLevelConnection->Requests().empty());
}

TEST_F(DBBrowserTreeViewTest, FoldersAreRenamedCreatedAndDeleted) {
    fTree->ExpandNode(fTree->FolderRoot());
    TListTreeNode* ads = Child(fTree->FolderRoot(), "Ads");
    fLevelConnection->ClearRequests();
    EXPECT_TRUE(fTree->RenameFolder(ads, "Spots"));
    EXPECT_EQ(Passed(), QStringList({"PUT /folders/" + fAds + " {\"Name\":\"Spots\"}"}));
    EXPECT_EQ(fTree->NodeText(*ads, 0), "Spots");

    // A folder without subfolders gets its button with the first one.
    EXPECT_FALSE(HasButton(ads));
    Focus(ads);
    // The new folder is created below the focused one and takes the focus, ready to be renamed.
    fTree->NewFolder();
    ASSERT_EQ(Captions(ads), QStringList({"New Folder"}));
    TListTreeNode* created = ads->Children[0].get();
    EXPECT_EQ(fTree->FocusedNode(), created);
    // Copied now, because the node that created points to is gone after DeleteFolder.
    const QString id = TDBBaseBrowserTreeView::DataOf(created)->id;
    // Only the first request is compared, as moving the focus to the new folder may add others.
    EXPECT_EQ(Passed().first(), "POST /folders/ {\"Name\":\"New Folder\",\"Parent\":\"" + fAds + "\"}");

    fLevelConnection->ClearRequests();
    // Deletes the focused folder, here the new one, and moves the focus to its parent so that it
    // does not point to a removed node.
    fTree->DeleteFolder();
    EXPECT_EQ(Passed().first(), "DELETE /folders/" + id);
    EXPECT_EQ(fTree->FocusedNode(), ads);
    EXPECT_TRUE(ads->Children.empty());
}

TEST_F(DBBrowserTreeViewTest, DateAttributeValuesAreGroupedByYearMonthAndDay) {
    auto aired = CreateObject<TStandardAttribute>(fInstance);
    aired->SetName("Aired");
    // The date kind is what makes the tree group the values by year, month and day.
    aired->SetKind(TAttributeKind::akDate);
    fInstance->GetStandardAttributes()->Add(aired);
    for (const char* date : {"2015-03-05", "2016-01-02"}) {
        auto item = LooseFileItem(QStringLiteral("On %1").arg(date), fStorage + "/x.mp3");
        // Attributes are given as name=value, for example "Aired=2015-03-05".
        item->GetAttributes()->Add(QStringLiteral("Aired=%1").arg(date));
        Save(item, "12");
    }
    // A second tree is built once the attribute and its values exist. It shares fItems and, being
    // local, is destroyed before TearDown releases that list.
    TDBBrowserTreeView tree(nullptr, fConnection, fInstance, fItems.get());
    // "Attributes" is the fourth node below the root, after Folders, Artists and Types.
    TListTreeNode* attributes = tree.DBRoot()->Children[3].get();
    tree.ExpandNode(attributes);
    ASSERT_EQ(attributes->Children.size(), 1u);
    TListTreeNode* attribute = attributes->Children[0].get();
    tree.ExpandNode(attribute);
    const auto captions = [&](TListTreeNode* iNode) {
        QStringList result;
        for (const auto& child : iNode->Children)
            result << tree.NodeText(*child, 0);
        return result;
    };
    // Years run from the latest to the earliest, so index 1 below is 2015.
    EXPECT_EQ(captions(attribute), QStringList({"2016", "2015"}));
    TListTreeNode* year = attribute->Children[1].get();
    // Levels are opened one after another: the year leads to "2015-03" and this to "2015-03-05".
    tree.ExpandNode(year);
    ASSERT_EQ(captions(year), QStringList({"2015-03"}));
    tree.ExpandNode(year->Children[0].get());
    ASSERT_EQ(captions(year->Children[0].get()), QStringList({"2015-03-05"}));
    fLevelConnection->ClearRequests();
    tree.setCurrentIndex(tree.GetTreeModel().IndexOf(year->Children[0]->Children[0].get()));
    // The day node passes the full date as the value, and exactly one of the two items matches.
    EXPECT_EQ(Passed(), QStringList({"GET /items/ [attribute=Aired&value=2015-03-05]"}));
    EXPECT_EQ(fItems->GetTreeModel().Root()->Children.size(), 1u);
    fInstance->GetStandardAttributes()->Clear();
}

} // namespace

namespace {

TEST_F(DBBrowserTreeViewTest, FolderPropertiesKeepTheOtherValuesAndOnlyManagersSeeThem) {
    auto config = std::make_shared<TPersistentObject>();
    config->SetString("Opener", fA1);
    // The dialog has no field for this value. It is there to prove that saving keeps what the
    // dialog does not know.
    config->SetString("ImportRule", "kept");
    fConnection->ProcessRequest("PUT", "/folders/12/config/", config, nullptr, nullptr);
    std::unique_ptr<TDBFolderConfigForm> form(
        CreateInstanceForm<TDBFolderConfigForm>(nullptr, fInstance, fConnection, "12"));
    EXPECT_EQ(form->windowTitle(), "Folder Properties (ID: 12)");
    // An item is shown as its ID and its title; the stored value is the ID alone.
    EXPECT_EQ(form->edOpener->text(), fA1 + ": One");
    EXPECT_EQ(form->edCloser->text(), "");
    EXPECT_EQ(form->cbDefaultStorage->currentText(), "(none)");
    // A subfolder makes sense only within a storage, so the button waits until something other
    // than "(none)", entry 0, is chosen.
    EXPECT_FALSE(form->btnSelectSubfolder->isEnabled());
    form->cbDefaultStorage->setCurrentIndex(1);
    EXPECT_EQ(form->cbDefaultStorage->currentText(), "Music");
    EXPECT_TRUE(form->btnSelectSubfolder->isEnabled());
    form->edDefaultStorageSubfolder->setText("jingles");
    // The right button of the field clears it. The empty Closer is written as "" and not left out.
    form->edCloser->RightButton()->trigger();
    fLevelConnection->ClearRequests();
    form->btnOk->click();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    // The whole configuration goes out in one request: the kept value first, then the fields of
    // the dialog. The storage is sent by its ID "1" and not by the caption "Music".
    EXPECT_EQ(Passed(),
              QStringList(
                  {"PUT /folders/12/config/ {\"ImportRule\":\"kept\",\"Opener\":\"" + fA1 +
                   "\",\"Closer\":\"\",\"DefaultStorage\":\"1\",\"DefaultStorageSubfolder\":\"jingles\"}"}));

    fTree->ExpandNode(fTree->FolderRoot());
    Focus(Child(fTree->FolderRoot(), "Jingles"));
    for (const auto& [level, shown] :
         std::vector<std::pair<TDBUserLevel, bool>>{{TDBUserLevel::ulFolderManager, false},
                                                    {TDBUserLevel::ulManager, true},
                                                    {TDBUserLevel::ulAdmin, true}}) {
        fLevelConnection->SetGrantedLevel(level);
        // Visibility is worked out in this call, so it must follow every change of level or focus.
        fTree->UpdatePopupMenu();
        EXPECT_EQ(fTree->fMIFolderConfig->isVisible(), shown);
    }
    // The level is still that of the administrator from the last pass, so the entry is hidden
    // because of the node and not for lack of rights.
    Focus(Child(fTree->FolderRoot(), "Unsorted"));
    fTree->UpdatePopupMenu();
    EXPECT_FALSE(fTree->fMIFolderConfig->isVisible());
}

} // namespace
