/*
 * Plays the device's side of the WheatNet connection on a local TCP port, checks the subscriptions
 * that the remotes send and feeds them events. An added remote connects to the listener,
 * subscribes to what has commands, and then runs the command that matches an event. Batches of
 * events end with a marker, an event whose command is MARK, so a test can tell that the events
 * before it ran nothing. The last test makes the same exchange with a whole program started from
 * settings text.
 */
#include "modules/Wheatstone/WheatNetRemotes.h"
#include "app/ProgramWithRemotes.h"
#include "Classes/Lists/ConfigStringList.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Object/Factory.h"
#include "Classes/RemoteFixtures.h"
#include "modules/TCPRemote/SocketFixtures.h"
#include "modules/Wheatstone/WheatstoneModule.h"

#include <gtest/gtest.h>

namespace {

QStringList Peer(int iPort, const QStringList& iMore) {
    return QStringList{"Host=127.0.0.1", QStringLiteral("Port=%1").arg(iPort)} + iMore;
}

// The device's end: sends events and reads what the remote sends, up to a marker.
class WheatNetTest : public ::testing::Test {
protected:
    // Adds the remote, which makes it connect, and accepts the connection. The settings need the
    // command MARK on the marker's event if Run is to be used.
    template <class T>
    std::shared_ptr<T> Connect(const QStringList& iConfig) {
        auto remote = f.AddRemote<T>(Peer(fDevice.Port(), iConfig));
        fLine = fDevice.Accept();
        EXPECT_TRUE(fLine.IsValid());
        return remote;
    }
    // What the events run, once the marker's command shows that all before it are through.
    QStringList Run(const QByteArray& iEvents, const QByteArray& iMarker) {
        // Events and marker go out in one write with the marker last, so its command can only come
        // after theirs. The marker's own command is left out of the result.
        return f.fCommands.ThroughMarker([&] { EXPECT_TRUE(fLine.Send(iEvents + iMarker)); });
    }

    TRemoteFixture f;
    TTestListener fDevice;
    TTestConnection fLine;
};

TEST_F(WheatNetTest, TheMixerSubscribesOnlyTheInputsWithCommandsAndRunsTheirSwitchEvents) {
    const auto remote = Connect<TWheatNetMixerRemote>({"Input3CueOff=CUE OFF 3", "Input5ChannelOn=ON 5",
                                                       "Input5CueOff=CUE OFF 5", "Input64ChannelOff=MARK"});
    // One subscription serves both the on and the off command of a kind: CUE:1 is sent for input
    // 3, which has only a CueOff command. Inputs come in rising order, ON before CUE.
    EXPECT_EQ(
        fLine.ReadUntil("<INPUTSUBSCRIBE:64|ON:1>"),
        "<INPUTSUBSCRIBE:3|CUE:1><INPUTSUBSCRIBE:5|ON:1><INPUTSUBSCRIBE:5|CUE:1><INPUTSUBSCRIBE:64|ON:1>");
    const QByteArray mark = "<INPUT_EVENT:64|ON:0>";
    struct TCase {
        const char* Name;
        QByteArray Events;
        QStringList Commands;
    };
    // Input 5 has commands for ON:1 and CUE:0 only, so ON:0 finds none. Inputs run from 1 to 64,
    // which rules out 0 and 65, and a stray > between messages is skipped.
    const TCase cases[] = {
        {"channel on", "<INPUT_EVENT:5|ON:1>", {"ON 5"}},
        {"cue off", "<INPUT_EVENT:5|CUE:0>", {"CUE OFF 5"}},
        {"an event without a command", "<INPUT_EVENT:5|ON:0><INPUT_EVENT:3|CUE:1>", {}},
        {"inputs out of range, another level, another kind",
         "<INPUT_EVENT:65|ON:1><INPUT_EVENT:0|ON:1><INPUT_EVENT:5|ON:2><INPUT_EVENT:5|PGM:1>",
         {}},
        {"text outside the messages and two in one read",
         "noise<INPUT_EVENT:3|CUE:0>x>y<INPUT_EVENT:5|ON:1>",
         {"CUE OFF 3", "ON 5"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Run(c.Events, mark), c.Commands);
    }
    // A message in two reads counts once, when its end arrives.
    ASSERT_TRUE(fLine.Send("<INPUT_EVENT:5|O"));
    EXPECT_EQ(Run("N:1>", mark), QStringList{"ON 5"});

    // New commands apply at once, and the device is told of the new subscriptions without a
    // new connection.
    TWheatstoneInputCommands commands = remote->GetInputCommands();
    // Index 9 is input 10, as the array starts with input 1.
    commands[9][int(TWheatstoneInputCommand::icChannelOn)] = "ON 10";
    remote->SetInputComands(commands);
    // The whole set is sent again, not just the new subscription for input 10.
    EXPECT_EQ(
        fLine.ReadUntil("<INPUTSUBSCRIBE:64|ON:1>"),
        "<INPUTSUBSCRIBE:3|CUE:1><INPUTSUBSCRIBE:5|ON:1><INPUTSUBSCRIBE:5|CUE:1><INPUTSUBSCRIBE:10|ON:1>"
        "<INPUTSUBSCRIBE:64|ON:1>");
    EXPECT_EQ(Run("<INPUT_EVENT:10|ON:1>", mark), QStringList{"ON 10"});
}

TEST_F(WheatNetTest, AMessageThatNeverEndsIsDroppedAndADroppedConnectionSubscribesAgain) {
    Connect<TWheatNetMixerRemote>({"Input5ChannelOn=ON 5", "Input64ChannelOff=MARK"});
    const QByteArray subscriptions = "<INPUTSUBSCRIBE:5|ON:1><INPUTSUBSCRIBE:64|ON:1>";
    EXPECT_EQ(fLine.ReadUntil("<INPUTSUBSCRIBE:64|ON:1>"), subscriptions);
    const QByteArray mark = "<INPUT_EVENT:64|ON:0>";
    // No > ends this message and it is longer than the input buffer's limit, so the remote has to
    // drop it.
    ASSERT_TRUE(fLine.Send("<INPUT_EVENT:5|ON:1" + QByteArray(TBaseTCPRemote::cMaxInBuffer + 100, ' ')));
    // Waiting for the log entry keeps the next event from being joined to the text that is
    // dropped.
    ASSERT_TRUE(WaitUntil([&] { return f.LogTexts().filter("Message too long, dropped").size() == 1; }));
    EXPECT_EQ(Run("<INPUT_EVENT:5|ON:1>", mark), QStringList{"ON 5"});

    ASSERT_TRUE(fLine.Send("<INPUT_EVENT:5|"));
    fLine.Close();
    fLine = fDevice.Accept();
    ASSERT_TRUE(fLine.IsValid());
    EXPECT_EQ(fLine.ReadUntil("<INPUTSUBSCRIBE:64|ON:1>"), subscriptions);
    // If the half message from the old connection were kept, ON:1> would complete it and ON 5
    // would run twice.
    EXPECT_EQ(Run("ON:1><INPUT_EVENT:5|ON:1>", mark), QStringList{"ON 5"});
}

// The device drops a connection that stays silent: the mixer asks for its model every 10 s.
TEST_F(WheatNetTest, WhileConnectedTheMixerAsksForTheModelEveryTenSeconds) {
    Connect<TWheatNetMixerRemote>({"Input1ChannelOn=ON 1"});
    const auto start = std::chrono::steady_clock::now();
    QByteArray received;
    // The limit of 20 s ends the loop when no request comes; the short reads let it stop soon
    // after one does.
    while (!received.contains("<SYS?MODEL>") &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(20))
        received += fLine.ReadFor(std::chrono::milliseconds(200));
    EXPECT_EQ(received, "<INPUTSUBSCRIBE:1|ON:1><SYS?MODEL>");
    // The clock starts only after the connection was accepted, so the remote's own interval may
    // have begun a little earlier; the bound is therefore 9.5 s and not 10.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(9500));
}

TEST_F(WheatNetTest, TheBladeSubscribesItsSLIOsAndRunsTheirLevels) {
    const auto remote =
        Connect<TWheatNetBladeRemote>({"SLIO12On=ON 12", "SLIO12Off=OFF 12", "SLIO192On=MARK"});
    EXPECT_EQ(fLine.ReadUntil("<SLIOSUB:192|LVL:1>"), "<SLIOSUB:12|LVL:1><SLIOSUB:192|LVL:1>");
    const QByteArray mark = "<SLIOEVENT:192|LVL:1>";
    // Level 1 runs the On command, and level 5 runs the Off command just as 0 does.
    EXPECT_EQ(Run("<SLIOEVENT:12|LVL:1><SLIOEVENT:12|LVL:0><SLIOEVENT:12|LVL:5>", mark),
              (QStringList{"ON 12", "OFF 12", "OFF 12"}));
    // SLIOs run from 1 to 192, 13 has no command, and the two-digit level 12 is ignored.
    EXPECT_EQ(Run("<SLIOEVENT:193|LVL:1><SLIOEVENT:0|LVL:1><SLIOEVENT:13|LVL:1><SLIOEVENT:12|LVL:12>", mark),
              QStringList{});
    EXPECT_EQ(remote->GetSLIOCommand(12, false), "OFF 12");
    EXPECT_THROW(remote->GetSLIOCommand(193, true), ERangeError);
    EXPECT_THROW(remote->SetSLIOCommand(0, true, "X"), ERangeError);
}

TEST(WheatNetRemotes, WithoutCommandsNothingIsSubscribedAndTheSettingsKeepOnlyCommandsSet) {
    TRemoteFixture f;
    TTestListener device;
    const auto mixer = f.AddRemote<TWheatNetMixerRemote>(Peer(device.Port(), {}));
    TTestConnection line = device.Accept();
    ASSERT_TRUE(line.IsValid());
    EXPECT_EQ(line.ReadFor(std::chrono::milliseconds(500)), "");
    EXPECT_EQ(CreateObject<TWheatNetMixerRemote>(f.fInstance)->GetPort(), 55777);
    EXPECT_EQ(CreateObject<TWheatNetBladeRemote>(f.fInstance)->GetPort(), 55776);

    auto values = std::make_shared<TConfigStringList>();
    values->Add("Input1ChannelOn=A");
    values->Add("Input64CueOff=B");
    mixer->SetConfig(values);
    const IConfigValuesPtr stored = mixer->GetConfig();
    EXPECT_EQ(stored->ReadString("Input1ChannelOn", ""), "A");
    EXPECT_EQ(stored->ReadString("Input64CueOff", ""), "B");
    // A command that is not set leaves no key at all, not an empty one.
    EXPECT_EQ(stored->IndexOfName("Input1ChannelOff"), -1);
    EXPECT_EQ(mixer->GetInputCommands()[63][int(TWheatstoneInputCommand::icCueOff)], "B");
}

TEST(WheatstoneModule, TheProgramsModulesRegisterTheRemotesAndTheStartUpMakesTheConfiguredOne) {
    TTestListener device;
    TProgramWithRemotes program(
        QStringLiteral("[Remote0]\r\nType=WheatNetBlade\r\nHost=127.0.0.1\r\nPort=%1\r\nSLIO2On=ON AIR\r\n")
            .arg(device.Port()));
    // Declared outside the block, so that the device's end is still open when Finish has to close
    // the remote's end.
    TTestConnection line;
    {
        const IModulePtr module = program.Module("Wheatstone");
        ASSERT_NE(std::dynamic_pointer_cast<IWheatstoneModule>(module), nullptr);
        EXPECT_EQ(module->GetDescription(), "Wheatstone WheatNet-IP remote control");
        ASSERT_EQ(program.fInstance->GetRemoteController()->GetCount(), 1);
        // Recording starts before the remotes are activated, so the first command cannot be
        // missed.
        TCommandRecorder commands(program.fInstance);
        program.fInstance->GetRemoteController()->SetActive(true);
        line = device.Accept();
        ASSERT_TRUE(line.IsValid());
        EXPECT_EQ(line.ReadUntil(">"), "<SLIOSUB:2|LVL:1>");
        ASSERT_TRUE(line.Send("<SLIOEVENT:2|LVL:1>"));
        ASSERT_TRUE(commands.WaitFor(1));
        EXPECT_EQ(commands.Settled(), QStringList{"ON AIR"});
    }
    program.Finish();
    EXPECT_TRUE(line.WaitForClose());
}

} // namespace
