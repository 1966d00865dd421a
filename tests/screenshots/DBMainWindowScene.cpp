// The database window on a small station database: the Library tab with a folder chosen
// and an item selected, and the Playlist tab with the jingles dropped into the hour of its
// main playlist, a sub-playlist beside it and the hour's attributes.

#include "Classes/Instance/InstanceData.h"
#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Routines/TimeTexts.h"
#include "Classes/Storage/PersistentStorage.h"
#include "DB/Access/DBConnectionLite.h"
#include "DB/GUI/DBMainForm.h"
#include "DB/GUI/TreeViews/DBBrowserTreeView.h"
#include "DB/GUI/TreeViews/DBItemTreeView.h"
#include "DB/GUI/TreeViews/DBMainTextPlaylistTreeView.h"
#include "Playlist/Items/FilePlaylistItem.h"
#include "SceneDatabase.h"

#include <QTabWidget>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

// Fills a temporary database and photographs a single TDBMainForm twice, once per tab. Folders,
// jingles, sub-playlists and hour attributes are all stored before the form is constructed, so it
// opens on finished data. The second picture builds on the first: the rows listed for the chosen
// folder are selected and dropped on the playlist tree before the tab is switched. The form is
// destroyed at the end of its block, and the connection is deactivated only after that. Both codes
// from iSave are combined into the result.
int DBMainWindowScene(const IInstanceDataPtr& iInstance,
                      const std::function<int(const std::vector<QWidget*>&)>& iSave) {
    QTemporaryDir dir;
    QString storage;
    const auto connection = NewSceneStationDatabase(iInstance, dir.path(), storage);
    connection->SetCustomCaption(QStringLiteral("Station database"));
    connection->SetActiveSync();
    const QString jingles = connection->CreateFolder(QStringLiteral("Jingles"), QStringLiteral("root"));
    connection->CreateFolder(QStringLiteral("Music"), QStringLiteral("root"));
    connection->CreateFolder(QStringLiteral("Spots"), QStringLiteral("root"));
    SaveSceneJingles(iInstance, connection, storage, jingles,
                     {"Morning Opener", "News Bed", "Weather Sting", "Top of the Hour"});
    {
        auto subPlaylists = std::make_shared<TPersistentArray>();
        // Target durations are in seconds: 3600 gives "Main" a full hour and 300 gives "News" five
        // minutes.
        subPlaylists->AddObject()
            ->SetString(QStringLiteral("Name"), QStringLiteral("Main"))
            ->SetNumber(QStringLiteral("TargetDuration"), 3600);
        subPlaylists->AddObject()
            ->SetString(QStringLiteral("Name"), QStringLiteral("News"))
            ->SetNumber(QStringLiteral("TargetDuration"), 300);
        connection->ProcessRequest(QStringLiteral("PUT"), QStringLiteral("/subplaylists/"), subPlaylists,
                                   nullptr, nullptr);
        const IStringsPtr attributes = std::make_shared<TStringsAdapter>();
        attributes->AddValue(QStringLiteral("Presenter"), QStringLiteral("Ann Morning"));
        attributes->AddValue(QStringLiteral("Show"), QStringLiteral("Breakfast"));
        // The attributes are stored under the start of the hour, so a time of 09:40 is cut to
        // 09:00. The time comes from the instance's FakeNow(), not from the system clock.
        connection->SavePlaylistAttributes(TruncateToHour(iInstance->FakeNow()), attributes);
    }
    int result = 0;
    {
        TDBMainForm form(iInstance, connection);
        TDBBrowserTreeView& tree = *form.fLibraryBrowserTree;
        tree.ExpandNode(tree.FolderRoot());
        TListTreeNode* folder = tree.FindFolderNode(tree.FolderRoot(), jingles);
        tree.setCurrentIndex(tree.GetTreeModel().IndexOf(folder));
        TDBItemTreeView& items = *form.fLibraryItemTreeView;
        // Selects the second row, so the folder must list at least two items once it is current.
        items.SelectNodes({items.GetTreeModel().Root()->Children[1].get()}, false);
        form.UpdateActions();
        form.UpdateStatusText();
        form.resize(1180, 640);
        form.show();
        result |= iSave({&form});
        // These pointers are borrowed from the list's model. They hold only while the list keeps
        // its nodes, and rows[1] is still needed after the drop.
        std::vector<TListTreeNode*> rows;
        for (const auto& child : items.GetTreeModel().Root()->Children)
            rows.push_back(child.get());
        items.SelectNodes(rows, false);
        // The drop is given the list as its source and no target node, which is why all rows are
        // selected just before it.
        form.fPlaylistTreeView->DropOn(&items, nullptr, nullptr, TDropMode::dmNowhere, {});
        // Narrows the selection to the second row again, as in the first picture, before actions
        // and status text are refreshed for the other tab.
        items.SelectNodes({rows[1]}, false);
        form.pcMain->setCurrentWidget(form.tsPlaylist);
        form.UpdateActions();
        form.UpdateStatusText();
        result |= iSave({&form});
    }
    connection->SetActive(false);
    return result;
}
