#include "modules/TCPRemote/TCPServerRemote.h"

#include "Classes/RemoteFixtures.h"
#include "modules/TCPRemote/SocketFixtures.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <thread>

namespace {

// How long the clients send: a few seconds by default, the full minute with
// ONDALIS_REMOTE_LOAD_SECONDS=60 (as the test "TCPServerRemoteLoadForAMinute" runs it).
int LoadSeconds() {
    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue("ONDALIS_REMOTE_LOAD_SECONDS", &ok);
    return ok && seconds > 0 ? seconds : 3;
}

// 50 clients send commands at a steady pace while one more sends 10 MB without a line end.
// Every client first tries a command before its AUTH, which must never run.
TEST(TCPServerRemoteLoad, FiftyClientsHaveEveryCommandRunOnceInOrderWhileAFlooderIsCutOff) {
    constexpr int cClients = 50;
    TRemoteFixture f;
    const int port = FreeLoopbackPort();
    const auto remote = f.AddRemote<TTCPServerRemote>({QStringLiteral("Port=%1").arg(port)}, "secret");
    ASSERT_TRUE(remote->GetActive());

    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(LoadSeconds());
    std::atomic<int> failures{0};
    std::vector<int> sent(cClients, 0);
    std::vector<std::thread> clients;
    for (int c = 0; c < cClients; ++c) {
        clients.emplace_back([&, c] {
            TTestConnection client;
            if (!client.Connect(port) || !client.Send(QByteArray("EARLY ") + QByteArray::number(c) + "\n") ||
                client.ReadLine() != "AUTH REQUIRED\r\n" || !client.Send("AUTH secret\n") ||
                client.ReadLine() != "AUTH OK\r\n") {
                ++failures;
                return;
            }
            int n = 0;
            while (std::chrono::steady_clock::now() < end) {
                // Five lines in one write, then a breath: about 50 commands a second from
                // each client.
                QByteArray batch;
                for (int i = 0; i < 5; ++i)
                    batch += "C " + QByteArray::number(c) + ' ' + QByteArray::number(n++) + '\n';
                if (!client.Send(batch)) {
                    ++failures;
                    return;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
            sent[std::size_t(c)] = n;
            // What was sent before a close still arrives.
            if (!client.Send("C " + QByteArray::number(c) + " END\n"))
                ++failures;
        });
    }
    std::atomic<bool> flooderCut{false};
    std::thread flooder([&] {
        TTestConnection client;
        if (!client.Connect(port))
            return;
        // Unauthenticated too: a line without end is cut off before anything else.
        const QByteArray block(64 * 1024, 'F');
        for (int i = 0; i < 160 && client.Send(block); ++i) {
        }
        flooderCut = client.WaitForClose();
    });

    flooder.join();
    for (std::thread& t : clients)
        t.join();
    ASSERT_EQ(failures.load(), 0);
    EXPECT_TRUE(flooderCut.load());
    std::size_t total = cClients;
    for (const int n : sent)
        total += std::size_t(n);
    // Bounded by a generous margin for a busy machine.
    ASSERT_TRUE(f.fCommands.WaitFor(total, std::chrono::seconds(120)));

    std::map<int, std::vector<QString>> perClient;
    for (const QString& command : f.fCommands.Settled()) {
        const QStringList parts = command.split(' ');
        ASSERT_EQ(parts.size(), 3) << command.toStdString();
        ASSERT_EQ(parts[0], "C") << "ran before its AUTH: " << command.toStdString();
        perClient[parts[1].toInt()].push_back(parts[2]);
    }
    ASSERT_EQ(int(perClient.size()), cClients);
    for (int c = 0; c < cClients; ++c) {
        const std::vector<QString>& seen = perClient[c];
        ASSERT_EQ(int(seen.size()), sent[std::size_t(c)] + 1) << "client " << c;
        for (int i = 0; i < sent[std::size_t(c)]; ++i)
            ASSERT_EQ(seen[std::size_t(i)], QString::number(i)) << "client " << c;
        EXPECT_EQ(seen.back(), "END");
    }
}

} // namespace
