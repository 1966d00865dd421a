#include "modules/TCPRemote/TCPServerRemote.h"

#include "Classes/RemoteFixtures.h"
#include "modules/TCPRemote/SocketFixtures.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// The other loopback address, standing for a second peer.
constexpr quint32 cOtherPeer = 0x7F000002;

QStringList HostileServerConfig(int iPort) {
    return {QStringLiteral("Port=%1").arg(iPort)};
}

// Hostile clients run until iStop, and set iReady once their load is in place.
using THostileLoad =
    std::function<void(int iPort, const std::atomic<bool>& iStop, std::atomic<bool>& iReady)>;

// Connects iCount connections from iThreads threads at once and holds them.
void HoldConnections(int iPort, int iCount, int iThreads, const std::atomic<bool>& iStop,
                     std::atomic<bool>& iReady) {
    std::vector<std::vector<TTestConnection>> held(static_cast<std::size_t>(iThreads));
    std::vector<std::thread> threads;
    for (int t = 0; t < iThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < iCount / iThreads; ++i) {
                TTestConnection c;
                c.Connect(iPort);
                held[std::size_t(t)].push_back(std::move(c));
            }
        });
    for (std::thread& t : threads)
        t.join();
    iReady = true;
    while (!iStop)
        std::this_thread::sleep_for(50ms);
}

// Each of iCount connections sends one byte a second of a line that never ends.
void TrickleBytes(int iPort, int iCount, const std::atomic<bool>& iStop, std::atomic<bool>& iReady) {
    std::vector<TTestConnection> clients(static_cast<std::size_t>(iCount));
    for (TTestConnection& c : clients)
        c.Connect(iPort);
    for (int second = 0; !iStop; ++second) {
        for (TTestConnection& c : clients)
            c.Send(QByteArray(1, "AUTH guess"[second % 10]));
        iReady = true;
        for (int i = 0; i < 20 && !iStop; ++i)
            std::this_thread::sleep_for(50ms);
    }
}

// iThreads connections send iBlock again and again; each that is closed is replaced.
void Flood(int iPort, int iThreads, const QByteArray& iBlock, const std::atomic<bool>& iStop,
           std::atomic<bool>& iReady) {
    std::atomic<int> cut{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < iThreads; ++t)
        threads.emplace_back([&] {
            while (!iStop) {
                TTestConnection c;
                if (!c.Connect(iPort))
                    continue;
                while (!iStop && c.Send(iBlock)) {
                }
                ++cut;
            }
        });
    // Ready once the server has cut off a few flooders.
    while (!iStop && cut < iThreads)
        std::this_thread::sleep_for(10ms);
    iReady = true;
    for (std::thread& t : threads)
        t.join();
}

// While each load of hostile clients runs, a normal client connects, authenticates and has
// its command run within a second, again and again.
TEST(TCPServerRemoteHostile, ANormalClientIsServedWithinASecondWhileHostileClientsRun) {
    struct TCase {
        const char* Name;
        THostileLoad Load;
    };
    QByteArray lines;
    for (int i = 0; i < 4096; ++i)
        lines += "X\n";
    const TCase cases[] = {
        {"500 connections at once, sending nothing",
         [](int p, const auto& s, auto& r) { HoldConnections(p, 500, 20, s, r); }},
        {"200 clients at one byte a second",
         [](int p, const auto& s, auto& r) { TrickleBytes(p, 200, s, r); }},
        {"floods of short lines", [&lines](int p, const auto& s, auto& r) { Flood(p, 8, lines, s, r); }},
        {"floods of one endless line",
         [](int p, const auto& s, auto& r) { Flood(p, 8, QByteArray(64 * 1024, 'F'), s, r); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TRemoteFixture f;
        const int port = FreeLoopbackPort();
        const auto remote = f.AddRemote<TTCPServerRemote>(HostileServerConfig(port), "secret");
        ASSERT_TRUE(remote->GetActive());
        std::atomic<bool> stop{false};
        std::atomic<bool> ready{false};
        std::thread load([&] { c.Load(port, stop, ready); });
        EXPECT_TRUE(WaitUntil([&] { return ready.load(); }, 60s));
        for (int probe = 0; probe < 5; ++probe) {
            const auto start = std::chrono::steady_clock::now();
            TTestConnection client;
            const QByteArray command = "PROBE " + QByteArray::number(probe);
            const bool sent = client.Connect(port) && client.Send("AUTH secret\n" + command + "\n");
            const QByteArray answer = sent ? client.ReadLine() : QByteArray();
            const bool ran = f.fCommands.WaitFor(std::size_t(probe) + 1, 2s);
            const auto took = std::chrono::steady_clock::now() - start;
            EXPECT_EQ(answer, "AUTH OK\r\n") << "probe " << probe;
            EXPECT_TRUE(ran) << "probe " << probe;
            EXPECT_LE(took, 1s) << "probe " << probe << " took "
                                << std::chrono::duration_cast<std::chrono::milliseconds>(took).count()
                                << " ms";
            std::this_thread::sleep_for(200ms);
        }
        stop = true;
        load.join();
        EXPECT_EQ(f.fCommands.Settled().filter("PROBE").size(), 5);
    }
}

// The connections that hold a place without authenticating are closed after the deadline;
// an authenticated one stays. A connection that sends line after line without
// authenticating is closed too.
TEST(TCPServerRemoteHostile, ConnectionsThatDoNotAuthenticateAreClosedAndAnAuthenticatedOneStays) {
    TRemoteFixture f;
    const int port = FreeLoopbackPort();
    f.AddRemote<TTCPServerRemote>(HostileServerConfig(port), "secret");
    TTestConnection idle;
    TTestConnection trickling;
    TTestConnection chatty;
    TTestConnection normal;
    ASSERT_TRUE(idle.Connect(port) && trickling.Connect(port) && chatty.Connect(port) &&
                normal.Connect(port));
    ASSERT_TRUE(normal.Send("AUTH secret\n"));
    EXPECT_EQ(normal.ReadLine(), "AUTH OK\r\n");

    QByteArray lines;
    for (int i = 0; i <= TTCPServerRemote::cMaxLinesBeforeAuth; ++i)
        lines += "HELLO\n";
    ASSERT_TRUE(chatty.Send(lines));
    EXPECT_TRUE(chatty.WaitForClose());

    const auto start = std::chrono::steady_clock::now();
    const auto closedByItself = [&](TTestConnection& c) {
        while (!c.IsClosed() &&
               std::chrono::steady_clock::now() - start < TTCPServerRemote::cLoginDeadline + 30s) {
            c.Send("A");
            c.ReadFor(200ms);
        }
        return c.IsClosed();
    };
    // A byte now and then renews nothing.
    EXPECT_TRUE(closedByItself(trickling));
    EXPECT_TRUE(closedByItself(idle));
    EXPECT_GE(std::chrono::steady_clock::now() - start, TTCPServerRemote::cLoginDeadline - 1s);
    ASSERT_TRUE(normal.Send("STILL HERE\n"));
    ASSERT_TRUE(f.fCommands.WaitFor(1));
    EXPECT_EQ(f.fCommands.Settled(), QStringList{"STILL HERE"});
    const QStringList log = f.LogTexts();
    EXPECT_EQ(log.filter("No authentication from 127.0.0.1 in time").size(), 2)
        << log.join('\n').toStdString();
    EXPECT_EQ(log.filter("Too many lines without authentication from 127.0.0.1").size(), 1);
}

// The right password from another peer is answered and its command run within a second of
// iStart.
void ExpectRightPasswordOfAnotherPeerRuns(TRemoteFixture& ioFixture, int iPort,
                                          std::chrono::steady_clock::time_point iStart) {
    TTestConnection right;
    ASSERT_TRUE(right.Connect(iPort, cOtherPeer));
    ASSERT_TRUE(right.Send("AUTH secret\nFROM OTHER\n"));
    EXPECT_EQ(right.ReadLine(), "AUTH OK\r\n");
    ASSERT_TRUE(ioFixture.fCommands.WaitFor(1));
    EXPECT_LE(std::chrono::steady_clock::now() - iStart, 1s);
    EXPECT_EQ(ioFixture.fCommands.Settled(), QStringList{"FROM OTHER"});
}

// Wrong passwords slow down the next attempt of their address even on a new connection, and
// so do no harm to another address; attempts of one address wait one after another, up to
// a bound.
TEST(TCPServerRemoteHostile, GuessesOfOneAddressSlowDownAcrossConnectionsAndAnotherAddressIsNotHeldUp) {
    TRemoteFixture f;
    const int port = FreeLoopbackPort();
    f.AddRemote<TTCPServerRemote>(HostileServerConfig(port), "secret");
    // Waits of 0, 250, 500 and 1000 ms before the answers.
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 4; ++i) {
        TTestConnection guesser;
        ASSERT_TRUE(guesser.Connect(port));
        ASSERT_TRUE(guesser.Send("AUTH guess" + QByteArray::number(i) + "\n"));
        EXPECT_EQ(guesser.ReadLine(), "AUTH REQUIRED\r\n");
    }
    EXPECT_GE(std::chrono::steady_clock::now() - start, 1750ms);

    // Guesses of many connections at once wait in turn; beyond the bound a connection is
    // closed unanswered.
    std::vector<TTestConnection> waiting(TTCPServerRemote::cMaxWaitingAuths);
    for (TTestConnection& c : waiting)
        ASSERT_TRUE(c.Connect(port) && c.Send("AUTH guess\n"));
    // The first of them is answered only after the last wait (2 s); by then the one beyond
    // has been closed.
    TTestConnection beyond;
    ASSERT_TRUE(beyond.Connect(port) && beyond.Send("AUTH guess\n"));
    EXPECT_TRUE(beyond.WaitForClose());
    EXPECT_EQ(beyond.ReadFor(0ms), "");
    EXPECT_EQ(waiting.front().ReadLine(), "AUTH REQUIRED\r\n");

    // Meanwhile another peer's wrong and right passwords are answered at once.
    const auto other = std::chrono::steady_clock::now();
    TTestConnection peer;
    ASSERT_TRUE(peer.Connect(port, cOtherPeer));
    ASSERT_TRUE(peer.Send("AUTH wrong\n"));
    EXPECT_EQ(peer.ReadLine(), "AUTH REQUIRED\r\n");
    ExpectRightPasswordOfAnotherPeerRuns(f, port, other);
}

// While 200 wrong passwords come at once from eight peers, the right one from another peer is
// answered and its command run within a second; each wrong one is answered as a failure, or
// its connection closed once too many of its peer wait.
TEST(TCPServerRemoteHostile, TwoHundredWrongPasswordsAtOnceDoNotHoldUpAnotherPeer) {
    TRemoteFixture f;
    const int port = FreeLoopbackPort();
    f.AddRemote<TTCPServerRemote>(HostileServerConfig(port), "secret");
    TRequestBurst wrong(
        port, 200, [](int i) { return "AUTH guess" + QByteArray::number(i) + "\n"; }, BurstPeer);
    ASSERT_TRUE(WaitUntil([&] { return wrong.Sent() == 200; }, 30s));
    const auto start = std::chrono::steady_clock::now();
    ExpectRightPasswordOfAnotherPeerRuns(f, port, start);
    int answered = 0;
    for (const QByteArray& line : wrong.Join()) {
        EXPECT_TRUE(line.isEmpty() || line == "AUTH REQUIRED\r\n") << line.toStdString();
        answered += line.isEmpty() ? 0 : 1;
    }
    // At least the first of each peer.
    EXPECT_GE(answered, 8);
}

// A connection that floods valid commands is read on only as the program handles them: while
// its commands are held unhandled, the server stops reading it (its socket fills) with no
// more than the bound of them posted, another connection's command runs meanwhile, and once
// they are through every line of the flood runs, none lost.
TEST(TCPServerRemoteHostile, AFloodOfCommandsWaitsForTheProgramAndAnotherConnectionRunsMeanwhile) {
    TRemoteFixture f;
    const int port = FreeLoopbackPort();
    const auto remote = f.AddRemote<TTCPServerRemote>(HostileServerConfig(port));
    ASSERT_TRUE(remote->GetActive());
    // Stands for a part of the program that is busy with the flood's commands.
    std::mutex lock;
    std::vector<IBaseMessagePtr> held;
    bool holding = true;
    TDefaultMessageQueue holder(f.fInstance, QStringLiteral("Holder"));
    holder.SetOnMessage([&](const IBaseMessagePtr& m) {
        if (m->GetMessageType() != QStringLiteral("REMOTE_COMMAND") ||
            !m->GetData(0).toString().startsWith('F'))
            return;
        std::lock_guard guard(lock);
        if (holding)
            held.push_back(m);
    });
    holder.BeginObserve(remote);
    const auto heldCount = [&] {
        std::lock_guard guard(lock);
        return held.size();
    };

    // Lines of 1000 bytes, as many as the sockets take until the server stops reading.
    constexpr qsizetype cLine = 1000;
    QByteArray flood;
    for (int i = 0; i < 64 * 1024; ++i)
        flood += ("F " + QByteArray::number(i)).leftJustified(cLine - 1, '.') + '\n';
    TTestConnection flooder;
    ASSERT_TRUE(flooder.Connect(port));
    qsizetype sent = 0;
    // Full once no room came for two seconds.
    while (sent < flood.size()) {
        const qsizetype n = flooder.SendWhatFits(flood, sent);
        ASSERT_GE(n, 0);
        sent += n;
        if (n == 0 && !flooder.WaitForRoom(2s))
            break;
    }
    ASSERT_LT(sent, flood.size()) << "the server read the whole flood while its commands were held";
    WaitForDelivery(f.fInstance);
    EXPECT_EQ(heldCount(), std::size_t(TTCPServerRemote::cMaxCommandsInFlight));

    TTestConnection other;
    ASSERT_TRUE(other.Connect(port) && other.Send("OTHER\n"));
    EXPECT_TRUE(WaitUntil([&] { return f.fCommands.Commands().contains("OTHER"); }, 60s));
    EXPECT_EQ(heldCount(), std::size_t(TTCPServerRemote::cMaxCommandsInFlight));

    {
        std::lock_guard guard(lock);
        holding = false;
        held.clear();
    }
    // The rest of the line being sent, then an end.
    const qsizetype lines = (sent + cLine - 1) / cLine;
    ASSERT_TRUE(flooder.Send(flood.mid(sent, lines * cLine - sent) + "F END\n"));
    EXPECT_TRUE(WaitUntil([&] { return f.fCommands.Commands().contains("F END"); }, 120s));
    const QStringList ran = f.fCommands.Settled().filter(QRegularExpression(QStringLiteral("^F ")));
    ASSERT_EQ(ran.size(), lines + 1);
    EXPECT_TRUE(ran[int(lines) - 1].startsWith("F " + QString::number(lines - 1) + '.'));
    holder.EndObserve(remote);
}

} // namespace
