#include "modules/REST/RESTFixtures.h"

#include "Classes/HostileHTTPClients.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The REST server under clients that hold, trickle, flood and overfill, plain and over TLS.
class RESTHostileClients : public ::testing::TestWithParam<bool> {};

TEST_P(RESTHostileClients, EachIsRefusedOrCutOffWhileAGoodClientIsAnsweredWithinASecond) {
    QTemporaryDir folder;
    QStringList config;
    if (GetParam()) {
        QString error;
        config = TLSSettings(folder.path(), error);
        ASSERT_FALSE(config.isEmpty()) << error.toStdString();
    }
    TRESTFixture f;
    ASSERT_TRUE(f.AddServer(config)->GetActive());
    THostileTarget target;
    target.Port = f.fPort;
    target.TLS = GetParam();
    target.Credentials = BasicAuthorization("studio", "secret");
    target.GoodRequest = "GET /status/onair HTTP/1.1\r\nHost: 127.0.0.1\r\n" + target.Credentials + "\r\n";
    target.BodyRequestLine = "POST /execute";
    target.MaxBody = qint64(TRESTRemote::cMaxBodySize);
    // The first login pays for the slow hash.
    THostileClient first;
    ASSERT_TRUE(first.Connect(target.Port, target.TLS));
    ASSERT_TRUE(first.Send(target.GoodRequest));
    ASSERT_TRUE(first.ReadLine(std::chrono::seconds(30)).startsWith("HTTP/1.1 200"));
    first.Close();
    RunHostileClients(target);
    EXPECT_EQ(f.fCommands.Settled(), QStringList());
}

// A connection beyond the bound is closed as it is accepted, nothing of it read; once the
// others are gone a client is served again.
TEST(RESTConnectionBound, AConnectionBeyondTheBoundIsClosedAtOnceAndTheServerServesAgainAfterwards) {
    TRESTFixture f;
    const auto remote = f.AddServer();
    ASSERT_TRUE(remote->GetActive());
    ASSERT_EQ(f.Get("/status/onair").Status, 200);
    // Each has begun a request: the server holds it for the headers' time.
    std::vector<THostileClient> held(TRESTRemote::cMaxConnections);
    for (THostileClient& client : held) {
        ASSERT_TRUE(client.ConnectPlain(f.fPort));
        ASSERT_TRUE(client.Send("G"));
    }
    ASSERT_TRUE(WaitUntil([&] { return remote->GetConnectionCount() == TRESTRemote::cMaxConnections; },
                          std::chrono::seconds(4)))
        << remote->GetConnectionCount();
    THostileClient beyond;
    ASSERT_TRUE(beyond.ConnectPlain(f.fPort));
    beyond.Send("GET /status/onair HTTP/1.1\r\nHost: 127.0.0.1\r\n" + BasicAuthorization("studio", "secret") +
                "\r\n");
    EXPECT_EQ(beyond.ReadLine(std::chrono::seconds(10)), QByteArray());
    EXPECT_TRUE(beyond.WaitForClose(std::chrono::seconds(10)));
    held.clear();
    EXPECT_TRUE(WaitUntil([&] { return f.Get("/status/onair").Status == 200; }, std::chrono::seconds(10)));
}

INSTANTIATE_TEST_SUITE_P(PlainAndTLS, RESTHostileClients, ::testing::Bool(),
                         [](const auto& iInfo) { return iInfo.param ? "TLS" : "Plain"; });

} // namespace
