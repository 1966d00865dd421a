/*
 * Runs the server's window from login to exit: the user picks a local connection, the form serves
 * it while the event loop runs, and the connection is deactivated afterwards.
 */
#include "modules/DBServer/DBServerMainWindowClass.h"

#include "modules/DBServer/DBServerMainForm.h"

#include "DB/Access/BaseLocalDBConnection.h"
#include "DB/GUI/DBLogin.h"

#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Forms/GUIContext.h"
#include "GUI/Forms/MessageDialog.h"

#include <QApplication>

void TDBServerMainWindowClass::Run(const IInstanceDataPtr& iInstance, const IStringsPtr&) {
    TGUIContext::Get().SetApplicationTitle(Translate("%1 Server").arg(QStringLiteral("CORAVEL DB")));
    IDBConnectionPtr chosen;
    if (!LoginToDatabase(iInstance, InterfaceID<ILocalDBConnection>(), int(TDBOption::dboDBServerLogin),
                         chosen))
        return;
    // The cast yields null for a connection of another kind, which is then deactivated again
    // before leaving.
    const auto connection = std::dynamic_pointer_cast<ILocalDBConnection>(chosen);
    if (!connection) {
        chosen->SetActive(false);
        return;
    }
    {
        // The inner block destroys the form, and with it the slot, before the connection is
        // deactivated below.
        auto form = std::make_unique<TDBServerMainForm>(iInstance, connection);
        form->setAttribute(Qt::WA_QuitOnClose, true);
        form->show();
        QApplication::exec();
    }
    connection->SetActive(false);
}
