#pragma once

#include "Classes/Interfaces/Modules/RESTInterfaces.h"
#include "Classes/Remote/BaseRemote.h"

#include <atomic>
#include <memory>

// The REST interface: an HTTP server on one port that lets in the callers whose user name
// and password match one of its accounts (or, with anonymous access on, those that send
// none), works out whether they want XML or JSON and offers each GET and POST to the
// enabled REST plug-ins in the factory's order until one answers.
//
// Guarding what a peer can do to the playout: an account keeps a salted slow hash of its
// password (an older installation's MD5 digest is still checked, and replaced by the slow
// form on its first success); a peer and user name whose credentials were refused are
// answered 401 without a check for a pause that grows with each further refusal, and their
// logins are checked one at a time; the login is checked on the headers, before any body
// is read; failures of plug-ins answer a plain 500 and go to the system log; headers beyond
// cMaxHeaderBytes or cMaxHeaderCount fields, bodies beyond cMaxBodySize (chunked or not),
// connections beyond cMaxConnections and clients that stall are refused or cut off.
// "HTTPS" with "CertificateFile" and "PrivateKeyFile" serves TLS only, and "BindAddress"
// names the one local address to listen on (every one when empty).
//
// The connections are served by the HTTP engine's threads (THTTPServer), one for every two
// cores up to cMaxConnectionThreads. A request that every enabled plug-in answers at once,
// on a connection whose login was already accepted, is answered there; every other one by
// cWorkerThreads threads of its own at the lowest priority, as a login's slow check and a
// plug-in that waits must not hold a connection thread. They read the remote's settings
// without its update lock: the accounts and the enabled list are locked lists, the plug-ins
// a list made at activation.
class TRESTRemote : public TBaseRemote, public virtual IRESTRemote {
    ONDALIS_OBJECT(TRESTRemote, TBaseRemote, ClassIDAttribute("REST"),
                   ClassDescriptionAttribute("REST Remote Access"))
public:
    explicit TRESTRemote(const IInstanceDataPtr& iInstance);
    ~TRESTRemote() override;

    static constexpr quint16 cDefaultPort = 9300;
    static constexpr std::size_t cMaxBodySize = std::size_t{1024} * 1024;
    static constexpr std::size_t cMaxHeaderBytes = std::size_t{8} * 1024;
    static constexpr std::size_t cMaxHeaderCount = 100;
    static constexpr std::size_t cMaxConnections = 1000;
    static constexpr int cReadTimeoutSeconds = 5;
    static constexpr int cKeepAliveSeconds = 2;
    static constexpr int cWorkerThreads = 16;
    static constexpr unsigned cMaxConnectionThreads = 16;

    quint16 GetPort() override;
    void SetPort(quint16 iValue) override;
    IStringsPtr GetUserAccounts() override { return fUserAccounts; }
    bool GetAnonymousAccess() override;
    void SetAnonymousAccess(bool iValue) override;
    IStringsPtr GetEnabledPlugins() override { return fEnabledPlugins; }

    // The address and port the running server listens on; 0 when it does not run.
    int GetListeningPort();
    // The connections the running server holds now.
    std::size_t GetConnectionCount();

protected:
    void DoGetConfig(const IConfigValuesPtr& iValues) override;
    // A "Port" outside 0 to 65535 raises ERangeError.
    void DoSetConfig(const IConfigValuesPtr& iValues) override;
    // Makes the plug-ins anew and starts the server; a port in use, an address that is not
    // local or an unreadable certificate raises.
    void DoActivate() override;
    void DoDeactivate() override;

private:
    struct TServer;
    friend struct TServer;

    std::atomic<quint16> fPort{cDefaultPort};
    std::atomic<bool> fAnonymousAccess{false};
    IStringsPtr fUserAccounts;
    IStringsPtr fEnabledPlugins;
    QString fBindAddress;
    bool fHTTPS = false;
    QString fCertificateFile;
    QString fPrivateKeyFile;

    std::unique_ptr<TServer> fServer;
};
