/*
 * Tests the DHD console remote over pseudo terminals that stand in for its serial line, comparing
 * the bytes on the line with frames built by RM4200DSerialFrame. The first test takes the whole
 * way from the configuration: the module registers its classes, an incoming logic frame runs a
 * command, and a script sends packets through the remote it looks up. The second builds the
 * remotes by hand and checks which of them an action addresses, what it sends and when it refuses.
 */
#include "modules/DHD/DHDModule.h"
#include "app/ProgramWithRemotes.h"
#include "Classes/Object/Factory.h"
#include "Classes/PseudoTerminal.h"
#include "Classes/RemoteFixtures.h"
#include "Classes/Scripting/OndalisScript.h"
#include "modules/DHD/DHDActions.h"
#include "modules/DHD/RM4200DRemote.h"
#include "modules/TCPRemote/TCPClientRemote.h"

#include <gtest/gtest.h>

namespace {

// The spaces only group the digits: "00 05 01" gives the three bytes 0x00, 0x05 and 0x01.
QByteArray Hex(const char* iText) {
    return QByteArray::fromHex(QByteArray(iText).replace(' ', ""));
}

// The program's start-up with its module list, on a root folder whose configuration holds a
// console on a serial line: once the remotes are switched on, the console's logic runs.
TEST(DHDModule, TheProgramsModulesRegisterTheRemoteAndActionsAndTheStartUpMakesTheConfiguredOne) {
    // Opened before the program is built, because its device name goes into the configuration.
    TPseudoTerminal line;
    ASSERT_TRUE(line.IsValid());
    TProgramWithRemotes program(
        QStringLiteral("[Remote0]\r\nType=RM4200D\r\nSerialPort=%1\r\nLogicOn5=ON AIR\r\n")
            .arg(line.Device()));
    {
        const IModulePtr module = program.Module("DHD");
        ASSERT_NE(std::dynamic_pointer_cast<IDHDModule>(module), nullptr);
        EXPECT_EQ(module->GetDescription(), "Remote interface for DHD mixing consoles");
        QStringList actions;
        for (const IFactoryClassPtr& c : program.fInstance->GetFactory().GetClasses<IAction>())
            if (c->GetClassCategory() == QLatin1String("DHD RM4200D/Series 52"))
                actions << c->GetClassID();
        // The order counts too: the factory has to list the actions in just this sequence.
        EXPECT_EQ(actions, (QStringList{"RM4200DSetPFL", "RM4200DSetAllPFLOff", "RM4200DSetFaderOn",
                                        "RM4200DSetLogic"}));

        ASSERT_EQ(program.fInstance->GetRemoteController()->GetCount(), 1);
        // Listens before the remotes are switched on, so that no command is missed.
        TCommandRecorder commands(program.fInstance);
        program.fInstance->GetRemoteController()->SetActive(true);
        // The data is address 5 in two bytes, high byte first, then 01 for on, which selects the
        // LogicOn5 command "ON AIR".
        line.Write(RM4200DSerialFrame(0x110E0000, Hex("00 05 01")));
        // Taking the one-byte reply off the line here lets the later read begin with the script's
        // packets.
        EXPECT_EQ(line.Read(1).toHex(), "06");
        ASSERT_TRUE(commands.WaitFor(1));
        EXPECT_EQ(commands.Settled(), QStringList{"ON AIR"});

        // Scripts find the remote by its place among the console remotes.
        auto script = TOndalisScript::Create(program.fInstance);
        // Neither a nor l is assigned, so their lines only check that the compiler knows these
        // members. The packet number 285212672 is 0x11000000 in decimal, and the 2 after it is the
        // count of data bytes: of the eight values given only 1 and 2 are sent.
        script->Script() =
            QStringLiteral("var r: IRM4200DRemote; a: IRM4200DSetPFLAction; l: IRM4200DSetLogicAction;\n"
                           "begin\n"
                           "  r := DHDRemote(0);\n"
                           "  if a <> nil then a.SetAutoMute(a.GetValue);\n"
                           "  if l <> nil then l.SetAddress(l.GetAddress);\n"
                           "  r.SetLogic(5, true);\n"
                           "  r.SetMonitorChannel(1, 2, 3);\n"
                           "  RM4200DRemote(0).SendPacketRaw(285212672, 2, 1, 2, 3, 4, 5, 6, 7, 8);\n"
                           "  SetRuntimeData('dhd', IntToStr(r.GetCommunicationMode) + ' ' +\n"
                           "    IntToStr(MAX_RM4200D_ADDRESS) + ' ' + r.GetLogicOnCommand(5));\n"
                           "end.")
                .split('\n');
        script->Compile();
        script->Execute();
        // The three frames stand in the order of the script's calls. SetMonitorChannel(1, 2, 3)
        // puts its second argument first, as 00 02, then 01 for the first.
        const QByteArray sent = RM4200DSerialFrame(0x110E0000, Hex("00 05 01")) +
                                RM4200DSerialFrame(0x11000000, Hex("00 02 01 00 00 03")) +
                                RM4200DSerialFrame(0x11000000, Hex("01 02"));
        EXPECT_EQ(line.Read(sent.size()).toHex(' '), sent.toHex(' '));
        EXPECT_EQ(program.fInstance->GetRuntimeData("dhd"), "0 4095 ON AIR");
        // Places count from 0 and there is one console, so DHDRemote(1) finds none and the script
        // fails when run.
        auto missing = TOndalisScript::Create(program.fInstance);
        missing->Script() = QStringList{"begin", "  DHDRemote(1).SetAllPFLOff;", "end."};
        missing->Compile();
        EXPECT_TRUE(ErrorOf([&] { missing->Execute(); }).contains("Unable to locate remote: No such item"))
            << ErrorOf([&] { missing->Execute(); }).toStdString();
    }
    program.Finish();
}

// Returns the concrete type, so that the caller can still use the setters of that action.
// iRemoteID counts the console remotes from 0.
template <class T>
std::shared_ptr<T> MakeAction(const IInstanceDataPtr& iInstance, qint32 iRemoteID) {
    auto action = CreateObject<T>(iInstance);
    action->SetRemoteID(iRemoteID);
    return action;
}

TEST(DHDActions, AnActionAddressesTheNthConsoleRemoteAndSendsItsPacket) {
    TPseudoTerminal first;
    TPseudoTerminal second;
    ASSERT_TRUE(first.IsValid() && second.IsValid());
    TRemoteFixture f;
    f.AddRemote<TRM4200DRemote>({QStringLiteral("SerialPort=") + first.Device()});
    // A remote of another kind between them does not count.
    f.fInstance->GetRemoteController()->Add(CreateObject<TTCPClientRemote>(f.fInstance));
    f.AddRemote<TRM4200DRemote>({QStringLiteral("SerialPort=") + second.Device()});

    // Number 1 means the second console, although it stands at index 2 of the controller behind
    // the TCP remote.
    auto pfl = MakeAction<TRM4200DSetPFLAction>(f.fInstance, 1);
    // Two different bytes show the order on the line: 0x0102 is sent as 01 02, followed by one
    // byte for the value and one for the mute.
    pfl->SetChannel(0x0102);
    pfl->SetValue(true);
    pfl->SetAutoMute(true);
    auto fader = MakeAction<TRM4200DSetFaderOnAction>(f.fInstance, 1);
    fader->SetChannel(3);
    fader->SetValue(true);
    auto logic = MakeAction<TRM4200DSetLogicAction>(f.fInstance, 1);
    logic->SetAddress(5);
    logic->SetValue(true);
    struct TCase {
        const char* Name;
        IActionPtr Action;
        QByteArray Sent;
    };
    const TCase cases[] = {
        {"PFL with its mute", pfl, RM4200DSerialFrame(0x11160000, Hex("01 02 01 01"))},
        {"all PFL off, without data", MakeAction<TRM4200DSetAllPFLOffAction>(f.fInstance, 1),
         RM4200DSerialFrame(0x11160000, {})},
        {"fader on", fader, RM4200DSerialFrame(0x11020000, Hex("00 03 01"))},
        {"logic", logic, RM4200DSerialFrame(0x110E0000, Hex("00 05 01"))},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_NO_THROW(c.Action->Execute(0, 0));
        // Exactly the expected number of bytes is read, so anything sent in excess would turn up
        // in the next case.
        EXPECT_EQ(second.Read(c.Sent.size()).toHex(' '), c.Sent.toHex(' '));
    }

    // A channel takes two bytes, so 70000 does not fit. It is refused with an error and not cut
    // down to its low 16 bits, 4464.
    fader->SetChannel(70000);
    EXPECT_EQ(ErrorOf([&] { fader->Execute(0, 0); }), "RM4200D: Channel 70000 is outside 0 to 65535");
    // The controller holds three remotes but only the consoles 0 and 1, so number 2 does not fall
    // back on another kind.
    logic->SetRemoteID(2);
    EXPECT_EQ(ErrorOf([&] { logic->Execute(0, 0); }), "No such item");
    // Nothing of those went out, on either line: the next packet follows at once.
    logic->SetRemoteID(0);
    logic->Execute(0, 0);
    const QByteArray next = RM4200DSerialFrame(0x110E0000, Hex("00 05 01"));
    EXPECT_EQ(first.Read(next.size()).toHex(' '), next.toHex(' '));
}

} // namespace
