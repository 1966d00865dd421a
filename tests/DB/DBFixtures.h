#pragma once

#include "DB/Access/BaseDBConnection.h"
#include "DB/Access/DBRequestErrors.h"

#include "Classes/Lists/StringsAdapter.h"
#include "Classes/LogFixtures.h"
#include "Classes/Storage/PersistentJSON.h"
#include "Classes/TestInstance.h"
#include "Classes/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <mutex>

inline IStringsPtr StringsOf(std::initializer_list<const char*> iLines) {
    const IStringsPtr result = std::make_shared<TStringsAdapter>();
    for (const char* line : iLines)
        result->Add(line);
    return result;
}

// Waits until the in-memory system log holds the line; for lines that a connect thread
// writes while the test runs.
inline bool WaitForLogLine(const IInstanceDataPtr& iInstance, const QString& iLine) {
    return WaitUntil([&] {
        const std::vector<QString> log = LogMessages(iInstance->GetLogger());
        return std::find(log.begin(), log.end(), iLine) != log.end();
    });
}

// One request as a backend received it.
struct TRecordedRequest {
    QString Method;
    QString URL;
    QString Station;
    TDBUserLevel UserLevel = TDBUserLevel::ulReadOnly;
    IDBPermissionsPtr Permissions;
    IPersistentStoragePtr UploadDocument;
    IStringsPtr Parameters;
};

// A backend that answers "METHOD path" from a table of JSON texts and records what it is
// asked; a path without an answer is "Invalid document: %s", as a backend without that
// route answers.
class TTestDBBackend : public TBaseDBBackend {
    ONDALIS_OBJECT(TTestDBBackend, TBaseDBBackend)
public:
    using TBaseDBBackend::TBaseDBBackend;

    void Answer(const QString& iRequest, const QString& iJSON) {
        std::lock_guard lock(fLock);
        fAnswers[iRequest] = iJSON;
    }
    // Answers the routes that a connect reads: the database ID, one station "1" and no
    // storages.
    void AnswerDatabaseInfo(const QString& iDatabaseID) {
        Answer("GET /config/", QStringLiteral(R"({"dbid":"%1"})").arg(iDatabaseID));
        Answer("GET /stations/", R"([{"_id":"1","Name":"Main"}])");
        Answer("GET /storages/", "[]");
    }
    std::vector<TRecordedRequest> Requests() {
        std::lock_guard lock(fLock);
        return fRequests;
    }
    // What the next request raises, once.
    void FailNext(std::function<void()> iRaise) {
        std::lock_guard lock(fLock);
        fFailNext = std::move(iRaise);
    }

    TDBUserLevel GetUserLevel() override { return fLevel; }
    bool IsConnectionAlive() override { return fAlive; }
    IPersistentStoragePtr ProcessRequest(const QString& iMethod, const QString& iURL, const QString& iStation,
                                         TDBUserLevel iUserLevel, const IDBPermissionsPtr& iPermissions,
                                         const IPersistentStoragePtr& iUploadDocument,
                                         const IStringsPtr& iParameters,
                                         const IProgressIndicatorPtr&) override {
        std::function<void()> fail;
        QString answer;
        {
            std::lock_guard lock(fLock);
            fRequests.push_back(
                {iMethod, iURL, iStation, iUserLevel, iPermissions, iUploadDocument, iParameters});
            std::swap(fail, fFailNext);
            const auto found = fAnswers.find(iMethod + QLatin1Char(' ') + iURL);
            if (found == fAnswers.end())
                throw EInvalidRequest(QStringLiteral("Invalid document: %1").arg(iURL));
            answer = found->second;
        }
        if (fail)
            fail();
        return ParsePersistentJSON(answer);
    }

    std::atomic<TDBUserLevel> fLevel{TDBUserLevel::ulAdmin};
    std::atomic<bool> fAlive{true};

private:
    std::mutex fLock;
    std::map<QString, QString> fAnswers;
    std::vector<TRecordedRequest> fRequests;
    std::function<void()> fFailNext;
};

// A connection whose backend the test hands it. The login can be made to fail or to run
// code of the test (a server that does not answer).
class TTestDBConnection : public TBaseDBConnection, public virtual IDBPermissions {
    ONDALIS_OBJECT(TTestDBConnection, TBaseDBConnection, ClassIDAttribute("TestDB"),
                   ClassDescriptionAttribute("Test database"))
public:
    using TBaseDatabase::SetConnectInterval;
    using TBaseDatabase::WakeConnectThread;
    using TBaseDBConnection::TBaseDBConnection;

    IDBBackendPtr CreateBackend(const QString& iUser, const QString& iPassword) override {
        std::function<IDBBackendPtr(const QString&, const QString&)> login;
        {
            std::lock_guard lock(fLoginLock);
            fLogins.push_back(iUser + QLatin1Char('/') + iPassword);
            login = fLogin;
        }
        return login ? login(iUser, iPassword) : fLoginBackend;
    }
    TDBCapabilities GetDBCapabilities() override { return fCapabilities; }
    std::vector<QString> Logins() {
        std::lock_guard lock(fLoginLock);
        return fLogins;
    }
    void SetUseDBUrls(bool iValue) {
        TUpdateLocker lock(*this);
        fUseDBUrls = iValue;
    }
    // Copies of the lookups that the database information builds.
    IStringsPtr Forward() { return GetLocked(fStorageLookupForward)->Clone(); }
    IStringsPtr Backward() { return GetLocked(fStorageLookupBackward)->Clone(); }
    IStringsPtr Backup() { return GetLocked(fStorageLookupBackup)->Clone(); }
    void SetLogin(std::function<IDBBackendPtr(const QString&, const QString&)> iLogin) {
        std::lock_guard lock(fLoginLock);
        fLogin = std::move(iLogin);
    }

    std::shared_ptr<TTestDBBackend> fLoginBackend;
    TDBCapabilities fCapabilities{TDBCapability::dbcLoginCredentials, TDBCapability::dbcStorageRedirection};

protected:
    IDBPermissionsPtr GetPermissions() override {
        return std::dynamic_pointer_cast<IDBPermissions>(shared_from_this());
    }
    IFilePlaylistItemPtr DoUploadFile(QIODevice&, qint64, const IFilePlaylistItemPtr&, const QString&,
                                      const QString&, const QString&, const QString&, TDBOverwritePolicy,
                                      const IProgressIndicatorPtr&) override {
        throw Exception(QStringLiteral("not implemented"));
    }
    void DoDeleteFile(const QString&) override { throw Exception(QStringLiteral("not implemented")); }

private:
    std::mutex fLoginLock;
    std::vector<QString> fLogins;
    std::function<IDBBackendPtr(const QString&, const QString&)> fLogin;
};

// An instance, a test backend answering the database information of database ID "main",
// and a connection configured for it.
class DBConnectionFixture : public ::testing::Test {
protected:
    void SetUp() override {
        fBackend->AnswerDatabaseInfo(QStringLiteral("main"));
        fConnection->fLoginBackend = fBackend;
        fConnection->SetDatabaseID(QStringLiteral("main"));
        fEvents.SetOnMessage([this](const IBaseMessagePtr& m) {
            if (m->GetMessageType() != QStringLiteral("DATABASE_CHANGE"))
                fMessages.Record(m);
        });
        fEvents.BeginObserve(fConnection);
    }
    void TearDown() override { fEvents.EndObserve(fConnection); }

    std::shared_ptr<TTestDBConnection> NewConnection() { return CreateObject<TTestDBConnection>(fInstance); }
    // The connected and disconnected messages that arrived, in order.
    std::vector<QString> Messages() {
        EXPECT_TRUE(WaitForDelivery(fInstance));
        return fMessages.Types();
    }
    IPersistentStoragePtr Get(const QString& iURL) {
        return fConnection->ProcessRequest(QStringLiteral("GET"), iURL, nullptr, nullptr, nullptr);
    }

    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance();
    std::shared_ptr<TTestDBBackend> fBackend = CreateObject<TTestDBBackend>(fInstance);
    std::shared_ptr<TTestDBConnection> fConnection = NewConnection();
    // Before the queue, which may still deliver until it is gone.
    TMessageRecorder fMessages;
    TDefaultMessageQueue fEvents{fInstance, QStringLiteral("TDatabaseObserver")};
};
