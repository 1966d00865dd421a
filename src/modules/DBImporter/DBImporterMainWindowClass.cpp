#include "modules/DBImporter/DBImporterMainWindowClass.h"

#include "modules/DBImporter/DBImporterMainForm.h"

#include "DB/Access/DBModeConnection.h"

#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Forms/GUIContext.h"
#include "GUI/Forms/MessageDialog.h"

#include <QApplication>

void TDBImporterMainWindowClass::Run(const IInstanceDataPtr& iInstance, const IStringsPtr&) {
    TGUIContext::Get().SetApplicationTitle(QStringLiteral("CORAVEL DB ") + Translate("Auto Importer"));
    QString error;
    const IDBConnectionPtr connection = ConnectModeDatabase(
        iInstance, [](const IDBConnectionPtr&) { return true; }, TDBOption::dboAutoImporterLogin, error);
    if (!connection) {
        ShowErrorMessage(EMessage(error));
        return;
    }
    {
        auto form = std::make_unique<TDBImporterMainForm>(iInstance, connection);
        form->setAttribute(Qt::WA_QuitOnClose, true);
        form->show();
        QApplication::exec();
    }
    connection->SetActive(false);
}
