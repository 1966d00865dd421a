/*
 * Plays the provider's side of an Ember+ connection over local TCP and checks what the consumer
 * remote asks, keeps in its tree and runs as commands. Requests and replies are built by
 * GlowFixture and compared byte for byte. The remote works on its own while the test watches, so
 * the tests first wait for a count of commands or a condition and then compare whole lists.
 * Further tests cover stored settings, the matching rules of a single command without a
 * connection, and the program's start-up with its module list.
 */
#include "modules/EmberPlus/EmberPlusConsumerRemote.h"
#include "app/ModuleOrder.h"
#include "Classes/Instance/InstanceEnd.h"
#include "Classes/Instance/OndalisInstance.h"
#include "Classes/Object/Factory.h"
#include "modules/EmberPlus/EmberPlusModule.h"

#include "Classes/RemoteFixtures.h"
#include "modules/EmberPlus/GlowFixtures.h"
#include "modules/EmberPlus/GlowTreeDump.h"
#include "modules/TCPRemote/SocketFixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace GlowFixture;

// The provider's end of one connection: what the consumer asks, frame by frame.
QByteArray NextRequest(TTestConnection& ioConnection) {
    // 0xFF can stand for the end of a frame because the framing escapes content bytes from 0xFD
    // up: a 0xFF inside the frame travels as FD DF.
    return ioConnection.ReadUntil(Bytes({0xFF}));
}

// The value of /A/gain (node 1 "A", parameter 3) as a qualified parameter.
QByteArray GainIs(std::initializer_list<int> iReal) {
    // The path 1.3 addresses the parameter without its enclosing node, and the empty identifier is
    // left out of the contents, so that the message carries nothing but a new value.
    return Frame(Root(Entry(QualifiedParameter({1, 3}, QByteArray(), Real(iReal)))));
}

// Real values in the binary form: 80, exponent (one byte), mantissa.
const std::initializer_list<int> cNine = {0x80, 0x00, 0x09};           // 9 * 2^0
const std::initializer_list<int> cTen = {0x80, 0x01, 0x05};            // 5 * 2^1
// The exponent byte 0xFF is -1 in two's complement, and 0x19 is 25. It also puts an escaped byte
// into the frame.
const std::initializer_list<int> cTwelveAndAHalf = {0x80, 0xFF, 0x19}; // 25 * 2^-1

// Sends all at once, or one byte per send.
bool Send(TTestConnection& ioConnection, const QByteArray& iBytes, bool iByteByByte) {
    if (!iByteByByte)
        return ioConnection.Send(iBytes);
    // TCP may join these bytes again on the way, so the receiver sees small pieces of varying
    // size, not surely single bytes.
    for (const char byte : iBytes)
        if (!ioConnection.Send(QByteArray(1, byte)))
            return false;
    return true;
}

// Answers the discovery of a provider with the node 1 "A" and its parameter 3 "gain".
void AnswerDiscovery(TTestConnection& ioConnection, std::initializer_list<int> iGain,
                     bool iByteByByte = false) {
    // A failed ASSERT here leaves this helper but not the test that called it. The hex texts make
    // a difference in the frames readable.
    ASSERT_EQ(NextRequest(ioConnection).toHex(' '), GetDirectoryOfRoot().toHex(' '));
    ASSERT_TRUE(Send(ioConnection, Frame(Root(Entry(Node(1, "A")))), iByteByByte));
    // The request for node 1 can come only after the reply above has told the remote of that node,
    // so the two exchanges must stay in this order.
    ASSERT_EQ(NextRequest(ioConnection).toHex(' '), GetDirectoryOf({1}).toHex(' '));
    // The node is named by its path alone; its identifier "A" is already known from the first
    // reply.
    ASSERT_TRUE(
        Send(ioConnection,
             Frame(Root(Entry(QualifiedNode({1}, QByteArray(), Entry(Parameter(3, "gain", Real(iGain))))))),
             iByteByByte));
}

// The remote's tree, once it holds iCount lines.
QStringList TreeOf(TEmberPlusConsumerRemote& iRemote, qsizetype iCount) {
    // Each poll replaces the lines. If the wait runs out, the last reading is returned, so that
    // the caller's comparison shows what the tree held.
    QStringList lines;
    WaitUntil([&] {
        iRemote.ReadTree([&](TGlowTree& iTree) { lines = GlowTreeLines(iTree); });
        return lines.size() >= iCount;
    });
    return lines;
}

// Three commands on one parameter: the first passes from 10 up, the second at any value, the third
// is switched off. At 9 this gives "ANY 9", at 10 "GAIN 10" and then "ANY 10".
QStringList RemoteConfig(int iPort) {
    return {QStringLiteral("Host=127.0.0.1"),
            QStringLiteral("Port=%1").arg(iPort),
            "Command0_Type=EmberPlusCommand",
            "Command0_Parameter=/A/gain",
            "Command0_ValueCondition=GreaterOrEqual",
            "Command0_Value=10",
            "Command0_Command=GAIN $VALUE",
            "Command1_Type=EmberPlusCommand",
            "Command1_Parameter=/A/gain",
            "Command1_ValueCondition=Any",
            "Command1_Command=ANY $VALUE",
            "Command2_Type=EmberPlusCommand",
            "Command2_Enabled=off",
            "Command2_Parameter=/A/gain",
            "Command2_ValueCondition=Any",
            "Command2_Command=NEVER"};
}

// A remote fixture whose factory knows the command class, as the module registers it.
struct TEmberPlusFixture : TRemoteFixture {
    // Registered in the constructor, so that the class is known before a test adds a remote whose
    // settings name the type EmberPlusCommand.
    TEmberPlusFixture() {
        fInstance->GetFactory().RegisterClass<IEmberPlusCommand>(
            TEmberPlusCommand::ClassType().CreateAdapter(), 0);
    }
};

// Records what the remote tells its observers of changed values.
struct TChangeRecorder {
    TChangeRecorder(const IInstanceDataPtr& iInstance, const IObservablePtr& iRemote)
        : fQueue(iInstance, QStringLiteral("TChangeRecorder")), fRemote(iRemote) {
        fQueue.SetOnMessage([this](const IBaseMessagePtr& m) {
            if (m->GetMessageType() == cEmberPlusParameterChanged)
                fChanges.Record(m);
        });
        // Observing starts in the constructor's body, when fChanges, the last member, exists; the
        // handler writes to it.
        fQueue.BeginObserve(fRemote);
    }
    // The observation must end before the members are destroyed, since fChanges goes before the
    // queue whose handler uses it.
    ~TChangeRecorder() { fQueue.EndObserve(fRemote); }
    // The handler keeps this object's address, so a copied recorder would still write into the
    // first one.
    TChangeRecorder(const TChangeRecorder&) = delete;
    TChangeRecorder& operator=(const TChangeRecorder&) = delete;
    // Each message carries the path and then the value's text, which gives entries such as
    // "/A/gain=9".
    QStringList Changes() {
        QStringList result;
        for (const IBaseMessagePtr& m : fChanges.Messages())
            result << m->GetData(0).toString() + "=" + m->GetData(1).toString();
        return result;
    }

    TDefaultMessageQueue fQueue;
    IObservablePtr fRemote;
    TMessageRecorder fChanges;
};

TEST(EmberPlusConsumerRemote, DiscoversTheProviderAndRunsTheMatchingCommandsInListOrderAfterEachConnect) {
    // Value texts follow the locale; the expected "12.5" needs one with a decimal point.
    const TLocaleScope point(QLocale::c());
    TEmberPlusFixture f;
    TTestListener provider;
    const auto remote = f.AddRemote<TEmberPlusConsumerRemote>(RemoteConfig(provider.Port()));
    ASSERT_EQ(remote->GetCommands()->GetCount(), 3);
    // The remote may already be connecting, but no value can be missed: the provider sends nothing
    // before AnswerDiscovery.
    TChangeRecorder changes(f.fInstance, remote);
    TTestConnection connection = provider.Accept();
    ASSERT_TRUE(connection.IsValid());
    AnswerDiscovery(connection, cNine);
    // The first value counts as a change from "(unknown)"; only "*" passes at 9.
    ASSERT_TRUE(f.fCommands.WaitFor(1));
    // Both enabled commands match at 10, which brings the total from 1 to 3.
    ASSERT_TRUE(connection.Send(GainIs(cTen)));
    ASSERT_TRUE(f.fCommands.WaitFor(3));
    // Three frames in one send. The second 12.5 is no change and runs nothing, so the total grows
    // by "GAIN 12.5", "ANY 12.5" and "ANY 9" to 6, and the observers hear of four changes in all.
    ASSERT_TRUE(connection.Send(GainIs(cTwelveAndAHalf) + GainIs(cTwelveAndAHalf) + GainIs(cNine)));
    ASSERT_TRUE(f.fCommands.WaitFor(6));
    EXPECT_EQ(f.fCommands.Settled(),
              (QStringList{"ANY 9", "GAIN 10", "ANY 10", "GAIN 12.5", "ANY 12.5", "ANY 9"}));
    ASSERT_TRUE(changes.fChanges.WaitFor(4));
    EXPECT_EQ(changes.Changes(), (QStringList{"/A/gain=9", "/A/gain=10", "/A/gain=12.5", "/A/gain=9"}));
    const QStringList tree{"1 /A", "1.3 /A/gain = 9"};
    EXPECT_EQ(TreeOf(*remote, 2), tree);

    // The provider goes away: the next connection starts from an empty tree, so that its
    // first value is a change again. Its answers come a byte at a time and give the same tree.
    f.fCommands.Clear();
    // The listener stays open, so the remote can connect again by itself and be accepted below.
    connection.Close();
    connection = provider.Accept();
    ASSERT_TRUE(connection.IsValid());
    AnswerDiscovery(connection, cNine, true);
    ASSERT_TRUE(f.fCommands.WaitFor(1));
    // The value was 9 before the connection closed as well; without an emptied tree this 9 would
    // be no change and the command would not run.
    EXPECT_EQ(f.fCommands.Settled(), QStringList{"ANY 9"});
    EXPECT_EQ(TreeOf(*remote, 2), tree);

    // New settings restart the remote on the same connection: its new tree is discovered
    // there, without a reconnect.
    f.fCommands.Clear();
    // Blanking the lines of Command1 leaves a gap in the numbering. Reading stops there, so
    // Command2 is dropped too and one command remains.
    auto config = std::make_shared<TConfigStringList>();
    for (const QString& line : RemoteConfig(provider.Port()))
        config->Add(line.startsWith("Command1") ? QString() : line);
    remote->SetConfig(config);
    ASSERT_EQ(remote->GetCommands()->GetCount(), 1);
    // The old connection object is used again: the root request must arrive on it. At 10 the
    // remaining command passes.
    AnswerDiscovery(connection, cTen);
    ASSERT_TRUE(f.fCommands.WaitFor(1));
    EXPECT_EQ(f.fCommands.Settled(), QStringList{"GAIN 10"});

    // Switched off, it lets the connection go and runs nothing more.
    remote->SetActive(false);
    EXPECT_TRUE(connection.WaitForClose());
    EXPECT_EQ(f.fCommands.Settled(), QStringList{"GAIN 10"});
    // With the remote switched off there is no tree to read, which ReadTree reports by returning
    // false.
    EXPECT_FALSE(remote->ReadTree([](TGlowTree&) {}));
}

TEST(EmberPlusConsumerRemote, BrokenInputIsLoggedAndTheConnectionGoesOn) {
    TEmberPlusFixture f;
    TTestListener provider;
    const auto remote = f.AddRemote<TEmberPlusConsumerRemote>(RemoteConfig(provider.Port()));
    TTestConnection connection = provider.Accept();
    ASSERT_TRUE(connection.IsValid());
    ASSERT_EQ(NextRequest(connection), GetDirectoryOfRoot());
    // Each pair opens a value with the root's tag and an indefinite length inside the one before,
    // 10000 levels in all. The frame around it has a correct check sum, so the refusal comes from
    // the nesting limit and not from the framing.
    QByteArray deep;
    for (int i = 0; i < 10000; ++i)
        deep += Bytes({0x60, 0x80});
    // Both frames go out together. The request for node 1 then proves that the refused message
    // cost neither the connection nor the frame behind it.
    ASSERT_TRUE(connection.Send(Frame(deep) + Frame(Root(Entry(Node(1, "A"))))));
    EXPECT_EQ(NextRequest(connection), GetDirectoryOf({1}));
    // The log is polled, so the test does not depend on the entry being there before the request
    // arrives.
    ASSERT_TRUE(WaitUntil([&] {
        return !f.LogTexts()
                    .filter("Ember+ Consumer receive: Message refused: Values nested deeper than 200 levels")
                    .isEmpty();
    }));
}

TEST(EmberPlusConsumerRemote, StoredCommandsAreReadInTheirNumberingUpToTheFirstGap) {
    TEmberPlusFixture f;
    // Made directly and not through AddRemote: this test is about settings, and port 1 serves as a
    // value to read back.
    const auto remote = CreateObject<TEmberPlusConsumerRemote>(f.fInstance);
    auto values = std::make_shared<TConfigStringList>();
    for (const QString& line : RemoteConfig(1))
        values->Add(line);
    remote->SetConfig(values);
    const IEmberPlusCommandListPtr commands = remote->GetCommands();
    ASSERT_EQ(commands->GetCount(), 3);
    EXPECT_EQ(commands->GetItem(0)->GetValueCondition(), TDataCondition::dcGreaterOrEqual);
    EXPECT_EQ(commands->GetItem(1)->GetCommand(), "ANY $VALUE");
    // A command that is switched off is still read and keeps its place in the list.
    EXPECT_FALSE(commands->GetItem(2)->GetEnabled());
    // Writing the settings back must give the same names and texts that were read, the condition
    // as its word and not as a number.
    const IConfigValuesPtr stored = remote->GetConfig();
    EXPECT_EQ(stored->ReadString("Command1_Type", ""), "EmberPlusCommand");
    EXPECT_EQ(stored->ReadString("Command0_ValueCondition", ""), "GreaterOrEqual");
    EXPECT_EQ(stored->ReadInteger("Port", 0), 1);
    // A copy (as the settings dialogs edit one) carries its own commands.
    const auto copy = std::dynamic_pointer_cast<IEmberPlusConsumerRemote>(remote->Clone());
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->GetCommands()->GetCount(), 3);
    // Different objects with equal content: a change to the copy's command must not reach the
    // remote's own.
    EXPECT_NE(copy->GetCommands()->GetItem(0), commands->GetItem(0));
    EXPECT_EQ(copy->GetCommands()->GetItem(0)->GetParameter(), "/A/gain");

    // Here the lines of Command1 are missing altogether. Command0 is read, the search for Command1
    // fails, and Command2 is not reached. The new list replaces the three commands read before.
    auto gap = std::make_shared<TConfigStringList>();
    for (const QString& line : RemoteConfig(1))
        if (!line.startsWith("Command1"))
            gap->Add(line);
    remote->SetConfig(gap);
    EXPECT_EQ(remote->GetCommands()->GetCount(), 1);
    // Without a stored port the kind's own is used.
    EXPECT_EQ(CreateObject<TEmberPlusConsumerRemote>(f.fInstance)->GetPort(), 9000);
}

TEST(EmberPlusCommand, TheConditionsCompareTextsExactlyAndNumbersInTheLocale) {
    TRemoteFixture f;
    const auto command = CreateObject<TEmberPlusCommand>(f.fInstance);
    command->SetParameter("/A/gain");
    // For dcLess, "x" counts as 0 and -1 is below it. For dcLessOrEqual, 0.1000000001 differs from
    // 0.1 by less than a float can hold, so both become the same number and count as equal.
    const struct {
        TDataCondition Condition;
        const char* Configured;
        const char* Value;
        bool Matches;
    } cases[] = {
        {TDataCondition::dcEquals, "10", "10", true},
        {TDataCondition::dcEquals, "10", "10.0", false}, // the text test is exact
        {TDataCondition::dcNotEquals, "on", "On", true},
        {TDataCondition::dcGreaterOrEqual, "10", "10", true},
        {TDataCondition::dcGreaterOrEqual, "10", "12.5", true},
        {TDataCondition::dcGreaterOrEqual, "10", "9", false},
        {TDataCondition::dcGreater, "10", "10", false},
        {TDataCondition::dcLess, "x", "-1", true},                    // a text that is no number counts as 0
        {TDataCondition::dcLessOrEqual, "0.1", "0.1000000001", true}, // single precision
        {TDataCondition::dcAny, "", "anything", true},
    };
    const TLocaleScope point(QLocale::c());
    for (const auto& c : cases) {
        command->SetValueCondition(c.Condition);
        command->SetValue(c.Configured);
        EXPECT_EQ(command->Matches("/A/gain", c.Value), c.Matches) << c.Configured << " " << c.Value;
    }
    // The path must be the same text, case and all.
    EXPECT_FALSE(command->Matches("/a/gain", "anything"));
    {
        // With a decimal comma "12,5" reads as 12.5 and passes 10. Were it not understood as a
        // number, it would count as 0 and fail. The former locale returns at the end of the block.
        const TLocaleScope comma(QLocale(QLocale::German, QLocale::Germany));
        command->SetValueCondition(TDataCondition::dcGreaterOrEqual);
        command->SetValue("10");
        EXPECT_TRUE(command->Matches("/A/gain", "12,5"));
        EXPECT_FALSE(command->Matches("/A/gain", "9,5"));
    }

    command->SetValueCondition(TDataCondition::dcAny);
    // The text holds two commands parted by a semicolon, and the value is put into both.
    command->SetCommand("FADER $VALUE; PLAYER $VALUE");
    command->ExecuteIfMatches("/A/gain", "7");
    command->SetEnabled(false);
    // The value 8 would match, but the command is switched off; the list below must hold the two
    // commands for 7 and no more.
    command->ExecuteIfMatches("/A/gain", "8");
    ASSERT_TRUE(f.fCommands.WaitFor(2));
    EXPECT_EQ(f.fCommands.Settled(), (QStringList{"FADER 7", "PLAYER 7"}));
}

// The program's start-up with its module list: the module registers the remote and command
// classes, and a stored remote of the kind is made with its commands.
TEST(EmberPlusModule, TheProgramsModulesMakeTheStoredRemoteWithItsCommands) {
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    ASSERT_TRUE(QDir(temp.path()).mkpath("config"));
    {
        // The file is closed at the end of this block, so its content is on disk before the
        // instance reads it.
        QFile file(temp.path() + "/config/remote.ini");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Remote0]\r\nType=EmberPlusConsumer\r\nHost=127.0.0.1\r\nPort=1\r\n"
                   "Command0_Type=EmberPlusCommand\r\nCommand0_Parameter=/A/gain\r\n");
    }
    auto instance =
        CreateInstanceData<TOndalisInstance>(temp.path(), QString(), QString(), QString(), ProgramModules());
    instance->Initialize();
    {
        // The block ends the life of the module, controller and remote pointers before Finalize.
        // One kept longer could hold the instance and make the wait at the end fail.
        QStringList ids;
        for (int i = 0; i < instance->GetModules()->GetCount(); ++i)
            ids << instance->GetModules()->GetItem(i)->GetID();
        ASSERT_TRUE(ids.contains("EmberPlus")) << ids.join(' ').toStdString();
        // The texts were collected in the order of the modules, so a position in ids is also the
        // module's index.
        const IModulePtr module = instance->GetModules()->GetItem(ids.indexOf("EmberPlus"));
        EXPECT_NE(std::dynamic_pointer_cast<IEmberPlusModule>(module), nullptr);
        EXPECT_EQ(module->GetDescription(), "Ember+ Protocol");
        const IRemoteControllerPtr remotes = instance->GetRemoteController();
        ASSERT_EQ(remotes->GetCount(), 1);
        const auto remote = std::dynamic_pointer_cast<IEmberPlusConsumerRemote>(remotes->GetItem(0));
        ASSERT_NE(remote, nullptr);
        ASSERT_EQ(remote->GetCommands()->GetCount(), 1);
        EXPECT_EQ(remote->GetCommands()->GetItem(0)->GetParameter(), "/A/gain");
    }
    instance->Finalize();
    // The end object is fetched while the instance still exists. The test then gives up its own
    // pointer, and Wait tells whether all other holders let go within ten seconds.
    const std::shared_ptr<TInstanceEnd> end = instance->GetEnd();
    instance.reset();
    EXPECT_TRUE(end->Wait(std::chrono::seconds(10))) << "something still holds the instance";
}

} // namespace
