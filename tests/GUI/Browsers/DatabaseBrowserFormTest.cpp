// The database tree of the browser panel on a real SQLite database, and the states of the
// databases that a connection does not take at will, on staged ones.

#include "GUI/Browsers/DatabaseBrowserFixtures.h"

#include "Classes/Interfaces/Playlist/FilePlaylistItemInterface.h"
#include "Classes/Storage/XMLDocument.h"
#include "GUI/Browsers/DatabaseBrowserForm.h"
#include "GUI/Browsers/DatabaseTreeView.h"
#include "GUI/Forms/Clipboard.h"
#include "GUI/Forms/MessageDialog.h"

#include <QAction>
#include <QApplication>
#include <QItemSelectionModel>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <atomic>
#include <future>
#include <thread>

namespace {

using N = TDatabaseTreeNodeType;

class DatabaseBrowserFormTest : public TDatabaseBrowserFixture {
protected:
    ~DatabaseBrowserFormTest() override { fBrowser.reset(); }

    TDatabaseTreeView& MakeBrowser() {
        fBrowser.reset(CreateInstanceForm<TDatabaseBrowserForm>(nullptr, fInstance, QString()));
        fBrowser->SetOnInsert([this](TBaseBrowserForm&, const IPlaylistPtr& iItems, TInsertPosition) {
            fInserted << Titles(iItems).join(",");
        });
        fBrowser->resize(400, 500);
        fBrowser->show();
        return *fBrowser->GetTreeView();
    }
    // The captions of the node's children.
    static QStringList Children(TDatabaseTreeView& iTree, TDatabaseTreeNode iNode) {
        QStringList captions;
        const QModelIndex parent = iTree.IndexOfNode(iNode);
        for (int row = 0; row < iTree.model()->rowCount(parent); ++row)
            captions << iTree.model()->index(row, 0, parent).data().toString();
        return captions;
    }
    // An expanded row is filled on the tree's thread; its answer is shown by the event loop.
    static bool Filled(TDatabaseTreeView& iTree) {
        return ProcessEventsUntil([&] { return !iTree.IsFilling(); });
    }
    // Expands the child of iNode captioned iCaption; its node.
    static TDatabaseTreeNode Expand(TDatabaseTreeView& iTree, TDatabaseTreeNode iNode,
                                    const QString& iCaption) {
        const QModelIndex parent = iTree.IndexOfNode(iNode);
        for (int row = 0; row < iTree.model()->rowCount(parent); ++row) {
            const QModelIndex index = iTree.model()->index(row, 0, parent);
            if (index.data().toString() == iCaption) {
                iTree.expand(index);
                EXPECT_TRUE(Filled(iTree));
                return iTree.NodeOfIndex(index);
            }
        }
        ADD_FAILURE() << "no node " << iCaption.toStdString();
        return 0;
    }
    static void Select(TDatabaseTreeView& iTree, const std::vector<TDatabaseTreeNode>& iNodes) {
        iTree.selectionModel()->clearSelection();
        for (TDatabaseTreeNode node : iNodes)
            iTree.selectionModel()->select(iTree.IndexOfNode(node),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
        if (!iNodes.empty())
            iTree.selectionModel()->setCurrentIndex(iTree.IndexOfNode(iNodes.back()),
                                                    QItemSelectionModel::NoUpdate);
    }
    std::shared_ptr<TStagedDatabase> AddStaged(const QString& iCaption, TDatabaseState iState,
                                               bool iEnabled = true) {
        auto database = CreateObject<TStagedDatabase>(fInstance);
        database->fCaption = iCaption;
        database->SetEnabled(iEnabled);
        database->SetState(iState);
        fInstance->GetDatabases()->Add(database);
        return database;
    }

    std::unique_ptr<TDatabaseBrowserForm> fBrowser;
    QStringList fInserted;
};

TEST_F(DatabaseBrowserFormTest, TheFoldersOfTheDatabaseShowTheirItemsAndAskAgainOnEachExpansion) {
    MakeDatabase();
    TDatabaseTreeView& tree = MakeBrowser();
    EXPECT_EQ(Children(tree, 0), QStringList{"Music DB"});
    const TDatabaseTreeNode root = tree.RootNodeOf(fConnection);
    EXPECT_EQ(tree.IconOf(root), TDatabaseIcon::diDatabase);
    EXPECT_TRUE(tree.model()->hasChildren(tree.IndexOfNode(root)));
    tree.expand(tree.IndexOfNode(root));
    ASSERT_TRUE(Filled(tree));
    EXPECT_EQ(Children(tree, root), (QStringList{"Folders", "Artists", "Types", "Attributes"}));
    const TDatabaseTreeNode folders = Expand(tree, root, "Folders");
    EXPECT_EQ(Children(tree, folders), (QStringList{"Jingles", "Unsorted"}));
    EXPECT_EQ(tree.IconOf(folders), TDatabaseIcon::diFolderRoot);
    const TDatabaseTreeNode jingles = Expand(tree, folders, "Jingles");
    EXPECT_EQ(tree.IconOf(jingles), TDatabaseIcon::diFolder);
    EXPECT_TRUE(tree.isExpanded(tree.IndexOfNode(jingles)));
    EXPECT_EQ(Children(tree, jingles),
              (QStringList{"Station - Jingle A", "Station - Jingle B", "Station - Jingle C"}));
    const QModelIndex first = tree.model()->index(0, 0, tree.IndexOfNode(jingles));
    const TDatabaseTreeNode item = tree.NodeOfIndex(first);
    EXPECT_EQ(tree.IconOf(item), TDatabaseIcon::diItem);
    EXPECT_EQ(tree.CellText(item, TDatabaseTreeView::colDuration), "2:00");
    EXPECT_FALSE(tree.isFirstColumnSpanned(first.row(), first.parent())) << "an item shows its duration";
    const QModelIndex jinglesIndex = tree.IndexOfNode(jingles);
    EXPECT_TRUE(tree.isFirstColumnSpanned(jinglesIndex.row(), jinglesIndex.parent()))
        << "a folder's caption runs into its empty duration cell";
    EXPECT_EQ(tree.GetDataOfNode(item).NodeType, N::ntItem);
    EXPECT_EQ(tree.GetCaptionOfNode(jingles), "Jingles");

    // An item added meanwhile shows once the folder is opened again; the old nodes are gone.
    AddItem("Jingle D", fJingles);
    tree.collapse(tree.IndexOfNode(jingles));
    EXPECT_EQ(tree.model()->rowCount(tree.IndexOfNode(jingles)), 0);
    EXPECT_THROW(tree.GetDataOfNode(item), Exception);
    tree.expand(tree.IndexOfNode(jingles));
    ASSERT_TRUE(Filled(tree));
    EXPECT_EQ(Children(tree, jingles).size(), 4);

    // The toolbar's Refresh asks again for the children of the focused node's parent.
    AddItem("Jingle E", fJingles);
    Select(tree, {tree.NodeOfIndex(tree.model()->index(0, 0, tree.IndexOfNode(jingles)))});
    fBrowser->Reload();
    ASSERT_TRUE(Filled(tree));
    EXPECT_EQ(Children(tree, jingles).size(), 5);
}

TEST_F(DatabaseBrowserFormTest, TheSelectionTakesItemsLoadedBelowSelectedNodesForInsertCopyAndDrag) {
    MakeDatabase();
    TDatabaseTreeView& tree = MakeBrowser();
    const TDatabaseTreeNode root = tree.RootNodeOf(fConnection);
    tree.expand(tree.IndexOfNode(root));
    ASSERT_TRUE(Filled(tree));
    const TDatabaseTreeNode folders = Expand(tree, root, "Folders");
    // A folder whose children were never loaded gives nothing to copy or drag.
    const QModelIndex unloaded = tree.model()->index(0, 0, tree.IndexOfNode(folders));
    Select(tree, {tree.NodeOfIndex(unloaded)});
    tree.MenuPopup();
    EXPECT_FALSE(tree.GetCopyAction()->isEnabled());
    EXPECT_FALSE(tree.HasDragData(InterfaceID<IPlaylist>()));

    const TDatabaseTreeNode jingles = Expand(tree, folders, "Jingles");
    const TDatabaseTreeNode itemB = tree.NodeOfIndex(tree.model()->index(1, 0, tree.IndexOfNode(jingles)));
    Select(tree, {jingles});
    EXPECT_EQ(Titles(tree.GetSelection()), (QStringList{"Jingle A", "Jingle B", "Jingle C"}));
    EXPECT_TRUE(tree.HasDragData(InterfaceID<IPlaylist>()));
    const auto dragged = std::dynamic_pointer_cast<IPlaylist>(tree.GetDragData(InterfaceID<IPlaylist>()));
    ASSERT_NE(dragged, nullptr);
    EXPECT_EQ(dragged->GetCount(), 3);
    EXPECT_THROW(tree.GetDragData(InterfaceID<IPlaylistItem>()), Exception);
    // Each call hands out a playlist of the caller's own.
    EXPECT_NE(tree.GetSelection(), tree.GetSelection());
    // The items are the database's: a file of the storage, linked to the database.
    const auto file = std::dynamic_pointer_cast<IFilePlaylistItem>(dragged->GetItem(0));
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(QFileInfo::exists(file->GetFilename())) << file->GetFilename().toStdString();
    EXPECT_EQ(file->GetDatabase(), fConnection->GetUniqueID());

    // An item selected below a selected folder counts once for each.
    Select(tree, {jingles, itemB});
    EXPECT_EQ(Titles(tree.GetSelection()), (QStringList{"Jingle A", "Jingle B", "Jingle C", "Jingle B"}));
    Select(tree, {itemB});
    tree.MenuPopup();
    ASSERT_TRUE(tree.GetCopyAction()->isEnabled());
    tree.GetCopyAction()->trigger();
    const ISXMLDocumentPtr copied =
        ClipboardGetXMLDocument(ClipboardRegisterFormat(cPlaylistClipboardFormatName));
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->GetXMLUTF8(false).contains("Jingle B"));

    // Enter and a double click on an item insert the selection.
    tree.setFocus();
    QTest::keyClick(&tree, Qt::Key_Return);
    // The view takes a double click as the second press on the row it was pressed on.
    const QPoint row = tree.visualRect(tree.IndexOfNode(itemB)).center();
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, row);
    QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, row);
    EXPECT_EQ(fInserted, (QStringList{"Jingle B", "Jingle B"}));
    // A double click on a folder opens it, and inserts nothing.
    const QPoint folderRow = tree.visualRect(tree.IndexOfNode(jingles)).center();
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, folderRow);
    QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, folderRow);
    EXPECT_EQ(fInserted.size(), 2);
    // Enter with nothing selected does nothing.
    tree.selectionModel()->clearSelection();
    QTest::keyClick(&tree, Qt::Key_Return);
    EXPECT_EQ(fInserted.size(), 2);
}

TEST_F(DatabaseBrowserFormTest, RootNodesFollowTheStateAndTheListOfTheDatabases) {
    const auto offline = AddStaged("Offline", TDatabaseState::dsDisconnected);
    const auto hidden = AddStaged("Hidden", TDatabaseState::dsConnected, false);
    TDatabaseTreeView& tree = MakeBrowser();
    const QModelIndex offlineRow = tree.IndexOfNode(tree.RootNodeOf(offline));
    EXPECT_EQ(tree.IconOf(tree.RootNodeOf(offline)), TDatabaseIcon::diDisabled);
    EXPECT_FALSE(tree.model()->hasChildren(offlineRow));
    EXPECT_TRUE(tree.isRowHidden(1, {}));
    EXPECT_FALSE(tree.isRowHidden(0, {}));

    // The menu of a disconnected root offers Connect only, that of a connecting one
    // Disconnect only.
    tree.setCurrentIndex(offlineRow);
    tree.MenuPopup();
    EXPECT_TRUE(tree.GetConnectAction()->isVisible());
    EXPECT_FALSE(tree.GetDisconnectAction()->isVisible());
    offline->SetState(TDatabaseState::dsConnecting);
    tree.MenuPopup();
    EXPECT_FALSE(tree.GetConnectAction()->isVisible());
    EXPECT_TRUE(tree.GetDisconnectAction()->isVisible());
    EXPECT_TRUE(ProcessEventsUntil(
        [&] { return tree.IconOf(tree.RootNodeOf(offline)) == TDatabaseIcon::diConnecting; }));

    // Enabling the hidden one shows it.
    hidden->SetEnabled(true);
    EXPECT_TRUE(ProcessEventsUntil([&] { return !tree.isRowHidden(1, {}); }));

    // A database added to the list later gets its row, and its changes are followed too.
    const auto later = AddStaged("Later", TDatabaseState::dsDisconnected);
    ASSERT_TRUE(ProcessEventsUntil([&] { return tree.RootNodeOf(later) != 0; }));
    EXPECT_EQ(Children(tree, 0), (QStringList{"Offline", "Hidden", "Later"}));
    later->SetState(TDatabaseState::dsConnected);
    EXPECT_TRUE(ProcessEventsUntil(
        [&] { return tree.model()->hasChildren(tree.IndexOfNode(tree.RootNodeOf(later))); }));
    // One taken out of the list loses its row; the others keep theirs.
    fInstance->GetDatabases()->Remove(offline);
    EXPECT_TRUE(ProcessEventsUntil([&] { return tree.RootNodeOf(offline) == 0; }));
    EXPECT_EQ(Children(tree, 0), (QStringList{"Hidden", "Later"}));
    // A database that goes offline loses what it showed.
    later->fFill = [](const IDatabaseTreePtr& iTree, TDatabaseTreeNode iParent,
                      const TDatabaseNodeData& iData) {
        iTree->AddNode(iParent, iData.Database, N::ntText, "a line", false, 0, {}, {}, 0);
    };
    const TDatabaseTreeNode laterRoot = tree.RootNodeOf(later);
    tree.expand(tree.IndexOfNode(laterRoot));
    ASSERT_TRUE(Filled(tree));
    EXPECT_EQ(Children(tree, laterRoot), QStringList{"a line"});
    later->SetState(TDatabaseState::dsDisconnected);
    EXPECT_TRUE(ProcessEventsUntil([&] { return tree.model()->rowCount(tree.IndexOfNode(laterRoot)) == 0; }));
    EXPECT_FALSE(tree.isExpanded(tree.IndexOfNode(laterRoot)));
}

TEST_F(DatabaseBrowserFormTest, FillsThatAddNothingOrFailLeaveTheNodeAsTheDatabaseLeftIt) {
    const auto staged = AddStaged("Staged", TDatabaseState::dsConnected);
    TDatabaseTreeView& tree = MakeBrowser();
    const TDatabaseTreeNode root = tree.RootNodeOf(staged);
    // Nothing added: the node stays collapsed.
    tree.expand(tree.IndexOfNode(root));
    ASSERT_TRUE(Filled(tree));
    EXPECT_FALSE(tree.isExpanded(tree.IndexOfNode(root)));

    // What was added before an error stays, and the error is shown.
    staged->fFill = [](const IDatabaseTreePtr& iTree, TDatabaseTreeNode iParent,
                       const TDatabaseNodeData& iData) {
        iTree->AddNode(iParent, iData.Database, N::ntFolder, "first", true, 0, "1", {}, 0);
        throw Exception("the database went away");
    };
    QString shown;
    {
        TModalScript answers({[&](QWidget* iDialog) {
            if (auto* message = dynamic_cast<TMessageForm*>(iDialog)) {
                shown = message->GetFormText();
                message->GetButtons()[0]->click();
            }
        }});
        tree.expand(tree.IndexOfNode(root));
        ASSERT_TRUE(Filled(tree));
    }
    EXPECT_TRUE(shown.contains("the database went away")) << shown.toStdString();
    EXPECT_EQ(Children(tree, root), QStringList{"first"});
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // Kinds that are never expanded, and kinds filled as soon as they are added.
    staged->fFill = [](const IDatabaseTreePtr& iTree, TDatabaseTreeNode iParent,
                       const TDatabaseNodeData& iData) {
        if (iData.NodeType == N::ntRoot) {
            iTree->AddNode(iParent, iData.Database, N::ntPlaylistRoot, "preloaded", true, 0, {}, {}, 0);
            iTree->AddNode(iParent, iData.Database, N::ntArtistRoot, "closed", true, 0, {}, {}, 0);
        } else {
            iTree->AddNode(iParent, iData.Database, N::ntItem, "child", false, 0, {}, {}, 0);
        }
    };
    tree.SetAlwaysPreloadTypes({N::ntPlaylistRoot});
    tree.SetDontExpandTypes({N::ntArtistRoot});
    tree.collapse(tree.IndexOfNode(root));
    tree.expand(tree.IndexOfNode(root));
    ASSERT_TRUE(Filled(tree));
    EXPECT_EQ(Children(tree, root), (QStringList{"preloaded", "closed"}));
    const QModelIndex preloaded = tree.model()->index(0, 0, tree.IndexOfNode(root));
    const QModelIndex closed = tree.model()->index(1, 0, tree.IndexOfNode(root));
    EXPECT_EQ(tree.model()->rowCount(preloaded), 1);
    EXPECT_FALSE(tree.model()->hasChildren(closed));
    tree.expand(closed);
    ASSERT_TRUE(Filled(tree));
    EXPECT_FALSE(tree.isExpanded(closed));
}

// A database that holds each of its first two fills until the test lets it go.
class TGatedFills {
public:
    explicit TGatedFills(TStagedDatabase& ioDatabase) {
        ioDatabase.fFill = [this](const IDatabaseTreePtr& iTree, TDatabaseTreeNode iParent,
                                  const TDatabaseNodeData& iData) {
            const int fill = fCount++;
            if (fill < 2) {
                fGates[fill].Entered.set_value();
                // Bounded, so that a failed step cannot leave the closing waiting for ever.
                fReleased[fill].wait_for(std::chrono::seconds(10));
            }
            iTree->AddNode(iParent, iData.Database, N::ntItem, QString("fill %1").arg(fill), false, 0, {}, {},
                           0);
        };
    }
    bool Entered(int iFill) {
        return fEntered[iFill].wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    }
    void Release(int iFill) { fGates[iFill].Release.set_value(); }

private:
    struct TGate {
        std::promise<void> Entered;
        std::promise<void> Release;
    };
    TGate fGates[2];
    std::future<void> fEntered[2] = {fGates[0].Entered.get_future(), fGates[1].Entered.get_future()};
    std::shared_future<void> fReleased[2] = {fGates[0].Release.get_future().share(),
                                             fGates[1].Release.get_future().share()};
    std::atomic<int> fCount{0};
};

TEST_F(DatabaseBrowserFormTest, ARowSaysItIsLoadingUntilItsFillArrivesAndAFillOfACollapsedRowIsDropped) {
    const auto staged = AddStaged("Staged", TDatabaseState::dsConnected);
    TGatedFills fills(*staged);
    TDatabaseTreeView& tree = MakeBrowser();
    const TDatabaseTreeNode root = tree.RootNodeOf(staged);
    tree.expand(tree.IndexOfNode(root));
    ASSERT_TRUE(fills.Entered(0));
    QCoreApplication::processEvents();
    EXPECT_TRUE(tree.IsFilling());
    EXPECT_TRUE(tree.isExpanded(tree.IndexOfNode(root)));
    EXPECT_EQ(Children(tree, root), QStringList{"Loading..."});

    // Closed and opened again while the database still fills: the first fill's answer
    // arrives while the second runs, and is dropped.
    tree.collapse(tree.IndexOfNode(root));
    tree.expand(tree.IndexOfNode(root));
    fills.Release(0);
    ASSERT_TRUE(fills.Entered(1));
    QCoreApplication::processEvents();
    EXPECT_EQ(Children(tree, root), QStringList{"Loading..."});
    EXPECT_TRUE(tree.IsFilling());
    fills.Release(1);
    ASSERT_TRUE(Filled(tree));
    EXPECT_EQ(Children(tree, root), QStringList{"fill 1"});
    EXPECT_TRUE(tree.isExpanded(tree.IndexOfNode(root)));
}

TEST_F(DatabaseBrowserFormTest, ClosingTheBrowserWhileARowIsFilledIsSafe) {
    const auto staged = AddStaged("Staged", TDatabaseState::dsConnected);
    TGatedFills fills(*staged);
    TDatabaseTreeView& tree = MakeBrowser();
    tree.expand(tree.IndexOfNode(tree.RootNodeOf(staged)));
    ASSERT_TRUE(fills.Entered(0));
    // The answer comes while the browser closes: the closing waits for the database and the
    // answer goes nowhere.
    std::thread answer([&] { fills.Release(0); });
    fBrowser.reset();
    answer.join();
    QCoreApplication::processEvents();
    staged->fFill = nullptr;
}

} // namespace
