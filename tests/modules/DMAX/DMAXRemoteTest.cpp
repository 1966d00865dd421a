/*
 * Drives a TDMAXRemote over a pseudo terminal that plays the console: the tests write raw messages
 * to the line and compare the commands they run, the bytes sent back or the log. A message starts
 * with byte 02 and a command byte and ends with 03, without escaping, so a data byte may be 03 as
 * well. The fixture first reads the activation requests and routes fader 12 to channel 16, because
 * Run relies on that route for its marker. The last two tests build their own remotes, for the
 * settings and for a whole program with scripts.
 */
#include "modules/DMAX/DMAXRemote.h"
#include "app/ProgramWithRemotes.h"
#include "Classes/Lists/ConfigStringList.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/PseudoTerminal.h"
#include "Classes/RemoteFixtures.h"
#include "Classes/Scripting/OndalisScript.h"
#include "Classes/TappedSerialLine.h"
#include "modules/DMAX/DMAXModule.h"

#include <gtest/gtest.h>

namespace {

QByteArray Hex(const char* iText) {
    return QByteArray::fromHex(QByteArray(iText).replace(' ', ""));
}

// What an activation asks of the console: each fader's two requests.
QByteArray Requests() {
    // Twelve faders at 4 + 5 bytes give 108 bytes. Fader 3, for example, gets 02 4E 03 03 and 02
    // 02 00 03 03, where the first 03 of each closing pair is the fader number.
    QByteArray bytes;
    for (int fader = 1; fader <= 12; ++fader)
        bytes += Hex("02 4E") + char(fader) + Hex("03 02 02 00") + char(fader) + Hex("03");
    return bytes;
}

// A level message for a fader with its two levels.
QByteArray Level(int iFader, quint16 iFirst, quint16 iSecond) {
    QByteArray bytes = Hex("02 01 00") + char(iFader);
    // High byte first: Level(5, 0x1000, 0x2000) gives 02 01 00 05 10 00 20 00 03. The low byte is
    // wrapped in a QByteArray because adding two chars would make one integer sum instead of two
    // bytes.
    for (const quint16 level : {iFirst, iSecond})
        bytes += char(level >> 8) + QByteArray(1, char(level & 0xFF));
    return bytes + Hex("03");
}

// Bit n - 1 stands for number n: 0x0010 is bit 4 and so 5, 0x0004 is bit 2 and so 3. Keys(0x33,
// 0x0010) gives 02 33 01 00 10 00 00 03. A later message with the bit cleared counts as switching
// off.
QByteArray Keys(quint8 iCommand, quint16 iBits) {
    return Hex("02") + char(iCommand) + Hex("01") + char(iBits >> 8) + char(iBits & 0xFF) + Hex("00 00 03");
}

class DMAXRemoteTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fLine.IsValid());
        fRemote = f.AddRemote<TDMAXRemote>({QStringLiteral("Port=") + fLine.Device(), "FaderOn3=START 3",
                                            "FaderOff3=STOP 3", "PFLOn3=PFL 3", "PFLOff3=PFL OFF 3",
                                            "NextOn3=NEXT 3", "OPTOn3=OPT 3", "OPTOff3=OPT OFF 3",
                                            "Volume3=VOL $VALUE $DB", "Volume16=MARK"});
        ASSERT_TRUE(fRemote->GetActive());
        // Reading the requests here empties the line, so that a later Read starts with what the
        // test itself causes.
        EXPECT_EQ(fLine.Read(Requests().size()).toHex(' '), Requests().toHex(' '));
        // Fader 12 on channel 16: each of its levels runs the marker.
        ASSERT_TRUE(fTap.WriteTakenIn(Hex("02 4D 0C 10 03")));
    }
    // What the messages run, once the marker's command shows that all before them are through.
    QStringList Run(const QByteArray& iMessages) {
        // The volume command of channel 16 runs on each call, although fader 12 keeps the same
        // levels. With the marker last, an empty result means that the messages ran nothing, not
        // that they are still on their way.
        return f.fCommands.ThroughMarker([&] { fLine.Write(iMessages + Level(12, 1, 0)); });
    }

    TPseudoTerminal fLine;
    TRemoteFixture f;
    // Built from f and fLine, so it has to be declared after both; it is also destroyed before
    // them.
    TTappedSerialLine fTap{f.fInstance, fLine};
    std::shared_ptr<TDMAXRemote> fRemote;
};

// A fader counts as on while its Go bit is set and its level is above 0. The on and off commands
// run only when that combination changes, the volume command with each level message of a routed
// fader.
TEST_F(DMAXRemoteTest, TheConsolesFadersAndKeysRunTheCommandsOfTheirInputChannels) {
    // Commands a script gave channel 0, which stands for a fader on no input channel.
    fRemote->SetCommand(TDMAXKey::dkFader, 0, true, "NEVER");
    fRemote->SetVolumeCommand(0, "NEVER");
    struct TCase {
        const char* Name;
        QByteArray Messages;
        QStringList Commands;
    };
    // The remote keeps its state from case to case, so the order matters. Fader 5 opens unrouted
    // in the first, gets channel 3 in the second without running START 3, and is still open in the
    // third, where only the volume command runs. The dB figure is 20 * log10(level / 12288): 8192
    // gives -3.52 and 65535 gives 14.54, while 0 is shown as -999.00.
    const TCase cases[] = {
        {"an unrouted fader opens: channel 0 has no commands", Keys(0x4B, 0x0010) + Level(5, 0x1000, 0), {}},
        {"fader 5 to channel 3, its data byte equal to the end byte", Hex("02 4D 05 03 03"), {}},
        {"the larger level counts", Level(5, 0x1000, 0x2000), {"VOL 8192 -3.52"}},
        {"Go off while open stops, Go on starts", Keys(0x4B, 0) + Keys(0x4B, 0x0010), {"STOP 3", "START 3"}},
        {"the same Go bits again", Keys(0x4B, 0x0010), {}},
        {"closing the fader stops", Level(5, 0, 0), {"STOP 3", "VOL 0 -999.00"}},
        {"0 dB and full scale",
         Level(5, 12288, 0) + Level(5, 65535, 0),
         {"START 3", "VOL 12288 0.00", "VOL 65535 14.54"}},
        {"PFL and Next keys of the fader",
         Keys(0x33, 0x0010) + Keys(0x49, 0x0010) + Keys(0x33, 0),
         {"PFL 3", "NEXT 3", "PFL OFF 3"}},
        {"an OPT key is its own channel", Keys(0x5F, 0x0004), {"OPT 3"}},
        {"faders out of range and unknown commands",
         Level(13, 1, 1) + Level(0, 1, 1) + Hex("02 77 10 20 03") + Hex("02 21 07 01 02 03 03"),
         {}},
        {"noise in front of a message", Hex("41 42 03 41") + Keys(0x5F, 0), {"OPT OFF 3"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Run(c.Messages), c.Commands);
    }
    EXPECT_EQ(fRemote->GetChannelOfFader(5), 3);
    EXPECT_EQ(fRemote->GetFaderOfChannel(3), 5);
    // No route is reported as 0, whereas a fader number outside 1 to 12 throws.
    EXPECT_EQ(fRemote->GetFaderOfChannel(9), 0);
    EXPECT_THROW(fRemote->GetChannelOfFader(13), ERangeError);
}

TEST_F(DMAXRemoteTest, AMessageThatNeverEndsIsDroppedAndABrokenOneIsLogged) {
    // These 70,000 bytes of 0x41 hold no end byte, so no message can be completed and the length
    // limit has to step in.
    for (int i = 0; i < 70; ++i)
        fLine.Write(QByteArray(1000, 'A'));
    ASSERT_TRUE(WaitUntil([&] { return !f.LogTexts().filter("DMAX: Message too long, dropped").isEmpty(); }));
    // Routing for fader 0 is refused; the messages behind it still count.
    EXPECT_EQ(Run(Hex("02 4D 00 03 03") + Hex("02 4D 05 03 03") + Keys(0x33, 0x0010)), QStringList{"PFL 3"});
    EXPECT_EQ(f.LogTexts().filter("DMAX: Fader 0 is outside 1 to 12").size(), 1)
        << f.LogTexts().join('\n').toStdString();
}

TEST_F(DMAXRemoteTest, AMessageCutOffByARestartDoesNotLeadTheNextOne) {
    // The three bytes must have reached the remote before it stops; otherwise they would arrive
    // after the restart and the cut would not be tested.
    ASSERT_TRUE(fTap.WriteTakenIn(Hex("02 4D 05")));
    fRemote->SetActive(false);
    fRemote->SetActive(true);
    EXPECT_EQ(fLine.Read(Requests().size()).toHex(' '), Requests().toHex(' '));
    // Without the cut, this would end the routing message and put fader 5 on channel 2.
    EXPECT_EQ(Run(Keys(0x5F, 0x0004)), QStringList{"OPT 3"});
    // No route for fader 5 came through. The marker in Run, however, worked without a new routing
    // message, so fader 12's route has outlasted the restart.
    EXPECT_EQ(fRemote->GetChannelOfFader(5), 0);
}

TEST_F(DMAXRemoteTest, TheConsolesGoAndPFLStatesAreSetOnRequest) {
    // The message carries the bits of all faders, twice over, so the second call must send the
    // first one's bit along: 0x0001 for fader 1, then 0x0801 with bit 11 added for fader 12.
    fRemote->SetGoStatus(1, true);
    fRemote->SetGoStatus(12, true);
    fRemote->SetPFL(3);
    // Neither 13 nor 0 throws, unlike SetGoStatus(13) below. After the 0x0004 of fader 3, the
    // expected bytes hold one message with all bits clear.
    fRemote->SetPFL(13);
    fRemote->SetPFL(0);
    const QByteArray sent = Hex("02 4B 01 00 01 00 01 03") + Hex("02 4B 01 08 01 08 01 03") +
                            Hex("02 33 01 00 04 00 04 03") + Hex("02 33 01 00 00 00 00 03");
    EXPECT_EQ(fLine.Read(sent.size()).toHex(' '), sent.toHex(' '));
    EXPECT_THROW(fRemote->SetGoStatus(13, true), ERangeError);
}

TEST(DMAXRemote, TheSettingsKeepTheCommandsOfTheConfiguredChannels) {
    TRemoteFixture f;
    const auto remote = CreateObject<TDMAXRemote>(f.fInstance);
    auto values = std::make_shared<TConfigStringList>();
    // Channel 33 is past the last one, 32: SetConfig takes the line without an exception, and
    // GetCommand gives an empty text for it.
    for (const char* line : {"FaderOff1=A", "OPTOn32=B", "Volume7=C", "FaderOn33=D"})
        values->Add(line);
    remote->SetConfig(values);
    EXPECT_EQ(remote->GetCommand(TDMAXKey::dkFader, 1, false), "A");
    EXPECT_EQ(remote->GetCommand(TDMAXKey::dkOPT, 32, true), "B");
    EXPECT_EQ(remote->GetVolumeCommand(7), "C");
    EXPECT_EQ(remote->GetCommand(TDMAXKey::dkFader, 33, true), "");
    const IConfigValuesPtr stored = remote->GetConfig();
    EXPECT_EQ(stored->ReadString("FaderOff1", ""), "A");
    EXPECT_EQ(stored->ReadString("OPTOn32", ""), "B");
    EXPECT_EQ(stored->ReadString("Volume7", ""), "C");
    // A command that is empty gets no key at all in the stored settings.
    EXPECT_EQ(stored->IndexOfName("FaderOn1"), -1);
}

TEST(DMAXModule, TheProgramsModulesRegisterTheRemoteAndTheStartUpMakesTheConfiguredOne) {
    TPseudoTerminal line;
    ASSERT_TRUE(line.IsValid());
    TProgramWithRemotes program(
        QStringLiteral("[Remote0]\r\nType=DMAX\r\nPort=%1\r\nOPTOn1=ON AIR\r\n").arg(line.Device()));
    {
        ASSERT_NE(std::dynamic_pointer_cast<IDMAXModule>(program.Module("DMAX")), nullptr);
        ASSERT_EQ(program.fInstance->GetRemoteController()->GetCount(), 1);
        TCommandRecorder commands(program.fInstance);
        program.fInstance->GetRemoteController()->SetActive(true);
        EXPECT_EQ(line.Read(Requests().size()).toHex(' '), Requests().toHex(' '));
        // Bit 0 is OPT 1, whose command comes from the INI text.
        line.Write(Keys(0x5F, 0x0001));
        ASSERT_TRUE(commands.WaitFor(1));
        EXPECT_EQ(commands.Settled(), QStringList{"ON AIR"});

        // Scripts find the remote by its place among the console remotes.
        auto script = TOndalisScript::Create(program.fInstance);
        // The command set under DMAX_INPUT_MAX is read back under 32. The result joins "ON AIR",
        // "OPT 32", 0 because no fader is on channel 7, and the port, with spaces between them.
        script->Script() = QStringList{"var r: IDMAXRemote;",
                                       "begin",
                                       "  r := DMAXRemote(0);",
                                       "  r.SetCommand(dkOPT, DMAX_INPUT_MAX, true, 'OPT 32');",
                                       "  r.SetPFL(2);",
                                       "  SetRuntimeData('dmax', r.GetCommand(dkOPT, 1, true) + ' ' + "
                                       "r.GetCommand(dkOPT, 32, true) + ' ' +",
                                       "    IntToStr(r.GetFaderOfChannel(7)) + ' ' + r.GetPort);",
                                       "end."};
        script->Compile();
        script->Execute();
        EXPECT_EQ(program.fInstance->GetRuntimeData("dmax"), "ON AIR OPT 32 0 " + line.Device());
        // The restart of the changed remote asks again; then the PFL goes.
        const QByteArray sent = Requests() + Hex("02 33 01 00 02 00 02 03");
        EXPECT_EQ(line.Read(sent.size()).toHex(' '), sent.toHex(' '));
        auto missing = TOndalisScript::Create(program.fInstance);
        // Index 1 is past the only remote. The script still compiles; the error comes when it
        // runs.
        missing->Script() = QStringList{"begin", "  DMAXRemote(1).SetPFL(0);", "end."};
        missing->Compile();
        EXPECT_TRUE(ErrorOf([&] { missing->Execute(); }).contains("Unable to locate remote: No such item"));
    }
    // The recorder and the scripts were made with the program's instance; the block has destroyed
    // them before Finish runs.
    program.Finish();
}

} // namespace
