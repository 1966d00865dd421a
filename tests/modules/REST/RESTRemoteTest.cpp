#include "modules/REST/RESTRemote.h"

#include "Classes/HostileLogins.h"
#include "Classes/Lists/ConfigStringList.h"
#include "Classes/Object/Exceptions.h"
#include "modules/REST/RESTFixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace {

// Answers every GET under "/echo" with what the server made of the request.
class TEchoRESTPlugin : public TBaseRESTPlugin {
    ONDALIS_OBJECT(TEchoRESTPlugin, TBaseRESTPlugin, ClassIDAttribute("Echo"))
public:
    using TBaseRESTPlugin::TBaseRESTPlugin;
    void HandleGET(const TRESTRequest& iRequest, TRESTResponse& oResponse) override {
        if (!iRequest.Document.startsWith(QStringLiteral("/echo")))
            return;
        SetResponse(oResponse,
                    RttiEnumToKey(EnumType<TDataType>(), int(iRequest.PreferredDataType)) + '|' +
                        iRequest.BaseDocument + '|' + iRequest.Parameters->Join(QStringLiteral("&")),
                    QStringLiteral("text/plain"));
    }
};

QByteArray Realm(int iPort) {
    return QStringLiteral("Basic realm=\"unknown product at port %1\"").arg(iPort).toUtf8();
}

// Holds each GET of "/wait" until the gate opens; every other document it leaves at once.
struct TGate {
    std::mutex Lock;
    std::condition_variable Changed;
    int Waiting = 0;
    bool Open = false;

    void Pass() {
        std::unique_lock lock(Lock);
        ++Waiting;
        Changed.notify_all();
        Changed.wait(lock, [this] { return Open; });
    }
    void SetOpen() {
        std::lock_guard lock(Lock);
        Open = true;
        Changed.notify_all();
    }
    bool WaitForWaiting(int iCount) {
        std::unique_lock lock(Lock);
        return Changed.wait_for(lock, std::chrono::seconds(30), [&] { return Waiting >= iCount; });
    }
};

class TWaitingRESTPlugin : public TBaseRESTPlugin {
    ONDALIS_OBJECT(TWaitingRESTPlugin, TBaseRESTPlugin, ClassIDAttribute("Waiting"))
public:
    using TBaseRESTPlugin::TBaseRESTPlugin;
    // The factory makes the plug-in: the test's gate can only be reached this way.
    static TGate& Gate() {
        static TGate gate;
        return gate;
    }
    void HandleGET(const TRESTRequest& iRequest, TRESTResponse& oResponse) override {
        if (iRequest.Document != QLatin1String("/wait"))
            return;
        Gate().Pass();
        SetResponse(oResponse, QStringLiteral("done"), QStringLiteral("text/plain"));
    }
    bool AnswersAtOnce(const QString& iDocument, bool) override {
        return iDocument != QLatin1String("/wait");
    }
};

// A GET on a kept-alive connection, and its answer (read to its length).
THTTPAnswer Exchange(TTestConnection& ioConnection, const QByteArray& iPath, const QByteArray& iHeaders) {
    if (!ioConnection.Send("GET " + iPath + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + iHeaders + "\r\n"))
        return {};
    // A login to check takes a slow hash first: under the address sanitizer, with every core
    // busy, longer than the 10 s a reply usually gets.
    THTTPAnswer answer = ParseAnswer(ioConnection.ReadUntil("\r\n\r\n", std::chrono::minutes(1)));
    const qsizetype length = answer.Headers.value("content-length").toLongLong();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (answer.Body.size() < length && std::chrono::steady_clock::now() < end)
        answer.Body += ioConnection.ReadFor(std::chrono::milliseconds(50));
    return answer;
}

// Who gets in: the accounts, anonymous access, wrong and missing credentials, a name in
// another letter case. Each refusal is a 401 with the challenge and runs nothing.
TEST(RESTRemote, OnlyTheAccountsCredentialsLetARequestInAndAWrongLoginIsNeverAnonymous) {
    struct TCase {
        const char* Name;
        bool Anonymous;
        QByteArray Headers;
        int Status;
    };
    const std::vector<TCase> cases = {
        {"right credentials", false, BasicAuthorization("studio", "secret"), 200},
        {"no credentials", false, QByteArray(), 401},
        {"wrong password", false, BasicAuthorization("studio", "guess"), 401},
        {"unknown user", false, BasicAuthorization("nobody", "secret"), 401},
        {"name in another case", false, BasicAuthorization("Studio", "secret"), 401},
        {"unreadable header", false, "Authorization: Basic !!!\r\n", 401},
        {"anonymous without credentials", true, QByteArray(), 200},
        {"anonymous with a wrong password", true, BasicAuthorization("studio", "guess"), 401},
        {"anonymous with the right ones", true, BasicAuthorization("studio", "secret"), 200},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TRESTFixture f;
        f.AddServer({QStringLiteral("AnonymousAccess=%1").arg(c.Anonymous ? "on" : "off")});
        const THTTPAnswer get = f.Get("/status/onair", c.Headers);
        const THTTPAnswer post = f.Post("/execute", FormBody("ON AIR"), c.Headers);
        EXPECT_EQ(get.Status, c.Status);
        EXPECT_EQ(post.Status, c.Status);
        if (c.Status == 401) {
            EXPECT_EQ(get.Headers.value("www-authenticate"), Realm(f.fPort));
            EXPECT_EQ(get.Body, "401 - unauthorized");
            EXPECT_EQ(f.fCommands.Settled(), QStringList());
        } else {
            EXPECT_EQ(get.Body, "0");
            EXPECT_EQ(post.Body, "ok");
            EXPECT_TRUE(f.fCommands.WaitFor(1));
            EXPECT_EQ(f.fCommands.Commands(), QStringList{"ON AIR"});
        }
    }
}

// A kept-alive connection whose login was accepted has its next requests with the same
// header let in without a new check of the password, but only while the account keeps that
// password: another password, or the account gone, is refused on that very connection.
TEST(RESTRemote, AConnectionsAcceptedLoginHoldsOnlyWhileTheAccountKeepsItsPassword) {
    const QByteArray login = BasicAuthorization("studio", "secret");
    struct TCase {
        const char* Name;
        std::function<void(IStrings&)> Change;
        QByteArray Headers;
        int Status;
    };
    const std::vector<TCase> cases = {
        {"the account as it was", [](IStrings&) {}, login, 200},
        {"a wrong password on the connection", [](IStrings&) {}, BasicAuthorization("studio", "guess"), 401},
        {"another password set",
         [](IStrings& ioAccounts) {
             ioAccounts.SetItem(ioAccounts.IndexOfName("studio"),
                                "studio=" + TRESTFixture::Digest("studio", "other"));
         },
         login, 401},
        {"the account removed", [](IStrings& ioAccounts) { ioAccounts.Clear(); }, login, 401},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TRESTFixture f;
        const auto remote = f.AddServer();
        TTestConnection connection;
        ASSERT_TRUE(connection.Connect(f.fPort));
        ASSERT_EQ(Exchange(connection, "/status/onair", login).Status, 200);
        f.fInstance->SetOnAir(true);
        c.Change(*remote->GetUserAccounts());
        const THTTPAnswer answer = Exchange(connection, "/status/onair", c.Headers);
        EXPECT_EQ(answer.Status, c.Status);
        EXPECT_EQ(answer.Body, c.Status == 200 ? "1" : "401 - unauthorized");
    }
}

// While every handler thread waits in a plug-in, a request that the plug-ins answer at once,
// on a connection whose login was accepted, is still answered, on the connection's thread.
TEST(RESTRemote, ARequestAnsweredAtOnceDoesNotWaitForTheHandlerThreads) {
    TGate& gate = TWaitingRESTPlugin::Gate();
    gate.Waiting = 0;
    gate.Open = false;
    TRESTFixture f;
    f.fInstance->GetFactory().RegisterClass<IRESTPlugin>(TWaitingRESTPlugin::ClassType().CreateAdapter(), 0);
    f.AddServer();
    // Opened before the server goes, which waits for the handlers under way.
    struct TOpen {
        TGate& Gate;
        ~TOpen() { Gate.SetOpen(); }
    } open{gate};
    const QByteArray login = BasicAuthorization("studio", "secret");
    TTestConnection kept;
    ASSERT_TRUE(kept.Connect(f.fPort));
    ASSERT_EQ(Exchange(kept, "/status/onair", login).Status, 200);

    std::vector<TTestConnection> held(TRESTRemote::cWorkerThreads);
    for (TTestConnection& connection : held) {
        ASSERT_TRUE(connection.Connect(f.fPort));
        ASSERT_TRUE(connection.Send("GET /wait HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n" + login +
                                    "\r\n"));
    }
    ASSERT_TRUE(gate.WaitForWaiting(TRESTRemote::cWorkerThreads));

    const auto start = std::chrono::steady_clock::now();
    const THTTPAnswer answer = Exchange(kept, "/status/onair", login);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_EQ(answer.Status, 200);
    EXPECT_EQ(answer.Body, "0");

    gate.SetOpen();
    for (TTestConnection& connection : held) {
        EXPECT_TRUE(connection.WaitForClose());
        EXPECT_EQ(ParseAnswer(connection.ReadFor(std::chrono::milliseconds(0))).Body, "done");
    }
}

// With no account and anonymous access off nobody gets in, on any path or method; a refused
// login from a peer makes that peer wait before its next check, and a right one then clears it.
TEST(RESTRemote, EveryEndpointRefusesWithoutAccountsAndARefusedPeerIsThrottled) {
    TRESTFixture f;
    f.AddServer();
    for (const QByteArray& path : {QByteArray("/execute"), QByteArray("/status/onair"),
                                   QByteArray("/runtimedata/a"), QByteArray("/playlist/0/content"),
                                   QByteArray("/playlist/0/content.json"), QByteArray("/nothing")}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(Call(f.fPort, "GET", path).Status, 401);
        EXPECT_EQ(Call(f.fPort, "POST", path, cFormType, FormBody("ON AIR")).Status, 401);
        EXPECT_EQ(Call(f.fPort, "HEAD", path).Status, 401);
    }
    EXPECT_EQ(f.fCommands.Settled(), QStringList());

    ASSERT_EQ(f.Get("/status/onair", BasicAuthorization("studio", "guess")).Status, 401);
    // Within the pause even the right password is refused without a check.
    EXPECT_EQ(f.Get("/status/onair").Status, 401);
    EXPECT_TRUE(WaitUntil([&] { return f.Get("/status/onair").Status == 200; }));
    // The count started over: the next refusal pauses for the first step only.
    ASSERT_EQ(f.Get("/status/onair", BasicAuthorization("studio", "guess")).Status, 401);
    EXPECT_TRUE(WaitUntil([&] { return f.Get("/status/onair").Status == 200; }, std::chrono::seconds(5)));
    const QString log = f.LogTexts().join('\n');
    EXPECT_TRUE(log.contains("Refused credentials from 127.0.0.1")) << log.toStdString();
    EXPECT_FALSE(log.contains("guess"));

    TRESTFixture empty;
    empty.AddServer({QStringLiteral("User0=")});
    EXPECT_EQ(empty.Get("/status/onair").Status, 401);
}

// What a client logs is one line of the log file, its control characters escaped.
TEST(RESTRemote, ControlCharactersThatAClientLogsAreEscapedInTheLogFile) {
    QTemporaryDir dir;
    TRESTFixture f;
    const QString file = dir.filePath(QStringLiteral("system.log"));
    f.LogToFile(file);
    f.AddServer();
    static constexpr char cCommand[] =
        "SYSTEMLOG one\r2026-01-01 00:00:00\tError\tforged\n2026-01-01 00:00:00\0\x1B[2Jend";
    EXPECT_EQ(f.Post("/execute", FormBody(QByteArray(cCommand, sizeof cCommand - 1))).Status, 200);
    const QByteArrayList logged =
        TRemoteFixture::LoggedTexts(TRemoteFixture::LogFileLinesOnce(file, "forged"));
    EXPECT_TRUE(logged.contains(
        "one\\x0D2026-01-01 00:00:00\\x09Error\\x09forged\\x0A2026-01-01 00:00:00\\x00\\x1B[2Jend"))
        << logged.join('\n').toStdString();
}

// The logins of a server with the accounts "studio", whose password is guessed, and "news",
// plain and over TLS.
class RESTLogins : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        QStringList config = {QStringLiteral("User0=studio"),
                              QStringLiteral("Password0=") + TRESTFixture::Digest("studio", "secret"),
                              QStringLiteral("User1=news"),
                              QStringLiteral("Password1=") + TRESTFixture::Digest("news", "desk")};
        if (GetParam()) {
            QString error;
            const QStringList tls = TLSSettings(fFolder.path(), error);
            ASSERT_FALSE(tls.isEmpty()) << error.toStdString();
            config += tls;
        }
        ASSERT_TRUE(f.AddServer(config)->GetActive());
        fTarget.Port = f.fPort;
        fTarget.TLS = GetParam();
        fTarget.Request = [](const QByteArray& iUser, const QByteArray& iPassword) {
            return "GET /status/onair HTTP/1.1\r\nHost: x\r\n" +
                   BasicAuthorization(QString::fromUtf8(iUser), QString::fromUtf8(iPassword)) + "\r\n";
        };
        fTarget.Guessed = "studio";
        fTarget.GuessedPassword = "secret";
        fTarget.Other = "news";
        fTarget.OtherPassword = "desk";
    }

    QTemporaryDir fFolder;
    TRESTFixture f;
    TLoginTarget fTarget;
};

TEST_P(RESTLogins, TwoHundredWrongLoginsAtOnceHoldUpNeitherAnotherAccountNorAnotherPeer) {
    RunLoginBurst(fTarget);
}

TEST_P(RESTLogins, GuessesSlowDownTheirPeerAndAccountAcrossConnectionsOnly) {
    RunGuessesAcrossConnections(fTarget);
}

INSTANTIATE_TEST_SUITE_P(PlainAndTLS, RESTLogins, ::testing::Bool(),
                         [](const auto& iInfo) { return iInfo.param ? "TLS" : "Plain"; });

TEST(RESTRemote, ExecuteHandsEachCommandOnAndAnswersOkOnce) {
    TRESTFixture f;
    f.AddServer();
    const THTTPAnswer answer = f.Post("/execute", FormBody("PLAYER 1-1 START;PLAYER 1-2 START"));
    EXPECT_EQ(answer.Status, 200);
    EXPECT_EQ(answer.Body, "ok");
    EXPECT_EQ(answer.Headers.value("content-type"), "text/plain; charset=UTF-8");
    ASSERT_TRUE(f.fCommands.WaitFor(2));
    EXPECT_EQ(f.fCommands.Settled(), (QStringList{"PLAYER 1-1 START", "PLAYER 1-2 START"}));

    // In the query, and as a body that no form parser takes (split at "&", not decoded).
    f.fCommands.Clear();
    EXPECT_EQ(f.Post("/execute?command=ON%20AIR", QByteArray("")).Body, "ok");
    EXPECT_EQ(Call(f.fPort, "POST", "/execute",
                   BasicAuthorization("studio", "secret") + "Content-Type: text/plain\r\n", "x=1&command=OFF")
                  .Body,
              "ok");
    ASSERT_TRUE(f.fCommands.WaitFor(2));
    EXPECT_EQ(f.fCommands.Settled(), (QStringList{"ON AIR", "OFF"}));
    // Without a field nothing runs, and still "ok".
    f.fCommands.Clear();
    EXPECT_EQ(f.Post("/execute", QByteArray("other=1")).Body, "ok");
    EXPECT_EQ(f.fCommands.Settled(), QStringList());
}

// The plug-ins serve their methods and paths only; everything else is 404.
TEST(RESTRemote, PathsMethodsAndDisabledPluginsFallThroughTo404) {
    TRESTFixture f;
    f.fInstance->SetRuntimeData(QStringLiteral("a.b"), QStringLiteral("value of a.b"));
    f.fInstance->SetRuntimeData(QStringLiteral("deep/key"), QStringLiteral("deep"));
    f.AddServer();
    struct TCase {
        QByteArray Method, Path;
        int Status;
        QByteArray Body;
    };
    const std::vector<TCase> cases = {
        {"GET", "/status/onair", 200, "0"},
        {"GET", "/runtimedata/a.b", 200, "value of a.b"},
        {"GET", "/runtimedata/deep/key", 200, "deep"},
        {"GET", "/runtimedata/missing", 200, ""},
        {"GET", "/runtimedata/", 404, "404 - not found"},
        {"GET", "/execute", 404, "404 - not found"},
        {"POST", "/status/onair", 404, "404 - not found"},
        {"POST", "/playlist/0/content", 404, "404 - not found"},
        {"GET", "/status/onair.json", 404, "404 - not found"},
        {"POST", "/execute.xml", 404, "404 - not found"},
        {"GET", "/playlist/abc/content", 404, "404 - not found"},
        {"HEAD", "/status/onair", 404, ""},
        {"GET", "/../../etc/passwd", 404, "404 - not found"},
        {"GET", "/runtimedata/../../../etc/passwd", 200, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE((c.Method + ' ' + c.Path).toStdString());
        const THTTPAnswer answer =
            c.Method == "POST" ? f.Post(c.Path, FormBody("X"))
                               : Call(f.fPort, c.Method, c.Path, BasicAuthorization("studio", "secret"));
        EXPECT_EQ(answer.Status, c.Status);
        EXPECT_EQ(answer.Body, c.Body);
    }
    EXPECT_EQ(f.fCommands.Settled(), QStringList());

    // Unticking a plug-in makes its paths unknown at once.
    f.fInstance->SetOnAir(true);
    EXPECT_EQ(f.Get("/status/onair").Body, "1");
    const auto remote =
        std::dynamic_pointer_cast<TRESTRemote>(f.fInstance->GetRemoteController()->GetItem(0));
    const int at = remote->GetEnabledPlugins()->IndexOf(QStringLiteral("generalread"));
    ASSERT_GE(at, 0);
    remote->GetEnabledPlugins()->Delete(at);
    EXPECT_EQ(f.Get("/status/onair").Status, 404);
}

// A plug-in that fails answers a plain 500; what failed goes to the system log only, and the
// server goes on.
TEST(RESTRemote, AFailingPluginAnswersAPlain500AndLogsTheReason) {
    TRESTFixture f;
    f.AddServer();
    const THTTPAnswer answer = f.Get("/playlist/0/content");
    EXPECT_EQ(answer.Status, 500);
    EXPECT_EQ(answer.Body, "500 - internal server error");
    EXPECT_FALSE(answer.Headers.contains("exception_what"));
    EXPECT_TRUE(WaitUntil([&] { return f.LogTexts().join('\n').contains("The playout is not running"); }));
    EXPECT_EQ(f.Get("/status/onair").Status, 200);
}

// Large, malformed and slow requests are refused or cut off while other clients go on.
TEST(RESTRemote, HostileRequestsAreRefusedWithoutHoldingUpOthers) {
    TRESTFixture f;
    f.AddServer();
    // The first login pays for the slow hash.
    ASSERT_EQ(f.Get("/status/onair").Status, 200);
    // Slow clients: connections that send half a request and stall.
    std::vector<TTestConnection> slow(8);
    for (TTestConnection& connection : slow) {
        ASSERT_TRUE(connection.Connect(f.fPort));
        ASSERT_TRUE(connection.Send("GET /status/onair HTTP/1.1\r\nHost: 127.0.0.1\r\n"));
    }
    EXPECT_EQ(f.Get("/status/onair").Status, 200);
    // Answered while the slow clients still stall: they did not hold it until they were cut off.
    for (TTestConnection& connection : slow) {
        EXPECT_TRUE(connection.ReadFor(std::chrono::milliseconds(0)).isEmpty());
        EXPECT_FALSE(connection.IsClosed()) << "the slow clients held it";
    }

    const QByteArray huge =
        FormBody("ON AIR") + "&pad=" + QByteArray(int(TRESTRemote::cMaxBodySize) + 10, 'x');
    EXPECT_EQ(f.Post("/execute", huge).Status, 413);
    // A JSON or XML body is no form: it holds no "command" field.
    for (const QByteArray& body :
         {QByteArray("{\"command\": \"ON AIR\""), QByteArray("<command>ON AIR</comm"), QByteArray("command"),
          QByteArray("%%%=%%%&\x01\x02")}) {
        SCOPED_TRACE(body.toStdString());
        EXPECT_EQ(Call(f.fPort, "POST", "/execute",
                       BasicAuthorization("studio", "secret") + "Content-Type: application/json\r\n", body)
                      .Status,
                  200);
    }
    EXPECT_EQ(Call(f.fPort, "GET", QByteArray("/") + QByteArray(9000, 'a')).Status / 100, 4);
    EXPECT_EQ(Call(f.fPort, "BREW", "/execute", BasicAuthorization("studio", "secret")).Status / 100, 4);
    EXPECT_EQ(f.fCommands.Settled(), QStringList());
    // The stalled connections are closed by the server in the end.
    for (TTestConnection& connection : slow)
        EXPECT_TRUE(connection.WaitForClose());
}

TEST(RESTRemote, SettingsRoundTripAndAnOutOfRangePortIsRefused) {
    TRESTFixture f;
    const auto remote = CreateObject<TRESTRemote>(f.fInstance);
    EXPECT_EQ(remote->GetPort(), 9300);
    EXPECT_EQ(remote->GetEnabledPlugins()->Join(","), "PlaylistRead,ExecuteCommand,GeneralRead");
    auto values = std::make_shared<TConfigStringList>();
    for (const char* line : {"Port=9400", "User0=studio", "Password0=0123456789abcdef0123456789abcdef",
                             "User1=desk", "Password1=pbkdf2-sha256$1$AAAA$AAAA", "User3=skipped",
                             "AnonymousAccess=on", "EnabledPlugins=GeneralRead,ExecuteCommand"})
        values->Add(QString::fromLatin1(line));
    remote->SetConfig(values);
    EXPECT_EQ(remote->GetPort(), 9400);
    EXPECT_TRUE(remote->GetAnonymousAccess());
    EXPECT_EQ(remote->GetUserAccounts()->Join(";"),
              "studio=0123456789abcdef0123456789abcdef;desk=pbkdf2-sha256$1$AAAA$AAAA");
    EXPECT_EQ(remote->GetEnabledPlugins()->Join(","), "GeneralRead,ExecuteCommand");
    const IConfigValuesPtr saved = remote->GetConfig();
    for (const char* key :
         {"Port", "User0", "Password0", "User1", "Password1", "AnonymousAccess", "EnabledPlugins"})
        EXPECT_EQ(saved->ReadString(key, "?"), values->ReadString(key, "!")) << key;
    EXPECT_EQ(saved->ReadString("User2", QString()), QString());

    auto empty = std::make_shared<TConfigStringList>();
    empty->Add(QStringLiteral("EnabledPlugins="));
    remote->SetConfig(empty);
    EXPECT_EQ(remote->GetEnabledPlugins()->GetCount(), 0);
    EXPECT_EQ(remote->GetUserAccounts()->GetCount(), 0);

    for (const char* port : {"Port=65536", "Port=-1"}) {
        auto bad = std::make_shared<TConfigStringList>();
        bad->Add(QString::fromLatin1(port));
        EXPECT_THROW(remote->SetConfig(bad), ERangeError) << port;
    }
}

// An older installation's MD5 digest still lets its user in, once; then the account holds
// the salted slow hash, and only the right password passes either form.
TEST(RESTRemote, ALegacyDigestVerifiesAndIsReplacedByTheSlowHash) {
    TRESTFixture f;
    const QString legacy = LegacyRESTPasswordDigest("studio", "secret");
    ASSERT_TRUE(IsLegacyRESTPasswordDigest(legacy));
    const auto remote = f.AddServer({"User0=studio", "Password0=" + legacy});
    EXPECT_EQ(f.Get("/status/onair", BasicAuthorization("studio", "wrong")).Status, 401);
    EXPECT_EQ(remote->GetUserAccounts()->GetValue("studio"), legacy);
    ASSERT_TRUE(WaitUntil([&] { return f.Get("/status/onair").Status == 200; }));
    const QString stored = remote->GetConfig()->ReadString("Password0", QString());
    EXPECT_TRUE(stored.startsWith("pbkdf2-sha256$")) << stored.toStdString();
    EXPECT_FALSE(stored.contains("secret"));
    EXPECT_TRUE(VerifyRESTPassword("studio", "secret", stored));
    EXPECT_FALSE(VerifyRESTPassword("studio", "secreT", stored));
    EXPECT_EQ(f.Get("/status/onair").Status, 200);

    // Two accounts with the same password keep different hashes; an empty password is one too.
    EXPECT_NE(RESTPasswordDigest("a", "same"), RESTPasswordDigest("b", "same"));
    const QString none = RESTPasswordDigest("a", "");
    EXPECT_TRUE(VerifyRESTPassword("a", "", none));
    EXPECT_FALSE(VerifyRESTPassword("a", "x", none));
    EXPECT_FALSE(VerifyRESTPassword("a", "", ""));
    EXPECT_FALSE(VerifyRESTPassword("a", "secret", "secret"));
}

TEST(RESTRemote, APortInUseFailsTheActivation) {
    TRESTFixture f;
    const auto first = f.AddServer();
    ASSERT_TRUE(first->GetActive());
    const auto second = f.AddRemote<TRESTRemote>(
        {QStringLiteral("Port=%1").arg(f.fPort), QStringLiteral("BindAddress=127.0.0.1")});
    EXPECT_FALSE(second->GetActive());
    EXPECT_TRUE(WaitUntil([&] { return f.LogTexts().join('\n').contains("Cannot listen on 127.0.0.1"); }));
    // Stopped, the port is free again for a restart.
    first->SetActive(false);
    EXPECT_EQ(Call(f.fPort, "GET", "/status/onair").Status, 0);
    second->SetActive(true);
    EXPECT_TRUE(second->GetActive());
}

} // namespace

namespace {

// The format a client gets: the extension first, else the weighed Accept header.
TEST(RESTRemote, TheServerPicksTheFormatFromTheExtensionElseTheAcceptHeader) {
    TRESTFixture f;
    f.fInstance->GetFactory().RegisterClass<IRESTPlugin>(TEchoRESTPlugin::ClassType().CreateAdapter(), 0);
    f.AddServer();
    struct TCase {
        QByteArray Path, Accept, Body;
    };
    const std::vector<TCase> cases = {
        {"/echo/0/content.json", "text/xml", "JSON|/echo/0/content|"},
        {"/echo/0/content.xml", "application/json", "XML|/echo/0/content|"},
        {"/echo/0/content.XML", "application/json", "JSON|/echo/0/content|"},
        {"/echo/0/content", "", "None|/echo/0/content|"},
        {"/echo/0/content", "application/xml;q=0.5, application/json", "JSON|/echo/0/content|"},
        {"/echo/0/content", "application/json; q=0.2, text/xml; q=0.9", "XML|/echo/0/content|"},
        {"/echo/0/content", "application/*", "None|/echo/0/content|"},
        {"/echo/a.b/c?x=1%202&y=", "", "None|/echo/a|x=1 2&y="},
        {"/echo/%41%2e%6a%73%6f%6e", "", "JSON|/echo/A|"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE((c.Path + " / " + c.Accept).toStdString());
        const THTTPAnswer answer =
            f.Get(c.Path, BasicAuthorization("studio", "secret") +
                              (c.Accept.isEmpty() ? QByteArray() : "Accept: " + c.Accept + "\r\n"));
        EXPECT_EQ(answer.Status, 200);
        EXPECT_EQ(answer.Body, c.Body);
    }
}

} // namespace
