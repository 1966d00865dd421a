/*
 * Runs the TCP server remote against real sockets on the loopback interface. A test picks a free
 * port, adds the remote to a fixture instance and sends lines through client connections. The
 * outcome is checked in the replies on the socket, the commands the fixture recorded and the log
 * texts. Commands arrive in their own time, so the tests wait for a number of them before they
 * compare the list.
 */
#include "modules/TCPRemote/TCPServerRemote.h"

#include "Classes/RemoteFixtures.h"
#include "modules/TCPRemote/SocketFixtures.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <fcntl.h>

#include <set>
#include <vector>

namespace {

// Returned by value, so that a test can append further lines with <<, as the one for BindIP does.
QStringList ServerConfig(int iPort, const QString& iPrefix = QString()) {
    return {QStringLiteral("Port=%1").arg(iPort), QStringLiteral("CommandPrefix=") + iPrefix};
}

TEST(TCPServerRemote, WithAPasswordNothingRunsBeforeAuthAndOnlyPrefixedLinesRunAfter) {
    TRemoteFixture f;
    const int port = FreeLoopbackPort();
    const auto remote = f.AddRemote<TTCPServerRemote>(ServerConfig(port, "X"), "pw");
    ASSERT_TRUE(remote->GetActive());

    TTestConnection client;
    ASSERT_TRUE(client.Connect(port));
    // Had this line run, ALL PLAYERS STOP would stand twice in the list compared below.
    ASSERT_TRUE(client.Send("X ALL PLAYERS STOP\n"));
    EXPECT_EQ(client.ReadLine(), "AUTH REQUIRED\r\n");
    // A wrong password, and one in other letter case, are refused alike; after a failed
    // attempt the next line waits, so that guessing is slow.
    const auto attempts = std::chrono::steady_clock::now();
    // One send carries both lines, one ended by CR LF and the other by LF, and each gets its own
    // reply. The clock started before the send, so the 250 ms cover the wait between the two.
    ASSERT_TRUE(client.Send("AUTH wrong\r\nAUTH PW\n"));
    EXPECT_EQ(client.ReadLine(), "AUTH REQUIRED\r\n");
    EXPECT_EQ(client.ReadLine(), "AUTH REQUIRED\r\n");
    EXPECT_GE(std::chrono::steady_clock::now() - attempts, std::chrono::milliseconds(250));
    ASSERT_TRUE(client.Send("AUTH pw\r\n"));
    EXPECT_EQ(client.ReadLine(), "AUTH OK\r\n");
    // Five lines give three commands: the first loses its prefix, the second has no blank after
    // the X, the third has a small x, the fourth has nothing after the prefix, and the fifth is
    // split at the semicolon into ON AIR and OFF AIR.
    ASSERT_TRUE(
        client.Send("X ALL PLAYERS STOP\nXALL PLAYERS STOP\nx ALL PLAYERS STOP\nX \nX ON AIR;OFF AIR\r\n"));
    ASSERT_TRUE(f.fCommands.WaitFor(3));
    EXPECT_EQ(f.fCommands.Settled(), (QStringList{"ALL PLAYERS STOP", "ON AIR", "OFF AIR"}));
    // Commands get no answer.
    EXPECT_EQ(client.ReadFor(std::chrono::milliseconds(50)), "");

    // Each failed attempt is logged with the peer, never with what it sent.
    const QStringList log = f.LogTexts();
    // Two, although AUTH REQUIRED came three times: the command sent before any AUTH line is
    // refused but is no failed attempt.
    EXPECT_EQ(log.filter("Failed authentication from 127.0.0.1").size(), 2) << log.join('\n').toStdString();
    EXPECT_TRUE(log.filter("wrong").isEmpty() && log.filter("pw").isEmpty()) << log.join('\n').toStdString();
    EXPECT_FALSE(log.filter("Connect from 127.0.0.1").isEmpty());
}

TEST(TCPServerRemote, WithoutAPasswordEveryLineIsACommandAndTheServerListensOnLoopbackOnly) {
    TRemoteFixture f;
    const int port = FreeLoopbackPort();
    f.AddRemote<TTCPServerRemote>(ServerConfig(port));
    TTestConnection client;
    ASSERT_TRUE(client.Connect(port));
    // AUTH has no meaning without a password and is passed on like other text. The empty line at
    // the end yields no command, hence two and not three.
    ASSERT_TRUE(client.Send("AUTH pw\nPLAYER 1-1 START\n\n"));
    ASSERT_TRUE(f.fCommands.WaitFor(2));
    EXPECT_EQ(f.fCommands.Settled(), (QStringList{"AUTH pw", "PLAYER 1-1 START"}));
    EXPECT_EQ(client.ReadFor(std::chrono::milliseconds(50)), "");

    struct TCase {
        QString BindIP;
        QString Password;
        QStringList Addresses;
    };
    // In the last row comma and semicolon both separate, blanks are trimmed, and the empty end
    // after the semicolon adds the address that an empty setting gives with a password, 0.0.0.0.
    const TCase cases[] = {
        // Open to the network only for connections that must authenticate.
        {"", "", {"127.0.0.1"}},
        {"", "pw", {"0.0.0.0"}},
        {"127.0.0.1 ; 127.0.0.2", "", {"127.0.0.1", "127.0.0.2"}},
        {" 10.0.0.1,10.0.0.2 ;", "pw", {"10.0.0.1", "10.0.0.2", "0.0.0.0"}},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(TTCPServerRemote::BindAddresses(c.BindIP, c.Password), c.Addresses)
            << c.BindIP.toStdString();
}

TEST(TCPServerRemote, TwoBindAddressesListenOnThePortAndDeactivationClosesTheConnections) {
    TRemoteFixture f;
    const int port = FreeLoopbackPort();
    const auto remote =
        f.AddRemote<TTCPServerRemote>(ServerConfig(port) << QStringLiteral("BindIP=127.0.0.1 ; 127.0.0.2"));
    ASSERT_TRUE(remote->GetActive());
    TTestConnection first;
    ASSERT_TRUE(first.Connect(port));
    // The second address, through a socket of its own.
    TTestConnection second;
    {
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = TTestConnection::Loopback(port);
        address.sin_addr.s_addr = htonl(0x7F000002);
        ASSERT_EQ(::connect(s, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        second = TTestConnection(s);
    }
    ASSERT_TRUE(first.Send("A\n") && second.Send("B\n"));
    // Both commands have to arrive before the deactivation, which shows that the server had
    // accepted both connections and has something to close.
    ASSERT_TRUE(f.fCommands.WaitFor(2));

    remote->SetActive(false);
    EXPECT_TRUE(first.WaitForClose());
    EXPECT_TRUE(second.WaitForClose());
    TTestConnection refused;
    EXPECT_FALSE(refused.Connect(port));
}

TEST(TCPServerRemote, AnOverlongLineClosesItsConnectionOnly) {
    TRemoteFixture f;
    const int port = FreeLoopbackPort();
    f.AddRemote<TTCPServerRemote>(ServerConfig(port));
    TTestConnection flooder;
    TTestConnection other;
    ASSERT_TRUE(flooder.Connect(port));
    ASSERT_TRUE(other.Connect(port));
    // A line at the limit still runs.
    ASSERT_TRUE(flooder.Send(QByteArray(TTCPServerRemote::cMaxLineLength, 'A') + "\n"));
    ASSERT_TRUE(f.fCommands.WaitFor(1));
    // No line end follows: the server must act on the length alone. The result of Send is ignored,
    // as the server may close while bytes are still on their way.
    flooder.Send(QByteArray(TTCPServerRemote::cMaxLineLength + 1, 'B'));
    EXPECT_TRUE(flooder.WaitForClose());
    ASSERT_TRUE(other.Send("STILL HERE\n"));
    ASSERT_TRUE(f.fCommands.WaitFor(2));
    const QStringList commands = f.fCommands.Settled();
    ASSERT_EQ(commands.size(), 2);
    EXPECT_EQ(commands[1], "STILL HERE");
    EXPECT_FALSE(f.LogTexts().filter("Line too long from 127.0.0.1").isEmpty());
}

TEST(TCPServerRemote, AConnectionBeyondTheCapIsClosedAndTheOthersStayServed) {
    TRemoteFixture f;
    const int port = FreeLoopbackPort();
    f.AddRemote<TTCPServerRemote>(ServerConfig(port));
    std::vector<TTestConnection> held(TTCPServerRemote::cMaxConnections);
    for (TTestConnection& c : held) {
        ASSERT_TRUE(c.Connect(port));
        // Served before the next one comes, so that the count is known when it does.
        ASSERT_TRUE(c.Send("PING\n"));
    }
    // One PING from each held connection means the cap is reached exactly, so the next connection
    // is the first beyond it.
    ASSERT_TRUE(f.fCommands.WaitFor(held.size(), std::chrono::seconds(30)));
    TTestConnection extra;
    // Connect still succeeds, because the system completes the handshake for a listening socket
    // before the server accepts. The refusal shows as a close, and for that reason the Send after
    // it is not checked.
    ASSERT_TRUE(extra.Connect(port));
    extra.Send("EXTRA\n");
    EXPECT_TRUE(extra.WaitForClose());
    ASSERT_TRUE(held.back().Send("LAST\n"));
    ASSERT_TRUE(f.fCommands.WaitFor(held.size() + 1));
    const QStringList commands = f.fCommands.Settled();
    EXPECT_EQ(commands.size(), qsizetype(held.size()) + 1);
    EXPECT_EQ(commands.last(), "LAST");
    EXPECT_FALSE(commands.contains("EXTRA"));
    EXPECT_FALSE(f.LogTexts().filter("Too many connections, refused 127.0.0.1").isEmpty());

    // A closed connection frees its place.
    held.front().Close();
    // The server learns of the close in its own time; a connection made before that could still be
    // counted against the cap and refused.
    ASSERT_TRUE(WaitUntil([&] { return f.LogTexts().filter("Disconnect from 127.0.0.1").size() >= 1; }));
    TTestConnection next;
    ASSERT_TRUE(next.Connect(port));
    ASSERT_TRUE(next.Send("NEXT\n"));
    ASSERT_TRUE(f.fCommands.WaitFor(held.size() + 2));
    EXPECT_EQ(f.fCommands.Settled().last(), "NEXT");
}

// The descriptors of the process, by number.
std::set<int> OpenDescriptors() {
    std::set<int> descriptors;
    // The entries are symbolic links, and those of sockets and pipes point to no existing path;
    // QDir leaves out such links unless System is given.
    for (const QString& name : QDir(QStringLiteral("/proc/self/fd"))
                                   .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        descriptors.insert(name.toInt());
    return descriptors;
}

// No child process may inherit the listening socket or a connection.
TEST(TCPServerRemote, TheListeningSocketAndTheConnectionsAreClosedOnExec) {
    TRemoteFixture f;
    const int port = FreeLoopbackPort();
    const std::set<int> before = OpenDescriptors();
    f.AddRemote<TTCPServerRemote>(ServerConfig(port));
    TTestConnection client;
    ASSERT_TRUE(client.Connect(port));
    ASSERT_TRUE(client.Send("PING\n"));
    ASSERT_TRUE(f.fCommands.WaitFor(1));
    int sockets = 0;
    for (const int descriptor : OpenDescriptors()) {
        if (before.count(descriptor))
            continue;
        const int flags = ::fcntl(descriptor, F_GETFD);
        if (flags < 0)
            continue; // the listing's own, closed again
        char target[64] = {};
        const ssize_t n =
            ::readlink(QByteArray("/proc/self/fd/" + QByteArray::number(descriptor)).constData(), target,
                       sizeof target - 1);
        sockets += n > 0 && QByteArray(target).startsWith("socket:");
        EXPECT_TRUE(flags & FD_CLOEXEC) << descriptor << ' ' << target;
    }
    // Listener, its connection and the test's end.
    EXPECT_GE(sockets, 3);
}

// What a peer logs is one line of the log file, its control characters escaped; an LF ends
// the command line, so that what follows it is a command of its own.
TEST(TCPServerRemote, ControlCharactersThatAPeerLogsAreEscapedInTheLogFile) {
    QTemporaryDir dir;
    TRemoteFixture f;
    const QString file = dir.filePath(QStringLiteral("system.log"));
    f.LogToFile(file);
    const int port = FreeLoopbackPort();
    f.AddRemote<TTCPServerRemote>(ServerConfig(port));
    TTestConnection client;
    ASSERT_TRUE(client.Connect(port));
    // The CR inside the first line is text and gets escaped, while the one before the last LF
    // belongs to the line end, as the second logged text is exactly "two".
    static constexpr char cLine[] =
        "SYSTEMLOG one\r2026-01-01 00:00:00\tError\tforged\0\x1B[2Jend\nSYSTEMLOG two\r\n";
    ASSERT_TRUE(client.Send(QByteArray(cLine, sizeof cLine - 1)));
    const QByteArrayList lines = TRemoteFixture::LogFileLinesOnce(file, "two");
    const QByteArrayList logged = TRemoteFixture::LoggedTexts(lines);
    EXPECT_TRUE(logged.contains("one\\x0D2026-01-01 00:00:00\\x09Error\\x09forged\\x00\\x1B[2Jend"))
        << logged.join('\n').toStdString();
    EXPECT_TRUE(logged.contains("two"));
}

TEST(TCPServerRemote, APortInUseLeavesTheRemoteInactiveWithOneErrorLine) {
    TRemoteFixture f;
    // Holds the port while the remote tries to bind it. AddRemote still returns the remote,
    // inactive.
    TTestListener taken;
    const auto remote = f.AddRemote<TTCPServerRemote>(ServerConfig(taken.Port()));
    EXPECT_FALSE(remote->GetActive());
    const QStringList errors = f.LogTexts().filter("Error (de-)activating object \"TCP/IP Server\"");
    EXPECT_EQ(errors.size(), 1) << f.LogTexts().join('\n').toStdString();
}

} // namespace
