#include "DB/Backend/DBBackend.h"

TBaseDBBackend::TBaseDBBackend(IInstanceDataPtr iInstance, TDBBackendOptions iOptions)
    : TUpdateObject(std::move(iInstance)), fOptions(iOptions) {}

IPersistentStoragePtr TDisconnectedDBBackend::ProcessRequest(const QString&, const QString&, const QString&,
                                                             TDBUserLevel, const IDBPermissionsPtr&,
                                                             const IPersistentStoragePtr&, const IStringsPtr&,
                                                             const IProgressIndicatorPtr&) {
    throw Exception(QStringLiteral("Not connected."));
}
