#include "modules/REST/RESTRemote.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Logging/LogCategory.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Messaging/SimpleThread.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Object/Factory.h"
#include "Classes/Remote/LoginRefusals.h"
#include "Classes/Routines/SecretCompare.h"
#include "Classes/Routines/ServerSocket.h"
#include "Classes/Routines/Translation.h"
#include "modules/REST/RESTPasswordDigest.h"
#include "modules/REST/RESTRequestParser.h"

#include <httplib.h>

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>

#include <openssl/rand.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <thread>

namespace {

using TClock = std::chrono::steady_clock;

constexpr int cReadTimeoutSeconds = 5;
constexpr int cKeepAliveSeconds = 2;

const std::string cNotFound = "404 - not found";
const std::string cUnauthorized = "401 - unauthorized";
const std::string cServerError = "500 - internal server error";

// The server's connections run here, below the playout's threads.
class TLowPriorityPool final : public httplib::TaskQueue {
public:
    explicit TLowPriorityPool(int iThreads) {
        for (int i = 0; i < iThreads; ++i)
            fThreads.push_back(std::make_unique<TSimpleThread>(
                false, [this] { Work(); }, QStringLiteral("RESTServer"), TThreadPriority::tpLowest));
    }
    ~TLowPriorityPool() override { shutdown(); }
    TLowPriorityPool(const TLowPriorityPool&) = delete;
    TLowPriorityPool& operator=(const TLowPriorityPool&) = delete;

    void enqueue(std::function<void()> iJob) override {
        {
            std::lock_guard lock(fLock);
            fJobs.push_back(std::move(iJob));
        }
        fWake.notify_one();
    }
    // Runs what was queued, then ends the threads.
    void shutdown() override {
        {
            std::lock_guard lock(fLock);
            fShutdown = true;
        }
        fWake.notify_all();
        for (const auto& thread : fThreads)
            thread->TerminateAndWait();
        fThreads.clear();
    }

private:
    void Work() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(fLock);
                fWake.wait(lock, [this] { return fShutdown || !fJobs.empty(); });
                if (fJobs.empty())
                    return;
                job = std::move(fJobs.front());
                fJobs.pop_front();
            }
            job();
        }
    }

    std::mutex fLock;
    std::condition_variable fWake;
    std::deque<std::function<void()>> fJobs;
    bool fShutdown = false;
    std::vector<std::unique_ptr<TSimpleThread>> fThreads;
};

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
            Http->stop();
        if (Listener.joinable())
            Listener.join();
    }
    TServer(const TServer&) = delete;
    TServer& operator=(const TServer&) = delete;

    void Log(TLogCategory iCategory, const QString& iText) {
        Owner.fInstance->GetLogger()->SystemLog(
            iCategory, QStringLiteral("%1: %2").arg(Translate("REST Remote Access"), iText));
    }

    void Handle(const httplib::Request& iRequest, httplib::Response& oResponse);
    bool Authenticate(const httplib::Request& iRequest);
    bool CheckAccount(const QString& iUser, const QString& iPassword);
    QByteArray Tag(const QString& iPassword) const;
    void Dispatch(const httplib::Request& iRequest, httplib::Response& oResponse);

    TRESTRemote& Owner;
    const quint16 Port;
    QString Realm;
    std::unique_ptr<httplib::Server> Http;
    std::thread Listener;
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

bool TRESTRemote::TServer::Authenticate(const httplib::Request& iRequest) {
    QString user, password;
    if (!DecodeBasicCredentials(QByteArray::fromStdString(iRequest.get_header_value("Authorization")), user,
                                password)) {
        // A header that is there but cannot be read is a wrong login, not an anonymous one.
        if (iRequest.has_header("Authorization"))
            return false;
        return Owner.fAnonymousAccess.load();
    }
    if (!Refusals.BeginCheck(iRequest.remote_addr, user, password))
        return false;
    bool accepted = false;
    try {
        accepted = CheckAccount(user, password);
    } catch (...) {
        Refusals.EndCheck(iRequest.remote_addr, user, false);
        throw;
    }
    // Never what was sent: the peer and the count only.
    if (const int count = Refusals.EndCheck(iRequest.remote_addr, user, accepted); count > 0)
        Log(TLogCategory::lcWarning,
            Translate("Refused credentials from %1 (%2 in a row)").arg(Q(iRequest.remote_addr)).arg(count));
    return accepted;
}

void TRESTRemote::TServer::Handle(const httplib::Request& iRequest, httplib::Response& oResponse) {
    try {
        if (!Authenticate(iRequest)) {
            oResponse.status = 401;
            oResponse.set_header("WWW-Authenticate", S(QStringLiteral("Basic realm=\"%1\"").arg(Realm)));
            oResponse.set_content(cUnauthorized, "text/plain; charset=UTF-8");
            return;
        }
        if (iRequest.method == "HEAD") {
            oResponse.status = 404;
            oResponse.set_content(cNotFound, "text/plain; charset=UTF-8");
            return;
        }
        Dispatch(iRequest, oResponse);
    } catch (const std::exception& error) {
        Log(TLogCategory::lcError, Translate("Error answering %1 %2: %3")
                                       .arg(Q(iRequest.method), Q(iRequest.path), ExceptionMessage(error)));
        oResponse = httplib::Response();
        oResponse.status = 500;
        oResponse.set_content(cServerError, "text/plain; charset=UTF-8");
    } catch (...) {
        Log(TLogCategory::lcError,
            Translate("Error answering %1 %2").arg(Q(iRequest.method), Q(iRequest.path)));
        oResponse = httplib::Response();
        oResponse.status = 500;
        oResponse.set_content(cServerError, "text/plain; charset=UTF-8");
    }
}

void TRESTRemote::TServer::Dispatch(const httplib::Request& iRequest, httplib::Response& oResponse) {
    TRESTRequest request;
    request.Document = Q(iRequest.path);
    auto parameters = std::make_shared<TStringsAdapter>();
    for (const auto& [name, value] : iRequest.params)
        parameters->Add(Q(name) + QLatin1Char('=') + Q(value));
    request.Parameters = parameters;
    if (parameters->GetCount() == 0 && !iRequest.body.empty())
        request.Parameters = RawBodyParameters(Q(iRequest.body));
    SplitDocument(request);
    if (request.PreferredDataType == TDataType::dtNone)
        request.PreferredDataType = PreferredDataTypeOfAccept(Q(iRequest.get_header_value("Accept")));

    TRESTResponse response;
    const bool post = iRequest.method == "POST";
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
        oResponse.status = 404;
        oResponse.set_content(cNotFound, "text/plain; charset=UTF-8");
        return;
    }
    if (!response.Filename.isEmpty()) {
        QFile file(response.Filename);
        if (!file.open(QIODevice::ReadOnly))
            throw EMessage(QStringLiteral("Cannot open %1").arg(response.Filename));
        const QByteArray data = file.readAll();
        const QString name = QFileInfo(response.Filename).fileName();
        oResponse.status = 200;
        oResponse.set_header("Content-Disposition",
                             S(QStringLiteral("attachment; filename=\"%1\"").arg(name)));
        oResponse.set_content(data.toStdString(),
                              S(QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension).name()));
        return;
    }
    oResponse.status = response.ResponseNo;
    const QString charset = response.CharSet.isEmpty() ? QStringLiteral("UTF-8") : response.CharSet;
    const QString type = response.ContentType.isEmpty() ? QStringLiteral("text/plain") : response.ContentType;
    oResponse.set_content(response.Data.toStdString(), S(type + QStringLiteral("; charset=") + charset));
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
    if (fHTTPS) {
        auto https = std::make_unique<httplib::SSLServer>(fCertificateFile.toLocal8Bit().constData(),
                                                          fPrivateKeyFile.toLocal8Bit().constData());
        if (!https->is_valid())
            throw EMessage(Translate("Cannot use the certificate %1 with the key %2")
                               .arg(fCertificateFile, fPrivateKeyFile));
        server->Http = std::move(https);
    } else {
        server->Http = std::make_unique<httplib::Server>();
    }
    httplib::Server& http = *server->Http;
    http.new_task_queue = [] { return new TLowPriorityPool(cWorkerThreads); };
    http.set_payload_max_length(cMaxBodySize);
    http.set_read_timeout(cReadTimeoutSeconds, 0);
    http.set_write_timeout(cReadTimeoutSeconds, 0);
    http.set_keep_alive_timeout(cKeepAliveSeconds);
    TServer* raw = server.get();
    const auto handler = [raw](const httplib::Request& iRequest, httplib::Response& oResponse) {
        raw->Handle(iRequest, oResponse);
    };
    http.Get(".*", handler);
    http.Post(".*", handler);
    const QString address = fBindAddress.isEmpty() ? QStringLiteral("0.0.0.0") : fBindAddress;
    int port = fPort.load();
    if (!BindServerSocket(http, address.toStdString(), port))
        throw EMessage(Translate("Cannot listen on %1 port %2").arg(address).arg(fPort.load()));
    server->BoundPort = port;
    server->Listener = std::thread([raw] { raw->Http->listen_after_bind(); });
    // The server can only be stopped once it runs: until then a stop would not reach it.
    const auto deadline = TClock::now() + std::chrono::seconds(10);
    while (!http.is_running() && TClock::now() < deadline)
        std::this_thread::yield();
    fServer = std::move(server);
}

void TRESTRemote::DoDeactivate() {
    fServer.reset();
}
