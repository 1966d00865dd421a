/*
 * Runs the MIDI module, its remotes and their commands against a real JACK server, with a test
 * client playing the part of the controller hardware. Bytes sent on a client port travel through
 * JACK into the module, come out as messages for one input device, and reach the remotes that
 * acquired that device, whose matching commands end up in the fixture's command recorder. Opening,
 * closing and delivery happen asynchronously, so the tests wait for a port connection before they
 * send and wait for results afterwards. Devices are counted by user, and several tests check that
 * count through the errors of a release too many. The last two tests send nothing through JACK:
 * they cover loading and saving of a configuration and the matching rule of a single command.
 */
#include "modules/WindowsMidi/MidiRemote.h"
#include "Classes/Object/Exceptions.h"
#include "modules/WindowsMidi/MidiCommand.h"
#include "modules/WindowsMidi/WindowsMidiModule.h"

#include "modules/WindowsMidi/MidiFixtures.h"

#include <gtest/gtest.h>

namespace {

// The program's remotes with the MIDI module on a JACK server of the test, whose client has
// iOutputs output ports: the module's input devices 0, 1, ...
struct TMidiFixture : TRemoteFixture {
    // When the server did not start, the constructor returns early and leaves fClient and fModule
    // null. Ready() reports that state, so a test checks it before it touches the module.
    explicit TMidiFixture(int iOutputs = 2) {
        if (!fJack.Server().Failure().isEmpty())
            return;
        // The client registers its ports before the module is initialized, so they already exist
        // when the module starts.
        fClient = std::make_unique<TMidiTestClient>(iOutputs);
        fModule = CreateObject<TWindowsMidiModule>(fInstance);
        // Remotes are configured with text lines and are never handed the module, so it has to be
        // in the instance's module list before one is added.
        fInstance->GetModules()->Add(fModule);
        fModule->Initialize();
    }
    // Stopping the remotes makes them release their devices while the module still works; only
    // then are they dropped and the module finalized. The members go after this body, so the
    // server is still running throughout.
    ~TMidiFixture() {
        // Everything lets go of the server before it stops.
        fInstance->GetRemoteController()->SetActive(false);
        fInstance->GetRemoteController()->Clear();
        if (fModule)
            fModule->Finalize();
    }
    TMidiFixture(const TMidiFixture&) = delete;
    TMidiFixture& operator=(const TMidiFixture&) = delete;

    // The program's connections to the test client's output port of input device iDevice.
    QStringList ConnectionsOfDevice(int iDevice) {
        // The lines of the module's device list are the JACK port names, in device order, so the
        // device number picks the port to look up. iDevice must be a valid index into that list.
        return ConnectionsOf(fJack.Server(), Lines(fModule->GetInputDevices()).at(iDevice));
    }
    bool Ready() const { return fModule != nullptr; }

    // Declared first, so JACK_DEFAULT_SERVER is set before the client connects, and the server is
    // destroyed after the client and the fixture's module pointer.
    TDefaultJackServer fJack;
    std::unique_ptr<TMidiTestClient> fClient;
    std::shared_ptr<TWindowsMidiModule> fModule;
};

// A failed ASSERT_TRUE returns from the function it stands in, so this belongs directly in the
// test body; in a helper it would end only the helper.
#define ASSERT_JACK(f) ASSERT_TRUE((f).Ready()) << (f).fJack.Server().Failure().toStdString()

// The module's messages, as "type:data,data,...".
struct TModuleMessages {
    TModuleMessages(const IInstanceDataPtr& iInstance, const IObservablePtr& iModule)
        : fQueue(iInstance, QStringLiteral("TModuleMessages")), fModule(iModule) {
        // The handler is set before observing starts, so no message can arrive without one. It
        // captures this, which is why the recorder cannot be copied.
        fQueue.SetOnMessage([this](const IBaseMessagePtr& m) { fMessages.Record(m); });
        fQueue.BeginObserve(fModule);
    }
    ~TModuleMessages() { fQueue.EndObserve(fModule); }
    TModuleMessages(const TModuleMessages&) = delete;
    TModuleMessages& operator=(const TModuleMessages&) = delete;
    QStringList Texts() {
        QStringList texts;
        for (const IBaseMessagePtr& m : fMessages.Messages()) {
            QStringList data;
            // Byte arrays are written as hex because their bytes are not readable text; other
            // values use their own text form. A system-exclusive message from device 1 becomes
            // "MIDI_SYSEX:1,f0 7d 01 02 f7".
            for (int i = 0; i < m->GetDataCount(); ++i)
                data << (m->GetData(i).typeId() == QMetaType::QByteArray
                             ? m->GetData(i).toByteArray().toHex(' ')
                             : m->GetData(i).toString());
            texts << m->GetMessageType() + ":" + data.join(',');
        }
        return texts;
    }

    TDefaultMessageQueue fQueue;
    IObservablePtr fModule;
    TMessageRecorder fMessages;
};

TEST(MidiModule, EventsOfAJackClientBecomeMessagesOfTheirDeviceAndRealTimeNoiseNone) {
    SKIP_JACK_MIDI_EVENTS_UNDER_THREAD_SANITIZER();
    TMidiFixture f;
    ASSERT_JACK(f);
    ASSERT_EQ(f.fModule->GetInputDevices()->GetCount(), 2);
    TModuleMessages messages(f.fInstance, f.fModule);
    f.fModule->AcquireInputDevice(1);
    // Bytes sent before JACK has made the connection reach no one, so the test waits for it first.
    ASSERT_TRUE(WaitUntil([&] { return f.ConnectionsOfDevice(1).size() == 1; }));
    // Active sensing and timing clock go first: had either passed, it would lead the record.
    f.fClient->Send(1, {0xFE});
    f.fClient->Send(1, {0xF8});
    f.fClient->Send(1, {0x92, 60, 100});
    f.fClient->Send(1, {0xF0, 0x7D, 0x01, 0x02, 0xF7});
    // A program change carries a single data byte; the module fills the absent second one with 0,
    // giving 192,5,0.
    f.fClient->Send(1, {0xC0, 5});
    ASSERT_TRUE(messages.fMessages.WaitFor(3));
    EXPECT_EQ(messages.Texts(), (QStringList{"MIDI_MESSAGE:1,146,60,100", "MIDI_SYSEX:1,f0 7d 01 02 f7",
                                             "MIDI_MESSAGE:1,192,5,0"}));
    f.fModule->ReleaseInputDevice(1);
    EXPECT_TRUE(WaitUntil([&] { return f.ConnectionsOfDevice(1).isEmpty(); }));

    // With two ports the valid devices are 0 and 1. An index outside them is a range error, while
    // releasing valid device 0 without a user gives a different error.
    EXPECT_EQ(ErrorOf([&] { f.fModule->AcquireInputDevice(2); }), "Range check error");
    EXPECT_EQ(ErrorOf([&] { f.fModule->ReleaseInputDevice(-1); }), "Range check error");
    EXPECT_EQ(ErrorOf([&] { f.fModule->ReleaseInputDevice(0); }), "MIDI input 0 is not in use");
    // The failed release changed nothing: the device opens again at its first user.
    f.fModule->AcquireInputDevice(0);
    EXPECT_TRUE(WaitUntil([&] { return f.ConnectionsOfDevice(0).size() == 1; }));
    f.fModule->ReleaseInputDevice(0);
}

TEST(MidiModule, ADeviceSharedByTwoRemotesIsOpenOnceAndClosesOnTheLastRelease) {
    TMidiFixture f;
    ASSERT_JACK(f);
    const auto first = f.AddRemote<TMidiRemote>({"Device=0"});
    const auto second = f.AddRemote<TMidiRemote>({"Device=0"});
    ASSERT_TRUE(first->GetActive() && second->GetActive());
    EXPECT_TRUE(WaitUntil([&] { return f.ConnectionsOfDevice(0).size() == 1; }));
    first->SetActive(false);
    // Checked at once, without waiting: the second remote still uses the device, so the first
    // one's release must not close it.
    EXPECT_EQ(f.ConnectionsOfDevice(0).size(), 1);
    second->SetActive(false);
    EXPECT_TRUE(WaitUntil([&] { return f.ConnectionsOfDevice(0).isEmpty(); }));
}

TEST(MidiRemote, AMessageOfItsDeviceRunsEveryMatchingCommandInListOrder) {
    SKIP_JACK_MIDI_EVENTS_UNDER_THREAD_SANITIZER();
    TMidiFixture f;
    ASSERT_JACK(f);
    // Command1 names neither condition nor second byte, which means "equals 0". A note-on with 100
    // therefore runs Command0 and Command2, and one with 0 runs Command1 and Command2. Command3
    // serves as the end marker.
    const auto remote = f.AddRemote<TMidiRemote>({
        "Device=1",
        "Command0_Type=MidiCommand",
        "Command0_Status=144",
        "Command0_Data1=60",
        "Command0_Data2Condition=Greater",
        "Command0_Data2=0",
        "Command0_Command=PRESS $DATA2",
        "Command1_Type=MidiCommand",
        "Command1_Status=144",
        "Command1_Data1=60",
        "Command1_Command=RELEASE",
        "Command2_Type=MidiCommand",
        "Command2_Status=144",
        "Command2_Data1=60",
        "Command2_Data2Condition=Any",
        "Command2_Command=ANY $DATA2",
        "Command3_Type=MidiCommand",
        "Command3_Status=176",
        "Command3_Data1=1",
        "Command3_Data2Condition=Any",
        "Command3_Command=MARK",
    });
    ASSERT_TRUE(remote->GetActive());
    ASSERT_TRUE(WaitUntil([&] { return f.ConnectionsOfDevice(1).size() == 1; }));
    // Device 0 is not the remote's: its messages run nothing, though nobody else has it open
    // either (so they never arrive). The other channel's note-on matches nothing.
    EXPECT_EQ(f.fCommands.ThroughMarker([&] {
        f.fClient->Send(0, {0x90, 60, 100});
        f.fClient->Send(1, {0x90, 60, 100});
        f.fClient->Send(1, {0x90, 60, 0});
        f.fClient->Send(1, {0x91, 60, 100});
        // The marker goes last on the same port, so whatever the earlier messages trigger is
        // recorded before it. It is not part of the expected list.
        f.fClient->Send(1, {0xB0, 1, 0});
    }),
              (QStringList{"PRESS 100", "ANY 100", "RELEASE", "ANY 0"}));

    // A disabled remote hears the messages and runs nothing.
    remote->SetEnabled(false);
    f.fCommands.Clear();
    f.fClient->Send(1, {0x90, 60, 100});
    // The disabled remote no longer runs its own MARK, so a second remote on the same device
    // supplies the marker.
    const auto marker = f.AddRemote<TMidiRemote>({"Device=1", "Command0_Type=MidiCommand",
                                                  "Command0_Status=176", "Command0_Data1=1",
                                                  "Command0_Data2Condition=Any", "Command0_Command=MARK"});
    EXPECT_EQ(f.fCommands.ThroughMarker([&] { f.fClient->Send(1, {0xB0, 1, 0}); }), QStringList());
}

// A change of device on a working remote restarts it: the device it had is released and the
// new one acquired, and nothing is left open after it stops.
TEST(MidiRemote, ADeviceChangeReleasesTheDeviceItHadAndAcquiresTheNewOne) {
    TMidiFixture f;
    ASSERT_JACK(f);
    const auto remote = f.AddRemote<TMidiRemote>({"Device=0"});
    ASSERT_TRUE(WaitUntil([&] { return f.ConnectionsOfDevice(0).size() == 1; }));
    remote->SetDevice(1);
    EXPECT_TRUE(remote->GetActive());
    EXPECT_TRUE(WaitUntil([&] { return f.ConnectionsOfDevice(0).isEmpty(); }));
    EXPECT_TRUE(WaitUntil([&] { return f.ConnectionsOfDevice(1).size() == 1; }));
    remote->SetActive(false);
    EXPECT_TRUE(WaitUntil([&] { return f.ConnectionsOfDevice(1).isEmpty(); }));
    // The search text is also part of "deactivating", so a logged problem in either direction
    // would fail here.
    for (const QString& line : f.LogTexts())
        EXPECT_FALSE(line.contains("activating")) << line.toStdString();
    // Both devices have no users: each takes exactly one again.
    f.fModule->AcquireInputDevice(0);
    // The first release undoes the acquire just above it. The next one must fail; a user left over
    // from the remote would let it succeed.
    f.fModule->ReleaseInputDevice(0);
    EXPECT_EQ(ErrorOf([&] { f.fModule->ReleaseInputDevice(0); }), "MIDI input 0 is not in use");
    EXPECT_EQ(ErrorOf([&] { f.fModule->ReleaseInputDevice(1); }), "MIDI input 1 is not in use");
}

TEST(MidiRemote, TheFlatFormLoadsAsCommandsAndOnlyTheCommandKeysAreWritten) {
    TMidiFixture f(0);
    ASSERT_JACK(f);
    struct TCase {
        QStringList fConfig;
        QStringList fCommands; // status, data 1, condition, data 2, text
    };
    // MessageN holds three hex bytes: status, data 1 and data 2. The low seven bits of the data
    // bytes are values, and their top bits choose the condition: neither set is Equals, only the
    // first Greater, only the second Less, both Any. So 90BCFF gives 144, 60, Any, 127. Reading
    // stops at the first missing or empty MessageN, which is why Message3 is ignored without a
    // Message2. A missing ActionN leaves the text empty, and CommandN entries come before the
    // converted ones.
    const TCase cases[] = {
        {{"Message0=903C80", "Action0=PLAYER 1 START"}, {"144 60 Less 0 PLAYER 1 START"}},
        {{"Message0=90BCFF", "Message1=903C00", "Action1=B", "Message3=903C00"},
         {"144 60 Any 127 ", "144 60 Equals 0 B"}},
        {{"Message0=B001FF", "Message1=", "Message2=903C00"}, {"176 1 Less 127 "}},
        {{"Message1=903C00", "Action1=B"}, {}},
        {{"Command0_Type=MidiCommand", "Command0_Status=128", "Command0_Command=A", "Message0=80BC00"},
         {"128 0 Equals 0 A", "128 60 Greater 0 "}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.fConfig.join(' ').toStdString());
        auto remote = CreateObject<TMidiRemote>(f.fInstance);
        auto values = std::make_shared<TConfigStringList>();
        for (const QString& line : c.fConfig)
            values->Add(line);
        remote->SetConfig(values);
        QStringList commands;
        for (int i = 0; i < remote->GetCommands()->GetCount(); ++i) {
            const IMidiCommandPtr command = remote->GetCommands()->GetItem(i);
            commands << QStringLiteral("%1 %2 %3 %4 %5")
                            .arg(command->GetStatus())
                            .arg(command->GetData1())
                            .arg(TEnum<TDataCondition>::ToKey(command->GetData2Condition()))
                            .arg(command->GetData2())
                            .arg(command->GetCommand());
        }
        EXPECT_EQ(commands, c.fCommands);
        const auto saved = std::dynamic_pointer_cast<IStrings>(remote->GetConfig());
        ASSERT_NE(saved, nullptr);
        const QString text = saved->GetText();
        // This searches the whole saved text, values included, so the command texts in the cases
        // must not contain either word.
        EXPECT_FALSE(text.contains("Message") || text.contains("Action")) << text.toStdString();
        EXPECT_EQ(text.contains("Command0_Type=MidiCommand"), !c.fCommands.isEmpty()) << text.toStdString();
    }
    // Not hexadecimal, and eight digits with the top bit set: the remote cannot be made.
    for (const char* bad : {"Message0=90XY00", "Message0=80000000"}) {
        // 80000000 is valid hex but is 2147483648, one more than a signed 32-bit integer holds.
        // Any error text passes; only the absence of an error fails.
        auto remote = CreateObject<TMidiRemote>(f.fInstance);
        auto values = std::make_shared<TConfigStringList>();
        values->Add(QString::fromLatin1(bad));
        EXPECT_NE(ErrorOf([&] { remote->SetConfig(values); }), "(no error)") << bad;
    }
}

TEST(MidiCommand, TheConditionComparesTheSecondByteAndThePlaceholderIsExact) {
    TRemoteFixture f;
    // One command serves all cases, so each case sets both the condition and the stored value.
    const auto command = CreateObject<TMidiCommand>(f.fInstance);
    command->SetStatus(0x90);
    command->SetData1(60);
    struct TCase {
        TDataCondition fCondition;
        int fData2;
        std::uint8_t fStatus;
        std::uint8_t fReceived;
        bool fMatches;
    };
    using enum TDataCondition;
    // The received byte is on the left of the comparison: dcLess with 64 accepts 63 and refuses
    // 64. The status must match exactly, channel included, even under dcAny.
    const TCase cases[] = {
        {dcGreater, 0, 0x90, 100, true},
        {dcGreater, 0, 0x90, 0, false},
        {dcGreater, 0, 0x91, 100, false},
        {dcEquals, 0, 0x90, 0, true},
        {dcNotEquals, 0, 0x90, 0, false},
        {dcLess, 64, 0x90, 63, true},
        {dcLess, 64, 0x90, 64, false},
        {dcLessOrEqual, 64, 0x90, 64, true},
        {dcGreaterOrEqual, 64, 0x90, 64, true},
        {dcGreaterOrEqual, 64, 0x90, 63, false},
        {dcAny, 0, 0x90, 255, true},
        {dcAny, 0, 0x80, 255, false},
        // A stored value beyond a byte is compared as it is.
        {dcLess, 300, 0x90, 255, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(TEnum<TDataCondition>::ToKey(c.fCondition).toStdString() + " " +
                     std::to_string(c.fReceived));
        command->SetData2Condition(c.fCondition);
        command->SetData2(c.fData2);
        EXPECT_EQ(command->Matches(c.fStatus, 60, c.fReceived), c.fMatches);
        // A different first data byte never matches, whatever the condition says about the second.
        EXPECT_FALSE(command->Matches(c.fStatus, 61, c.fReceived));
    }
    command->SetData2Condition(dcAny);
    // Each $DATA2 is replaced by the received value in decimal, while the lower-case $data2 stays
    // as it is.
    command->SetCommand("PLAYER 1-1 VOLUME $DATA2/127 ($DATA2, $data2)");
    command->ExecuteIfMatches(0x90, 60, 64);
    // The first data byte differs, so this adds nothing and the recorder holds just one command.
    command->ExecuteIfMatches(0x90, 61, 64);
    EXPECT_EQ(f.fCommands.Settled(), QStringList{"PLAYER 1-1 VOLUME 64/127 (64, $data2)"});
    f.fCommands.Clear();
    command->SetEnabled(false);
    command->ExecuteIfMatches(0x90, 60, 64);
    EXPECT_EQ(f.fCommands.Settled(), QStringList());
}

} // namespace
