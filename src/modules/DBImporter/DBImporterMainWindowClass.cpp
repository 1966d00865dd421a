/*
 * Logs in to the database, shows the importer window and runs the Qt event loop until it ends.
 * When the login fails, Run returns before any window exists.
 */
#include "modules/DBImporter/DBImporterMainWindowClass.h"

#include "modules/DBImporter/DBImporterMainForm.h"

#include "DB/GUI/DBLogin.h"

#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Forms/GUIContext.h"
#include "GUI/Forms/MessageDialog.h"

#include <QApplication>

void TDBImporterMainWindowClass::Run(const IInstanceDataPtr& iInstance, const IStringsPtr&) {
    TGUIContext::Get().SetApplicationTitle(QStringLiteral("CORAVEL DB ") + Translate("Auto Importer"));
    IDBConnectionPtr connection;
    if (!LoginToDatabase(iInstance, InterfaceID<IDBConnection>(), int(TDBOption::dboAutoImporterLogin),
                         connection))
        return;
    {
        // The inner block destroys the window, and with it the monitor that uses the connection,
        // before the connection is deactivated below.
        auto form = std::make_unique<TDBImporterMainForm>(iInstance, connection);
        form->setAttribute(Qt::WA_QuitOnClose, true);
        form->show();
        QApplication::exec();
    }
    connection->SetActive(false);
}
