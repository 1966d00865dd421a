#include "modules/DHD/RM4200DRemote.h"

#include "Classes/Instance/SerialPortManager.h"
#include "Classes/Lists/ConfigStringList.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/PseudoTerminal.h"
#include "Classes/RemoteFixtures.h"
#include "modules/TCPRemote/SocketFixtures.h"
#include "modules/VT/VTModule.h"

#include <gtest/gtest.h>

namespace {

QByteArray Bytes(const char* iText) {
    return QByteArray::fromHex(QByteArray(iText).replace(' ', ""));
}

// The console's end of a serial line; a long write goes in pieces the line takes.
void WriteAll(TPseudoTerminal& ioLine, const QByteArray& iData) {
    for (qsizetype at = 0; at < iData.size(); at += 512)
        ioLine.Write(iData.mid(at, 512));
}

const QStringList cCommands{"LogicOn5=ON AIR", "LogicOff5=OFF AIR", "LogicOn0=NEVER", "LogicOff0=NEVER",
                            "VTPlayerAChannel=7"};

// What every line must do with the console's packets: commands for addresses 1 to 4095, the
// fader of the voice-track channel, and nothing for channel or address 0. iSend puts one
// packet on the line and waits for its answer.
void CheckPackets(TRemoteFixture& f, const std::function<void(quint32, const QByteArray&)>& iSend) {
    iSend(0x110E0000, Bytes("00 05 01"));
    iSend(0x110E0000, Bytes("00 05 00"));
    // Address 0 is no address; a state other than 1 is off.
    iSend(0x110E0000, Bytes("00 00 01"));
    iSend(0x110E0000, Bytes("00 05 07"));
    // -200 for channel 7, then a report for channel 0, which no unset setting may take.
    iSend(0x11030000, Bytes("10 07 FF 38"));
    iSend(0x11030000, Bytes("10 00 03 E8"));
    iSend(0x11030000, Bytes("10 09 03 E8"));
    iSend(0x110E0000, Bytes("10 00 01"));
    ASSERT_TRUE(f.fCommands.WaitFor(4));
    EXPECT_EQ(f.fCommands.Settled(), (QStringList{"ON AIR", "OFF AIR", "OFF AIR", "VT PLAYER A VOLUME -2"}));
}

class RM4200DSerialTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fLine.IsValid()); }
    std::shared_ptr<TRM4200DRemote> Add(const QStringList& iMore = {}) {
        return f.AddRemote<TRM4200DRemote>(QStringList{QStringLiteral("SerialPort=") + fLine.Device()} +
                                           cCommands + iMore);
    }

    TPseudoTerminal fLine;
    TRemoteFixture f;
};

TEST_F(RM4200DSerialTest, PacketsOfTheConsoleRunTheirCommandsAndABadChecksumIsAnsweredWithNak) {
    const auto remote = Add();
    ASSERT_TRUE(remote->GetActive());
    remote->SetLogic(5, true);
    EXPECT_EQ(fLine.Read(19).toHex(' '), "02 0a 23 0a 31 0a 2e 0a 20 0a 20 0a 20 0a 25 0a 21 c2 08");

    CheckPackets(f, [&](quint32 iID, const QByteArray& iData) {
        WriteAll(fLine, RM4200DSerialFrame(iID, iData));
        EXPECT_EQ(fLine.Read(1).toHex(), "06");
    });
    f.fCommands.Clear();

    QByteArray bad = RM4200DSerialFrame(0x110E0000, Bytes("00 05 01"));
    bad[bad.size() - 2] = char(0x00);
    WriteAll(fLine, bad);
    EXPECT_EQ(fLine.Read(1).toHex(), "05");
    // A frame that never ends is dropped at its cap; the console's next frame still counts.
    WriteAll(fLine, Bytes("02") + QByteArray(TRM4200DSerialParser::cMaxBuffer + 10, 'A'));
    ASSERT_TRUE(WaitUntil([&] {
        return !f.LogTexts().filter("RM4200D Error: Frame too long, dropped").isEmpty();
    })) << f.LogTexts().join('\n').toStdString();
    WriteAll(fLine, RM4200DSerialFrame(0x110E0000, Bytes("00 05 01")));
    EXPECT_EQ(fLine.Read(1).toHex(), "06");
    ASSERT_TRUE(f.fCommands.WaitFor(1));
    EXPECT_EQ(f.fCommands.Settled(), QStringList{"ON AIR"});
}

TEST_F(RM4200DSerialTest, TheRM3200DModeHasItsOwnFramingAndLogicIdentifiers) {
    const auto remote = Add({"RM3200DMode=on"});
    remote->SetLogic(5, true);
    EXPECT_EQ(fLine.Read(16).toHex(' '), "02 30 0a 20 0a 21 0a 2e 0a 20 0a 25 0a 21 f7 03");
    // RequestLogic keeps the RM4200D identifier in both modes.
    remote->RequestLogic(5);
    const QByteArray request = RM3200DSerialFrame(0x110E0000, Bytes("00 05"));
    EXPECT_EQ(fLine.Read(request.size()).toHex(' '), request.toHex(' '));

    // A logic report counts only with its three data bytes; a wrong CRC is not checked.
    QByteArray wrongCRC = RM3200DSerialFrame(0x0000050E, Bytes("00 05 01"));
    wrongCRC[wrongCRC.size() - 2] = char(0x40);
    for (const QByteArray& frame : {RM3200DSerialFrame(0x0000050E, Bytes("00 05")), wrongCRC,
                                    RM3200DSerialFrame(0x0000010E, Bytes("00 05 00"))}) {
        WriteAll(fLine, frame);
        EXPECT_EQ(fLine.Read(1).toHex(), "06");
    }
    ASSERT_TRUE(f.fCommands.WaitFor(2));
    EXPECT_EQ(f.fCommands.Settled(), (QStringList{"ON AIR", "OFF AIR"}));
}

TEST_F(RM4200DSerialTest, WhatCannotBeSentRaisesAndSendsNothing) {
    const auto remote = Add();
    struct TCase {
        const char* Name;
        std::function<void()> Send;
        QString Error;
    };
    const TCase cases[] = {
        {"nine data bytes", [&] { remote->SendPacket(0x11000000, QByteArray(9, 1)); },
         "RM4200D: Cannot send packet: Data is too long."},
        {"a logic address out of range", [&] { remote->SetLogicOnCommand(4096, "X"); },
         "RM4200D: Logic address 4096 is outside 0 to 4095"},
        {"an inactive remote",
         [&] {
             remote->SetActive(false);
             remote->SetAllPFLOff();
         },
         "RM4200D: Cannot send packet: Remote is not active."},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(ErrorOf(c.Send), c.Error);
    }
    remote->SetActive(true);
    // Of the raw bytes only eight go, and none for a length of 0; a PFL with its mute.
    remote->SendPacketRaw(0x11000000, 12, {1, 2, 3, 4, 5, 6, 7, 8});
    remote->SendPacketRaw(0x11000000, 0, {1, 2, 3, 4, 5, 6, 7, 8});
    remote->SetPFL(0x0102, true, true);
    const QByteArray expected = RM4200DSerialFrame(0x11000000, Bytes("01 02 03 04 05 06 07 08")) +
                                RM4200DSerialFrame(0x11000000, {}) +
                                RM4200DSerialFrame(0x11160000, Bytes("01 02 01 01"));
    EXPECT_EQ(fLine.Read(expected.size()).toHex(' '), expected.toHex(' '));
}

TEST(RM4200DRemote, APortThatCannotBeOpenedIsLoggedAndSendsFail) {
    TRemoteFixture f;
    const auto remote = f.AddRemote<TRM4200DRemote>({"SerialPort=nowhere"});
    EXPECT_TRUE(remote->GetActive());
    EXPECT_EQ(ErrorOf([&] { remote->SetLogic(1, true); }),
              "RM4200D: Cannot send packet: Serial port is not open.");
    EXPECT_EQ(f.LogTexts()
                  .filter("Error opening serial port for DHD RM4200D/Series 52: Invalid port: nowhere")
                  .size(),
              1)
        << f.LogTexts().join('\n').toStdString();
}

TEST(RM4200DRemote, TheSettingsKeepTheirOwnKeysAndRefuseAPortOutOfRange) {
    TRemoteFixture f;
    const auto remote = CreateObject<TRM4200DRemote>(f.fInstance);
    EXPECT_EQ(remote->GetTCPPort(), 2008);
    EXPECT_EQ(remote->GetSerialPort(), "COM1");
    auto values = std::make_shared<TConfigStringList>();
    for (const char* line :
         {"CommunicationMode=TCP", "Hostname=console", "TCPPort=4000", "LogicOff4095=OFF", "VTMicChannel=3"})
        values->Add(line);
    remote->SetConfig(values);
    const IConfigValuesPtr stored = remote->GetConfig();
    EXPECT_EQ(stored->ReadString("CommunicationMode", ""), "TCP");
    EXPECT_EQ(stored->ReadString("Hostname", ""), "console");
    EXPECT_EQ(stored->ReadInteger("TCPPort", 0), 4000);
    EXPECT_EQ(stored->ReadString("LogicOff4095", ""), "OFF");
    EXPECT_EQ(stored->ReadInteger("VTMicChannel", 0), 3);
    EXPECT_EQ(stored->IndexOfName("Host"), -1);
    EXPECT_EQ(stored->IndexOfName("Port"), -1);
    EXPECT_EQ(stored->IndexOfName("LogicOn1"), -1);
    EXPECT_EQ(stored->IndexOfName("VTPlayerAChannel"), -1);

    // An unknown mode leaves the mode; a port out of range is refused.
    auto other = std::make_shared<TConfigStringList>();
    other->Add("CommunicationMode=Radio");
    remote->SetConfig(other);
    EXPECT_EQ(remote->GetCommunicationMode(), TCommunicationMode::cmTCP);
    other->Add("TCPPort=70000");
    EXPECT_THROW(remote->SetConfig(other), ERangeError);
}

class RM4200DTCPTest : public ::testing::Test {
protected:
    void Connect() {
        fRemote = f.AddRemote<TRM4200DRemote>(QStringList{"CommunicationMode=TCP", "Hostname=127.0.0.1",
                                                          "SerialPort=nowhere",
                                                          QStringLiteral("TCPPort=%1").arg(fConsole.Port())} +
                                              cCommands);
        fLine = fConsole.Accept();
        ASSERT_TRUE(fLine.IsValid());
        WaitUntilSending();
    }
    // The connection is taken in by the remote a moment after the console accepted it.
    void WaitUntilSending() {
        ASSERT_TRUE(WaitUntil([&] { return ErrorOf([&] { fRemote->SetLogic(5, true); }) == "(no error)"; }));
        EXPECT_EQ(fLine.ReadUntil(Bytes("05 01 00 00 00 00 00 00 00")).toHex(' '),
                  "03 00 11 0e 00 00 00 05 01 00 00 00 00 00 00 00");
    }

    TRemoteFixture f;
    TTestListener fConsole;
    TTestConnection fLine;
    std::shared_ptr<TRM4200DRemote> fRemote;
};

TEST_F(RM4200DTCPTest, PacketsAreSixteenBytesHoweverTheyArriveAndRunTheirCommands) {
    Connect();
    CheckPackets(f, [&](quint32 iID, const QByteArray& iData) {
        const QByteArray packet = RM4200DTCPPacket(iID, iData);
        ASSERT_TRUE(fLine.Send(packet.left(3)));
        ASSERT_TRUE(fLine.Send(packet.mid(3)));
    });
}

TEST_F(RM4200DTCPTest, ABrokenPacketIsSkippedADroppedLineIsReconnectedAndANewPortIsConnectedTo) {
    Connect();
    // A length over 8 makes no packet; the next one counts.
    QByteArray tooLong = RM4200DTCPPacket(0x110E0000, Bytes("00 05 01"));
    tooLong[0] = char(9);
    ASSERT_TRUE(fLine.Send(tooLong + RM4200DTCPPacket(0x110E0000, Bytes("00 05 01"))));
    ASSERT_TRUE(f.fCommands.WaitFor(1));
    EXPECT_EQ(f.LogTexts().filter("RM4200D Error: RM4200D: 9 data bytes, at most 8").size(), 1);

    // Half a packet, then the console goes: the next connection's first packet is whole.
    ASSERT_TRUE(fLine.Send(RM4200DTCPPacket(0x110E0000, Bytes("00 05 00")).left(7)));
    fLine.Close();
    fLine = fConsole.Accept();
    ASSERT_TRUE(fLine.IsValid());
    WaitUntilSending();
    ASSERT_TRUE(fLine.Send(RM4200DTCPPacket(0x110E0000, Bytes("00 05 00"))));
    ASSERT_TRUE(f.fCommands.WaitFor(2));
    EXPECT_EQ(f.fCommands.Settled(), (QStringList{"ON AIR", "OFF AIR"}));

    // A new port: the remote leaves the old console for the new one.
    TTestListener other;
    fRemote->SetTCPPort(quint16(other.Port()));
    EXPECT_TRUE(fLine.WaitForClose());
    TTestConnection moved = other.Accept();
    ASSERT_TRUE(moved.IsValid());
    fLine = std::move(moved);
    WaitUntilSending();

    // Back to serial: the connection goes.
    fRemote->SetCommunicationMode(TCommunicationMode::cmSerial);
    EXPECT_TRUE(fLine.WaitForClose());
    EXPECT_EQ(ErrorOf([&] { fRemote->SetLogic(1, true); }),
              "RM4200D: Cannot send packet: Serial port is not open.");
}

TEST_F(RM4200DTCPTest, TheConsoleHearsWhenVoiceTrackingStartsAndEnds) {
    const auto module = CreateObject<TVTModule>(f.fInstance);
    f.fInstance->GetModules()->Add(module);
    Connect();
    const QByteArray started = RM4200DTCPPacket(0x11030000, Bytes("02"));
    const QByteArray ended = RM4200DTCPPacket(0x11030000, Bytes("00"));
    module->VTStarted();
    EXPECT_EQ(fLine.ReadUntil(started).toHex(' '), started.toHex(' '));
    module->VTStopped();
    EXPECT_EQ(fLine.ReadUntil(ended).toHex(' '), ended.toHex(' '));

    // Without a voice-tracking channel the start is not the console's affair; the end always is.
    fRemote->SetVTPlayerAChannel(0);
    module->VTStarted();
    module->VTStopped();
    EXPECT_EQ(fLine.ReadUntil(ended).toHex(' '), ended.toHex(' '));
}

TEST(RM4200DRemote, WithoutAConnectionATCPSendFails) {
    TRemoteFixture f;
    const auto remote = f.AddRemote<TRM4200DRemote>({"CommunicationMode=TCP", "Hostname=127.0.0.1",
                                                     QStringLiteral("TCPPort=%1").arg(FreeLoopbackPort())});
    EXPECT_EQ(ErrorOf([&] { remote->SetFaderOn(1, true); }),
              "RM4200D: Cannot send packet: TCP connection is not open.");
}

} // namespace
