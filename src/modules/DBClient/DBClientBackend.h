#pragma once

#include "DB/Backend/DBBackend.h"

// The backend of a client connection: every request goes to the database server at the
// base URL ("http(s)://host:port/db") as one HTTP request of its own, with the login as
// Basic credentials sent at once. User level and permissions are not sent: the server
// grants rights by the login alone.
//
// HTTPS checks the server's certificate and host name; iCAFile names the certificate (or
// its authority) to trust besides the system's store.
class TDBClientBackend : public TBaseDBBackend {
    ONDALIS_OBJECT(TDBClientBackend, TBaseDBBackend)
public:
    // Above this an answer is refused rather than held in memory.
    static constexpr qint64 cMaxAnswerSize = qint64{256} * 1024 * 1024;

    TDBClientBackend(IInstanceDataPtr iInstance, QString iBaseURL, QString iUser, QString iPassword,
                     TDBBackendOptions iOptions = {}, QString iCAFile = {});

    // "GET /permissions/": the member "UserLevel"; a missing or unknown key gives ulManager.
    TDBUserLevel GetUserLevel() override;
    // A server error status raises "%s (%s)" with its text and its status line; an answer
    // of another protocol version "Invalid protocol version, need %d, got %s"; an answer
    // that is not JSON (but for DELETE, whose answer is not read) "Invalid answer from the
    // database server: %s".
    IPersistentStoragePtr ProcessRequest(const QString& iMethod, const QString& iURL, const QString& iStation,
                                         TDBUserLevel iUserLevel, const IDBPermissionsPtr& iPermissions,
                                         const IPersistentStoragePtr& iUploadDocument,
                                         const IStringsPtr& iParameters,
                                         const IProgressIndicatorPtr& iProgressIndicator) override;

    QString GetBaseURL() const { return fBaseURL; }

    // One exchange with the server, for the upload too: the answer's status line, the
    // value of its protocol header and its body.
    struct TExchange {
        QByteArray Method;
        QByteArray URL; // encoded, without user information
        QByteArray Body;
        QByteArray ContentType;
        bool SendVersion = true;
        bool ReadBody = true;
        int ReadTimeout = 0; // 0: none unless the instance's HTTP time-out gives one
        // The progress indicator follows the body as it is sent (an upload), not the answer.
        bool ReportUpload = false;
    };
    struct TAnswer {
        int Status = 0;
        QString StatusLine;
        QString Version;
        bool HasVersion = false;
        QByteArray Body;
    };
    static TAnswer Exchange(const IInstanceDataPtr& iInstance, const TExchange& iExchange,
                            const QString& iUser, const QString& iPassword, const QString& iCAFile,
                            const IProgressIndicatorPtr& iProgressIndicator);

private:
    const QString fBaseURL;
    const QString fUser;
    const QString fPassword;
    const QString fCAFile;
};
