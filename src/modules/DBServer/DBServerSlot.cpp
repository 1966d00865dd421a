/*
 * Runs a slot's HTTP and HTTPS listeners and answers their requests from the served database
 * connection. Start reads the storage folders through a backend, then builds a TServer, which is
 * kept only once its listeners are open. For a request, Admit decides on the headers and leaves
 * the user and path in the request's State; Handle then runs Serve, turns exceptions into error
 * answers, and WriteAccessLog adds a line to the slot's log. The handlers run on several threads,
 * so the storage map, the log and the cached log time each have a lock of their own.
 */
#include "modules/DBServer/DBServerSlot.h"

#include "modules/DBServer/DBBackendPool.h"

#include "DB/Access/DBRequestErrors.h"
#include "DB/Access/DBServerProtocol.h"
#include "DB/Access/DBTools.h"

#include "Classes/HTTPServer/HTTPMultipart.h"
#include "Classes/HTTPServer/HTTPServer.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/VersionInfo.h"
#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Remote/LoginRefusals.h"
#include "Classes/Routines/NumberTexts.h"
#include "Classes/Routines/PathRoutines.h"
#include "Classes/Routines/TextRoutines.h"
#include "Classes/Routines/Translation.h"
#include "Classes/Storage/PersistentJSON.h"
#include "Classes/Storage/PersistentStorage.h"
#include "Playlist/Items/FilePlaylistItem.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QUrl>

#include <QTemporaryFile>

namespace {

const std::string cNotFound = "404 - not found";
const std::string cUnauthorized = "401 - unauthorized";
const std::string cPlainText = "text/plain; charset=UTF-8";
const std::string cJSON = "application/json";

// The engine's texts are bytes, taken here as UTF-8; passing the length keeps a zero byte inside a
// text from ending it early.
QString Q(const std::string& iText) {
    return QString::fromUtf8(iText.data(), qsizetype(iText.size()));
}

std::string S(const QString& iText) {
    return iText.toStdString();
}

// Admit uses this for the login and WriteAccessLog for the name, so the line of a refused login
// can show the name that was tried.
bool BasicCredentials(const THTTPServerRequest& iRequest, QString& oUser, QString& oPassword) {
    return DecodeBasicCredentials(QByteArray::fromStdString(iRequest.Header("Authorization")), oUser,
                                  oPassword);
}

// What the headers of a request that was let in tell its handler.
struct TAdmitted {
    IDBServerUserPtr User;
    // What follows "/db" in the request's path: "/db/storages/" leaves "/storages/".
    QString Path;
};

// A text that a peer chose, made safe for a log line in double quotes.
QString LogQuoted(const QString& iText) {
    QString result;
    for (const QChar c : iText) {
        // The backslash is escaped along with the quote, so an escape written here can be told
        // from a backslash in the peer's text: a"b becomes "a\"b".
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            result += QLatin1Char('\\') + c;
        else if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            result += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            result += c;
    }
    return QLatin1Char('"') + result + QLatin1Char('"');
}

// "[day/month/year:hour:minute:second zone]" of an access log line.
QString AccessLogTime(const QDateTime& iTime) {
    // Fixed English names, so the log reads the same under every locale.
    static const char* const cMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // In minutes. The sign is written apart from the digits, as hours alone would lose it: -1800
    // seconds give -30 minutes and "-0030", -12600 seconds give -210 and "-0330".
    const int offset = iTime.offsetFromUtc() / 60;
    const QString zone = QStringLiteral("%1%2%3")
                             .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                             .arg(std::abs(offset) / 60, 2, 10, QLatin1Char('0'))
                             .arg(std::abs(offset) % 60, 2, 10, QLatin1Char('0'));
    // iTime must be valid: an invalid date has month 0, for which cMonths has no entry.
    const QDate date = iTime.date();
    return QStringLiteral("[%1/%2/%3:%4 %5]")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(QLatin1String(cMonths[date.month() - 1]))
        .arg(date.year())
        .arg(iTime.time().toString(QStringLiteral("HH:mm:ss")), zone);
}

QString AccessLogEntry(const QString& iRemoteAddress, const QString& iUser, const QString& iTime,
                       const QString& iRequestLine, int iStatus, const QString& iUserAgent) {
    // Joining leaves a "%1" in a peer's text as it is, where a chain of arg() calls would fill it
    // in. The plain dashes hold the places of fields that are not recorded.
    return QStringList{
        iRemoteAddress,          QStringLiteral("-"),      LogQuoted(iUser),    iTime,
        LogQuoted(iRequestLine), QString::number(iStatus), QStringLiteral("-"), QStringLiteral("\"-\""),
        LogQuoted(iUserAgent)}
        .join(QLatin1Char(' '));
}

QString VersionText() {
    int major = 0, minor = 0, release = 0, build = 0;
    GetExeVersion(major, minor, release, build);
    return QStringLiteral("%1.%2.%3 Build %4").arg(major).arg(minor).arg(release).arg(build);
}

} // namespace

// The running listeners and what their requests share.
struct TDBServerSlot::TServer {
    explicit TServer(TDBServerSlot& iOwner)
        : Owner(iOwner), Backends(iOwner.fDatabase, std::size_t(cWorkerThreads)) {}
    // The handlers use Refusals, Backends and the log time, which are declared after Servers and
    // so destroyed before it. The listeners are therefore stopped here, while those members still
    // exist.
    ~TServer() {
        for (const auto& server : Servers)
            server->Stop();
    }
    // The handlers given to the listeners capture this object's address, so it must not be copied.
    TServer(const TServer&) = delete;
    TServer& operator=(const TServer&) = delete;

    void Listen(const THTTPServerTLS* iTLS, const QString& iAddress, int iPort);
    THTTPBodyTarget Admit(THTTPServerRequest& ioRequest, THTTPServerResponse& oResponse);
    void Handle(const THTTPServerRequest& iRequest, THTTPServerResponse& oResponse);
    void Serve(const IDBServerUserPtr& iUser, const QString& iPath, const THTTPServerRequest& iRequest,
               THTTPServerResponse& oResponse);
    void Upload(const IDBServerUserPtr& iUser, const THTTPServerRequest& iRequest,
                THTTPServerResponse& oResponse);
    void WriteAccessLog(const THTTPServerRequest& iRequest, const THTTPServerResponse& iResponse);
    // The access log's time of this second: the local time is worked out once a second, as
    // looking its zone up for every line took a tenth of the time the server spent on a read.
    QString LogTime();

    TDBServerSlot& Owner;
    // Set by Start before the first Listen, because the handler threads read it without a lock.
    QString Realm;
    std::vector<std::unique_ptr<THTTPServer>> Servers;

    // Shared by both listeners and kept by address and name, so refusals on the HTTP port count on
    // the HTTPS port too.
    TLoginRefusals Refusals;
    TDBBackendPool Backends;

    std::mutex LogTimeLock;
    // No second since the epoch is -1 here, so the first call of LogTime works the text out.
    qint64 LogTimeSecond = -1;
    QString LogTimeText;
};

namespace {

// 4xx where the request was at fault, else 500.
int FailureStatus(const std::exception& iError) {
    // The casts also match derived types, so the first test that fits decides.
    if (dynamic_cast<const E403*>(&iError))
        return 403;
    if (dynamic_cast<const E404*>(&iError) || dynamic_cast<const EStorageNotFound*>(&iError))
        return 404;
    if (dynamic_cast<const EInvalidRequest*>(&iError) || dynamic_cast<const EInvalidItem*>(&iError) ||
        dynamic_cast<const EConvertError*>(&iError))
        return 400;
    // Serve reads 500 as a sign that a backend may be broken and does not return it to the pool. A
    // type added to the tests above therefore also changes which backends are kept.
    return 500;
}

} // namespace

// Start calls this once for each protocol; a null iTLS makes a plain HTTP listener.
void TDBServerSlot::TServer::Listen(const THTTPServerTLS* iTLS, const QString& iAddress, int iPort) {
    THTTPServerLimits limits;
    limits.MaxConnections = cMaxConnections;
    limits.MaxHeaderBytes = cMaxHeaderBytes;
    limits.MaxHeaderCount = cMaxHeaderCount;
    // Admit's choice of target decides between the two: 8 MiB for a body held in memory, 8 GiB for
    // one written to a file.
    limits.MaxBodyBytes = cMaxBodySize;
    limits.MaxFileBodyBytes = cMaxUploadSize;
    limits.IdleTimeout = std::chrono::seconds(cReadTimeoutSeconds);
    limits.RequestTimeout = std::chrono::seconds(cReadTimeoutSeconds);
    limits.TransferTimeout = std::chrono::seconds(cTransferTimeoutSeconds);
    limits.HandlerThreads = cWorkerThreads;
    THTTPServerHandlers handlers;
    handlers.Headers = [this](THTTPServerRequest& ioRequest, THTTPServerResponse& oResponse) {
        return Admit(ioRequest, oResponse);
    };
    handlers.Request = [this](THTTPServerRequest& ioRequest, THTTPServerResponse& oResponse) {
        Handle(ioRequest, oResponse);
    };
    handlers.Log = [this](const THTTPServerRequest& iRequest, const THTTPServerResponse& iResponse) {
        WriteAccessLog(iRequest, iResponse);
    };
    auto server = std::make_unique<THTTPServer>(limits, handlers, QStringLiteral("DBServer"));
    if (iTLS)
        server->UseTLS(*iTLS);
    server->Listen(iAddress, iPort);
    // Kept only after Listen came back; if it throws, the local pointer destroys the server.
    Servers.push_back(std::move(server));
}

void TDBServerSlot::TServer::WriteAccessLog(const THTTPServerRequest& iRequest,
                                            const THTTPServerResponse& iResponse) {
    QString user, password;
    // The result is not looked at, as a request without credentials gets its line too. The
    // password is decoded along with the name but goes no further.
    BasicCredentials(iRequest, user, password);
    const QString requestLine =
        Q(iRequest.Method) + QLatin1Char(' ') + Q(iRequest.Target) + QLatin1Char(' ') + Q(iRequest.Version);
    Owner.AddLog(AccessLogEntry(Q(iRequest.RemoteAddress), user, LogTime(), requestLine, iResponse.Status,
                                Q(iRequest.Header("User-Agent"))));
}

QString TDBServerSlot::TServer::LogTime() {
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // Held over the test and the copy, so no thread reads the text while another replaces it.
    std::lock_guard lock(LogTimeLock);
    // Tested for a different second, not a later one, so a clock that was set back also gives a
    // new text. 5001 ms and 5999 ms both count as second 5; 6000 ms starts second 6.
    if (now / 1000 != LogTimeSecond) {
        LogTimeSecond = now / 1000;
        LogTimeText = AccessLogTime(QDateTime::fromMSecsSinceEpoch(now));
    }
    return LogTimeText;
}

// On the headers alone: a body is read only for a request that a user of the slot sent to
// one of the database's paths.
THTTPBodyTarget TDBServerSlot::TServer::Admit(THTTPServerRequest& ioRequest, THTTPServerResponse& oResponse) {
    // Fills in the answer and returns btRefuse, so a check can refuse in a single statement.
    const auto refuse = [&](int iStatus, const std::string& iText) {
        oResponse.Status = iStatus;
        oResponse.SetContent(iText, cPlainText);
        return THTTPBodyTarget::btRefuse;
    };
    // 1. A reading request has no body: one that sends a body is refused before it is read.
    if ((ioRequest.Method == "GET" || ioRequest.Method == "HEAD") && ioRequest.AnnouncesBody())
        return refuse(400, "A request of this method carries no body");

    // 2. The version, when the client names one, must be ours.
    if (ioRequest.HasHeader(cDBServerProtocolHeader)) {
        // Compared as text: a number written with a leading zero does not match. In the refusal
        // the client's version is filled in last, so a "%1" inside it stays as it is.
        const std::string version = ioRequest.Header(cDBServerProtocolHeader);
        if (version != std::to_string(cDBServerProtocolVersion))
            return refuse(
                400, S(QStringLiteral("Invalid protocol version: Server (Ondalis %1) has %2, client wants %3")
                           .arg(VersionText())
                           .arg(cDBServerProtocolVersion)
                           .arg(Q(version))));
    }
    // Set after the version check, so the 401 and 404 answers below carry it as well.
    oResponse.SetHeader(cDBServerProtocolHeader, std::to_string(cDBServerProtocolVersion));

    // 3. The login.
    IDBServerUserPtr user;
    QString name, password;
    // BeginCheck is asked only when credentials could be decoded. When it returns false,
    // Authenticate is not called and the request ends in the same 401 as a wrong password.
    if (BasicCredentials(ioRequest, name, password) &&
        Refusals.BeginCheck(ioRequest.RemoteAddress, name, password)) {
        // A BeginCheck that returned true is followed by one EndCheck on either way out. An
        // exception from Authenticate is passed to it as a failed login and then goes on to the
        // caller.
        try {
            user = Owner.fUsers->Authenticate(name, password);
        } catch (...) {
            Refusals.EndCheck(ioRequest.RemoteAddress, name, false);
            throw;
        }
        Refusals.EndCheck(ioRequest.RemoteAddress, name, user != nullptr);
    }
    // Missing, refused and unchecked credentials all end here, so the answer does not tell them
    // apart. As this precedes the path test, a caller who is not logged in gets 401 for unknown
    // paths too.
    if (!user) {
        oResponse.SetHeader("WWW-Authenticate", S(QStringLiteral("Basic realm=\"%1\"").arg(Realm)));
        return refuse(401, cUnauthorized);
    }

    // 4. Only the database's own paths.
    static const QRegularExpression cDBPath(QStringLiteral("^/db(/.*)$"),
                                            QRegularExpression::DotMatchesEverythingOption);
    // "/db/files/3/x" matches and captures "/files/3/x"; "/db" without a following slash does not
    // match and gets 404.
    const QRegularExpressionMatch match = cDBPath.match(Q(ioRequest.Path));
    if (!match.hasMatch())
        return refuse(404, cNotFound);
    // Handle casts State back to exactly this type, so the two places must change together.
    ioRequest.State = TAdmitted{user, match.captured(1)};

    // 5. A file goes to the disk as it comes, never whole into memory.
    if (ioRequest.Method == "POST" && match.captured(1) == QLatin1String("/files/")) {
        QTemporaryFile file(QDir::temp().filePath(QStringLiteral("ondalis-upload-XXXXXX")));
        // The QTemporaryFile object ends with this block and would delete its file; only the name
        // is handed on, for the engine to write the body to.
        file.setAutoRemove(false);
        if (!file.open())
            throw EMessage(QStringLiteral("No temporary file for an upload"));
        ioRequest.BodyFile = file.fileName();
        return THTTPBodyTarget::btFile;
    }
    return THTTPBodyTarget::btMemory;
}

void TDBServerSlot::TServer::Handle(const THTTPServerRequest& iRequest, THTTPServerResponse& oResponse) {
    // Admit sets State on each path that does not refuse the request, so the cast finds its type.
    // It stands outside the try, as the user and the path are needed to serve anything.
    const auto& admitted = std::any_cast<const TAdmitted&>(iRequest.State);
    try {
        Serve(admitted.User, admitted.Path, iRequest, oResponse);
    } catch (const std::exception& error) {
        oResponse.Status = FailureStatus(error);
        // The slot's log gets the full text with its folders, while the answer gets it without
        // them. A 4xx adds no such line, as it was the request's fault.
        if (oResponse.Status == 500)
            Owner.AddLog(ExceptionMessage(error));
        // No answer names a folder of this computer.
        oResponse.SetContent(S(Owner.WithoutFolders(ExceptionMessage(error))), cPlainText);
    }
}

// The paths the slot answers itself are tried first. What fits none of them goes on to the
// backend, for example a POST to "/files/3/x", since only a GET reads a storage file here.
void TDBServerSlot::TServer::Serve(const IDBServerUserPtr& iUser, const QString& iPath,
                                   const THTTPServerRequest& iRequest, THTTPServerResponse& oResponse) {
    const ILocalDBConnectionPtr database = Owner.fDatabase;
    const std::string& method = iRequest.Method;

    if (iPath == QLatin1String("/permissions/")) {
        if (method != "GET")
            throw EInvalidRequest(QStringLiteral("Invalid method"));
        const auto answer = std::make_shared<TPersistentObject>();
        answer->SetString(QStringLiteral("UserLevel"), TEnum<TDBUserLevel>::ToKey(iUser->GetUserLevel()));
        oResponse.Status = 200;
        oResponse.SetContent(S(answer->AsJSon(false, true)), cJSON);
        return;
    }

    // The storage's id, then the Base64 of the path inside it: "/files/12/YS5tcDM=" asks for
    // "a.mp3" in storage 12. The second group runs to the end, as Base64 text may itself contain
    // "/".
    static const QRegularExpression cFile(QStringLiteral("/files/(\\d+)/(.*)"),
                                          QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression cFileDate(QStringLiteral("/filedate/(\\d+)/(.*)"),
                                              QRegularExpression::DotMatchesEverythingOption);
    if (method == "GET") {
        if (const QRegularExpressionMatch file = cFile.match(iPath); file.hasMatch()) {
            const QString filename = Owner.ResolveStorageFile(file.captured(1), file.captured(2));
            const QFileInfo info(filename);
            // ResolveStorageFile also returns a path for a file that does not exist, so that is
            // tested here.
            if (!info.isFile() || !info.isReadable())
                throw E404(QStringLiteral("File not found"));
            // The content type is taken from this name's extension alone (MatchExtension), so the
            // file's data is not examined for it.
            const QString name = info.fileName();
            oResponse.Status = 200;
            oResponse.SetHeader("Content-Disposition", S(ContentDisposition(name)));
            // From the disk as it is sent, never the whole file in memory.
            oResponse.SetFile(filename,
                              S(QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension).name()));
            return;
        }
        if (const QRegularExpressionMatch file = cFileDate.match(iPath); file.hasMatch()) {
            const QString filename = Owner.ResolveStorageFile(file.captured(1), file.captured(2));
            const QFileInfo info(filename);
            // Stays JSON null, with status 200, when there is no such local file or it has no
            // valid date; a GET of the file itself gives 404 instead.
            IPersistentStoragePtr answer = std::make_shared<TPersistentNull>();
            if (GetLocationKind(filename) == TLocationKind::lkLocalFile && info.isFile() &&
                info.lastModified().isValid())
                answer = std::make_shared<TPersistentString>(DBFileDateText(info.lastModified()));
            oResponse.Status = 200;
            oResponse.SetContent(S(answer->AsJSon(false, true)), cJSON);
            return;
        }
    }
    // Admit sends the body to a file by this same test, and Upload relies on BodyFile being set. A
    // change to one test needs the same change in the other.
    if (method == "POST" && iPath == QLatin1String("/files/")) {
        Upload(iUser, iRequest, oResponse);
        return;
    }

    // An ordinary request.
    auto parameters = std::make_shared<TStringsAdapter>();
    // The connection's own station, unless the request names one. A "station" parameter is not
    // passed on in the list; an empty one is ignored, and of several the last that is not empty
    // counts.
    QString station = database->GetStation();
    for (const auto& [name, value] : iRequest.Params) {
        if (name == "station") {
            if (!value.empty())
                station = Q(value);
            continue;
        }
        parameters->Add(Q(name) + QLatin1Char('=') + Q(value));
    }
    // Stays null unless the request declares JSON; a body of another type is not looked at.
    IPersistentStoragePtr document;
    // Only the part before the first ";" is compared, so "application/json; charset=utf-8" is
    // taken as JSON.
    const std::string contentType = iRequest.Header("Content-Type");
    if (QString::fromStdString(contentType).section(QLatin1Char(';'), 0, 0).trimmed() ==
        QLatin1String("application/json"))
        try {
            document = ParsePersistentJSON(Q(iRequest.Body));
        } catch (const EPersistentError& error) {
            // Thrown on as EInvalidRequest, which FailureStatus answers with 400.
            throw EInvalidRequest(ExceptionMessage(error));
        }
    // The smaller level counts, so a user gets no more through the server than the served
    // connection has itself. This relies on TDBUserLevel's values growing with the rights.
    const TDBUserLevel level = std::min(database->GetUserLevel(), iUser->GetUserLevel());
    const auto process = [&](TDBBackendPool::TLease& ioBackend) {
        IPersistentStoragePtr answer =
            ioBackend->ProcessRequest(Q(method), iPath, station, level, iUser, document, parameters, nullptr);
        // Reached only when ProcessRequest did not throw; after an exception the catch below
        // decides about the lease. Returning it here frees the backend before the answer is turned
        // into JSON.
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
            // Reached for a GET on a reused backend whose connection is gone. A failure of the
            // second try leaves this handler for Handle, so a request is asked at most twice.
            backend.Renew();
            answer = process(backend);
        }
    }
    oResponse.Status = 200;
    // A backend that returns no answer object gives the JSON text null, still with status 200.
    oResponse.SetContent(S(answer ? answer->AsJSon(true, true) : QStringLiteral("null")), cJSON);
}

void TDBServerSlot::TServer::Upload(const IDBServerUserPtr& iUser, const THTTPServerRequest& iRequest,
                                    THTTPServerResponse& oResponse) {
    // Checked first, so the body of a user below manager level is not even opened.
    RequireUserLevel(TDBUserLevel::ulManager, iUser->GetUserLevel());
    QFile body(iRequest.BodyFile);
    if (!body.open(QIODevice::ReadOnly))
        throw EMessage(QStringLiteral("The upload's body cannot be read"));
    std::vector<THTTPPart> parts;
    try {
        // Gives the place of each part in the body file, not its content, so even a large file is
        // not loaded by parsing.
        parts = ParseMultipart(body, iRequest.Header("Content-Type"));
    } catch (const EMessage& error) {
        // A body that cannot be parsed is the request's fault: 400, not 500.
        throw EInvalidRequest(ExceptionMessage(error));
    }
    // Points into parts, which must not change from here on.
    const THTTPPart* file = nullptr;
    std::map<QString, QString> texts;
    for (const THTTPPart& part : parts) {
        // Names are compared in lower case, so "FileName" and "filename" are one field, and of
        // repeated parts the last counts. Only text parts are read into memory; the file part
        // stays on the disk.
        const QString key = Q(part.Name).toLower();
        if (key == QLatin1String("file"))
            file = &part;
        else
            texts[key] = QString::fromUtf8(PartContent(body, part));
    }
    if (!file)
        throw EInvalidRequest(QStringLiteral("No file data found"));
    // Reading a missing field through the map's operator gives an empty text, so absent and empty
    // fields are treated alike here and below.
    const QString storage = texts[QStringLiteral("storage")];
    if (storage.isEmpty())
        throw EInvalidRequest(QStringLiteral("Storage was not specified"));
    const QString filename = texts[QStringLiteral("filename")];
    // Also the choice when the policy is missing or its key is unknown.
    TDBOverwritePolicy policy = TDBOverwritePolicy::opRename;
    if (!TEnum<TDBOverwritePolicy>::FromKey(texts[QStringLiteral("overwritepolicy")], policy))
        policy = TDBOverwritePolicy::opRename;

    const IInstanceDataPtr instance = Owner.fInstance;
    const auto item = CreateObject<TFilePlaylistItem>(instance);
    // Set before Load, so a filename that Load takes from the item's text replaces this one.
    // Without an item text the item carries this filename only.
    item->SetFilename(filename);
    if (const QString itemText = texts[QStringLiteral("item")]; !itemText.trimmed().isEmpty())
        item->Load(ParsePersistentJSON(itemText)->AsObject());

    // The file's part of the body, read from the disk as it is stored (a length of 0 would
    // be taken for "all of it").
    QBuffer empty;
    empty.open(QIODevice::ReadOnly);
    if (file->Length > 0 && !body.seek(file->Offset))
        throw EMessage(QStringLiteral("The upload's body cannot be read"));
    // The body stands at the file's first byte after the seek. The length must go along, as the
    // multipart boundary follows the file in the same body.
    QIODevice& stream = file->Length > 0 ? static_cast<QIODevice&>(body) : empty;
    const IFilePlaylistItemPtr stored = Owner.fDatabase->UploadFileFromStream(
        stream, file->Length, item, storage, filename, texts[QStringLiteral("folder")],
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
    // The folder ends with a delimiter, so the rest joins the prefix directly: with "/srv/audio/"
    // (11 characters), "/srv/audio/news/a.mp3" leaves "news/a.mp3". A name outside the folder
    // stays as it is.
    if (const QString local = stored->GetFilename(); !folder.isEmpty() && local.startsWith(folder))
        stored->SetFilename(StorageURLPrefix(storage) + local.mid(folder.size()));
    oResponse.Status = 200;
    oResponse.SetContent(S(stored->Save(0)->AsJSon(true, true)), cJSON);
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

// The server stops while the slot is still a whole object, as running requests read its users and
// write to its log.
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
        // Makes room before adding: at 1000 lines the oldest goes, and the new one makes 1000
        // again.
        while (fLog.size() >= cMaxLogLines)
            fLog.pop_front();
        fLog.push_back(iText);
    }
    // Sent after the lock is released: fLogLock is not recursive, so an observer that calls GetLog
    // from its handler would otherwise block. Messages of two threads can therefore arrive in
    // another order than their lines have in the log.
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
    // Trimmed as in DoSetConfig, so an address of blanks counts as empty.
    SetLocked(fBindAddress, iValue.trimmed());
}

void TDBServerSlot::SetSSLFiles(const QString& iCertificate, const QString& iKey, const QString& iRoot) {
    SetLocked(fSSLCertificateFile, iCertificate);
    SetLocked(fSSLKeyFile, iKey);
    SetLocked(fSSLRootCertificateFile, iRoot);
}

bool TDBServerSlot::IsRunning() {
    TReadLocker lock(*this);
    // Start sets fServer only after its listeners are open, so a start still under way does not
    // count as running.
    return fServer != nullptr;
}

QString TDBServerSlot::Realm() {
    QString product = QStringLiteral("unknown product");
    // An instance that is no TInstanceData leaves "unknown product" in the realm.
    if (auto* instance = dynamic_cast<TInstanceData*>(fInstance.get()))
        product = instance->GetProductName();
    return QStringLiteral("%1 at port %2").arg(product).arg(fPort);
}

QString TDBServerSlot::AccessLogLine(const QString& iRemoteAddress, const QString& iUser,
                                     const QDateTime& iTime, const QString& iRequestLine, int iStatus,
                                     const QString& iUserAgent) {
    // Works the time out from iTime; LogTime's cached text holds for the present second only and
    // belongs to a running server.
    return AccessLogEntry(iRemoteAddress, iUser, AccessLogTime(iTime), iRequestLine, iStatus, iUserAgent);
}

QString TDBServerSlot::ContentDisposition(const QString& iName) {
    // Both forms of the name start from the escaped text, but only the quoted one gets the added
    // backslashes: a"b.mp3 gives "a\"b.mp3" and a%22b.mp3.
    const QString escaped = EscapeControlCharacters(iName);
    QString plain;
    for (const QChar c : escaped) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            plain += QLatin1Char('\\');
        plain += c;
    }
    // Both texts go in through one arg() call, so a "%2" inside a file name is not taken for a
    // place marker.
    return QStringLiteral("attachment; filename=\"%1\"; filename*=UTF-8''%2")
        .arg(plain, QString::fromLatin1(QUrl::toPercentEncoding(escaped)));
}

QString TDBServerSlot::ResolveStorageFile(const QString& iStorage, const QString& iEncodedPath) {
    QString folder;
    {
        // Held for the lookup only; the file system is asked later, on a copy of the folder.
        std::lock_guard lock(fStoragesLock);
        const auto found = fStorageLocations.find(iStorage);
        if (found == fStorageLocations.end())
            throw EInvalidRequest(QStringLiteral("Invalid storage"));
        folder = found->second;
    }
    // Start also keeps storages without a local folder in the map, so a known id is told apart
    // from an unknown one by this message.
    if (folder.isEmpty() || GetLocationKind(folder) != TLocationKind::lkLocalFile)
        throw EInvalidRequest(QStringLiteral("Invalid storage type"));
    // A character outside Base64 makes the decoding fail, where the default would skip it and give
    // another path.
    const auto decoded =
        QByteArray::fromBase64Encoding(iEncodedPath.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    QString path = decoded ? QString::fromUtf8(decoded.decoded) : QString();
    // A zero character is refused because the system's file calls would end the name there.
    if (!decoded || path.contains(QChar(0)))
        throw EInvalidRequest(QStringLiteral("Invalid filename"));
    // Names that studios on other systems stored with "\" mean the same folders here.
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QString joined = QDir::cleanPath(folder + path);
    // cleanPath has resolved any "..": under "/srv/audio/", "news/../a.mp3" gives
    // "/srv/audio/a.mp3" and passes, while "../audio2/a.mp3" gives "/srv/audio2/a.mp3" and fails
    // on the folder's trailing delimiter. An empty path fails too, as cleaning drops that
    // delimiter.
    if (!joined.startsWith(folder))
        throw EInvalidRequest(QStringLiteral("Invalid filename"));
    // A link inside the storage must not lead out of it.
    const QString real = QFileInfo(joined).canonicalFilePath();
    // Both sides are resolved, as the storage folder may itself be reached through a link.
    const QString realFolder = IncludeTrailingDelimiter(QFileInfo(folder).canonicalFilePath());
    // canonicalFilePath is empty for a file that does not exist; such a path passes, and the
    // callers test for the file.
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
        // The second replacement is for texts that name the folder itself, without its trailing
        // delimiter.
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
    // A missing key puts the default back instead of keeping the present value, here and for the
    // settings below.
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
        // Stops before logging, so an observer of the new line finds the slot no longer running.
        Stop();
        AddLog(Translate("Error starting server: %1").arg(ExceptionMessage(error)));
    }
}

void TDBServerSlot::DoDeactivate() {
    // Noted before Stop clears fServer; a slot whose start had failed logs no "stopped" line.
    const bool running = fServer != nullptr;
    Stop();
    if (running)
        AddLog(Translate("Server on port %1 stopped").arg(fPort));
}

void TDBServerSlot::Start() {
    // 1. The storages and their folders here.
    const IDBBackendPtr backend = fDatabase->CreateBackend(fDatabase->GetUser(), fDatabase->GetPassword());
    // The slot asks on its own behalf, with admin level and no server user.
    const IPersistentStoragePtr answer =
        backend->ProcessRequest(QStringLiteral("GET"), QStringLiteral("/storages/"), fDatabase->GetStation(),
                                TDBUserLevel::ulAdmin, nullptr, nullptr, nullptr, nullptr);
    std::map<QString, QString> locations;
    const IStringsPtr overrides = fDatabase->GetOverrideLocations();
    // Any other answer leaves the map empty, and file requests then end in "Invalid storage".
    if (answer->GetType() == TPersistentType::ptArray) {
        const IPersistentArrayPtr storages = answer->AsArray();
        for (int i = 0; i < storages->GetCount(); ++i) {
            if (storages->GetItem(i)->GetType() != TPersistentType::ptObject)
                continue;
            const IPersistentObjectPtr storage = storages->GetItem(i)->AsObject();
            const QString id = storage->FindString(QStringLiteral("_id"), QString());
            // A location set on the connection for this id goes before the one stored in the
            // database.
            QString folder = overrides ? overrides->GetValue(id) : QString();
            if (folder.isEmpty())
                folder =
                    LocalPathFromStored(storage->FindString(QStringLiteral("DefaultLocation"), QString()));
            // The trailing delimiter added here is what the prefix tests in ResolveStorageFile and
            // Upload rely on. Locations that are not local stay as they are.
            if (!folder.isEmpty() && GetLocationKind(folder) == TLocationKind::lkLocalFile)
                folder = IncludeTrailingDelimiter(QDir::cleanPath(folder));
            // Entered even when the folder is empty, so the id remains known.
            locations[id] = folder;
        }
    }
    {
        // The map is built without the lock and swapped in whole, before a listener of this start
        // can ask for it.
        std::lock_guard lock(fStoragesLock);
        fStorageLocations = std::move(locations);
    }

    // smBoth is neither smHTTPS nor smHTTP, so it makes both flags true.
    const bool http = fServerMode != TDBServerMode::smHTTPS;
    const bool https = fServerMode != TDBServerMode::smHTTP;
    // Equal ports matter only when both listeners run; a port that is not used may have any value.
    if (http && https && fPort == fSSLPort)
        throw EMessage(Translate("The HTTP and the HTTPS port are the same (%1)").arg(fPort));
    // Held locally until the last Listen succeeds: if HTTPS opened and the HTTP port then fails,
    // leaving this method destroys the object and closes the first listener too.
    auto server = std::make_unique<TServer>(*this);
    server->Realm = Realm();
    if (https) {
        // A root file that is the certificate file itself is passed on as no root file.
        const THTTPServerTLS tls{fSSLCertificateFile, fSSLKeyFile,
                                 fSSLRootCertificateFile == fSSLCertificateFile ? QString()
                                                                                : fSSLRootCertificateFile};
        server->Listen(&tls, fBindAddress, fSSLPort);
    }
    if (http)
        server->Listen(nullptr, fBindAddress, fPort);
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
    // Destroying the TServer stops its listeners. Without a server this does nothing, so a failed
    // start, a deactivation and the destruction may each call it.
    fServer.reset();
}
