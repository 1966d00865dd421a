/*
 * Picks the one usable database connection for an unattended mode and tries to connect it, with no
 * dialog. It gathers the candidates, rejects a choice that would need a person, and reports a
 * refusal as a null result with a text in oError.
 */
#include "DB/Access/DBModeConnection.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Lists/DatabaseList.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"

IDBConnectionPtr ConnectModeDatabase(const IInstanceDataPtr& iInstance,
                                     const std::function<bool(const IDBConnectionPtr&)>& iAccepts,
                                     TDBOption iLoginOption, QString& oError) {
    std::vector<IDBConnectionPtr> candidates;
    const IDatabaseListPtr databases = iInstance->GetDatabases();
    for (int i = 0; i < databases->GetCount(); ++i) {
        const auto connection = std::dynamic_pointer_cast<IDBConnection>(databases->GetItem(i));
        // iAccepts is asked only about enabled connections and is never given null.
        if (connection && connection->GetEnabled() && iAccepts(connection))
            candidates.push_back(connection);
    }
    if (candidates.empty()) {
        oError = Translate("No database connections found.");
        return nullptr;
    }
    // Two candidates are refused even if neither asks for a login. The empty case has returned
    // already, so front() is valid.
    if (candidates.size() > 1 || candidates.front()->GetOptions().Contains(iLoginOption)) {
        oError =
            Translate("Choosing a database connection needs the database login, which is not available.");
        return nullptr;
    }
    const IDBConnectionPtr& connection = candidates.front();
    QString failure;
    try {
        connection->SetActiveSync();
        // A failed connect may show as an exception or only in the state, so both are looked at.
        if (connection->GetState() != TDatabaseState::dsConnected)
            failure = connection->GetErrorMessage();
    } catch (const std::exception& error) {
        failure = ExceptionMessage(error);
    }
    if (!failure.isNull()) {
        oError = Translate("Connection to database failed: %1").arg(failure);
        return nullptr;
    }
    return connection;
}
