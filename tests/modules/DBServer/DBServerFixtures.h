#pragma once

#include "DB/Access/DBServerProtocol.h"
#include "DB/Access/LocalConnectionFixtures.h"
#include "modules/DBClient/DBClientDatabase.h"
#include "modules/DBServer/DBServerSlot.h"
#include "modules/TCPRemote/SocketFixtures.h"
#include "RequiredOnCI.h"

#include "Classes/Object/Factory.h"

#include <QProcess>

#include <mutex>

// What reached a backend of the served connection.
struct TServedRequest {
    QString Method, URL, Station, Parameters;
    TDBUserLevel Level;
};

// Passes every request on to the real backend and keeps what it was asked.
class TRecordingBackend : public TBaseDBBackend {
    ONDALIS_OBJECT(TRecordingBackend, TBaseDBBackend)
public:
    TRecordingBackend(IInstanceDataPtr iInstance, IDBBackendPtr iInner,
                      std::function<void(const TServedRequest&)> iRecord)
        : TBaseDBBackend(std::move(iInstance)), fInner(std::move(iInner)), fRecord(std::move(iRecord)) {}
    TDBUserLevel GetUserLevel() override { return fInner->GetUserLevel(); }
    IPersistentStoragePtr ProcessRequest(const QString& iMethod, const QString& iURL, const QString& iStation,
                                         TDBUserLevel iUserLevel, const IDBPermissionsPtr& iPermissions,
                                         const IPersistentStoragePtr& iUploadDocument,
                                         const IStringsPtr& iParameters,
                                         const IProgressIndicatorPtr& iProgressIndicator) override {
        fRecord({iMethod, iURL, iStation, iParameters ? iParameters->Join("\n") : QString(), iUserLevel});
        return fInner->ProcessRequest(iMethod, iURL, iStation, iUserLevel, iPermissions, iUploadDocument,
                                      iParameters, iProgressIndicator);
    }

private:
    IDBBackendPtr fInner;
    std::function<void(const TServedRequest&)> fRecord;
};

// The SQLite connection a server serves, keeping what its backends and uploads were asked.
class TServedLite : public TDBConnectionLite {
    ONDALIS_OBJECT(TServedLite, TDBConnectionLite)
public:
    using TDBConnectionLite::TDBConnectionLite;

    IDBBackendPtr CreateBackend(const QString& iUser, const QString& iPassword) override {
        ++fBackendsMade;
        return CreateObject<TRecordingBackend>(fInstance, TDBConnectionLite::CreateBackend(iUser, iPassword),
                                               [this](const TServedRequest& iRequest) {
                                                   std::lock_guard lock(fRecordLock);
                                                   fServed.push_back(iRequest);
                                               });
    }
    // Backends made so far, each with a connection of its own to the database.
    int BackendsMade() const { return fBackendsMade.load(); }
    std::vector<TServedRequest> Served() {
        std::lock_guard lock(fRecordLock);
        return fServed;
    }
    std::vector<TDBOverwritePolicy> Policies() {
        std::lock_guard lock(fRecordLock);
        return fPolicies;
    }

protected:
    IFilePlaylistItemPtr DoUploadFile(QIODevice& iStream, qint64 iLength, const IFilePlaylistItemPtr& iItem,
                                      const QString& iStorage, const QString& iFilename,
                                      const QString& iFolder, const QString& iReplaceID,
                                      TDBOverwritePolicy iPolicy,
                                      const IProgressIndicatorPtr& iProgressIndicator) override {
        {
            std::lock_guard lock(fRecordLock);
            fPolicies.push_back(iPolicy);
        }
        return TDBConnectionLite::DoUploadFile(iStream, iLength, iItem, iStorage, iFilename, iFolder,
                                               iReplaceID, iPolicy, iProgressIndicator);
    }

private:
    std::atomic<int> fBackendsMade{0};
    std::mutex fRecordLock;
    std::vector<TServedRequest> fServed;
    std::vector<TDBOverwritePolicy> fPolicies;
};

// A self-signed certificate for 127.0.0.1, made with the openssl program; empty paths
// and the reason when it cannot be made.
struct TTestCertificate {
    QString Certificate, Key, Error;
};
inline TTestCertificate MakeTestCertificate(const QString& iFolder) {
    TTestCertificate result{iFolder + "/cert.pem", iFolder + "/key.pem", {}};
    QProcess openssl;
    openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", result.Key, "-out",
                              result.Certificate, "-days", "1", "-subj", "/CN=127.0.0.1", "-addext",
                              "subjectAltName=IP:127.0.0.1"});
    if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0)
        result.Error =
            "openssl cannot make a test certificate: " + QString::fromUtf8(openssl.readAllStandardError());
    return result;
}

// A user of the given level that the list lets in with the password.
inline IDBServerUserPtr AddServerUser(const IInstanceDataPtr& iInstance, const IDBServerUserListPtr& iUsers,
                                      const QString& iLogin, const QString& iPassword, TDBUserLevel iLevel) {
    const auto user = CreateObject<TDBServerUser>(iInstance);
    user->SetLogin(iLogin);
    user->SetPassword(iPassword);
    user->SetUserLevel(iLevel);
    iUsers->Add(user);
    return user;
}

// An instance that knows the database items and the server users.
inline std::shared_ptr<TInstanceData> MakeServerInstance(const QString& iRootFolder) {
    auto instance = MakeDBItemInstance(iRootFolder);
    instance->GetFactory().RegisterClass<IDBServerUser>(TDBServerUser::ClassType().CreateAdapter(), 0);
    return instance;
}

// The database file "music.kxdb" in iFolder, with station 3 and, when iStorage is given,
// storage 1 in that folder, and the connected SQLite connection that serves it.
inline std::shared_ptr<TServedLite> ServeLiteDatabase(const IInstanceDataPtr& iInstance,
                                                      const QString& iFolder, const QString& iStorage,
                                                      QString& oDatabaseID) {
    const QString filename = iFolder + "/music.kxdb";
    {
        const ISQLConnectionPtr sql = TDBConnectionLite::CreateConnection(filename, QString(), QString());
        oDatabaseID = SetupDatabase(sql, TDBDialect::ddLite);
        sql->PrepareStatement("INSERT INTO stations (idx, name) VALUES (3, 'Three')")
            ->ExecuteUpdatePrepared();
        if (!iStorage.isEmpty()) {
            const auto insert = sql->PrepareStatement("INSERT INTO storages (idx, name, description, "
                                                      "defaultLocation) VALUES (1, 'Music', '', :location)");
            insert->SetStringByName("location", iStorage);
            insert->ExecuteUpdatePrepared();
        }
    }
    auto served = CreateObject<TServedLite>(iInstance);
    served->SetFilename(filename);
    served->SetDatabaseID(oDatabaseID);
    served->SetActiveSync();
    return served;
}

// A slot of the connection in the mode on free ports, enabled and active (check IsRunning).
inline std::shared_ptr<TDBServerSlot> StartSlot(const IInstanceDataPtr& iInstance,
                                                const ILocalDBConnectionPtr& iServed, TDBServerMode iMode,
                                                const TTestCertificate& iCertificate,
                                                const std::function<void(TDBServerSlot&)>& iPrepare = {}) {
    auto slot = CreateObject<TDBServerSlot>(iInstance, iServed);
    slot->SetServerMode(iMode);
    slot->SetPort(FreeLoopbackPort());
    slot->SetSSLPort(FreeLoopbackPort());
    slot->SetBindAddress(QStringLiteral("127.0.0.1"));
    slot->SetSSLFiles(iCertificate.Certificate, iCertificate.Key, QString());
    if (iPrepare)
        iPrepare(*slot);
    slot->SetEnabled(true);
    slot->SetActive(true);
    return slot;
}

// Stops the slot, switches the served connection off and lets both go.
inline void StopServer(std::shared_ptr<TDBServerSlot>& ioSlot, std::shared_ptr<TServedLite>& ioServed) {
    if (ioSlot)
        ioSlot->SetActive(false);
    ioSlot.reset();
    if (ioServed)
        ioServed->SetActive(false);
    ioServed.reset();
}
