#include "DB/Backend/DBBackend.h"

TBaseDBBackend::TBaseDBBackend(IInstanceDataPtr iInstance, TDBBackendOptions iOptions)
    : TUpdateObject(std::move(iInstance)), fOptions(iOptions) {}

IPersistentStoragePtr TBaseDBBackend::ProcessRequestInChunks(const QString& iURL, const QString& iStation,
                                                             TDBUserLevel iUserLevel,
                                                             const IDBPermissionsPtr& iPermissions,
                                                             const IStringsPtr& iParameters,
                                                             const TAnswerChunks& iChunks) {
    IPersistentStoragePtr answer = ProcessRequest(QStringLiteral("GET"), iURL, iStation, iUserLevel,
                                                  iPermissions, nullptr, iParameters, nullptr);
    if (!answer || answer->GetType() != TPersistentType::ptArray)
        return answer;
    iChunks(answer->AsArray());
    return std::make_shared<TPersistentArray>();
}

IPersistentStoragePtr TDisconnectedDBBackend::ProcessRequest(const QString&, const QString&, const QString&,
                                                             TDBUserLevel, const IDBPermissionsPtr&,
                                                             const IPersistentStoragePtr&, const IStringsPtr&,
                                                             const IProgressIndicatorPtr&) {
    throw Exception(QStringLiteral("Not connected."));
}
