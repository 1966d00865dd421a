#include "modules/DBServer/DBServerMainWindowClass.h"

#include "modules/DBServer/DBServerMainForm.h"

#include "DB/Access/DBModeConnection.h"

#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Forms/GUIContext.h"
#include "GUI/Forms/MessageDialog.h"

#include <QApplication>

void TDBServerMainWindowClass::Run(const IInstanceDataPtr& iInstance, const IStringsPtr&) {
    TGUIContext::Get().SetApplicationTitle(Translate("%1 Server").arg(QStringLiteral("CORAVEL DB")));
    QString error;
    const auto connection = std::dynamic_pointer_cast<ILocalDBConnection>(ConnectModeDatabase(
        iInstance,
        [](const IDBConnectionPtr& iConnection) {
            return std::dynamic_pointer_cast<ILocalDBConnection>(iConnection) != nullptr;
        },
        TDBOption::dboDBServerLogin, error));
    if (!connection) {
        ShowErrorMessage(EMessage(error));
        return;
    }
    {
        auto form = std::make_unique<TDBServerMainForm>(iInstance, connection);
        form->setAttribute(Qt::WA_QuitOnClose, true);
        form->show();
        QApplication::exec();
    }
    connection->SetActive(false);
}
