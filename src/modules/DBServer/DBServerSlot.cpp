#include "modules/DBServer/DBServerSlot.h"

#include "modules/DBServer/DBBackendPool.h"

#include "DB/Access/DBRequestErrors.h"
#include "DB/Access/DBServerProtocol.h"
#include "DB/Access/DBTools.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/VersionInfo.h"
#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Remote/LoginRefusals.h"
#include "Classes/Routines/NumberTexts.h"
#include "Classes/Routines/PathRoutines.h"
#include "Classes/Routines/ServerSocket.h"
#include "Classes/Routines/TextRoutines.h"
#include "Classes/Routines/Translation.h"
#include "Classes/Storage/PersistentJSON.h"
#include "Classes/Storage/PersistentStorage.h"
#include "Playlist/Items/FilePlaylistItem.h"

#include <httplib.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QUrl>

#include <openssl/pem.h>
#include <openssl/ssl.h>

#include <chrono>
#include <thread>

namespace {

using TClock = std::chrono::steady_clock;

const std::string cNotFound = "404 - not found";
const std::string cUnauthorized = "401 - unauthorized";
const std::string cPlainText = "text/plain; charset=UTF-8";
const std::string cJSON = "application/json";

QString Q(const std::string& iText) {
    return QString::fromUtf8(iText.data(), qsizetype(iText.size()));
}

std::string S(const QString& iText) {
    return iText.toStdString();
}

bool BasicCredentials(const httplib::Request& iRequest, QString& oUser, QString& oPassword) {
    return DecodeBasicCredentials(QByteArray::fromStdString(iRequest.get_header_value("Authorization")),
                                  oUser, oPassword);
}

// A text that a peer chose, made safe for a log line in double quotes.
QString LogQuoted(const QString& iText) {
    QString result;
    for (const QChar c : iText) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            result += QLatin1Char('\\') + c;
        else if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            result += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            result += c;
    }
    return QLatin1Char('"') + result + QLatin1Char('"');
}

QString VersionText() {
    int major = 0, minor = 0, release = 0, build = 0;
    GetExeVersion(major, minor, release, build);
    return QStringLiteral("%1.%2.%3 Build %4").arg(major).arg(minor).arg(release).arg(build);
}

} // namespace

// The running listeners and what their requests share.
struct TDBServerSlot::TServer {
    explicit TServer(TDBServerSlot& iOwner) : Owner(iOwner), Backends(iOwner.fDatabase) {}
    ~TServer() {
        for (auto& server : Servers)
            server->stop();
        for (std::thread& thread : Listeners)
            if (thread.joinable())
                thread.join();
    }
    TServer(const TServer&) = delete;
    TServer& operator=(const TServer&) = delete;

    void Configure(httplib::Server& ioServer);
    void Listen(std::unique_ptr<httplib::Server> iServer, const QString& iAddress, int iPort);
    void Handle(const httplib::Request& iRequest, httplib::Response& oResponse);
    void Serve(const IDBServerUserPtr& iUser, const QString& iPath, const httplib::Request& iRequest,
               httplib::Response& oResponse);
    void Upload(const IDBServerUserPtr& iUser, const httplib::Request& iRequest,
                httplib::Response& oResponse);
    void WriteAccessLog(const httplib::Request& iRequest, const httplib::Response& iResponse);

    TDBServerSlot& Owner;
    QString Realm;
    std::vector<std::unique_ptr<httplib::Server>> Servers;
    std::vector<std::thread> Listeners;

    TLoginRefusals Refusals;
    TDBBackendPool Backends;
};

namespace {

// 4xx where the request was at fault, else 500.
int FailureStatus(const std::exception& iError) {
    if (dynamic_cast<const E403*>(&iError))
        return 403;
    if (dynamic_cast<const E404*>(&iError) || dynamic_cast<const EStorageNotFound*>(&iError))
        return 404;
    if (dynamic_cast<const EInvalidRequest*>(&iError) || dynamic_cast<const EInvalidItem*>(&iError) ||
        dynamic_cast<const EConvertError*>(&iError))
        return 400;
    return 500;
}

} // namespace

void TDBServerSlot::TServer::Configure(httplib::Server& ioServer) {
    ioServer.new_task_queue = [] { return new httplib::ThreadPool(cWorkerThreads); };
    ioServer.set_payload_max_length(cMaxBodySize);
    ioServer.set_read_timeout(cReadTimeoutSeconds, 0);
    ioServer.set_write_timeout(cReadTimeoutSeconds, 0);
    // Every request opens its own connection.
    ioServer.set_keep_alive_max_count(1);
    // A reading request has no body: one that sends a body is refused before it is read.
    ioServer.set_pre_routing_handler([](const httplib::Request& iRequest, httplib::Response& oResponse) {
        const bool reading = iRequest.method == "GET" || iRequest.method == "HEAD";
        const bool hasBody =
            iRequest.has_header("Transfer-Encoding") ||
            (iRequest.has_header("Content-Length") && iRequest.get_header_value("Content-Length") != "0");
        if (!reading || !hasBody)
            return httplib::Server::HandlerResponse::Unhandled;
        oResponse.status = 400;
        oResponse.set_content("A request of this method carries no body", cPlainText);
        return httplib::Server::HandlerResponse::Handled;
    });
    const auto handler = [this](const httplib::Request& iRequest, httplib::Response& oResponse) {
        Handle(iRequest, oResponse);
    };
    ioServer.Get(".*", handler);
    ioServer.Post(".*", handler);
    ioServer.Put(".*", handler);
    ioServer.Delete(".*", handler);
    ioServer.Patch(".*", handler);
    ioServer.Options(".*", handler);
    ioServer.set_logger([this](const httplib::Request& iRequest, const httplib::Response& iResponse) {
        WriteAccessLog(iRequest, iResponse);
    });
}

void TDBServerSlot::TServer::Listen(std::unique_ptr<httplib::Server> iServer, const QString& iAddress,
                                    int iPort) {
    Configure(*iServer);
    int port = iPort;
    const QString address = iAddress.isEmpty() ? QStringLiteral("0.0.0.0") : iAddress;
    if (!BindServerSocket(*iServer, address.toStdString(), port))
        throw EMessage(Translate("Cannot listen on %1 port %2").arg(address).arg(iPort));
    httplib::Server* raw = iServer.get();
    Servers.push_back(std::move(iServer));
    Listeners.emplace_back([raw] { raw->listen_after_bind(); });
    // The server can only be stopped once it runs: until then a stop would not reach it.
    const auto deadline = TClock::now() + std::chrono::seconds(10);
    while (!raw->is_running() && TClock::now() < deadline)
        std::this_thread::yield();
}

void TDBServerSlot::TServer::WriteAccessLog(const httplib::Request& iRequest,
                                            const httplib::Response& iResponse) {
    QString user, password;
    BasicCredentials(iRequest, user, password);
    const QString requestLine =
        Q(iRequest.method) + QLatin1Char(' ') + Q(iRequest.target) + QLatin1Char(' ') + Q(iRequest.version);
    Owner.AddLog(AccessLogLine(Q(iRequest.remote_addr), user, QDateTime::currentDateTime(), requestLine,
                               iResponse.status, Q(iRequest.get_header_value("User-Agent"))));
}

void TDBServerSlot::TServer::Handle(const httplib::Request& iRequest, httplib::Response& oResponse) {
    // 1. The version, when the client names one, must be ours.
    if (iRequest.has_header(cDBServerProtocolHeader)) {
        const std::string version = iRequest.get_header_value(cDBServerProtocolHeader);
        if (version != std::to_string(cDBServerProtocolVersion)) {
            oResponse.status = 400;
            oResponse.set_content(
                S(QStringLiteral("Invalid protocol version: Server (Ondalis %1) has %2, client wants %3")
                      .arg(VersionText())
                      .arg(cDBServerProtocolVersion)
                      .arg(Q(version))),
                cPlainText);
            return;
        }
    }
    oResponse.set_header(cDBServerProtocolHeader, std::to_string(cDBServerProtocolVersion));

    // 2. The login.
    IDBServerUserPtr user;
    QString name, password;
    if (BasicCredentials(iRequest, name, password) &&
        Refusals.BeginCheck(iRequest.remote_addr, name, password)) {
        try {
            user = Owner.fUsers->Authenticate(name, password);
        } catch (...) {
            Refusals.EndCheck(iRequest.remote_addr, name, false);
            throw;
        }
        Refusals.EndCheck(iRequest.remote_addr, name, user != nullptr);
    }
    if (!user) {
        oResponse.status = 401;
        oResponse.set_header("WWW-Authenticate", S(QStringLiteral("Basic realm=\"%1\"").arg(Realm)));
        oResponse.set_content(cUnauthorized, cPlainText);
        return;
    }

    // 3. Only the database's own paths.
    static const QRegularExpression cDBPath(QStringLiteral("^/db(/.*)$"),
                                            QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = cDBPath.match(Q(iRequest.path));
    if (!match.hasMatch()) {
        oResponse.status = 404;
        oResponse.set_content(cNotFound, cPlainText);
        return;
    }

    try {
        Serve(user, match.captured(1), iRequest, oResponse);
    } catch (const std::exception& error) {
        oResponse.status = FailureStatus(error);
        if (oResponse.status == 500)
            Owner.AddLog(ExceptionMessage(error));
        // No answer names a folder of this computer.
        oResponse.set_content(S(Owner.WithoutFolders(ExceptionMessage(error))), cPlainText);
    }
}

void TDBServerSlot::TServer::Serve(const IDBServerUserPtr& iUser, const QString& iPath,
                                   const httplib::Request& iRequest, httplib::Response& oResponse) {
    const ILocalDBConnectionPtr database = Owner.fDatabase;
    const std::string& method = iRequest.method;

    if (iPath == QLatin1String("/permissions/")) {
        if (method != "GET")
            throw EInvalidRequest(QStringLiteral("Invalid method"));
        const auto answer = std::make_shared<TPersistentObject>();
        answer->SetString(QStringLiteral("UserLevel"), TEnum<TDBUserLevel>::ToKey(iUser->GetUserLevel()));
        oResponse.status = 200;
        oResponse.set_content(S(answer->AsJSon(false, true)), cJSON);
        return;
    }

    static const QRegularExpression cFile(QStringLiteral("/files/(\\d+)/(.*)"),
                                          QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression cFileDate(QStringLiteral("/filedate/(\\d+)/(.*)"),
                                              QRegularExpression::DotMatchesEverythingOption);
    if (method == "GET") {
        if (const QRegularExpressionMatch file = cFile.match(iPath); file.hasMatch()) {
            const QString filename = Owner.ResolveStorageFile(file.captured(1), file.captured(2));
            auto source = std::make_shared<QFile>(filename);
            if (!QFileInfo(filename).isFile() || !source->open(QIODevice::ReadOnly))
                throw E404(QStringLiteral("File not found"));
            const QString name = QFileInfo(filename).fileName();
            oResponse.status = 200;
            oResponse.set_header("Content-Disposition", S(ContentDisposition(name)));
            // From the disk as it is sent, never the whole file in memory.
            oResponse.set_content_provider(
                std::size_t(source->size()),
                S(QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension).name()),
                [source](std::size_t iOffset, std::size_t iLength, httplib::DataSink& ioSink) {
                    char buffer[65536];
                    if (!source->seek(qint64(iOffset)))
                        return false;
                    const qint64 count = source->read(buffer, qint64(std::min(iLength, sizeof buffer)));
                    if (count <= 0)
                        return false;
                    return ioSink.write(buffer, std::size_t(count));
                });
            return;
        }
        if (const QRegularExpressionMatch file = cFileDate.match(iPath); file.hasMatch()) {
            const QString filename = Owner.ResolveStorageFile(file.captured(1), file.captured(2));
            const QFileInfo info(filename);
            IPersistentStoragePtr answer = std::make_shared<TPersistentNull>();
            if (GetLocationKind(filename) == TLocationKind::lkLocalFile && info.isFile() &&
                info.lastModified().isValid())
                answer = std::make_shared<TPersistentString>(DBFileDateText(info.lastModified()));
            oResponse.status = 200;
            oResponse.set_content(S(answer->AsJSon(false, true)), cJSON);
            return;
        }
    }
    if (method == "POST" && iPath == QLatin1String("/files/")) {
        Upload(iUser, iRequest, oResponse);
        return;
    }

    // An ordinary request.
    auto parameters = std::make_shared<TStringsAdapter>();
    QString station = database->GetStation();
    for (const auto& [name, value] : iRequest.params) {
        if (name == "station") {
            if (!value.empty())
                station = Q(value);
            continue;
        }
        parameters->Add(Q(name) + QLatin1Char('=') + Q(value));
    }
    IPersistentStoragePtr document;
    const std::string contentType = iRequest.get_header_value("Content-Type");
    if (QString::fromStdString(contentType).section(QLatin1Char(';'), 0, 0).trimmed() ==
        QLatin1String("application/json"))
        try {
            document = ParsePersistentJSON(Q(iRequest.body));
        } catch (const EPersistentError& error) {
            throw EInvalidRequest(ExceptionMessage(error));
        }
    const TDBUserLevel level = std::min(database->GetUserLevel(), iUser->GetUserLevel());
    const auto process = [&](TDBBackendPool::TLease& ioBackend) {
        IPersistentStoragePtr answer =
            ioBackend->ProcessRequest(Q(method), iPath, station, level, iUser, document, parameters, nullptr);
        ioBackend.Return();
        return answer;
    };
    IPersistentStoragePtr answer;
    {
        TDBBackendPool::TLease backend = Backends.Take();
        try {
            answer = process(backend);
        } catch (const std::exception& error) {
            // A request the backend refused leaves it as it was; after any other failure it
            // is dropped, as its link may be broken.
            if (FailureStatus(error) != 500) {
                backend.Return();
                throw;
            }
            // A kept backend whose database went away and came back since it was checked: a
            // read is asked once more on a new one (a write is not, as it may have been done).
            if (method != "GET" || !backend.Reused() || backend->IsConnectionAlive())
                throw;
            TDBBackendPool::TLease fresh = Backends.TakeNew();
            answer = process(fresh);
        }
    }
    oResponse.status = 200;
    oResponse.set_content(S(answer ? answer->AsJSon(true, true) : QStringLiteral("null")), cJSON);
}

void TDBServerSlot::TServer::Upload(const IDBServerUserPtr& iUser, const httplib::Request& iRequest,
                                    httplib::Response& oResponse) {
    RequireUserLevel(TDBUserLevel::ulManager, iUser->GetUserLevel());
    const httplib::MultipartFormData* file = nullptr;
    std::map<QString, QString> texts;
    for (const auto& [name, part] : iRequest.files) {
        const QString key = Q(name).toLower();
        if (key == QLatin1String("file"))
            file = &part;
        else
            texts[key] = Q(part.content);
    }
    if (!file)
        throw EInvalidRequest(QStringLiteral("No file data found"));
    const QString storage = texts[QStringLiteral("storage")];
    if (storage.isEmpty())
        throw EInvalidRequest(QStringLiteral("Storage was not specified"));
    const QString filename = texts[QStringLiteral("filename")];
    TDBOverwritePolicy policy = TDBOverwritePolicy::opRename;
    if (!TEnum<TDBOverwritePolicy>::FromKey(texts[QStringLiteral("overwritepolicy")], policy))
        policy = TDBOverwritePolicy::opRename;

    const IInstanceDataPtr instance = Owner.fInstance;
    const auto item = CreateObject<TFilePlaylistItem>(instance);
    item->SetFilename(filename);
    if (const QString itemText = texts[QStringLiteral("item")]; !itemText.trimmed().isEmpty())
        item->Load(ParsePersistentJSON(itemText)->AsObject());

    QByteArray data = QByteArray::fromRawData(file->content.data(), qsizetype(file->content.size()));
    QBuffer stream(&data);
    stream.open(QIODevice::ReadOnly);
    const IFilePlaylistItemPtr stored = Owner.fDatabase->UploadFileFromStream(
        stream, data.size(), item, storage, filename, texts[QStringLiteral("folder")],
        texts[QStringLiteral("replaceid")], policy, nullptr);
    if (!stored)
        throw EMessage(QStringLiteral("The upload stored no item"));
    // The client knows the storage, not this computer's folder of it.
    QString folder;
    {
        std::lock_guard lock(Owner.fStoragesLock);
        if (const auto found = Owner.fStorageLocations.find(storage); found != Owner.fStorageLocations.end())
            folder = found->second;
    }
    if (const QString local = stored->GetFilename(); !folder.isEmpty() && local.startsWith(folder))
        stored->SetFilename(StorageURLPrefix(storage) + local.mid(folder.size()));
    oResponse.status = 200;
    oResponse.set_content(S(stored->Save(0)->AsJSon(true, true)), cJSON);
}

// ---- the slot ------------------------------------------------------------------------------

TDBServerSlot::TDBServerSlot(IInstanceDataPtr iInstance, ILocalDBConnectionPtr iDatabase)
    : TConfigObject(std::move(iInstance)), fDatabase(std::move(iDatabase)),
      fUsers(CreateObject<TDBServerUserList>(fInstance)), fPort(cDBServerDefaultPort),
      fSSLPort(cDBServerDefaultSSLPort) {}

void TDBServerSlot::AfterConstruction() {
    TConfigObject::AfterConstruction();
    fEnabled = false;
}

TDBServerSlot::~TDBServerSlot() = default;

void TDBServerSlot::BeforeDestruction() {
    TConfigObject::BeforeDestruction();
    Stop();
}

QStringList TDBServerSlot::GetLog() {
    std::lock_guard lock(fLogLock);
    return QStringList(fLog.begin(), fLog.end());
}

void TDBServerSlot::AddLog(const QString& iText) {
    {
        std::lock_guard lock(fLogLock);
        while (fLog.size() >= cMaxLogLines)
            fLog.pop_front();
        fLog.push_back(iText);
    }
    SendMessageWithData(cDBServerSlotLogMessage, {QVariant(iText)});
}

TDBServerMode TDBServerSlot::GetServerMode() {
    return GetLocked(fServerMode);
}

void TDBServerSlot::SetServerMode(TDBServerMode iValue) {
    SetLocked(fServerMode, iValue);
}

int TDBServerSlot::GetPort() {
    return GetLocked(fPort);
}

void TDBServerSlot::SetPort(int iValue) {
    SetLocked(fPort, iValue);
}

int TDBServerSlot::GetSSLPort() {
    return GetLocked(fSSLPort);
}

void TDBServerSlot::SetSSLPort(int iValue) {
    SetLocked(fSSLPort, iValue);
}

QString TDBServerSlot::GetBindAddress() {
    return GetLocked(fBindAddress);
}

void TDBServerSlot::SetBindAddress(const QString& iValue) {
    SetLocked(fBindAddress, iValue.trimmed());
}

void TDBServerSlot::SetSSLFiles(const QString& iCertificate, const QString& iKey, const QString& iRoot) {
    SetLocked(fSSLCertificateFile, iCertificate);
    SetLocked(fSSLKeyFile, iKey);
    SetLocked(fSSLRootCertificateFile, iRoot);
}

bool TDBServerSlot::IsRunning() {
    TReadLocker lock(*this);
    return fServer != nullptr;
}

QString TDBServerSlot::Realm() {
    QString product = QStringLiteral("unknown product");
    if (auto* instance = dynamic_cast<TInstanceData*>(fInstance.get()))
        product = instance->GetProductName();
    return QStringLiteral("%1 at port %2").arg(product).arg(fPort);
}

QString TDBServerSlot::AccessLogLine(const QString& iRemoteAddress, const QString& iUser,
                                     const QDateTime& iTime, const QString& iRequestLine, int iStatus,
                                     const QString& iUserAgent) {
    static const char* const cMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const int offset = iTime.offsetFromUtc() / 60;
    const QString zone = QStringLiteral("%1%2%3")
                             .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                             .arg(std::abs(offset) / 60, 2, 10, QLatin1Char('0'))
                             .arg(std::abs(offset) % 60, 2, 10, QLatin1Char('0'));
    const QDate date = iTime.date();
    const QString time = QStringLiteral("[%1/%2/%3:%4 %5]")
                             .arg(date.day(), 2, 10, QLatin1Char('0'))
                             .arg(QLatin1String(cMonths[date.month() - 1]))
                             .arg(date.year())
                             .arg(iTime.time().toString(QStringLiteral("HH:mm:ss")), zone);
    return QStringList{
        iRemoteAddress,          QStringLiteral("-"),      LogQuoted(iUser),    time,
        LogQuoted(iRequestLine), QString::number(iStatus), QStringLiteral("-"), QStringLiteral("\"-\""),
        LogQuoted(iUserAgent)}
        .join(QLatin1Char(' '));
}

QString TDBServerSlot::ContentDisposition(const QString& iName) {
    const QString escaped = EscapeControlCharacters(iName);
    QString plain;
    for (const QChar c : escaped) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            plain += QLatin1Char('\\');
        plain += c;
    }
    return QStringLiteral("attachment; filename=\"%1\"; filename*=UTF-8''%2")
        .arg(plain, QString::fromLatin1(QUrl::toPercentEncoding(escaped)));
}

QString TDBServerSlot::ResolveStorageFile(const QString& iStorage, const QString& iEncodedPath) {
    QString folder;
    {
        std::lock_guard lock(fStoragesLock);
        const auto found = fStorageLocations.find(iStorage);
        if (found == fStorageLocations.end())
            throw EInvalidRequest(QStringLiteral("Invalid storage"));
        folder = found->second;
    }
    if (folder.isEmpty() || GetLocationKind(folder) != TLocationKind::lkLocalFile)
        throw EInvalidRequest(QStringLiteral("Invalid storage type"));
    const auto decoded =
        QByteArray::fromBase64Encoding(iEncodedPath.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    QString path = decoded ? QString::fromUtf8(decoded.decoded) : QString();
    if (!decoded || path.contains(QChar(0)))
        throw EInvalidRequest(QStringLiteral("Invalid filename"));
    // Names that studios on other systems stored with "\" mean the same folders here.
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QString joined = QDir::cleanPath(folder + path);
    if (!joined.startsWith(folder))
        throw EInvalidRequest(QStringLiteral("Invalid filename"));
    // A link inside the storage must not lead out of it.
    const QString real = QFileInfo(joined).canonicalFilePath();
    const QString realFolder = IncludeTrailingDelimiter(QFileInfo(folder).canonicalFilePath());
    if (!real.isEmpty() && !real.startsWith(realFolder))
        throw EInvalidRequest(QStringLiteral("Invalid filename"));
    return joined;
}

QString TDBServerSlot::WithoutFolders(QString iText) {
    std::lock_guard lock(fStoragesLock);
    for (const auto& [storage, folder] : fStorageLocations) {
        if (folder.isEmpty())
            continue;
        const QString withDelimiter = IncludeTrailingDelimiter(folder);
        iText.replace(withDelimiter, StorageURLPrefix(storage));
        iText.replace(withDelimiter.chopped(1), StorageURLPrefix(storage).chopped(1));
    }
    return iText;
}

void TDBServerSlot::DoGetConfig(const IConfigValuesPtr& iValues) {
    TConfigObject::DoGetConfig(iValues);
    iValues->WriteString(QStringLiteral("ServerMode"), TEnum<TDBServerMode>::ToKey(fServerMode));
    iValues->WriteInteger(QStringLiteral("Port"), fPort);
    iValues->WriteInteger(QStringLiteral("SSLPort"), fSSLPort);
    iValues->WriteString(QStringLiteral("BindAddress"), fBindAddress);
    iValues->WriteString(QStringLiteral("SSLCertificateFile"), fSSLCertificateFile);
    iValues->WriteString(QStringLiteral("SSLKeyFile"), fSSLKeyFile);
    iValues->WriteString(QStringLiteral("SSLRootCertificateFile"), fSSLRootCertificateFile);
    iValues->WriteSubSection(QStringLiteral("User"), fUsers->GetConfig());
}

void TDBServerSlot::DoSetConfig(const IConfigValuesPtr& iValues) {
    TConfigObject::DoSetConfig(iValues);
    if (!TEnum<TDBServerMode>::FromKey(iValues->ReadString(QStringLiteral("ServerMode"), QString()),
                                       fServerMode))
        fServerMode = TDBServerMode::smHTTP;
    fPort = iValues->ReadInteger(QStringLiteral("Port"), cDBServerDefaultPort);
    fSSLPort = iValues->ReadInteger(QStringLiteral("SSLPort"), cDBServerDefaultSSLPort);
    fBindAddress = iValues->ReadString(QStringLiteral("BindAddress"), QString()).trimmed();
    fSSLCertificateFile = iValues->ReadString(QStringLiteral("SSLCertificateFile"), QString());
    fSSLKeyFile = iValues->ReadString(QStringLiteral("SSLKeyFile"), QString());
    fSSLRootCertificateFile = iValues->ReadString(QStringLiteral("SSLRootCertificateFile"), QString());
    fUsers->SetConfig(iValues->ReadSubSection(QStringLiteral("User")));
}

void TDBServerSlot::DoActivate() {
    try {
        Start();
    } catch (const std::exception& error) {
        Stop();
        AddLog(Translate("Error starting server: %1").arg(ExceptionMessage(error)));
    }
}

void TDBServerSlot::DoDeactivate() {
    const bool running = fServer != nullptr;
    Stop();
    if (running)
        AddLog(Translate("Server on port %1 stopped").arg(fPort));
}

void TDBServerSlot::Start() {
    // 1. The storages and their folders here.
    const IDBBackendPtr backend = fDatabase->CreateBackend(fDatabase->GetUser(), fDatabase->GetPassword());
    const IPersistentStoragePtr answer =
        backend->ProcessRequest(QStringLiteral("GET"), QStringLiteral("/storages/"), fDatabase->GetStation(),
                                TDBUserLevel::ulAdmin, nullptr, nullptr, nullptr, nullptr);
    std::map<QString, QString> locations;
    const IStringsPtr overrides = fDatabase->GetOverrideLocations();
    if (answer->GetType() == TPersistentType::ptArray) {
        const IPersistentArrayPtr storages = answer->AsArray();
        for (int i = 0; i < storages->GetCount(); ++i) {
            if (storages->GetItem(i)->GetType() != TPersistentType::ptObject)
                continue;
            const IPersistentObjectPtr storage = storages->GetItem(i)->AsObject();
            const QString id = storage->FindString(QStringLiteral("_id"), QString());
            QString folder = overrides ? overrides->GetValue(id) : QString();
            if (folder.isEmpty())
                folder =
                    LocalPathFromStored(storage->FindString(QStringLiteral("DefaultLocation"), QString()));
            if (!folder.isEmpty() && GetLocationKind(folder) == TLocationKind::lkLocalFile)
                folder = IncludeTrailingDelimiter(QDir::cleanPath(folder));
            locations[id] = folder;
        }
    }
    {
        std::lock_guard lock(fStoragesLock);
        fStorageLocations = std::move(locations);
    }

    const bool http = fServerMode != TDBServerMode::smHTTPS;
    const bool https = fServerMode != TDBServerMode::smHTTP;
    if (http && https && fPort == fSSLPort)
        throw EMessage(Translate("The HTTP and the HTTPS port are the same (%1)").arg(fPort));
    auto server = std::make_unique<TServer>(*this);
    server->Realm = Realm();
    if (https) {
        const QByteArray certificate = fSSLCertificateFile.toLocal8Bit();
        const QByteArray key = fSSLKeyFile.toLocal8Bit();
        const QByteArray root =
            (fSSLRootCertificateFile.isEmpty() ? fSSLCertificateFile : fSSLRootCertificateFile).toLocal8Bit();
        auto tls = std::make_unique<httplib::SSLServer>([&](SSL_CTX& ioContext) {
            SSL_CTX_set_min_proto_version(&ioContext, TLS1_2_VERSION);
            if (SSL_CTX_use_certificate_chain_file(&ioContext, certificate.constData()) != 1 ||
                SSL_CTX_use_PrivateKey_file(&ioContext, key.constData(), SSL_FILETYPE_PEM) != 1 ||
                SSL_CTX_check_private_key(&ioContext) != 1)
                return false;
            if (root != certificate) {
                FILE* file = std::fopen(root.constData(), "re");
                if (!file)
                    return false;
                X509* rootCertificate = PEM_read_X509(file, nullptr, nullptr, nullptr);
                std::fclose(file);
                if (!rootCertificate || SSL_CTX_add_extra_chain_cert(&ioContext, rootCertificate) != 1) {
                    X509_free(rootCertificate);
                    return false;
                }
            }
            return true;
        });
        if (!tls->is_valid())
            throw EMessage(Translate("Cannot use the certificate %1 with the key %2")
                               .arg(fSSLCertificateFile, fSSLKeyFile));
        server->Listen(std::move(tls), fBindAddress, fSSLPort);
    }
    if (http)
        server->Listen(std::make_unique<httplib::Server>(), fBindAddress, fPort);
    fServer = std::move(server);
    if (http) {
        AddLog(Translate("HTTP Server started on port %1").arg(fPort));
        // Basic credentials cross plain HTTP as they are.
        AddLog(
            Translate("Passwords travel unencrypted on port %1: use HTTPS where the network is not trusted")
                .arg(fPort));
    }
    if (https)
        AddLog(Translate("HTTPS Server started on port %1").arg(fSSLPort));
}

void TDBServerSlot::Stop() {
    fServer.reset();
}
