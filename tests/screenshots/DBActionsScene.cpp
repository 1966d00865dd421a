// The dialog of the action that generates the coming hours, on a station database: the
// connection, one day ahead counted from the next hour, stored hours kept.

#include "Classes/Instance/InstanceData.h"
#include "Classes/Lists/DatabaseList.h"
#include "DB/Actions/DBGeneratePlaylistsAction.h"
#include "DB/GUI/DBGeneratePlaylistsActionConfigForm.h"
#include "SceneDatabase.h"

#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

// Sets up a database in a temporary folder, opens the action's dialog on it and closes everything
// again. The results are joined with |=, so the return value is nonzero if a save failed but is
// not a count.
int DBActionsScene(const IInstanceDataPtr& iInstance,
                   const std::function<int(const std::vector<QWidget*>&)>& iSave) {
    QTemporaryDir dir;
    const auto connection = NewSceneDatabase(iInstance, dir.filePath(QStringLiteral("station.kxdb")),
                                             dir.filePath(QStringLiteral("music")));
    connection->SetCustomCaption(QStringLiteral("Station database"));
    // The action below refers to the database only by its unique ID, so the connection has to be
    // in the instance's list for that ID to lead anywhere.
    iInstance->GetDatabases()->Add(connection);
    connection->SetActiveSync();

    int result = 0;
    {
        const auto action = CreateObject<TDBGeneratePlaylistsAction>(iInstance);
        action->SetTitle(QStringLiteral("Plan the next day"));
        action->SetDatabaseID(connection->GetUniqueID());
        action->SetHours(24);
        std::unique_ptr<TDBGeneratePlaylistsActionConfigForm> form(
            CreateInstanceForm<TDBGeneratePlaylistsActionConfigForm>(nullptr, iInstance, nullptr, action));
        form->show();
        result |= iSave({form.get()});
    }
    // The inner block has already destroyed the dialog and the action. The connection is closed
    // before the temporary folder is deleted on return.
    connection->SetActive(false);
    iInstance->GetDatabases()->Clear();
    return result;
}
