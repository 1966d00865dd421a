/*
 * Supplies the fallback for answering in chunks, which fetches the complete answer and passes it
 * on in one piece, and a backend that refuses requests because there is no connection.
 */
#include "DB/Backend/DBBackend.h"

TBaseDBBackend::TBaseDBBackend(IInstanceDataPtr iInstance, TDBBackendOptions iOptions)
    : TUpdateObject(std::move(iInstance)), fOptions(iOptions) {}

IPersistentStoragePtr
TBaseDBBackend::ProcessRequestInChunks(const QString& iURL, const QString& iStation, TDBUserLevel iUserLevel,
                                       const IDBPermissionsPtr& iPermissions, const IStringsPtr& iParameters,
                                       const TAnswerChunks& iChunks, const TDBRequestInterruptPtr&) {
    // Runs as a GET without upload document or progress indicator. The interrupt parameter is
    // unnamed and unused, so this version doesn't react to it.
    return HandOverWhole(ProcessRequest(QStringLiteral("GET"), iURL, iStation, iUserLevel, iPermissions,
                                        nullptr, iParameters, nullptr),
                         iChunks);
}

IPersistentStoragePtr TBaseDBBackend::HandOverWhole(IPersistentStoragePtr iAnswer,
                                                    const TAnswerChunks& iChunks) {
    // Only arrays go to iChunks, in a single call even when empty; the empty array returned then
    // tells that nothing is left. Null and other types are returned unchanged.
    if (!iAnswer || iAnswer->GetType() != TPersistentType::ptArray)
        return iAnswer;
    iChunks(iAnswer->AsArray());
    return std::make_shared<TPersistentArray>();
}

IPersistentStoragePtr TDisconnectedDBBackend::ProcessRequest(const QString&, const QString&, const QString&,
                                                             TDBUserLevel, const IDBPermissionsPtr&,
                                                             const IPersistentStoragePtr&, const IStringsPtr&,
                                                             const IProgressIndicatorPtr&) {
    throw Exception(QStringLiteral("Not connected."));
}
