#include "Classes/Lists/DatabaseList.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Database/DBClientDatabaseInterface.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Routines/Translation.h"

#include <QSet>

TDatabaseList::TDatabaseList(IInstanceDataPtr iInstance) : TConfigObjectList(std::move(iInstance)) {
    fReceivedItemChangeMessage = QStringLiteral("DATABASE_CHANGE");
}

TDatabaseList::TDatabaseList(IInstanceDataPtr iInstance, bool iOwnsObjects, bool iPassive)
    : TConfigObjectList(std::move(iInstance), iOwnsObjects, iPassive) {
    fReceivedItemChangeMessage = QStringLiteral("DATABASE_CHANGE");
}

IDatabasePtr TDatabaseList::GetItem(int iIndex) {
    return ItemAs<IDatabase>(iIndex);
}

void TDatabaseList::ConnectAllSync() {
    {
        TReadLocker lock(*this);
        for (int i = 0; i < GetCount(); ++i) {
            IDatabasePtr database = GetItem(i);
            if (!database->GetEnabled())
                continue;
            try {
                database->SetActiveSync();
            } catch (const std::exception& e) {
                fInstance->GetLogger()->SystemLog(TLogCategory::lcError,
                                                  Translate("Error connecting to database %1: %2")
                                                      .arg(database->GetCaption(), ExceptionMessage(e)));
                database->SetActive(true);
            }
        }
    }
    SetActive(true);
}

IDatabasePtr TDatabaseList::FindByUniqueID(const QString& iUniqueID) {
    TReadLocker lock(*this);
    for (int i = 0; i < GetCount(); ++i)
        if (IDatabasePtr database = GetItem(i); database->GetUniqueID() == iUniqueID)
            return database;
    return nullptr;
}

bool TDatabaseList::ResolveDBUrl(const QString& iURL, QString& oResolvedURL, QString& oServerURL,
                                 QString& oCAFile) {
    TReadLocker lock(*this);
    for (int i = 0; i < GetCount(); ++i)
        if (const auto client = std::dynamic_pointer_cast<IDBClientDatabase>(GetItem(i)))
            if (client->ResolveDBUrl(iURL, oResolvedURL)) {
                oServerURL = client->GetServerURL();
                oCAFile = client->GetSSLCAFile();
                return true;
            }
    return false;
}

void TDatabaseList::IncUpdateState() {
    TConfigObjectList::IncUpdateState();
    QSet<QString> seen;
    for (int i = 0; i < GetCount(); ++i) {
        const QString id = GetItem(i)->GetUniqueID();
        if (seen.contains(id))
            fInstance->GetLogger()->SystemLog(
                TLogCategory::lcError,
                Translate("There are two or more databases with the same database ID (%1) registered in the "
                          "configuration. This will lead to unexpected behaviour.")
                    .arg(id));
        seen.insert(id);
    }
}
