#include "modules/TCPRemote/TCPClientRemote.h"

#include "Classes/RemoteFixtures.h"
#include "Classes/TestSupport.h"
#include "modules/TCPRemote/SocketFixtures.h"

#include <gtest/gtest.h>

namespace {

QStringList ClientConfig(int iPort, const QString& iPrefix = QString()) {
    return {QStringLiteral("Host=127.0.0.1"), QStringLiteral("Port=%1").arg(iPort),
            QStringLiteral("CommandPrefix=") + iPrefix};
}

TEST(TCPClientRemote, SendsItsAuthOnEveryConnectAndRunsEachLineEndedByCROrLF) {
    TRemoteFixture f;
    TTestListener peer;
    f.AddRemote<TTCPClientRemote>(ClientConfig(peer.Port()), "s");
    TTestConnection connection = peer.Accept();
    ASSERT_TRUE(connection.IsValid());
    EXPECT_EQ(connection.ReadLine(), "AUTH s\r\n");

    ASSERT_TRUE(connection.Send("A\rB\n"));
    ASSERT_TRUE(f.fCommands.WaitFor(2));
    EXPECT_EQ(f.fCommands.Settled(), (QStringList{"A", "B"}));
    // CR LF yields an empty line between, which is dropped; a line without its end waits.
    ASSERT_TRUE(connection.Send("C\r\nD\nPART"));
    ASSERT_TRUE(f.fCommands.WaitFor(4));
    EXPECT_EQ(f.fCommands.Settled(), (QStringList{"A", "B", "C", "D"}));

    // The peer goes away: the remote connects again, sends its AUTH again, and what the old
    // connection left unfinished does not lead the new one's first line.
    connection.Close();
    connection = peer.Accept();
    ASSERT_TRUE(connection.IsValid());
    EXPECT_EQ(connection.ReadLine(), "AUTH s\r\n");
    ASSERT_TRUE(connection.Send("E\n"));
    ASSERT_TRUE(f.fCommands.WaitFor(5));
    EXPECT_EQ(f.fCommands.Settled(), (QStringList{"A", "B", "C", "D", "E"}));
}

TEST(TCPClientRemote, APrefixWordGatesTheLinesAndNoPasswordSendsNothing) {
    TRemoteFixture f;
    TTestListener peer;
    f.AddRemote<TTCPClientRemote>(ClientConfig(peer.Port(), "X"));
    TTestConnection connection = peer.Accept();
    ASSERT_TRUE(connection.IsValid());
    ASSERT_TRUE(
        connection.Send("X ALL PLAYERS STOP\nXALL PLAYERS STOP\nx ALL PLAYERS STOP\nAUTH OK\nX ON AIR\n"));
    ASSERT_TRUE(f.fCommands.WaitFor(2));
    EXPECT_EQ(f.fCommands.Settled(), (QStringList{"ALL PLAYERS STOP", "ON AIR"}));
    EXPECT_EQ(connection.ReadFor(std::chrono::milliseconds(50)), "");
}

TEST(TCPClientRemote, ALineBeyondTheBufferLimitIsDroppedWholeAndTheNextOneRuns) {
    TRemoteFixture f;
    TTestListener peer;
    f.AddRemote<TTCPClientRemote>(ClientConfig(peer.Port()));
    TTestConnection connection = peer.Accept();
    ASSERT_TRUE(connection.IsValid());
    // However the polls cut it, no piece of the long line may run as a command.
    ASSERT_TRUE(
        connection.Send("BEFORE\n" + QByteArray(TTCPClientRemote::cMaxInBuffer + 4096, 'F') + "\nAFTER\n"));
    ASSERT_TRUE(f.fCommands.WaitFor(2));
    EXPECT_EQ(f.fCommands.Settled(), (QStringList{"BEFORE", "AFTER"}));
    EXPECT_FALSE(f.LogTexts().filter("TCP/IP Client receive: Message too long, dropped").isEmpty());
}

// A message handler may send while it holds the remote's update lock (the lock of the whole
// remote list): the connect and receive threads must never wait for that lock.
TEST(TCPClientRemote, ConnectsAndSendsWhileTheRemotesLockIsHeld) {
    TRemoteFixture f;
    const int port = FreeLoopbackPort();
    const auto remote = f.AddRemote<TTCPClientRemote>(ClientConfig(port), "s");
    remote->BeginUpdate();
    // The peer appears only now, so that the connect comes while the lock is held.
    TTestListener peer(port);
    ASSERT_TRUE(peer.IsBound());
    TTestConnection connection = peer.Accept();
    const QByteArray auth = connection.ReadLine();
    const QString sent = ErrorOf([&] { remote->SendString("UNDER LOCK\r\n"); });
    remote->EndUpdate();
    ASSERT_TRUE(connection.IsValid());
    EXPECT_EQ(auth, "AUTH s\r\n");
    EXPECT_EQ(sent, "(no error)");
    EXPECT_EQ(connection.ReadLine(), "UNDER LOCK\r\n");
}

TEST(TCPClientRemote, ADisabledRemoteStaysUnconnectedUntilItIsEnabled) {
    TRemoteFixture f;
    TTestListener peer;
    const auto remote =
        f.AddRemote<TTCPClientRemote>(ClientConfig(peer.Port()) << QStringLiteral("Enabled=0"), "s");
    ASSERT_TRUE(remote->GetActive());
    EXPECT_FALSE(peer.AcceptWithin(std::chrono::milliseconds(500)).IsValid());
    remote->SetEnabled(true);
    TTestConnection connection = peer.Accept();
    ASSERT_TRUE(connection.IsValid());
    EXPECT_EQ(connection.ReadLine(), "AUTH s\r\n");
}

TEST(TCPClientRemote, ANewPortReconnectsThereAndDeactivationDisconnects) {
    TRemoteFixture f;
    TTestListener first;
    TTestListener second;
    const auto remote = f.AddRemote<TTCPClientRemote>(ClientConfig(first.Port()));
    TTestConnection old = first.Accept();
    ASSERT_TRUE(old.IsValid());

    remote->SetPort(second.Port());
    TTestConnection moved = second.Accept();
    ASSERT_TRUE(moved.IsValid());
    EXPECT_TRUE(old.WaitForClose());
    ASSERT_TRUE(moved.Send("HERE\n"));
    ASSERT_TRUE(f.fCommands.WaitFor(1));
    EXPECT_EQ(f.fCommands.Settled(), QStringList{"HERE"});

    remote->SetActive(false);
    EXPECT_TRUE(moved.WaitForClose());
    EXPECT_EQ(ErrorOf([&] { remote->SendString("X"); }), "DoSendString: Not connected");
}

TEST(TCPClientRemote, ARefusedPeerIsRetriedAfterAPauseWithOneErrorLineEach) {
    TRemoteFixture f;
    const int port = FreeLoopbackPort();
    const auto remote = f.AddRemote<TTCPClientRemote>(ClientConfig(port));
    const auto errorTimes = [&] {
        std::vector<qint64> times;
        for (const IBaseMessagePtr& m : f.fLog.fLines.Messages())
            if (m->GetData(1).toString().startsWith("TCP/IP Client: Connection error: "))
                times.push_back(m->GetCreated().toMSecsSinceEpoch());
        return times;
    };
    ASSERT_TRUE(WaitUntil([&] { return errorTimes().size() >= 2; }, std::chrono::seconds(30)));
    // A refusal comes at once: only the pause keeps the attempts apart.
    const std::vector<qint64> times = errorTimes();
    EXPECT_GE(times[1] - times[0], 1900);
    // Sending fails at once rather than waiting for an attempt.
    EXPECT_EQ(ErrorOf([&] { remote->SendString("X"); }), "DoSendString: Not connected");

    // An empty host is reported the same way.
    remote->SetHost(QString());
    ASSERT_TRUE(WaitUntil([&] {
        return !f.LogTexts().filter("TCP/IP Client: Connection error: Hostname is not set").isEmpty();
    }));
}

} // namespace
