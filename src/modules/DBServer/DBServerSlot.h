#pragma once

#include "DB/Access/BaseLocalDBConnection.h"
#include "modules/DBServer/DBServerMode.h"
#include "modules/DBServer/DBServerUserList.h"

#include <QDateTime>
#include <QStringList>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>

// What a server slot tells its observers, with the new line of its log as data.
inline const QString cDBServerSlotLogMessage = QStringLiteral("DBSERVERSLOT_LOG");

class IDBServerSlot : public virtual IConfigObject {
public:
    virtual ILocalDBConnectionPtr GetDatabase() = 0;
    virtual IDBServerUserListPtr GetUsers() = 0;
    // A copy of the log lines, oldest first.
    virtual QStringList GetLog() = 0;
};
using IDBServerSlotPtr = std::shared_ptr<IDBServerSlot>;

// Serves one local database connection to remote clients over HTTP and/or HTTPS: it lets
// in the callers that one of its users authenticates, serves their permissions, the
// storage files and their dates and file uploads itself, and hands every other request to
// a backend of the served connection made for that request alone. Every request leaves
// one line in the slot's log, which keeps the last 1000.
//
// Guarding the database from its peers: passwords are kept as salted slow hashes (see
// TDBServerUser); a peer and user name whose credentials were refused are answered 401
// without a check for a pause that grows with each further refusal, and their logins are
// checked one at a time, under no lock of the user list; the login is checked on the
// headers, before any body is read; HTTPS takes TLS 1.2 at least; headers beyond
// cMaxHeaderBytes or cMaxHeaderCount fields, request bodies beyond cMaxBodySize (uploaded
// files beyond cMaxUploadSize, which go to a temporary file as they come), chunked or not,
// connections beyond cMaxConnections, requests whose headers stall for cReadTimeoutSeconds
// and bodies on reading requests are refused; storage files are served only from inside
// their storage folder, links resolved; log lines never hold a password, and the texts a
// peer chooses are escaped in them.
//
// The connections wait on the HTTP engine's own thread (THTTPServer); their requests are
// served by cWorkerThreads threads of it, many at a time; they read the users (the list's
// and the users' locks), the storage map (its own lock, written only while starting) and
// the served connection's settings, and write the log under its own lock.
class TDBServerSlot : public TConfigObject, public virtual IDBServerSlot {
    ONDALIS_OBJECT(TDBServerSlot, TConfigObject, PersistentXMLNodeNameAttribute("DBServerSlot"))
public:
    static constexpr std::size_t cMaxLogLines = 1000;
    static constexpr std::size_t cMaxBodySize = std::size_t{8} * 1024 * 1024;
    static constexpr std::uint64_t cMaxUploadSize = std::uint64_t{8} * 1024 * 1024 * 1024;
    static constexpr std::size_t cMaxHeaderBytes = std::size_t{64} * 1024;
    static constexpr std::size_t cMaxHeaderCount = 100;
    static constexpr std::size_t cMaxConnections = 1000;
    static constexpr int cReadTimeoutSeconds = 5;
    static constexpr int cTransferTimeoutSeconds = 600;
    static constexpr int cWorkerThreads = 32;

    TDBServerSlot(IInstanceDataPtr iInstance, ILocalDBConnectionPtr iDatabase);
    ~TDBServerSlot() override;

    ILocalDBConnectionPtr GetDatabase() override { return fDatabase; }
    IDBServerUserListPtr GetUsers() override { return fUsers; }
    QStringList GetLog() override;

    void AddLog(const QString& iText);
    // The local file of a storage file; EInvalidRequest "Invalid storage", "Invalid storage
    // type" or "Invalid filename" when there is none.
    QString ResolveStorageFile(const QString& iStorage, const QString& iEncodedPath);
    // iText with every storage folder of this computer written as its storage's URL: a
    // client is never shown where the server keeps its files.
    QString WithoutFolders(QString iText);

    TDBServerMode GetServerMode();
    void SetServerMode(TDBServerMode iValue);
    int GetPort();
    void SetPort(int iValue);
    int GetSSLPort();
    void SetSSLPort(int iValue);
    // The one local address the listeners take ("BindAddress"); every one when empty.
    QString GetBindAddress();
    void SetBindAddress(const QString& iValue);
    void SetSSLFiles(const QString& iCertificate, const QString& iKey, const QString& iRoot);
    // Whether a listener runs.
    bool IsRunning();

    // One line of the access log; iTime in the zone whose offset the line shows.
    static QString AccessLogLine(const QString& iRemoteAddress, const QString& iUser, const QDateTime& iTime,
                                 const QString& iRequestLine, int iStatus, const QString& iUserAgent);
    // "attachment" with the file's name, quoted and as UTF-8, its control characters escaped.
    static QString ContentDisposition(const QString& iName);

protected:
    void DoGetConfig(const IConfigValuesPtr& iValues) override;
    void DoSetConfig(const IConfigValuesPtr& iValues) override;
    // Starts the listeners; a failure goes to the log only, the slot stays active.
    void DoActivate() override;
    void DoDeactivate() override;
    // A new slot stays stopped until it is enabled.
    void AfterConstruction() override;
    void BeforeDestruction() override;

private:
    struct TServer;
    friend struct TServer;

    void Start();
    void Stop();
    QString Realm();

    const ILocalDBConnectionPtr fDatabase;
    const IDBServerUserListPtr fUsers;
    TDBServerMode fServerMode = TDBServerMode::smHTTP;
    int fPort;
    int fSSLPort;
    QString fBindAddress;
    QString fSSLCertificateFile;
    QString fSSLKeyFile;
    QString fSSLRootCertificateFile;

    std::mutex fLogLock;
    std::deque<QString> fLog;
    std::mutex fStoragesLock;
    std::map<QString, QString> fStorageLocations;
    std::unique_ptr<TServer> fServer;
};
