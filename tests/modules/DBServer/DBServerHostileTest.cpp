/*
 * Runs a real server slot over a SQLite file and sends it malformed, oversized, stalled and
 * wrongly authorised requests, checking that a good client still gets its answer. The fixture
 * starts the slot on a plain and a TLS port with the one user "dj". Some tests write raw bytes to
 * these ports; others describe the server in a target and leave the attack to shared helpers. The
 * last test makes further slots on the same served connection, reusing the certificate files that
 * SetUp left in the folder.
 */
#include "modules/DBServer/DBServerFixtures.h"

#include "Classes/HostileHTTPClients.h"
#include "Classes/HostileLogins.h"
#include "Classes/TestSupport.h"

#include <httplib.h>

#include <QRegularExpression>

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

namespace {

// A server in mode "HTTP and HTTPS" on a served SQLite file.
class DBServerHostileTest : public ::testing::Test {
protected:
    void SetUp() override {
        fServed = ServeLiteDatabase(fInstance, fDir.path(), QString(), fDatabaseID);
        const TTestCertificate certificate = MakeTestCertificate(fDir.path());
        if (!certificate.Error.isEmpty())
            SKIP_OR_FAIL_ON_CI(certificate.Error.toStdString());
        // The user is added in the prepare step, before the slot is enabled, so the list is filled
        // when the first request arrives.
        fSlot = StartSlot(fInstance, fServed, TDBServerMode::smBoth, certificate, [&](TDBServerSlot& ioSlot) {
            AddServerUser(fInstance, ioSlot.GetUsers(), "dj", "secret-pw", TDBUserLevel::ulDJ);
        });
        ASSERT_TRUE(fSlot->IsRunning()) << fSlot->GetLog().join("\n").toStdString();
    }
    // When SetUp ends early for want of a certificate, fSlot is still null, which StopServer
    // accepts.
    void TearDown() override {
        StopServer(fSlot, fServed);
        ReleaseInstance(fInstance);
    }
    // Whether a good request is answered while the bad ones are under way.
    bool GoodRequestServed() {
        httplib::Client client("127.0.0.1", fSlot->GetPort());
        client.set_basic_auth("dj", "secret-pw");
        // Served means answered within 20 seconds with exactly this body. A server merely slowed
        // by the bad clients passes, one blocked by them does not.
        client.set_read_timeout(20, 0);
        const auto answer = client.Get("/db/permissions/");
        return answer && answer->status == 200 && answer->body == R"({"UserLevel":"DJ"})";
    }

    QTemporaryDir fDir;
    QString fDatabaseID;
    std::shared_ptr<TInstanceData> fInstance = MakeServerInstance(fDir.path());
    std::shared_ptr<TServedLite> fServed;
    std::shared_ptr<TDBServerSlot> fSlot;
};

TEST_F(DBServerHostileTest, BadRequestsAreRefusedOrTimedOutWhileOthersAreServed) {
    const QByteArray auth = "Authorization: Basic " + QByteArray("dj:secret-pw").toBase64() + "\r\n";
    struct TCase {
        const char* Name;
        QByteArray Request;
        const char* Status; // a pattern of the status line; empty when the server just closes
    };
    // The 100 MB case declares 104857600 bytes but sends a single one, so the 413 has to come from
    // the declared length, before the body is read. The overlong header may also end in a close
    // without an answer, hence the empty alternative in its pattern. The JSON case declares just
    // the 4 bytes it sends, so the content is at fault and not the length.
    const std::vector<TCase> cases = {
        {"a malformed request line", "GARBAGE\r\n\r\n", "^HTTP/1.1 400"},
        // A field line without a colon is no header: the request goes no further.
        {"a header without a colon", "GET /db/permissions/ HTTP/1.1\r\nHost: x\r\nbroken header\r\n\r\n",
         "^HTTP/1.1 400"},
        {"a header beyond the line limit",
         "GET /db/permissions/ HTTP/1.1\r\nHost: x\r\nX-Long: " + QByteArray(100000, 'a') + "\r\n\r\n",
         "^(HTTP/1.1 4\\d\\d .*|)$"},
        {"a body of 100 MB",
         "PUT /db/items/1 HTTP/1.1\r\nHost: x\r\n" + auth +
             "Content-Type: application/json\r\nContent-Length: 104857600\r\n\r\n{",
         "^HTTP/1.1 413"},
        {"a body on a reading request",
         "GET /db/items/ HTTP/1.1\r\nHost: x\r\nContent-Length: 5\r\n\r\nhello", "^HTTP/1.1 400"},
        {"a body that is not JSON",
         "PUT /db/items/1 HTTP/1.1\r\nHost: x\r\n" + auth +
             "Content-Type: application/json\r\nContent-Length: 4\r\n\r\n{[[[",
         "^HTTP/1.1 400"},
    };
    for (const TCase& c : cases) {
        TTestConnection socket;
        ASSERT_TRUE(socket.Connect(fSlot->GetPort())) << c.Name;
        socket.Send(c.Request);
        // Only the status line is read. It is empty when the server closes without answering, and
        // then just a pattern that allows an empty line matches.
        const QString status = QString::fromLatin1(socket.ReadLine()).trimmed();
        EXPECT_TRUE(QRegularExpression(c.Status).match(status).hasMatch())
            << c.Name << ": " << status.toStdString();
    }

    // Requests that stop half-way, one that trickles a byte at a time and handshakes that
    // are no TLS hold their connections, never the server.
    static const char cNoHandshake[] = "\x16\x03\x01\x00\xff garbage that is no handshake";
    // Even places hold plain requests that lack the blank line ending the headers, odd places hold
    // false handshakes on the TLS port: five of each.
    std::vector<TTestConnection> stalled(10);
    for (int i = 0; i < 10; i += 2) {
        ASSERT_TRUE(stalled[i].Connect(fSlot->GetPort()));
        stalled[i].Send("GET /db/permissions/ HTTP/1.1\r\nHost: x\r\n");
        ASSERT_TRUE(stalled[i + 1].Connect(fSlot->GetSSLPort()));
        // The bytes contain a zero, so the length is passed explicitly; the 1 taken off is the
        // terminator of the literal.
        stalled[i + 1].Send(QByteArray(cNoHandshake, sizeof cNoHandshake - 1));
    }
    TTestConnection trickle;
    ASSERT_TRUE(trickle.Connect(fSlot->GetPort()));
    std::atomic<bool> trickling{true};
    // The request has 40 bytes, so at one a second the trickle lasts about 40 seconds unless the
    // flag ends it sooner. From here to the join only EXPECT is used: an ASSERT would leave the
    // function with the thread still joinable, and that ends the process.
    std::thread trickler([&] {
        const QByteArray request = "GET /db/permissions/ HTTP/1.1\r\nHost: x\r\n";
        for (qsizetype i = 0; trickling && i < request.size(); ++i) {
            trickle.Send(request.mid(i, 1));
            std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        }
    });
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(GoodRequestServed()) << i;
    // A connection that sends nothing more is closed after the read time-out.
    EXPECT_TRUE(stalled.front().WaitForClose());
    // Cleared before the join, so the wait is about one sleep and not the rest of the request.
    trickling = false;
    trickler.join();

    for (const QString& line : fSlot->GetLog())
        EXPECT_FALSE(line.contains("secret-pw")) << line.toStdString();
}

// The table of hostile clients, on the HTTP and on the HTTPS port.
TEST_F(DBServerHostileTest, HostileClientsAreRefusedOrCutOffWhileAGoodClientIsAnsweredWithinASecond) {
    // A good answer beforehand shows that a later failure comes from the hostile clients and not
    // from the setup.
    ASSERT_TRUE(GoodRequestServed());
    for (const bool tls : {false, true}) {
        THostileTarget target;
        target.Port = tls ? fSlot->GetSSLPort() : fSlot->GetPort();
        target.TLS = tls;
        target.Credentials = "Authorization: Basic " + QByteArray("dj:secret-pw").toBase64() + "\r\n";
        target.GoodRequest =
            "GET /db/permissions/ HTTP/1.1\r\nHost: 127.0.0.1\r\n" + target.Credentials + "\r\n";
        target.BodyRequestLine = "PUT /db/items/1";
        // Taken from the slot's own constant, so the test follows a changed limit.
        target.MaxBody = qint64(TDBServerSlot::cMaxBodySize);
        RunHostileClients(target);
    }
}

// The logins, on the HTTP and on the HTTPS port, of "dj" and of "manager" (added for them),
// whose password is guessed.
class DBServerLoginTest : public DBServerHostileTest, public ::testing::WithParamInterface<bool> {
protected:
    // Adds "manager" to the list of the running slot, so it is to be called once per test: a
    // second call would add the same login again.
    TLoginTarget Target() {
        AddServerUser(fInstance, fSlot->GetUsers(), "manager", "manager-pw", TDBUserLevel::ulManager);
        TLoginTarget target;
        target.TLS = GetParam();
        target.Port = target.TLS ? fSlot->GetSSLPort() : fSlot->GetPort();
        target.Request = [](const QByteArray& iUser, const QByteArray& iPassword) {
            return "GET /db/permissions/ HTTP/1.1\r\nHost: x\r\nAuthorization: Basic " +
                   (iUser + ':' + iPassword).toBase64() + "\r\n\r\n";
        };
        target.Guessed = "manager";
        target.GuessedPassword = "manager-pw";
        target.Other = "dj";
        target.OtherPassword = "secret-pw";
        return target;
    }
};

TEST_P(DBServerLoginTest, TwoHundredWrongLoginsAtOnceHoldUpNeitherAnotherUserNorAnotherPeer) {
    RunLoginBurst(Target());
}

TEST_P(DBServerLoginTest, GuessesSlowDownTheirPeerAndUserAcrossConnectionsOnly) {
    RunGuessesAcrossConnections(Target());
}

// Each value gets a fixture and thus a server of its own, so guesses counted on one port cannot
// slow the other run.
INSTANTIATE_TEST_SUITE_P(HTTPAndHTTPS, DBServerLoginTest, ::testing::Bool(),
                         [](const auto& iInfo) { return iInfo.param ? "HTTPS" : "HTTP"; });

TEST_F(DBServerHostileTest, AStartThatFailsLeavesOneLogLineAndAStoppedServerAndTheLogKeepsItsLast1000Lines) {
    // A port that another listener holds.
    httplib::Server other;
    const int taken = other.bind_to_any_port("0.0.0.0");
    ASSERT_GT(taken, 0);
    struct TCase {
        const char* Name;
        TDBServerMode Mode;
        int Port, SSLPort;
        QString Certificate;
    };
    const QString certificate = fDir.filePath("cert.pem");
    // In the third case both listeners want the same port: with 50000 taken, both are given 50001.
    const std::vector<TCase> cases = {
        {"a port in use", TDBServerMode::smHTTP, taken, FreeLoopbackPort(), certificate},
        {"a missing certificate", TDBServerMode::smHTTPS, FreeLoopbackPort(), FreeLoopbackPort(),
         fDir.filePath("missing.pem")},
        {"one port for both", TDBServerMode::smBoth, taken + 1, taken + 1, certificate},
    };
    for (const TCase& c : cases) {
        const auto slot = CreateObject<TDBServerSlot>(fInstance, ILocalDBConnectionPtr(fServed));
        slot->SetServerMode(c.Mode);
        slot->SetPort(c.Port);
        slot->SetSSLPort(c.SSLPort);
        slot->SetBindAddress(QStringLiteral("127.0.0.1"));
        slot->SetSSLFiles(c.Certificate, fDir.filePath("key.pem"), QString());
        // Active is the wish and running the result: activating a disabled slot starts nothing,
        // and after the failed start GetActive still holds.
        slot->SetActive(true);
        // Stopped until it is enabled.
        EXPECT_FALSE(slot->IsRunning()) << c.Name;
        slot->SetEnabled(true);
        EXPECT_FALSE(slot->IsRunning()) << c.Name;
        EXPECT_TRUE(slot->GetActive()) << c.Name;
        // The slot is new in each case, so a size of 1 also shows that activating it while
        // disabled logged nothing.
        const QStringList log = slot->GetLog();
        ASSERT_EQ(log.size(), 1) << c.Name << ": " << log.join("\n").toStdString();
        EXPECT_TRUE(log.front().startsWith("Error starting server: "))
            << c.Name << ": " << log.front().toStdString();
        slot->SetActive(false);
    }

    // Mode "HTTPS only" opens no plain listener.
    const auto https = StartSlot(fInstance, fServed, TDBServerMode::smHTTPS,
                                 {certificate, fDir.filePath("key.pem"), QString()});
    ASSERT_TRUE(https->IsRunning()) << https->GetLog().join("\n").toStdString();
    TTestConnection plain, tls;
    EXPECT_FALSE(plain.Connect(https->GetPort()));
    EXPECT_TRUE(tls.Connect(https->GetSSLPort()));
    for (int i = 1; i <= 1001; ++i)
        https->AddLog(QString("line %1").arg(i));
    const QStringList log = https->GetLog();
    EXPECT_EQ(log.size(), 1000);
    EXPECT_EQ(log.front(), "line 2");
    EXPECT_EQ(log.back(), "line 1001");
    https->SetActive(false);
    // The stop line goes into a log that is already full and must still be the newest.
    EXPECT_EQ(https->GetLog().back(), QString("Server on port %1 stopped").arg(https->GetPort()));
}

} // namespace
