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

#include <openssl/rand.h>

#include <map>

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

} // namespace

struct TRESTRemote::TServer {
    TServer(TRESTRemote& iOwner, quint16 iPort) : Owner(iOwner), Port(iPort) {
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

    THTTPBodyTarget Admit(const THTTPServerRequest& iRequest, THTTPServerResponse& oResponse);
    void Handle(const THTTPServerRequest& iRequest, THTTPServerResponse& oResponse);
    // A plain 500; the reason goes to the system log only.
    void Fail(const THTTPServerRequest& iRequest, THTTPServerResponse& oResponse,
              const std::exception* iError);
    bool Authenticate(const THTTPServerRequest& iRequest);
    bool CheckAccount(const QString& iUser, const QString& iPassword);
    QByteArray Tag(const QString& iPassword) const;
    void Dispatch(const THTTPServerRequest& iRequest, THTTPServerResponse& oResponse);

    TRESTRemote& Owner;
    const quint16 Port;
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
};

QByteArray TRESTRemote::TServer::Tag(const QString& iPassword) const {
    return SecretTag(Key, iPassword);
}

bool TRESTRemote::TServer::CheckAccount(const QString& iUser, const QString& iPassword) {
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
        if (found != Checked.end() && found->second.Digest == digest && SameTag(found->second.Tag, tag))
            return true;
    }
    if (!VerifyRESTPassword(name, iPassword, digest))
        return false;
    QString kept = digest;
    if (IsLegacyRESTPasswordDigest(digest)) {
        // The old digest has done its last check: the next save stores the slow form.
        kept = RESTPasswordDigest(name, iPassword);
        accounts->BeginWrite();
        const int now = accounts->IndexOfName(name);
        if (now >= 0 && accounts->GetValueFromIndex(now) == digest)
            accounts->SetItem(now, name + QLatin1Char('=') + kept);
        accounts->EndWrite();
    }
    std::lock_guard lock(CheckedLock);
    Checked[name] = TChecked{kept, tag};
    return true;
}

bool TRESTRemote::TServer::Authenticate(const THTTPServerRequest& iRequest) {
    QString user, password;
    if (!DecodeBasicCredentials(QByteArray::fromStdString(iRequest.Header("Authorization")), user,
                                password)) {
        // A header that is there but cannot be read is a wrong login, not an anonymous one.
        if (iRequest.HasHeader("Authorization"))
            return false;
        return Owner.fAnonymousAccess.load();
    }
    if (!Refusals.BeginCheck(iRequest.RemoteAddress, user, password))
        return false;
    bool accepted = false;
    try {
        accepted = CheckAccount(user, password);
    } catch (...) {
        Refusals.EndCheck(iRequest.RemoteAddress, user, false);
        throw;
    }
    // Never what was sent: the peer and the count only.
    if (const int count = Refusals.EndCheck(iRequest.RemoteAddress, user, accepted); count > 0)
        Log(TLogCategory::lcWarning,
            Translate("Refused credentials from %1 (%2 in a row)").arg(Q(iRequest.RemoteAddress)).arg(count));
    return accepted;
}

// On the headers alone: a body is read only for a caller that was let in.
THTTPBodyTarget TRESTRemote::TServer::Admit(const THTTPServerRequest& iRequest,
                                            THTTPServerResponse& oResponse) {
    if (iRequest.Method != "GET" && iRequest.Method != "HEAD" && iRequest.Method != "POST") {
        oResponse.Status = 404;
        oResponse.SetContent(cNotFound, cPlainText);
        return THTTPBodyTarget::btRefuse;
    }
    try {
        if (Authenticate(iRequest))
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
    if (!DecodeBasicCredentials(QByteArray::fromStdString(iRequest.Header("Authorization")), request.User,
                                password))
        request.User.clear();
    if (request.PreferredDataType == TDataType::dtNone)
        request.PreferredDataType = PreferredDataTypeOfAccept(Q(iRequest.Header("Accept")));

    TRESTResponse response;
    const bool post = iRequest.Method == "POST";
    const IStringsPtr enabled = Owner.fEnabledPlugins;
    for (const IRESTPluginPtr& plugin : Owner.Plugins()) {
        if (enabled->IndexOf(plugin->GetID()) < 0)
            continue;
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

std::vector<IRESTPluginPtr> TRESTRemote::Plugins() {
    std::lock_guard lock(fPluginsLock);
    return fPlugins;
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
    {
        std::lock_guard lock(fPluginsLock);
        fPlugins = std::move(plugins);
    }

    auto server = std::make_unique<TServer>(*this, fPort.load());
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
    THTTPServerHandlers handlers;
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
