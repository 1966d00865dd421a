#include "modules/SAS/SerialSASRemote.h"

#include "Classes/Instance/SerialPortManager.h"
#include "Classes/PseudoTerminal.h"
#include "modules/SAS/SASFixtures.h"

#include <gtest/gtest.h>

namespace {

// A console on the other end of a pseudo-terminal.
TEST(SerialSASRemote, ActivationSelectsTheSourcesFramesArriveInPiecesAndDeactivationResets) {
    TPseudoTerminal line;
    ASSERT_TRUE(line.IsValid());
    TRemoteFixture f;
    // What the shared port hands on, so that the test knows when a write has been taken in.
    const IComPortPtr port = f.fInstance->GetSerialPortManager()->GetPort(line.Device());
    TDefaultMessageQueue chunks{f.fInstance, QStringLiteral("TChunkObserver")};
    TMessageRecorder chunkRecord;
    chunks.SetOnMessage([&](const IBaseMessagePtr& m) {
        if (m->GetMessageType() == QStringLiteral("COMPORT_DATA"))
            chunkRecord.Record(m);
    });
    chunks.BeginObserve(port);
    const auto remote = f.AddRemote<TSerialSASRemote>(
        {QStringLiteral("Port=") + line.Device(), "OtherSource0=ZZ", "OtherSource1=AA"});
    ASSERT_TRUE(remote->GetActive());
    const QByteArray greeting = Hex("02 01 72 8E") + SASFrame(SAS_SELECT_SOURCE, Name8("AA")) +
                                SASFrame(SAS_SELECT_SOURCE, Name8("ZZ"));
    EXPECT_EQ(line.Read(greeting.size()).toHex(' '), greeting.toHex(' '));

    // The start of a frame, then a restart: the new activation does not take it for the
    // start of its first frame.
    line.Write(Hex("02 05"));
    ASSERT_TRUE(chunkRecord.WaitFor(1));
    WaitForDelivery(f.fInstance);
    remote->SetActive(false);
    EXPECT_EQ(line.Read(4).toHex(' '), "02 01 72 8e");
    remote->SetActive(true);
    EXPECT_EQ(line.Read(greeting.size()).toHex(' '), greeting.toHex(' '));

    // The answer in three writes, with garbage in front; the poll after it in one.
    const QByteArray selected = SASFrame(SAS_SOURCE_SELECTED, Name8("AA") + char(9));
    line.Write(Hex("15 06") + selected.left(2));
    line.Write(selected.mid(2, 5));
    line.Write(selected.mid(7));
    const QByteArray reply =
        Hex("06") + SASFrame(SAS_GET_FADER_LEVEL, Hex("09")) + SASFrame(SAS_GET_FADER_INPUT_GAIN, Hex("09"));
    EXPECT_EQ(line.Read(reply.size()).toHex(' '), reply.toHex(' '));
    ASSERT_TRUE(WaitUntil([&] { return remote->GetFader("AA") == 9; }));
    line.Write(Hex("02 01 01 FF"));
    EXPECT_EQ(line.Read(6).toHex(' '), "06 02 02 02 77 87");

    remote->SetFaderStart("AA", 1);
    EXPECT_EQ(line.Read(6).toHex(' '), SASFrame(SAS_SET_FADER_START, Hex("09 01")).toHex(' '));

    remote->SetActive(false);
    EXPECT_EQ(line.Read(4).toHex(' '), "02 01 72 8e");
    EXPECT_EQ(remote->GetFader("AA"), 0);
    chunks.EndObserve(port);
}

TEST(SerialSASRemote, WithoutAPortTheActivationFails) {
    TRemoteFixture f;
    const auto remote = f.AddRemote<TSerialSASRemote>({});
    EXPECT_FALSE(remote->GetActive());
    EXPECT_EQ(f.LogTexts().filter("Invalid port: ").size(), 1) << f.LogTexts().join('\n').toStdString();
}

} // namespace
