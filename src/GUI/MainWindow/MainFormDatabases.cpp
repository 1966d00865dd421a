// The database windows that the playout's main window opens beside itself.

#include "GUI/MainWindow/MainForm.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Lists/DatabaseList.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Object/Factory.h"
#include "Classes/Object/UpdateObject.h"
#include "Classes/Routines/Translation.h"
#include "DB/Access/DBConnection.h"
#include "DB/Access/DBOption.h"
#include "GUI/Forms/MessageDialog.h"
#include "GUI/MainWindow/DatabaseWindowClass.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

// Keeps the database menu, the toolbar button and the open database windows in step with the
// instance's database list. UpdateDatabases first rebuilds fActiveDatabases and then derives
// everything else from it. Menu items carry an index into that vector, which OpenDatabaseWindow
// resolves, so vector and menu must be rebuilt together. A database has at most one window here: a
// further request brings the existing one to the front.
void TMainForm::UpdateDatabases() {
    fActiveDatabases.clear();
    if (const IDatabaseListPtr list = fInstance->GetDatabases()) {
        // Held only while the list is copied; windows are deleted and the menu rebuilt after the
        // lock is released.
        TUpdateObject::TReadLocker lock(*list);
        for (int i = 0; i < list->GetCount(); ++i) {
            const auto connection = std::dynamic_pointer_cast<IDBConnection>(list->GetItem(i));
            if (connection && connection->GetEnabled() &&
                connection->GetOptions().Contains(TDBOption::dboDatabaseButtonInPlayoutWindow))
                fActiveDatabases.push_back(connection);
        }
    }
    // A window whose database left the list, was switched off or lost its button goes.
    std::erase_if(fDatabaseWindows, [this](const TDatabaseWindow& iWindow) {
        // An entry whose window is already gone also ends up removed; deleting its null pointer
        // does nothing.
        if (iWindow.Window && std::find(fActiveDatabases.begin(), fActiveDatabases.end(), iWindow.Database) !=
                                  fActiveDatabases.end())
            return false;
        delete iWindow.Window.data();
        return true;
    });
    // The old items go together with the indices they captured, which might now name another
    // database.
    mnuDatabases->clear();
    for (std::size_t i = 0; i < fActiveDatabases.size(); ++i) {
        QAction* item = mnuDatabases->addAction(fActiveDatabases[i]->GetCaption());
        item->setData(int(i));
        QObject::connect(item, &QAction::triggered, this, [this, i] { OpenDatabaseWindow(int(i)); });
    }
    QAction* acDatabase = FindAction(QStringLiteral("acDatabase"));
    acDatabase->setVisible(!fActiveDatabases.empty());
    acDatabase->setEnabled(!fActiveDatabases.empty());
    if (QToolButton* tool = FindToolButton(QStringLiteral("tbDatabase"))) {
        // One database needs no choice, so the button gets a menu only from two upwards.
        const bool several = fActiveDatabases.size() > 1;
        tool->setMenu(several ? mnuDatabases : nullptr);
        tool->setPopupMode(several ? QToolButton::MenuButtonPopup : QToolButton::DelayedPopup);
    }
    for (QAction* action : tbMain->actions())
        if (action->objectName() == QLatin1String("tbDatabaseAction"))
            action->setVisible(!fActiveDatabases.empty());
}

QWidget* TMainForm::FindDBMainForm(const std::shared_ptr<IDBConnection>& iDatabase) const {
    for (const TDatabaseWindow& window : fDatabaseWindows)
        if (window.Database == iDatabase && window.Window)
            return window.Window.data();
    return nullptr;
}

void TMainForm::OpenDatabaseWindow(int iIndex) {
    if (iIndex < 0 || iIndex >= int(fActiveDatabases.size()))
        return;
    // An own shared pointer keeps the connection alive even if fActiveDatabases is rebuilt while
    // the window is being created.
    const std::shared_ptr<IDBConnection> database = fActiveDatabases[std::size_t(iIndex)];
    QWidget* window = FindDBMainForm(database);
    if (!window) {
        // The connection state matters only for creating a window; one that is already open is
        // brought forward whatever the state.
        if (database->GetState() != TDatabaseState::dsConnected) {
            MessageDlgEx(Translate("The database is not connected."), TMsgDlgType::mtError,
                         Translate("Error"), 0, 0, {Translate("OK")});
            return;
        }
        const auto classes = fInstance->GetFactory().GetClasses<IDatabaseWindowClass>();
        if (classes.empty())
            return;
        try {
            // If several window classes are registered, the last one in the list is used.
            window = std::dynamic_pointer_cast<IDatabaseWindowClass>(classes.back())
                         ->CreateSubWindow(this, database, fInstance);
        } catch (const std::exception& e) {
            MessageDlgEx(ExceptionMessage(e), TMsgDlgType::mtError, Translate("Error"), 0, 0,
                         {Translate("OK")});
            return;
        }
        // No window means no entry, so the next request tries to create one again.
        if (!window)
            return;
        fDatabaseWindows.push_back({database, window});
    }
    window->show();
    window->raise();
    window->activateWindow();
}
