#include "modules/AdvancedCoreRemote/SerialRemote.h"

#include "Classes/Instance/SerialPortManager.h"
#include "Classes/PseudoTerminal.h"
#include "Classes/RemoteFixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A serial remote on the follower end of a pseudo-terminal, and a record of the chunks that
// the shared port hands on, so that a test can send its bytes chunk by chunk.
class SerialRemoteTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fLine.IsValid());
        fChunks.SetOnMessage([this](const IBaseMessagePtr& m) {
            if (m->GetMessageType() == QStringLiteral("COMPORT_DATA"))
                fChunkRecord.Record(m);
        });
        fPort = f.fInstance->GetSerialPortManager()->GetPort(fLine.Device());
        fChunks.BeginObserve(fPort);
        fRemote = f.AddRemote<TSerialRemote>({QStringLiteral("Port=") + fLine.Device()});
        ASSERT_TRUE(fRemote->GetActive());
    }
    void TearDown() override {
        fChunks.EndObserve(fPort);
        fChunkRecord.Clear();
    }
    // Writes one chunk and waits until the port has handed on everything written so far.
    void WriteChunk(const QByteArray& iData) {
        fWritten += iData.size();
        fLine.Write(iData);
        ASSERT_TRUE(WaitUntil([&] {
            qsizetype read = 0;
            for (const IBaseMessagePtr& m : fChunkRecord.Messages())
                read += m->GetData(1).toByteArray().size();
            return read >= fWritten;
        }));
    }

    TRemoteFixture f;
    TPseudoTerminal fLine;
    IComPortPtr fPort;
    TDefaultMessageQueue fChunks{f.fInstance, QStringLiteral("TChunkObserver")};
    TMessageRecorder fChunkRecord;
    qsizetype fWritten = 0;
    std::shared_ptr<TSerialRemote> fRemote;
};

TEST_F(SerialRemoteTest, ACommandInThreeChunksRunsOnceWhenItsCRArrives) {
    WriteChunk("ALL PL");
    WriteChunk("AYERS ");
    EXPECT_TRUE(f.fCommands.Settled().isEmpty());
    WriteChunk("STOP\r");
    ASSERT_TRUE(f.fCommands.WaitFor(1));
    EXPECT_EQ(f.fCommands.Settled(), QStringList{"ALL PLAYERS STOP"});
}

TEST_F(SerialRemoteTest, EveryLineThatAChunkCompletesRunsAtOnce) {
    struct TCase {
        QByteArray Chunk;
        QStringList Commands;
    };
    const TCase cases[] = {
        {"ON AIR\rOFF AIR\r", {"ON AIR", "OFF AIR"}},
        // The LF leads the next line and is trimmed there; a lone CR runs nothing.
        {"A\r\nB\r\r", {"A", "B"}},
        {"C;D\rPART", {"C", "D"}},
        {"IAL\r", {"PARTIAL"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Chunk.toStdString());
        f.fCommands.Clear();
        WriteChunk(c.Chunk);
        ASSERT_TRUE(f.fCommands.WaitFor(std::size_t(c.Commands.size())));
        EXPECT_EQ(f.fCommands.Settled(), c.Commands);
    }
}

TEST_F(SerialRemoteTest, TwoRemotesShareThePortAndOneLettingGoLeavesItOpenForTheOther) {
    const auto second = f.AddRemote<TSerialRemote>({QStringLiteral("Port=") + fLine.Device()});
    WriteChunk("BOTH\r");
    ASSERT_TRUE(f.fCommands.WaitFor(2));
    EXPECT_EQ(f.fCommands.Settled(), (QStringList{"BOTH", "BOTH"}));
    second->SetActive(false);
    EXPECT_TRUE(fPort->IsOpen());
    WriteChunk("ONE\r");
    ASSERT_TRUE(f.fCommands.WaitFor(3));
    EXPECT_EQ(f.fCommands.Settled(), (QStringList{"BOTH", "BOTH", "ONE"}));
}

// What a peer logs is one line of the log file, its control characters escaped; a CR ends
// the command line.
TEST(SerialRemote, ControlCharactersThatAPeerLogsAreEscapedInTheLogFile) {
    QTemporaryDir dir;
    TRemoteFixture f;
    const QString file = dir.filePath(QStringLiteral("system.log"));
    f.LogToFile(file);
    TPseudoTerminal line;
    ASSERT_TRUE(line.IsValid());
    ASSERT_TRUE(f.AddRemote<TSerialRemote>({QStringLiteral("Port=") + line.Device()})->GetActive());
    static constexpr char cData[] = "SYSTEMLOG one\0\x1B[2J\tend\rSYSTEMLOG two\n2026-01-01 00:00:00\r";
    line.Write(QByteArray(cData, sizeof cData - 1));
    const QByteArrayList logged = TRemoteFixture::LoggedTexts(TRemoteFixture::LogFileLinesOnce(file, "two"));
    EXPECT_TRUE(logged.contains("one\\x00\\x1B[2J\\x09end")) << logged.join('\n').toStdString();
    EXPECT_TRUE(logged.contains("two\\x0A2026-01-01 00:00:00")) << logged.join('\n').toStdString();
}

TEST(SerialRemote, WithoutAPortTheActivationFailsWithOneErrorLine) {
    TRemoteFixture f;
    const auto remote = f.AddRemote<TSerialRemote>({});
    EXPECT_FALSE(remote->GetActive());
    const QStringList log = f.LogTexts();
    EXPECT_EQ(log.filter("Error (de-)activating object \"Serial port ()\": Invalid port: ").size(), 1)
        << log.join('\n').toStdString();
}

} // namespace
