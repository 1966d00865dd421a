#include "DB/GUI/DBLogin.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Lists/DatabaseList.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "DB/Access/DBConnectionPro.h"
#include "DB/GUI/DBLoginForm.h"
#include "GUI/Forms/GUIContext.h"
#include "GUI/Forms/MessageDialog.h"

#include <memory>
#include <vector>

namespace {

void ShowPlainMessage(const QString& iMessage) {
    MessageDlgEx(iMessage, TMsgDlgType::mtCustom, TGUIContext::Get().ApplicationTitle(), 0, 0,
                 {Translate("OK")});
}

bool LoginOptionSet(const IDBConnectionPtr& iDatabase, int iLoginOption) {
    if (iLoginOption < 0 || iLoginOption > 15 || iLoginOption >= EnumCount<TDBOption>())
        return false;
    return iDatabase->GetOptions().Contains(TDBOption(iLoginOption));
}

QString ConnectFailedText(const Exception& iError) {
    return Translate("Connection to database failed: %s").replace(QStringLiteral("%s"), iError.Message());
}

} // namespace

bool LoginToDatabase(const IInstanceDataPtr& iInstance, const TInterfaceID& iRequired, int iLoginOption,
                     IDBConnectionPtr& oConnection) {
    oConnection.reset();
    std::vector<IDBConnectionPtr> offered;
    const IDatabaseListPtr databases = iInstance->GetDatabases();
    for (int i = 0; databases && i < databases->GetCount(); ++i) {
        const IDatabasePtr database = databases->GetItem(i);
        if (!database || !database->GetEnabled() || !iRequired.IsImplementedBy(database.get()))
            continue;
        // Only music database connections can be worked on: a browser database that
        // implements the interface asked for is no connection to log in to.
        if (auto connection = std::dynamic_pointer_cast<IDBConnection>(database))
            offered.push_back(connection);
    }
    if (offered.empty()) {
        ShowPlainMessage(Translate("No database connections found."));
        return false;
    }
    oConnection = offered.front();
    if (offered.size() == 1 && !LoginOptionSet(oConnection, iLoginOption)) {
        try {
            oConnection->SetActiveSync();
            return true;
        } catch (const Exception& e) {
            ShowPlainMessage(ConnectFailedText(e));
            return false;
        }
    }
    const std::unique_ptr<TDBLoginForm> form = std::make_unique<TDBLoginForm>(nullptr, offered, iInstance);
    for (;;) {
        if (form->exec() != QDialog::Accepted)
            return false;
        const int index = form->GetSelectedIndex();
        if (index < 0 || index >= int(offered.size()))
            continue;
        oConnection = offered[std::size_t(index)];
        try {
            if (std::dynamic_pointer_cast<IDBConnectionPro>(oConnection))
                oConnection->ConnectWithLogin(form->GetUser(), form->GetPassword());
            else
                oConnection->SetActiveSync();
            return true;
        } catch (const Exception& e) {
            ShowPlainMessage(ConnectFailedText(e));
        }
    }
}
