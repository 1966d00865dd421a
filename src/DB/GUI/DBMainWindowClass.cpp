/*
 * Opens the database window in two ways: as the whole program, with a login before it and an event
 * loop of its own, or as a further window on a connection the caller already holds. When the
 * option asks for it, Run switches the remote controller on before the login and off again on both
 * ways out.
 */
#include "DB/GUI/DBMainWindowClass.h"

#include "DB/Access/DBOption.h"
#include "DB/GUI/DBLogin.h"
#include "DB/GUI/DBMainForm.h"

#include "Classes/Config/GlobalOptions.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/RemoteController.h"
#include "GUI/Forms/GUIContext.h"

#include <QApplication>

void TDBMainWindowClass::Run(const IInstanceDataPtr& iInstance, const IStringsPtr&) {
    TGUIContext::Get().SetApplicationTitle(QStringLiteral("CORAVEL DB"));
    const bool remotes = iInstance->GetOptions().Contains(TGlobalOption::goRemotesForTagging);
    if (remotes)
        iInstance->GetRemoteController()->SetActive(true);
    IDBConnectionPtr connection;
    if (!LoginToDatabase(iInstance, InterfaceID<IDBConnection>(), int(TDBOption::dboManagementLogin),
                         connection)) {
        if (remotes)
            iInstance->GetRemoteController()->SetActive(false);
        return;
    }
    {
        // The inner block ends the form's life before the connection is deactivated below, so the
        // window's destructor runs ahead of SetActive(false).
        auto form = std::make_unique<TDBMainForm>(iInstance, connection);
        form->setAttribute(Qt::WA_QuitOnClose, true);
        form->show();
        QApplication::exec();
    }
    connection->SetActive(false);
    if (remotes)
        iInstance->GetRemoteController()->SetActive(false);
}

QWidget* TDBMainWindowClass::CreateSubWindow(QWidget* iOwner, const std::shared_ptr<IDBConnection>& iDatabase,
                                             const IInstanceDataPtr& iInstance) {
    auto* form = new TDBMainForm(iInstance, iDatabase, true, iOwner);
    // The database's logo stands for the program file's second icon.
    form->setWindowIcon(StoreIcon(QStringLiteral("other__ondalisdb_logo22"), 22));
    return form;
}
