#include "modules/REST/RESTRemote.h"

#include "Classes/HTTPServer/HTTPServer.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Logging/LogCategory.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Object/Factory.h"
#include "Classes/Remote/LoginRefusals.h"
#include "Classes/Routines/SecretCompare.h"
#include "Classes/Routines/Translation.h"
#include "modules/REST/RESTPasswordDigest.h"
#include "modules/REST/RESTRequestParser.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QStringTokenizer>
#include <QVarLengthArray>

#include <openssl/rand.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace {

const std::string cNotFound = "404 - not found";
const std::string cUnauthorized = "401 - unauthorized";
const std::string cServerError = "500 - internal server error";
const std::string cPlainText = "text/plain; charset=UTF-8";

QString Q(const std::string& iText) {
    return QString::fromUtf8(iText.data(), qsizetype(iText.size()));
}

std::string S(const QString& iText) {
    return iText.toStdString();
}

// Half the cores: with a thread for each core every thread holds so few connections that
// nearly each request costs a wake of its thread, and busy, they crowd out the rest of the
// machine (the playout, and clients on it); half as many answered more on keep-alive.
int ConnectionThreads() {
    return int(std::clamp(std::thread::hardware_concurrency() / 2, 1u, TRESTRemote::cMaxConnectionThreads));
}

} // namespace

struct TRESTRemote::TServer {
    TServer(TRESTRemote& iOwner, quint16 iPort, std::vector<IRESTPluginPtr> iPlugins)
        : Owner(iOwner), Port(iPort), Plugins(std::move(iPlugins)) {
        Key.resize(32);
        if (RAND_bytes(reinterpret_cast<unsigned char*>(Key.data()), int(Key.size())) != 1)
            throw Exception(QStringLiteral("No random key for the REST server"));
        QString product = QStringLiteral("unknown product");
        if (auto* instance = dynamic_cast<TInstanceData*>(Owner.fInstance.get()))
            product = instance->GetProductName();
        Realm = QStringLiteral("%1 at port %2").arg(product).arg(Port);
    }
    ~TServer() {
        if (Http)
            Http->Stop();
    }
    TServer(const TServer&) = delete;
    TServer& operator=(const TServer&) = delete;

    void Log(TLogCategory iCategory, const QString& iText) {
        Owner.fInstance->GetLogger()->SystemLog(
            iCategory, QStringLiteral("%1: %2").arg(Translate("REST Remote Access"), iText));
    }

    bool AtOnce(THTTPServerRequest& ioRequest);
    THTTPBodyTarget Admit(THTTPServerRequest& ioRequest, THTTPServerResponse& oResponse);
    void Handle(const THTTPServerRequest& iRequest, THTTPServerResponse& oResponse);
    // A plain 500; the reason goes to the system log only.
    void Fail(const THTTPServerRequest& iRequest, THTTPServerResponse& oResponse,
              const std::exception* iError);
    bool Authenticate(THTTPServerRequest& ioRequest);
    // oDigest and oIndex: the account's digest that the password matched, and its line.
    bool CheckAccount(const QString& iUser, const QString& iPassword, QString& oDigest, int& oIndex);
    // Whether line iIndex of the accounts is still iLine ("name=digest"), in one call on the
    // list: each request of every connection thread takes its lock.
    bool HasAccountLine(int iIndex, const QString& iLine);
    QByteArray Tag(const QString& iPassword) const;
    void Dispatch(const THTTPServerRequest& iRequest, THTTPServerResponse& oResponse);
    // Which of Plugins are enabled now, in one call on the list: each request of every
    // connection thread takes its lock.
    using TEnabled = QVarLengthArray<bool, 16>;
    TEnabled Enabled();

    TRESTRemote& Owner;
    const quint16 Port;
    // Made at activation, in the factory's order.
    const std::vector<IRESTPluginPtr> Plugins;
    QString Realm;
    std::unique_ptr<THTTPServer> Http;
    int BoundPort = 0;

    TLoginRefusals Refusals;

    // A password once checked against the slow hash is checked again against a keyed fast
    // hash of it that only this server's memory holds, so that every request need not pay
    // for the slow one.
    struct TChecked {
        QString Digest;
        QByteArray Tag;
    };
    QByteArray Key;
    std::mutex CheckedLock;
    std::map<QString, TChecked> Checked;

    // The login a connection's request was let in with, kept with the connection: its next
    // requests with the very same header are let in while the account keeps that digest,
    // with no check of the password and no wait on another's.
    struct TConnectionLogin {
        std::string Authorization;
        QString User;
        // The account's line as it was, and where.
        QString Line;
        int Index = -1;
    };
    // What AtOnce found for the request: a login known to the connection (or none), and
    // the plug-ins enabled then.
    struct TFound {
        bool KnownLogin = false;
        QString User;
        TEnabled Enabled;
    };
};

QByteArray TRESTRemote::TServer::Tag(const QString& iPassword) const {
    return SecretTag(Key, iPassword);
}

TRESTRemote::TServer::TEnabled TRESTRemote::TServer::Enabled() {
    const QString lines = Owner.fEnabledPlugins->Join(QStringLiteral("\n"));
    TEnabled enabled;
    for (const IRESTPluginPtr& plugin : Plugins) {
        const QString id = plugin->GetID();
        bool found = false;
        for (const QStringView line : QStringTokenizer(lines, u'\n'))
            found = found || line.compare(id, Qt::CaseInsensitive) == 0;
        enabled.append(found);
    }
    return enabled;
}

bool TRESTRemote::TServer::HasAccountLine(int iIndex, const QString& iLine) {
    // A list that changed where the line was (or shrank) makes the login be checked anew.
    try {
        return Owner.fUserAccounts->GetItem(iIndex) == iLine;
    } catch (const ERangeError&) {
        return false;
    }
}

bool TRESTRemote::TServer::CheckAccount(const QString& iUser, const QString& iPassword, QString& oDigest,
                                        int& oIndex) {
    IStringsPtr accounts = Owner.fUserAccounts;
    const int index = accounts->IndexOfName(iUser);
    if (index < 0)
        return false;
    // The lookup ignores letter case; the account's name must still be the one given.
    const QString name = accounts->GetName(index);
    const QString digest = accounts->GetValueFromIndex(index);
    if (name != iUser || digest.isEmpty())
        return false;
    const QByteArray tag = Tag(iPassword);
    {
        std::lock_guard lock(CheckedLock);
        const auto found = Checked.find(name);
        if (found != Checked.end() && found->second.Digest == digest && SameTag(found->second.Tag, tag)) {
            oDigest = digest;
            oIndex = index;
            return true;
        }
    }
    if (!VerifyRESTPassword(name, iPassword, digest))
        return false;
    QString kept = digest;
    oIndex = index;
    if (IsLegacyRESTPasswordDigest(digest)) {
        // The old digest has done its last check: the next save stores the slow form.
        kept = RESTPasswordDigest(name, iPassword);
        accounts->BeginWrite();
        const int now = accounts->IndexOfName(name);
        oIndex = now;
        if (now >= 0 && accounts->GetValueFromIndex(now) == digest)
            accounts->SetItem(now, name + QLatin1Char('=') + kept);
        accounts->EndWrite();
    }
    std::lock_guard lock(CheckedLock);
    Checked[name] = TChecked{kept, tag};
    oDigest = kept;
    return true;
}

bool TRESTRemote::TServer::Authenticate(THTTPServerRequest& ioRequest) {
    if (const auto* found = std::any_cast<TFound>(&ioRequest.State); found && found->KnownLogin)
        return true;
    const THTTPServerRequest& iRequest = ioRequest;
    const std::string authorization = iRequest.Header("Authorization");
    QString user, password;
    if (!DecodeBasicCredentials(QByteArray::fromStdString(authorization), user, password)) {
        // A header that is there but cannot be read is a wrong login, not an anonymous one.
        if (iRequest.HasHeader("Authorization"))
            return false;
        return Owner.fAnonymousAccess.load();
    }
    if (!Refusals.BeginCheck(iRequest.RemoteAddress, user, password))
        return false;
    bool accepted = false;
    QString digest;
    int index = -1;
    try {
        accepted = CheckAccount(user, password, digest, index);
    } catch (...) {
        Refusals.EndCheck(iRequest.RemoteAddress, user, false);
        throw;
    }
    if (accepted && iRequest.Connection)
        *iRequest.Connection = TConnectionLogin{authorization, user, user + QLatin1Char('=') + digest, index};
    // Never what was sent: the peer and the count only.
    if (const int count = Refusals.EndCheck(iRequest.RemoteAddress, user, accepted); count > 0)
        Log(TLogCategory::lcWarning,
            Translate("Refused credentials from %1 (%2 in a row)").arg(Q(iRequest.RemoteAddress)).arg(count));
    return accepted;
}

// Done at once: a method that is refused, a request without a login (anonymous, or refused
// unchecked), one whose login the connection already had accepted, and then only what every
// enabled plug-in is done with at once. A login still to be checked takes a slow hash, and
// may wait for another request's check of it.
bool TRESTRemote::TServer::AtOnce(THTTPServerRequest& ioRequest) {
    const bool post = ioRequest.Method == "POST";
    if (!post && ioRequest.Method != "GET" && ioRequest.Method != "HEAD")
        return true;
    TFound found;
    if (ioRequest.HasHeader("Authorization")) {
        const auto* login = std::any_cast<TConnectionLogin>(ioRequest.Connection.get());
        if (!login || login->Authorization != ioRequest.Header("Authorization") ||
            !HasAccountLine(login->Index, login->Line))
            return false;
        found.KnownLogin = true;
        found.User = login->User;
    } else if (!Owner.fAnonymousAccess.load()) {
        return true;
    }
    bool atOnce = true;
    if (ioRequest.Method != "HEAD") {
        const QString document = Q(ioRequest.Path);
        found.Enabled = Enabled();
        for (std::size_t i = 0; i < Plugins.size() && atOnce; ++i)
            atOnce = !found.Enabled[qsizetype(i)] || Plugins[i]->AnswersAtOnce(document, post);
    }
    ioRequest.State = std::move(found);
    return atOnce;
}

// On the headers alone: a body is read only for a caller that was let in.
THTTPBodyTarget TRESTRemote::TServer::Admit(THTTPServerRequest& ioRequest, THTTPServerResponse& oResponse) {
    const THTTPServerRequest& iRequest = ioRequest;
    if (iRequest.Method != "GET" && iRequest.Method != "HEAD" && iRequest.Method != "POST") {
        oResponse.Status = 404;
        oResponse.SetContent(cNotFound, cPlainText);
        return THTTPBodyTarget::btRefuse;
    }
    try {
        if (Authenticate(ioRequest))
            return THTTPBodyTarget::btMemory;
        oResponse.Status = 401;
        oResponse.SetHeader("WWW-Authenticate", S(QStringLiteral("Basic realm=\"%1\"").arg(Realm)));
        oResponse.SetContent(cUnauthorized, cPlainText);
    } catch (const std::exception& error) {
        Fail(iRequest, oResponse, &error);
    }
    return THTTPBodyTarget::btRefuse;
}

void TRESTRemote::TServer::Handle(const THTTPServerRequest& iRequest, THTTPServerResponse& oResponse) {
    try {
        if (iRequest.Method == "HEAD") {
            oResponse.Status = 404;
            oResponse.SetContent(cNotFound, cPlainText);
            return;
        }
        Dispatch(iRequest, oResponse);
    } catch (const std::exception& error) {
        Fail(iRequest, oResponse, &error);
    } catch (...) {
        Fail(iRequest, oResponse, nullptr);
    }
}

void TRESTRemote::TServer::Fail(const THTTPServerRequest& iRequest, THTTPServerResponse& oResponse,
                                const std::exception* iError) {
    if (iError)
        Log(TLogCategory::lcError, Translate("Error answering %1 %2: %3")
                                       .arg(Q(iRequest.Method), Q(iRequest.Path), ExceptionMessage(*iError)));
    else
        Log(TLogCategory::lcError,
            Translate("Error answering %1 %2").arg(Q(iRequest.Method), Q(iRequest.Path)));
    oResponse = THTTPServerResponse();
    oResponse.Status = 500;
    oResponse.SetContent(cServerError, cPlainText);
}

void TRESTRemote::TServer::Dispatch(const THTTPServerRequest& iRequest, THTTPServerResponse& oResponse) {
    TRESTRequest request;
    request.Document = Q(iRequest.Path);
    auto parameters = std::make_shared<TStringsAdapter>();
    for (const auto& [name, value] : iRequest.Params)
        parameters->Add(Q(name) + QLatin1Char('=') + Q(value));
    request.Parameters = parameters;
    if (parameters->GetCount() == 0 && !iRequest.Body.empty())
        request.Parameters = RawBodyParameters(Q(iRequest.Body));
    SplitDocument(request);
    // Admit checked the credentials already: only their name is needed here.
    QString password;
    const auto* found = std::any_cast<TFound>(&iRequest.State);
    if (found && found->KnownLogin)
        request.User = found->User;
    else if (!DecodeBasicCredentials(QByteArray::fromStdString(iRequest.Header("Authorization")),
                                     request.User, password))
        request.User.clear();
    if (request.PreferredDataType == TDataType::dtNone)
        request.PreferredDataType = PreferredDataTypeOfAccept(Q(iRequest.Header("Accept")));

    TRESTResponse response;
    const bool post = iRequest.Method == "POST";
    const TEnabled enabled = found && !found->Enabled.isEmpty() ? found->Enabled : Enabled();
    for (std::size_t i = 0; i < Plugins.size(); ++i) {
        if (!enabled[qsizetype(i)])
            continue;
        const IRESTPluginPtr& plugin = Plugins[i];
        if (post)
            plugin->HandlePOST(request, response);
        else
            plugin->HandleGET(request, response);
        if (response.Handled)
            break;
    }
    if (!response.Handled) {
        oResponse.Status = 404;
        oResponse.SetContent(cNotFound, cPlainText);
        return;
    }
    if (!response.Filename.isEmpty()) {
        QFile file(response.Filename);
        if (!file.open(QIODevice::ReadOnly))
            throw EMessage(QStringLiteral("Cannot open %1").arg(response.Filename));
        const QString name = QFileInfo(response.Filename).fileName();
        oResponse.Status = 200;
        oResponse.SetHeader("Content-Disposition",
                            S(QStringLiteral("attachment; filename=\"%1\"").arg(name)));
        // From the disk as it is sent.
        oResponse.SetFile(response.Filename,
                          S(QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension).name()));
        return;
    }
    oResponse.Status = response.ResponseNo;
    // A plug-in that wants a login for what an anonymous caller asked: the caller is asked
    // for it as at the door.
    if (response.ResponseNo == 401)
        oResponse.SetHeader("WWW-Authenticate", S(QStringLiteral("Basic realm=\"%1\"").arg(Realm)));
    const QString charset = response.CharSet.isEmpty() ? QStringLiteral("UTF-8") : response.CharSet;
    const QString type = response.ContentType.isEmpty() ? QStringLiteral("text/plain") : response.ContentType;
    oResponse.SetContent(response.Data.toStdString(), S(type + QStringLiteral("; charset=") + charset));
}

TRESTRemote::TRESTRemote(const IInstanceDataPtr& iInstance)
    : TBaseRemote(iInstance), fUserAccounts(std::make_shared<TStringsAdapter>()),
      fEnabledPlugins(std::make_shared<TStringsAdapter>()) {
    for (const IFactoryClassPtr& pluginClass : fInstance->GetFactory().GetClasses<IRESTPlugin>())
        fEnabledPlugins->Add(pluginClass->GetClassID());
}

TRESTRemote::~TRESTRemote() = default;

quint16 TRESTRemote::GetPort() {
    TReadLocker lock(*this);
    return fPort.load();
}

void TRESTRemote::SetPort(quint16 iValue) {
    TUpdateLocker lock(*this);
    if (fPort.exchange(iValue) != iValue)
        fChanged |= fDefaultChangedDetails;
}

bool TRESTRemote::GetAnonymousAccess() {
    TReadLocker lock(*this);
    return fAnonymousAccess.load();
}

void TRESTRemote::SetAnonymousAccess(bool iValue) {
    TUpdateLocker lock(*this);
    if (fAnonymousAccess.exchange(iValue) != iValue)
        fChanged |= fDefaultChangedDetails;
}

int TRESTRemote::GetListeningPort() {
    TReadLocker lock(*this);
    return fServer ? fServer->BoundPort : 0;
}

std::size_t TRESTRemote::GetConnectionCount() {
    TReadLocker lock(*this);
    return fServer ? fServer->Http->GetConnectionCount() : 0;
}

void TRESTRemote::DoGetConfig(const IConfigValuesPtr& iValues) {
    TBaseRemote::DoGetConfig(iValues);
    iValues->WriteInteger(QStringLiteral("Port"), fPort.load());
    fUserAccounts->BeginRead();
    for (int i = 0; i < fUserAccounts->GetCount(); ++i) {
        iValues->WriteString(QStringLiteral("User%1").arg(i), fUserAccounts->GetName(i));
        iValues->WriteString(QStringLiteral("Password%1").arg(i), fUserAccounts->GetValueFromIndex(i));
    }
    fUserAccounts->EndRead();
    iValues->WriteOnOff(QStringLiteral("AnonymousAccess"), fAnonymousAccess.load());
    iValues->WriteString(QStringLiteral("EnabledPlugins"), fEnabledPlugins->Join(QStringLiteral(",")));
    iValues->WriteString(QStringLiteral("BindAddress"), fBindAddress);
    iValues->WriteOnOff(QStringLiteral("HTTPS"), fHTTPS);
    iValues->WriteString(QStringLiteral("CertificateFile"), fCertificateFile);
    iValues->WriteString(QStringLiteral("PrivateKeyFile"), fPrivateKeyFile);
}

void TRESTRemote::DoSetConfig(const IConfigValuesPtr& iValues) {
    TBaseRemote::DoSetConfig(iValues);
    const int port = iValues->ReadInteger(QStringLiteral("Port"), fPort.load());
    if (port < 0 || port > 65535)
        throw ERangeError();
    fPort = quint16(port);
    auto accounts = std::make_shared<TStringsAdapter>();
    for (int i = 0;; ++i) {
        const QString user = iValues->ReadString(QStringLiteral("User%1").arg(i), QString());
        if (user.isEmpty())
            break;
        accounts->Add(user + QLatin1Char('=') +
                      iValues->ReadString(QStringLiteral("Password%1").arg(i), QString()));
    }
    fUserAccounts->Assign(accounts);
    fAnonymousAccess = iValues->ReadOnOff(QStringLiteral("AnonymousAccess"), false);
    if (iValues->IndexOfName(QStringLiteral("EnabledPlugins")) >= 0) {
        auto enabled = std::make_shared<TStringsAdapter>();
        for (const QString& id : iValues->ReadString(QStringLiteral("EnabledPlugins"), QString())
                                     .split(QLatin1Char(','), Qt::SkipEmptyParts))
            enabled->Add(id.trimmed());
        fEnabledPlugins->Assign(enabled);
    }
    fBindAddress = iValues->ReadString(QStringLiteral("BindAddress"), fBindAddress).trimmed();
    fHTTPS = iValues->ReadOnOff(QStringLiteral("HTTPS"), fHTTPS);
    fCertificateFile = iValues->ReadString(QStringLiteral("CertificateFile"), fCertificateFile);
    fPrivateKeyFile = iValues->ReadString(QStringLiteral("PrivateKeyFile"), fPrivateKeyFile);
}

void TRESTRemote::DoActivate() {
    std::vector<IRESTPluginPtr> plugins;
    for (const IFactoryClassPtr& pluginClass : fInstance->GetFactory().GetClasses<IRESTPlugin>())
        if (auto plugin = std::dynamic_pointer_cast<IRESTPlugin>(pluginClass->CreateInstance(fInstance)))
            plugins.push_back(std::move(plugin));
    auto server = std::make_unique<TServer>(*this, fPort.load(), std::move(plugins));
    THTTPServerLimits limits;
    limits.MaxBodyBytes = cMaxBodySize;
    limits.MaxHeaderBytes = cMaxHeaderBytes;
    limits.MaxHeaderCount = cMaxHeaderCount;
    limits.MaxConnections = cMaxConnections;
    limits.IdleTimeout = std::chrono::seconds(cKeepAliveSeconds);
    limits.RequestTimeout = std::chrono::seconds(cReadTimeoutSeconds);
    limits.TransferTimeout = std::chrono::seconds(cReadTimeoutSeconds);
    limits.HandlerThreads = cWorkerThreads;
    // The requests are served below the playout's threads.
    limits.HandlerPriority = TThreadPriority::tpLowest;
    TServer* raw = server.get();
    limits.ConnectionThreads = ConnectionThreads();
    THTTPServerHandlers handlers;
    handlers.AtOnce = [raw](THTTPServerRequest& ioRequest) { return raw->AtOnce(ioRequest); };
    handlers.Headers = [raw](THTTPServerRequest& ioRequest, THTTPServerResponse& oResponse) {
        return raw->Admit(ioRequest, oResponse);
    };
    handlers.Request = [raw](THTTPServerRequest& ioRequest, THTTPServerResponse& oResponse) {
        raw->Handle(ioRequest, oResponse);
    };
    server->Http = std::make_unique<THTTPServer>(limits, handlers, QStringLiteral("RESTServer"));
    if (fHTTPS)
        server->Http->UseTLS({fCertificateFile, fPrivateKeyFile, QString()});
    server->BoundPort = server->Http->Listen(fBindAddress, fPort.load());
    fServer = std::move(server);
}

void TRESTRemote::DoDeactivate() {
    fServer.reset();
}
