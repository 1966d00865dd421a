// The library of a small station database: the folder tree beside the item list, the
// select-item dialog after a search, and the login dialog with two connections.

#include "Classes/Instance/InstanceData.h"
#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Object/Factory.h"
#include "DB/Access/DBConnectionLite.h"
#include "DB/Access/DBConnectionPro.h"
#include "DB/GUI/BaseDBConfigForm.h"
#include "DB/GUI/DBLoginForm.h"
#include "DB/GUI/DBSelectItemForm.h"
#include "DB/GUI/TreeViews/DBBrowserTreeView.h"
#include "DB/GUI/TreeViews/DBItemTreeView.h"
#include "DB/GUI/TreeViews/DBSelectItemTreeView.h"
#include "DB/Schema/DBSchema.h"
#include "Playlist/Items/DummyPlaylistItem.h"
#include "Playlist/Items/FilePlaylistItem.h"
#include "SceneDatabase.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace {

// The dialog of a connection as the kinds' dialogs make it, on the scene's database.
class TSceneDBConfigForm : public TBaseDBConfigForm {
public:
    using TBaseDBConfigForm::TBaseDBConfigForm;

protected:
    // The backend comes from the edited object itself, and the flag is ignored. The cast result is
    // used directly, so fObject must hold an IDBConnection; the scene passes its open database
    // connection when it creates the form.
    IDBBackendPtr CreateDialogBackend(bool) override {
        return std::dynamic_pointer_cast<IDBConnection>(fObject)->GetBackend();
    }
};

} // namespace

// One database is built first, and four blocks then each open one window on it and hand that
// window to iSave. Each block destroys its window before the next begins. The return codes are
// joined with |=, so a non-zero code from an earlier picture is not lost when a later one returns
// 0.
int DBLibraryScene(const IInstanceDataPtr& iInstance,
                   const std::function<int(const std::vector<QWidget*>&)>& iSave) {
    // Declared before the connection and therefore destroyed after it, because the destructor
    // deletes the folder that holds the database.
    QTemporaryDir dir;
    QString storage;
    const auto connection = NewSceneStationDatabase(iInstance, dir.path(), storage);
    connection->SetCustomCaption(QStringLiteral("Station database"));
    connection->SetActiveSync();
    // The id is kept because it is used three times: as parent of "Station IDs", as target of the
    // saved items and to find the folder's node in the tree.
    const QString jingles = connection->CreateFolder(QStringLiteral("Jingles"), QStringLiteral("root"));
    connection->CreateFolder(QStringLiteral("Station IDs"), jingles);
    connection->CreateFolder(QStringLiteral("Music"), QStringLiteral("root"));
    connection->CreateFolder(QStringLiteral("Spots"), QStringLiteral("root"));
    SaveSceneJingles(iInstance, connection, storage, jingles,
                     {"Morning Opener", "News Bed 2", "News Bed 10", "Weather Sting", "Top of the Hour"});
    const auto dummy = CreateObject<TDummyPlaylistItem>(iInstance);
    dummy->SetTitle(QStringLiteral("Sponsor Mention (to record)"));
    dummy->SetDuration(10);
    connection->SavePlaylistItemEx(dummy, {TDBSaveOption::soAddItem}, jingles);

    int result = 0;
    {
        QWidget window;
        window.setWindowTitle(QStringLiteral("Library"));
        auto* layout = new QHBoxLayout(&window);
        auto* splitter = new QSplitter(&window);
        layout->addWidget(splitter);
        auto* items = new TDBItemTreeView(nullptr, connection, iInstance);
        // The tree needs the item list in its constructor, so the list is made first, without a
        // parent. The tree still becomes the left pane, as it is created inside the splitter
        // before addWidget() appends the list and takes ownership of it.
        auto* tree = new TDBBrowserTreeView(splitter, connection, iInstance, items);
        splitter->addWidget(items);
        splitter->setSizes({260, 900});
        tree->ExpandNode(tree->FolderRoot());
        TListTreeNode* folder = tree->FindFolderNode(tree->FolderRoot(), jingles);
        tree->ExpandNode(folder);
        tree->setCurrentIndex(tree->GetTreeModel().IndexOf(folder));
        // Index 1 is the second row. The list has to hold at least two rows by now, and it gets
        // them from the folder made current just above.
        items->SelectNodes({items->GetTreeModel().Root()->Children[1].get()}, false);
        window.resize(1180, 420);
        window.show();
        result |= iSave({&window});
    }
    {
        std::unique_ptr<TDBSelectItemForm> form(
            CreateInstanceForm<TDBSelectItemForm>(nullptr, iInstance, connection));
        form->SearchEdit()->setText(QStringLiteral("News"));
        form->Search();
        // The first hit is read straight after Search(), with no event loop in between, so the
        // search must have filled the tree when it returns. The titles "News Bed 2" and "News Bed
        // 10" match the text.
        form->TreeView()->SetFocusedNode(form->TreeView()->GetTreeModel().Root()->Children[0].get());
        form->show();
        result |= iSave({form.get()});
    }
    {
        const auto server = CreateObject<TDBConnectionProPG>(iInstance);
        server->SetHost(QStringLiteral("db.studio.local"));
        server->SetDatabase(QStringLiteral("music"));
        server->SetUser(QStringLiteral("engineer"));
        TDBLoginForm form(nullptr, {connection, server}, iInstance);
        // Rows count from 0, so row 1 is the server connection, the second in the list above. It
        // is only described by host, database and user, and the scene never activates it.
        form.lbDatabases->setCurrentRow(1);
        form.show();
        result |= iSave({&form});
    }
    {
        connection->SetOverrideLocations(std::make_shared<TStringsAdapter>());
        connection->GetOverrideLocations();
        std::unique_ptr<TSceneDBConfigForm> form(
            CreateInstanceForm<TSceneDBConfigForm>(nullptr, iInstance, nullptr, connection));
        form->GetPages()->setCurrentIndex(1);
        form->show();
        result |= iSave({form.get()});
    }
    // Comes after the last block, when no window that uses the connection is left.
    connection->SetActive(false);
    return result;
}
