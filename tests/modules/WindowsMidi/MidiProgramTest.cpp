#include "Classes/Object/Exceptions.h"
#include "Classes/Scripting/OndalisScript.h"
#include "modules/WindowsMidi/MidiRemote.h"

#include "modules/Scripting/ScriptingFixture.h"
#include "modules/WindowsMidi/MidiFixtures.h"

#include <gtest/gtest.h>

namespace {

// The real program with its module list on a JACK server of the test, whose MIDI client was
// there before the program started: its port "send0" is the program's input device 0 and its
// port "receive" the program's output device 0.
class MidiProgramTest : public ScriptingFixture {
protected:
    void SetUp() override {
        SKIP_JACK_MIDI_EVENTS_UNDER_THREAD_SANITIZER();
        ASSERT_TRUE(fJack.Server().Failure().isEmpty()) << fJack.Server().Failure().toStdString();
        fClient = std::make_unique<TMidiTestClient>(1);
        QDir(Root()).mkpath("config");
        QFile file(Root() + "/config/remote.ini");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Remote0]\r\nType=MIDI\r\nDevice=0\r\n"
                   "Command0_Type=MidiCommand\r\nCommand0_Status=144\r\nCommand0_Data1=60\r\n"
                   "Command0_Data2Condition=Greater\r\nCommand0_Data2=0\r\nCommand0_Command=ON AIR\r\n");
    }
    void TearDown() override {
        // The program leaves the server before it stops.
        ScriptingFixture::TearDown();
        fClient.reset();
    }
    // Runs the main block of a script; its error text, or empty.
    QString Run(const QString& iBody) {
        try {
            const auto script = TOndalisScript::Create(fInstance);
            script->Script() = QStringList{QStringLiteral("begin ") + iBody + QStringLiteral(" end.")};
            script->Compile();
            script->Execute();
        } catch (const Exception& e) {
            return e.Message();
        }
        return {};
    }

    TDefaultJackServer fJack;
    std::unique_ptr<TMidiTestClient> fClient;
};

// A key press on a controller puts the program on air through its MIDI remote, and a
// background script hears the same key and a system-exclusive message.
TEST_F(MidiProgramTest, ANoteOnOfAJackClientRunsTheRemotesCommandAndReachesBackgroundScripts) {
    const QString file = WriteScript(
        "midi.kxs",
        "procedure OnMidiMessage(iDevice, iStatus, iData1, iData2: Integer);\n"
        "begin SetRuntimeData('m', IntToStr(iDevice) + ' ' + IntToStr(iStatus) + ' ' + IntToStr(iData1)"
        " + ' ' + IntToStr(iData2)); end;\n"
        "procedure OnMidiSysex(iDevice: Integer; iData: string);\n"
        "begin SetRuntimeData('s', IntToStr(iDevice) + ' ' + IntToStr(Length(iData)) + ' ' +"
        " IntToStr(Ord(iData[2]))); end;\n");
    Create("playout", {file});
    fInstance->Startup();
    ASSERT_TRUE(WaitForLog("Loaded background script " + file));
    const IRemoteControllerPtr remotes = fInstance->GetRemoteController();
    ASSERT_EQ(remotes->GetCount(), 1);
    const auto remote = std::dynamic_pointer_cast<IMidiRemote>(remotes->GetItem(0));
    ASSERT_NE(remote, nullptr);
    remotes->SetActive(true);
    ASSERT_TRUE(remote->GetActive());
    ASSERT_TRUE(WaitUntil([&] { return ConnectionsOf(fJack.Server(), "tester:send0").size() == 1; }));
    EXPECT_FALSE(fInstance->GetOnAir());
    fClient->Send(0, {0x90, 60, 100});
    EXPECT_TRUE(WaitUntil([&] { return fInstance->GetOnAir(); }));
    EXPECT_TRUE(WaitForData("m", "0 144 60 100"));
    fClient->Send(0, {0xF0, 0x7D, 0x01, 0xF7});
    EXPECT_TRUE(WaitForData("s", "0 4 125"));
}

// A script's MIDI output reaches a JACK client; opening a device twice leaves one open port,
// not two, and the errors name the device.
TEST_F(MidiProgramTest, AScriptsMessageReachesAJackClientAndASecondOpenLeavesOnePort) {
    Create("playout");
    EXPECT_EQ(Run("SetRuntimeData('n', IntToStr(midiOutGetNumDevs));"), QString());
    EXPECT_EQ(Data("n"), "1");
    EXPECT_EQ(Run("MidiOutOpen(0); MidiOutOpen(0);"), QString());
    // JACK takes a new connection into its graph in a later cycle: what is sent before then
    // reaches no one, as with any JACK client, so the messages go once it is there.
    EXPECT_TRUE(WaitUntil([&] { return ConnectionsOf(fJack.Server(), "tester-in:receive").size() == 1; }));
    EXPECT_EQ(ConnectionsOf(fJack.Server(), "tester-in:receive").size(), 1)
        << ConnectionsOf(fJack.Server(), "tester-in:receive").join(' ').toStdString();
    EXPECT_EQ(Run("MidiOut(0, $90, 60, 127); MidiOutSysEx(0, #$F0#$7D#$F7);"), QString());
    EXPECT_EQ(fClient->Received(), "90 3c 7f");
    EXPECT_EQ(fClient->Received(), "f0 7d f7");
    // Another script uses and closes the device that the first opened.
    EXPECT_EQ(Run("MidiOut(0, $C0, 5, 0); MidiOutClose(0);"), QString());
    EXPECT_EQ(fClient->Received(), "c0 05");
    EXPECT_TRUE(WaitUntil([&] { return ConnectionsOf(fJack.Server(), "tester-in:receive").isEmpty(); }));

    EXPECT_TRUE(Run("MidiOut(0, $90, 60, 127);").contains("MIDI device 0 is not open"));
    EXPECT_TRUE(Run("MidiOutClose(5);").contains("MIDI device 5 is not open"));
    EXPECT_TRUE(Run("MidiOutOpen(-1);").contains("Range check error"));
    EXPECT_TRUE(Run("MidiOutOpen(1);").contains("MidiOutOpen (device 1): Error"));
    EXPECT_EQ(Run("MidiOutListDevices;"), QString());
    EXPECT_TRUE(WaitForLog("Device 0: tester-in:receive"));
    EXPECT_EQ(fClient->Rest(), QByteArray());
}

} // namespace
