/*
 * Feeds console bytes to a TDurnokRemote over a pseudo terminal and compares the commands it runs.
 * A message has three bytes and no end byte: 82 or 83 switches a channel on or off, and 84 or 85
 * carries the state of on-air signal 1 or 2 in its third byte. The fixture gives signal 2 the
 * command MARK, with which Run tells that all bytes before it have been handled. Two further tests
 * check the settings and the start-up of a whole program.
 */
#include "modules/Durnok/DurnokRemote.h"
#include "app/ProgramWithRemotes.h"
#include "Classes/Lists/ConfigStringList.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/PseudoTerminal.h"
#include "Classes/RemoteFixtures.h"
#include "Classes/TappedSerialLine.h"
#include "modules/Durnok/DurnokModule.h"

#include <gtest/gtest.h>

namespace {

QByteArray Hex(const char* iText) {
    return QByteArray::fromHex(QByteArray(iText).replace(' ', ""));
}

class DurnokRemoteTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fLine.IsValid());
        // Channel 2 has an off command but no on command, which one of the cases needs. The on
        // command of signal 2 is reserved for the marker.
        fRemote = f.AddRemote<TDurnokRemote>({QStringLiteral("Port=") + fLine.Device(), "Channel1On=CH1 ON",
                                              "Channel16Off=CH16 OFF", "Channel2Off=CH2 OFF",
                                              "OnAir1On=ON AIR", "OnAir1Off=OFF AIR", "OnAir2On=MARK"});
        ASSERT_TRUE(fRemote->GetActive());
    }
    // What the bytes run, once the marker's command shows that all before them are through.
    QStringList Run(const QByteArray& iBytes) {
        // 85 00 01 switches signal 2 on. The bytes in front must end with a whole message, since
        // an unfinished one would take the marker's first bytes as its own.
        return f.fCommands.ThroughMarker([&] { fLine.Write(iBytes + Hex("85 00 01")); });
    }

    TPseudoTerminal fLine;
    TRemoteFixture f;
    TTappedSerialLine fTap{f.fInstance, fLine};
    std::shared_ptr<TDurnokRemote> fRemote;
};

TEST_F(DurnokRemoteTest, TheConsolesMessagesRunTheCommandsOfTheirChannelsAndSignals) {
    struct TCase {
        const char* Name;
        QByteArray Bytes;
        QStringList Commands;
    };
    // The channel byte is one less than the channel: 00 is 1 and 0F is 16, while 10 and FF would
    // be 17 and 256 and run nothing. The noise bytes 00, FF, 81 and 86 lie outside 82 to 85, so
    // none of them starts a message.
    const TCase cases[] = {
        {"channel 1 on", Hex("82 00 00"), {"CH1 ON"}},
        {"channel 16 off", Hex("83 0F 00"), {"CH16 OFF"}},
        {"no channel 17 or 256", Hex("82 10 00 83 FF 00"), {}},
        {"an empty on command is not the off command", Hex("82 01 00"), {}},
        {"on-air signal 1 on and off, and a state that is neither",
         Hex("84 00 01 84 00 00 84 00 02"),
         {"ON AIR", "OFF AIR"}},
        {"noise in front of a message", Hex("00 FF 81 86 82 00 00"), {"CH1 ON"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Run(c.Bytes), c.Commands);
    }
    // A message in two deliveries runs once its third byte is there.
    fLine.Write(Hex("83 01"));
    // Completes 83 01 00, channel 2 off.
    EXPECT_EQ(Run(Hex("00")), QStringList{"CH2 OFF"});
}

TEST_F(DurnokRemoteTest, AMessageCutOffByADeactivationDoesNotLeadTheNextOne) {
    // The byte must be taken in before the remote stops; otherwise it would arrive after the
    // restart and join the next message.
    ASSERT_TRUE(fTap.WriteTakenIn(Hex("82")));
    fRemote->SetActive(false);
    fRemote->SetActive(true);
    // Without the cut, "82 84 00" would run channel 133, and the rest would be noise.
    EXPECT_EQ(Run(Hex("84 00 01")), QStringList{"ON AIR"});
}

TEST(DurnokRemote, TheSettingsKeepOnlyTheCommandsSetAndAMissingKeyClearsOne) {
    TRemoteFixture f;
    const auto remote = CreateObject<TDurnokRemote>(f.fInstance);
    // The port of a remote that was given no settings.
    EXPECT_EQ(remote->GetPort(), "COM1");
    auto values = std::make_shared<TConfigStringList>();
    values->Add("Channel16Off=A");
    values->Add("OnAir2On=B");
    remote->SetConfig(values);
    EXPECT_EQ(remote->GetChannelCommand(16, false), "A");
    EXPECT_EQ(remote->GetOnAirCommand(2, true), "B");
    const IConfigValuesPtr stored = remote->GetConfig();
    EXPECT_EQ(stored->ReadString("Channel16Off", ""), "A");
    EXPECT_EQ(stored->IndexOfName("Channel16On"), -1);
    // New settings replace the old commands instead of adding to them, so an empty list clears
    // channel 16.
    remote->SetConfig(std::make_shared<TConfigStringList>());
    EXPECT_EQ(remote->GetChannelCommand(16, false), "");
    // Numbers count from 1 here, unlike in the messages; channel 17 and signal 0 throw.
    EXPECT_THROW(remote->GetChannelCommand(17, true), ERangeError);
    EXPECT_THROW(remote->SetOnAirCommand(0, true, "X"), ERangeError);
}

TEST(DurnokModule, TheProgramsModulesRegisterTheRemoteAndTheStartUpMakesTheConfiguredOne) {
    TPseudoTerminal line;
    ASSERT_TRUE(line.IsValid());
    TProgramWithRemotes program(
        QStringLiteral("[Remote0]\r\nType=Durnok\r\nPort=%1\r\nChannel1On=ON AIR\r\n").arg(line.Device()));
    {
        const IModulePtr module = program.Module("Durnok");
        ASSERT_NE(std::dynamic_pointer_cast<IDurnokModule>(module), nullptr);
        EXPECT_EQ(module->GetDescription(), "VELMAR Durnok");
        ASSERT_EQ(program.fInstance->GetRemoteController()->GetCount(), 1);
        TCommandRecorder commands(program.fInstance);
        program.fInstance->GetRemoteController()->SetActive(true);
        // Channel 1 on, the one command in the INI text.
        line.Write(Hex("82 00 00"));
        ASSERT_TRUE(commands.WaitFor(1));
        EXPECT_EQ(commands.Settled(), QStringList{"ON AIR"});
    }
    // The module pointer and the recorder went with the block, before Finish.
    program.Finish();
}

} // namespace
