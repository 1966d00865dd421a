#pragma once

#include "DB/ItemDBConnection.h"

#include "Classes/Storage/PersistentJSON.h"

#include <functional>
#include <map>
#include <mutex>

// A backend whose answers the test scripts per "METHOD path": a handler sees the request's
// parameters (lines "name=value") and upload document and returns the answer document or
// raises; without a handler the fixed JSON answers of TTestDBBackend apply. Every request
// is counted by "METHOD path".
class TScriptedDBBackend : public TTestDBBackend {
    ONDALIS_OBJECT(TScriptedDBBackend, TTestDBBackend)
public:
    using THandler = std::function<IPersistentStoragePtr(const IStringsPtr& iParameters,
                                                         const IPersistentStoragePtr& iDocument)>;
    using TTestDBBackend::TTestDBBackend;

    void Script(const QString& iRequest, THandler iHandler) {
        std::lock_guard lock(fScriptLock);
        fHandlers[iRequest] = std::move(iHandler);
    }
    // The station configuration value, as the GET of its route answers it.
    void AnswerStationConfig(const QString& iStation, const QString& iName, const QString& iValue) {
        Answer(QStringLiteral("GET /stations/%1/config/%2").arg(iStation, iName),
               std::make_shared<TPersistentString>(iValue)->AsJSon(false, false));
    }
    // What the next request raises, once, scripted or not.
    void FailNext(std::function<void()> iRaise) {
        std::lock_guard lock(fScriptLock);
        fFailNext = std::move(iRaise);
    }
    int Calls(const QString& iRequest) {
        std::lock_guard lock(fScriptLock);
        return fCalls[iRequest];
    }

    IPersistentStoragePtr ProcessRequest(const QString& iMethod, const QString& iURL, const QString& iStation,
                                         TDBUserLevel iUserLevel, const IDBPermissionsPtr& iPermissions,
                                         const IPersistentStoragePtr& iUploadDocument,
                                         const IStringsPtr& iParameters,
                                         const IProgressIndicatorPtr& iProgressIndicator) override {
        const QString request = iMethod + QLatin1Char(' ') + iURL;
        THandler handler;
        std::function<void()> fail;
        {
            std::lock_guard lock(fScriptLock);
            ++fCalls[request];
            std::swap(fail, fFailNext);
            if (const auto found = fHandlers.find(request); found != fHandlers.end())
                handler = found->second;
        }
        if (fail)
            fail();
        if (handler)
            return handler(iParameters, iUploadDocument);
        return TTestDBBackend::ProcessRequest(iMethod, iURL, iStation, iUserLevel, iPermissions,
                                              iUploadDocument, iParameters, iProgressIndicator);
    }

private:
    std::mutex fScriptLock;
    std::map<QString, THandler> fHandlers;
    std::map<QString, int> fCalls;
    std::function<void()> fFailNext;
};

// A connected connection of database ID "main" for station "1", with the items that the
// test puts in (TItemDBConnection) and the scripted backend; ends with DisconnectItemDB.
inline std::shared_ptr<TItemDBConnection> ConnectScriptedDB(const IInstanceDataPtr& iInstance,
                                                            std::shared_ptr<TScriptedDBBackend>& oBackend) {
    oBackend = CreateObject<TScriptedDBBackend>(iInstance);
    oBackend->AnswerDatabaseInfo(QStringLiteral("main"));
    const auto connection = CreateObject<TItemDBConnection>(iInstance);
    connection->fLoginBackend = oBackend;
    connection->SetDatabaseID(QStringLiteral("main"));
    connection->SetStation(QStringLiteral("1"));
    connection->SetActiveSync();
    return connection;
}
