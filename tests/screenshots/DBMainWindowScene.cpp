// The database window on a small station database: the Library tab with a folder chosen
// and an item selected, and the Playlist tab's frame.

#include "Classes/Instance/InstanceData.h"
#include "DB/Access/DBConnectionLite.h"
#include "DB/GUI/DBMainForm.h"
#include "DB/GUI/TreeViews/DBBrowserTreeView.h"
#include "DB/GUI/TreeViews/DBItemTreeView.h"
#include "Playlist/Items/FilePlaylistItem.h"
#include "SceneDatabase.h"

#include <QTabWidget>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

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
    int result = 0;
    {
        TDBMainForm form(iInstance, connection);
        TDBBrowserTreeView& tree = *form.fLibraryBrowserTree;
        tree.ExpandNode(tree.FolderRoot());
        TListTreeNode* folder = tree.FindFolderNode(tree.FolderRoot(), jingles);
        tree.setCurrentIndex(tree.GetTreeModel().IndexOf(folder));
        TDBItemTreeView& items = *form.fLibraryItemTreeView;
        items.SelectNodes({items.GetTreeModel().Root()->Children[1].get()}, false);
        form.UpdateActions();
        form.UpdateStatusText();
        form.resize(1180, 640);
        form.show();
        result |= iSave({&form});
        form.pcMain->setCurrentWidget(form.tsPlaylist);
        form.UpdateActions();
        result |= iSave({&form});
    }
    connection->SetActive(false);
    return result;
}
