#pragma once

#include "DB/Access/BaseLocalDBConnection.h"

#include "Classes/SQL/SQLInterface.h"

class IDBConnectionLite : public virtual ILocalDBConnection {
public:
    virtual QString GetFilename() = 0;
    virtual void SetFilename(const QString& iValue) = 0;
    // Empty (the driver's default, which is "FULL"), "OFF", "NORMAL" or "FULL".
    virtual QString GetSynchronousMode() = 0;
    virtual void SetSynchronousMode(const QString& iValue) = 0;
};
using IDBConnectionLitePtr = std::shared_ptr<IDBConnectionLite>;

// The music database in a local SQLite file (".kxdb"), the local mode. Its play log is
// handled in the dispatcher's thread.
class TDBConnectionLite : public TBaseLocalDBConnection, public virtual IDBConnectionLite {
    ONDALIS_OBJECT(TDBConnectionLite, TBaseLocalDBConnection, ClassIDAttribute("OndalisDBLite"),
                   ClassDescriptionAttribute("CORAVEL DB (local mode)"))
public:
    using TBaseLocalDBConnection::TBaseLocalDBConnection;

    QString GetFilename() override;
    void SetFilename(const QString& iValue) override;
    QString GetSynchronousMode() override;
    void SetSynchronousMode(const QString& iValue) override;
    TDBCapabilities GetDBCapabilities() override { return {TDBCapability::dbcStorageRedirection}; }
    // User and password are not used.
    IDBBackendPtr CreateBackend(const QString& iUser, const QString& iPassword) override;

    // The connection string of the file; the file name is quoted, so no character of it
    // can add a key of its own.
    static QString ConnectionString(const QString& iFilename, const QString& iSynchronousMode,
                                    const QString& iExtraOptions);
    // Opens the file, creating an empty one when there is none.
    static ISQLConnectionPtr CreateConnection(const QString& iFilename, const QString& iSynchronousMode,
                                              const QString& iExtraOptions);

protected:
    void DoGetConfig(const IConfigValuesPtr& iValues) override;
    void DoSetConfig(const IConfigValuesPtr& iValues) override;

private:
    QString fFilename;
    QString fSynchronousMode;
};
