/*
 * Lets the test play the node: it listens on a local port, accepts the remote's connection, sends
 * it GPO lines and looks at the commands that run. Each new connection has to begin with the
 * remote's request, which is read before anything is sent. A marker line ends each batch, which
 * lets the tests prove that nothing ran without waiting for a timeout. The last two tests cover
 * the settings without a node, and the remote as the program itself starts it.
 */
#include "modules/Axia/AxiaRemote.h"
#include "app/ProgramWithRemotes.h"
#include "Classes/Lists/ConfigStringList.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Object/Factory.h"
#include "Classes/RemoteFixtures.h"
#include "modules/Axia/AxiaModule.h"
#include "modules/TCPRemote/SocketFixtures.h"

#include <gtest/gtest.h>

namespace {

// Commands on port 3 for every pin and level ("ON3High" ...), and on port 24 pin 1.
QStringList NodeConfig(int iPort) {
    // The entry for port 24 is the marker command that Run waits for.
    QStringList config{"Host=127.0.0.1", QStringLiteral("Port=%1").arg(iPort), "ON24High=P24"};
    // Pin and level are each used twice in the pattern, so a command names its own origin, as in
    // "ON3High=ON High".
    for (const QString& pin : TTCPAxiaRemote::PinNames())
        for (const char* level : {"High", "Low"})
            config << QStringLiteral("%1%2%3=%1 %3").arg(pin).arg(3).arg(QLatin1String(level));
    return config;
}

// Members are destroyed from the last to the first: the reference to the remote goes before the
// sockets, and the fixture goes last.
class AxiaRemoteTest : public ::testing::Test {
protected:
    // The configuration must carry the listener's port. Reading the request here also keeps it out
    // of the way of later reads on the line.
    void Connect(const QStringList& iConfig) {
        fRemote = f.AddRemote<TTCPAxiaRemote>(iConfig);
        fLine = fNode.Accept();
        ASSERT_TRUE(fLine.IsValid());
        EXPECT_EQ(fLine.ReadLine(), "ADD GPO\r\n");
    }
    // The lines, then a marker line whose command shows that all before it are through.
    QStringList Run(const QByteArray& iLines) {
        // The lines and the marker go out in one write. The result leaves the marker's own command
        // out, so an empty list means that the lines ran nothing.
        return f.fCommands.ThroughMarker([&] { EXPECT_TRUE(fLine.Send(iLines + "GPO 24 Hllll\r\n")); },
                                         "P24");
    }

    TRemoteFixture f;
    TTestListener fNode;
    TTestConnection fLine;
    std::shared_ptr<TTCPAxiaRemote> fRemote;
};

TEST_F(AxiaRemoteTest, TheNodeIsAskedForItsGPOsAndEachUpperCasePinRunsItsCommand) {
    Connect(NodeConfig(fNode.Port()));
    struct TCase {
        const char* Name;
        QByteArray Lines;
        QStringList Commands;
    };
    // The place of a letter selects the pin and its case tells whether it counts: in "hHlll" only
    // the second letter is upper case, which gives OFF High. "LlllL" gives the first and the fifth
    // pin. Ports run from 1 to 24, so 25 and 0 are ignored. After a port number that is too long,
    // the next line still has to run.
    const TCase cases[] = {
        {"one pin changed", "GPO 3 hHlll\r\n", {"OFF High"}},
        {"every pin, in pin order",
         "GPO 3 HHHHH\n",
         {"ON High", "OFF High", "PREV High", "START High", "STOP High"}},
        {"low levels", "GPO 3 LlllL\r\n", {"ON Low", "STOP Low"}},
        {"ports out of range", "GPO 25 HHHHH\r\nGPO 0 LLLLL\r\n", {}},
        {"letter case counts", "gpo 3 HHHHH\r\n", {}},
        {"empty lines and blanks", "\r\n\nGPO   3\tHllll trailing\r\n", {"ON High"}},
        {"a port number too long", "GPO 99999999999 HHHHH\r\nGPO 3 lHlll\r\n", {"OFF High"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Run(c.Lines), c.Commands);
    }
    // A line in two reads counts once, when its end arrives.
    ASSERT_TRUE(fLine.Send("GPO 3 llH"));
    // Together the two reads make "GPO 3 llHll", whose third letter is PREV.
    EXPECT_EQ(Run("ll\r\n"), QStringList{"PREV High"});
}

TEST_F(AxiaRemoteTest, ALineThatNeverEndsIsDroppedAndADroppedConnectionIsAskedAgain) {
    Connect(NodeConfig(fNode.Port()));
    // Over the cap without a line feed: dropped whole, its tail included.
    ASSERT_TRUE(fLine.Send("GPO 3 " + QByteArray(TBaseTCPRemote::cMaxInBuffer + 100, 'H')));
    // Wait for the log entry, so that the drop has happened before more data is sent.
    ASSERT_TRUE(WaitUntil([&] { return !f.LogTexts().filter("Message too long, dropped").isEmpty(); }));
    // These bytes still belong to the overlong line, which ends only at their line feed. So they
    // run nothing, while the marker behind them is a line of its own.
    EXPECT_EQ(Run("GPO 3 HHHHH\r\n"), QStringList{});
    EXPECT_EQ(Run("GPO 3 Hllll\r\n"), QStringList{"ON High"});

    // Half a line, then the node goes: the next connection asks again and its first line is
    // its own.
    ASSERT_TRUE(fLine.Send("GPO 3 HH"));
    // The unfinished "GPO 3 HH" must go with its connection. Left in the buffer, it would be
    // joined to the first line of the next one.
    fLine.Close();
    fLine = fNode.Accept();
    ASSERT_TRUE(fLine.IsValid());
    EXPECT_EQ(fLine.ReadLine(), "ADD GPO\r\n");
    EXPECT_EQ(Run("GPO 3 llllH\r\n"), QStringList{"STOP High"});

    // A new port: the remote leaves for the new node.
    TTestListener other;
    fRemote->SetPort(other.Port());
    EXPECT_TRUE(fLine.WaitForClose());
    fLine = other.Accept();
    ASSERT_TRUE(fLine.IsValid());
    EXPECT_EQ(fLine.ReadLine(), "ADD GPO\r\n");
}

TEST(AxiaRemote, TheSettingsKeepOnlyTheCommandsSetAndRefuseAPortOutOfRange) {
    TRemoteFixture f;
    const auto remote = CreateObject<TTCPAxiaRemote>(f.fInstance);
    EXPECT_EQ(remote->GetHost(), "127.0.0.1");
    EXPECT_EQ(remote->GetPort(), 93);
    auto values = std::make_shared<TConfigStringList>();
    values->Add("START12High=GO");
    values->Add("ON1Low=STOP");
    remote->SetConfig(values);
    // START12High is port 12, index 11, fourth pin, index 3, and high, index 1. ON1Low is index 0
    // in all three places.
    EXPECT_EQ(remote->GetEvents()[11][3][1], "GO");
    EXPECT_EQ(remote->GetEvents()[0][0][0], "STOP");
    const IConfigValuesPtr stored = remote->GetConfig();
    EXPECT_EQ(stored->ReadString("START12High", ""), "GO");
    EXPECT_EQ(stored->IndexOfName("START12Low"), -1);
    EXPECT_EQ(stored->ReadString("Host", ""), "127.0.0.1");
    // A section without a command clears it.
    remote->SetConfig(std::make_shared<TConfigStringList>());
    EXPECT_EQ(remote->GetEvents()[11][3][1], "");
    // Until here the values named no port. 70000 is above 65535, the highest TCP port, so the
    // whole call throws.
    values->Add("Port=70000");
    EXPECT_THROW(remote->SetConfig(values), ERangeError);
}

TEST(AxiaModule, TheProgramsModulesRegisterTheRemoteAndTheStartUpMakesTheConfiguredOne) {
    TTestListener node;
    TProgramWithRemotes program(
        QStringLiteral("[Remote0]\r\nType=AxiaTCPClient\r\nHost=127.0.0.1\r\nPort=%1\r\nON1High=ON AIR\r\n")
            .arg(node.Port()));
    // Declared outside the block so that it outlives the program's end and can see the remote
    // close the connection.
    TTestConnection line;
    {
        const IModulePtr module = program.Module("Axia");
        ASSERT_NE(std::dynamic_pointer_cast<IAxiaModule>(module), nullptr);
        EXPECT_EQ(module->GetDescription(), "Axia LiveWire remote control");
        ASSERT_EQ(program.fInstance->GetRemoteController()->GetCount(), 1);
        // The recorder is in place before the remotes are activated, so it misses no command.
        TCommandRecorder commands(program.fInstance);
        program.fInstance->GetRemoteController()->SetActive(true);
        line = node.Accept();
        ASSERT_TRUE(line.IsValid());
        EXPECT_EQ(line.ReadLine(), "ADD GPO\r\n");
        ASSERT_TRUE(line.Send("GPO 1 Hllll\r\n"));
        ASSERT_TRUE(commands.WaitFor(1));
        EXPECT_EQ(commands.Settled(), QStringList{"ON AIR"});
    }
    program.Finish();
    EXPECT_TRUE(line.WaitForClose());
}

} // namespace
