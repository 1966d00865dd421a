/*
 * Declares the console remote and its actions to the script engine and binds each script method to
 * a C++ call. OnCreate adds two imports to a script, one for the mode type and the address limit,
 * one for the interfaces; OnCompile adds the functions through which a script gets hold of a
 * remote. Each method is a pair of Pascal declaration and lambda: the lambda reads its arguments
 * from the TScriptCall by zero-based position and returns a result through the same object. The
 * declaration text and the positions in the lambda must therefore be changed together.
 */
#include "modules/DHD/DHDScriptPlugin.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Routines/AnsiCodePage.h"
#include "Classes/Routines/Translation.h"
#include "Classes/Scripting/ScriptEnumDeclaration.h"
#include "Classes/Scripting/ScriptImport.h"
#include "Classes/Scripting/ScriptMethods.h"
#include "Classes/Scripting/ScriptObjects.h"
#include "modules/DHD/DHDActions.h"
#include "modules/DHD/RM4200DRemote.h"
#include "Platform/Script/ScriptEngine.h"

namespace {

// Keeps the type and the constant apart from the interfaces, so that OnCreate can add them ahead
// of the declarations that use them.
class TDHDTypesImport final : public TScriptImport {
public:
    void Declare(TScriptEngine& ioEngine) override {
        DeclareEnum<TCommunicationMode>(ioEngine);
        // The same limit that CheckAddress applies, so a script can loop from 0 to
        // MAX_RM4200D_ADDRESS inclusive over the logic commands without a range error.
        ioEngine.AddIntConstant(QStringLiteral("MAX_RM4200D_ADDRESS"), MAX_RM4200D_ADDRESS);
    }
};

// Declares IRM4200DRemote as a child of IRemote, then binds its methods. Where a declaration says
// byte, word or cardinal, the lambda reads the argument through ScriptUnsigned with 8, 16 or 32
// bits; plain integers are narrowed to qint32.
void DeclareRemote(TScriptEngine& ioEngine) {
    using R = IRM4200DRemote;
    ioEngine.AddInterface(QStringLiteral("IRM4200DRemote"),
                          QStringLiteral("{01AF8DBD-F2CA-4C14-B82C-E86D473FDDA5}"), QStringLiteral("IRemote"),
                          ScriptSupports<R>());
    DeclareScriptMethods<R>(
        ioEngine, "IRM4200DRemote",
        {
            {"Function GetCommunicationMode : TCommunicationMode",
             [](R& r, TScriptCall& c) { c.ReturnInt(qint64(r.GetCommunicationMode())); }},
            {"Procedure SetCommunicationMode( iValue : TCommunicationMode)",
             [](R& r, TScriptCall& c) {
                 // A script can pass a number that is no member of the enum, such as -1. It is
                 // refused before the cast, because SetCommunicationMode stores the value as it
                 // comes.
                 if (c.Int(0) < 0 || c.Int(0) >= EnumCount<TCommunicationMode>())
                     throw ERangeError(QStringLiteral("Range check error: %1").arg(c.Int(0)));
                 r.SetCommunicationMode(TCommunicationMode(c.Int(0)));
             }},
            {"Function GetSerialPort : string",
             [](R& r, TScriptCall& c) { c.ReturnString(r.GetSerialPort()); }},
            {"Procedure SetSerialPort( iValue : string)",
             [](R& r, TScriptCall& c) { r.SetSerialPort(c.String(0)); }},
            {"Function GetHostname : string", [](R& r, TScriptCall& c) { c.ReturnString(r.GetHostname()); }},
            {"Procedure SetHostname( iValue : string)",
             [](R& r, TScriptCall& c) { r.SetHostname(c.String(0)); }},
            {"Function GetTCPPort : word", [](R& r, TScriptCall& c) { c.ReturnInt(r.GetTCPPort()); }},
            {"Procedure SetTCPPort( iValue : word)",
             [](R& r, TScriptCall& c) { r.SetTCPPort(ScriptUnsigned<quint16>(c, 0)); }},
            {"Function GetVTPlayerAChannel : integer",
             [](R& r, TScriptCall& c) { c.ReturnInt(r.GetVTPlayerAChannel()); }},
            {"Procedure SetVTPlayerAChannel( iValue : integer)",
             [](R& r, TScriptCall& c) { r.SetVTPlayerAChannel(qint32(c.Int(0))); }},
            {"Function GetVTPlayerBChannel : integer",
             [](R& r, TScriptCall& c) { c.ReturnInt(r.GetVTPlayerBChannel()); }},
            {"Procedure SetVTPlayerBChannel( iValue : integer)",
             [](R& r, TScriptCall& c) { r.SetVTPlayerBChannel(qint32(c.Int(0))); }},
            {"Function GetVTMicChannel : integer",
             [](R& r, TScriptCall& c) { c.ReturnInt(r.GetVTMicChannel()); }},
            {"Procedure SetVTMicChannel( iValue : integer)",
             [](R& r, TScriptCall& c) { r.SetVTMicChannel(qint32(c.Int(0))); }},
            {"Function GetLogicOnCommand( iIndex : integer) : string",
             [](R& r, TScriptCall& c) { c.ReturnString(r.GetLogicOnCommand(qint32(c.Int(0)))); }},
            {"Procedure SetLogicOnCommand( iIndex : integer; iValue : string)",
             [](R& r, TScriptCall& c) { r.SetLogicOnCommand(qint32(c.Int(0)), c.String(1)); }},
            {"Function GetLogicOffCommand( iIndex : integer) : string",
             [](R& r, TScriptCall& c) { c.ReturnString(r.GetLogicOffCommand(qint32(c.Int(0)))); }},
            {"Procedure SetLogicOffCommand( iIndex : integer; iValue : string)",
             [](R& r, TScriptCall& c) { r.SetLogicOffCommand(qint32(c.Int(0)), c.String(1)); }},
            {"Procedure SendPacket( iID : cardinal; iData : AnsiString)",
             [](R& r, TScriptCall& c) {
                 // The string serves as a container for bytes, which StringToAnsi extracts. Its
                 // length is not checked here; SendFrame refuses more than 8 bytes with an
                 // exception.
                 r.SendPacket(ScriptUnsigned<quint32>(c, 0), StringToAnsi(c.String(1)));
             }},
            {"Procedure SendPacketRaw( iID : cardinal; iLength : integer; iData0 : byte; iData1 : byte; "
             "iData2 : "
             "byte; iData3 : byte; iData4 : byte; iData5 : byte; iData6 : byte; iData7 : byte)",
             [](R& r, TScriptCall& c) {
                 std::array<quint8, 8> data{};
                 // Arguments 0 and 1 are iID and iLength, so iData0 is argument 2 and iData7 is
                 // argument 9.
                 for (std::size_t i = 0; i < data.size(); ++i)
                     data[i] = ScriptUnsigned<quint8>(c, i + 2);
                 // All eight bytes are handed over whatever iLength says. SendPacketRaw cuts them
                 // to the length, so an iLength of 3 sends iData0 to iData2.
                 r.SendPacketRaw(ScriptUnsigned<quint32>(c, 0), qint32(c.Int(1)), data);
             }},
            {"Procedure SetMonitorChannel( iNumber : byte; iLeft, iRight : word)",
             [](R& r, TScriptCall& c) {
                 // iLeft and iRight share one type in the declaration but are two arguments, at
                 // positions 1 and 2.
                 r.SetMonitorChannel(ScriptUnsigned<quint8>(c, 0), ScriptUnsigned<quint16>(c, 1),
                                     ScriptUnsigned<quint16>(c, 2));
             }},
            {"Procedure SetPFL( iChannel : word; iValue, iAutoMute : boolean)",
             [](R& r, TScriptCall& c) { r.SetPFL(ScriptUnsigned<quint16>(c, 0), c.Bool(1), c.Bool(2)); }},
            {"Procedure SetAllPFLOff", [](R& r, TScriptCall&) { r.SetAllPFLOff(); }},
            {"Procedure SetFaderOn( iChannel : word; iValue : boolean)",
             [](R& r, TScriptCall& c) { r.SetFaderOn(ScriptUnsigned<quint16>(c, 0), c.Bool(1)); }},
            {"Procedure SetLogic( iAddress : word; iValue : boolean)",
             [](R& r, TScriptCall& c) { r.SetLogic(ScriptUnsigned<quint16>(c, 0), c.Bool(1)); }},
            {"Procedure RequestLogic( iAddress : word)",
             [](R& r, TScriptCall& c) { r.RequestLogic(ScriptUnsigned<quint16>(c, 0)); }},
        });
}

// Declares the action interfaces from parent to child, since each names its parent by text:
// IRM4200DAction first, then IRM4200DChannelValueAction, then the PFL and fader actions built on
// it. A new interface belongs below the one it derives from.
void DeclareActions(TScriptEngine& ioEngine) {
    ioEngine.AddInterface(QStringLiteral("IRM4200DAction"),
                          QStringLiteral("{F9CED317-14F1-4361-B73C-4384D38B9E90}"),
                          QStringLiteral("IRemoteAction"), ScriptSupports<IRM4200DAction>());
    // No methods are bound for this one: it has neither channel nor value, so it adds nothing to
    // what its parent offers.
    ioEngine.AddInterface(QStringLiteral("IRM4200DSetAllPFLOffAction"),
                          QStringLiteral("{2AE2C07D-DD35-4099-9C5D-0A82991A70A9}"),
                          QStringLiteral("IRM4200DAction"), ScriptSupports<IRM4200DSetAllPFLOffAction>());
    ioEngine.AddInterface(QStringLiteral("IRM4200DChannelValueAction"),
                          QStringLiteral("{DE0BFB57-83B2-4BE9-A8A7-A396B2138C28}"),
                          QStringLiteral("IRM4200DAction"), ScriptSupports<IRM4200DChannelValueAction>());
    using V = IRM4200DChannelValueAction;
    // Channel and value are bound once here. The PFL and fader actions name this interface as
    // their parent and so do not repeat them.
    DeclareScriptMethods<V>(
        ioEngine, "IRM4200DChannelValueAction",
        {
            {"Function GetChannel : integer", [](V& a, TScriptCall& c) { c.ReturnInt(a.GetChannel()); }},
            {"Procedure SetChannel( iValue : integer)",
             [](V& a, TScriptCall& c) { a.SetChannel(qint32(c.Int(0))); }},
            {"Function GetValue : boolean", [](V& a, TScriptCall& c) { c.ReturnBool(a.GetValue()); }},
            {"Procedure SetValue( iValue : boolean)", [](V& a, TScriptCall& c) { a.SetValue(c.Bool(0)); }},
        });
    ioEngine.AddInterface(
        QStringLiteral("IRM4200DSetPFLAction"), QStringLiteral("{0F0DD893-39F4-41ED-824B-60ABC1E4D99D}"),
        QStringLiteral("IRM4200DChannelValueAction"), ScriptSupports<IRM4200DSetPFLAction>());
    using P = IRM4200DSetPFLAction;
    // Only the auto-mute flag is added to the inherited channel and value; together they match the
    // three arguments of the remote's SetPFL.
    DeclareScriptMethods<P>(
        ioEngine, "IRM4200DSetPFLAction",
        {
            {"Function GetAutoMute : boolean", [](P& a, TScriptCall& c) { c.ReturnBool(a.GetAutoMute()); }},
            {"Procedure SetAutoMute( iValue : boolean)",
             [](P& a, TScriptCall& c) { a.SetAutoMute(c.Bool(0)); }},
        });
    ioEngine.AddInterface(
        QStringLiteral("IRM4200DSetFaderOnAction"), QStringLiteral("{415AA592-8105-480D-BDA9-326753B82290}"),
        QStringLiteral("IRM4200DChannelValueAction"), ScriptSupports<IRM4200DSetFaderOnAction>());
    // Derives straight from IRM4200DAction, as it holds a logic address in place of a channel.
    // GetValue and SetValue are therefore not inherited and are bound again below.
    ioEngine.AddInterface(QStringLiteral("IRM4200DSetLogicAction"),
                          QStringLiteral("{D33B1709-E7E7-4058-B4C2-449934B99C1C}"),
                          QStringLiteral("IRM4200DAction"), ScriptSupports<IRM4200DSetLogicAction>());
    using L = IRM4200DSetLogicAction;
    DeclareScriptMethods<L>(
        ioEngine, "IRM4200DSetLogicAction",
        {
            {"Function GetAddress : integer", [](L& a, TScriptCall& c) { c.ReturnInt(a.GetAddress()); }},
            {"Procedure SetAddress( iValue : integer)",
             [](L& a, TScriptCall& c) { a.SetAddress(qint32(c.Int(0))); }},
            {"Function GetValue : boolean", [](L& a, TScriptCall& c) { c.ReturnBool(a.GetValue()); }},
            {"Procedure SetValue( iValue : boolean)", [](L& a, TScriptCall& c) { a.SetValue(c.Bool(0)); }},
        });
}

class TDHDInterfacesImport final : public TScriptImport {
public:
    void Declare(TScriptEngine& ioEngine) override {
        DeclareRemote(ioEngine);
        DeclareActions(ioEngine);
    }
};

} // namespace

void TDHDScriptPlugin::OnCreate(const IScriptPtr& iScript) {
    // The types first: the remote's methods name the mode type.
    iScript->AddPSPlugin(std::make_unique<TDHDTypesImport>());
    iScript->AddPSPlugin(std::make_unique<TDHDInterfacesImport>());
}

// Adds the lookup functions to the script being compiled. Both names share one lambda, so
// RM4200DRemote(0) and DHDRemote(0) perform the same lookup.
void TDHDScriptPlugin::OnCompile(const IScriptPtr& iScript) {
    const auto method = ScriptMethodAdder<TDHDScriptPlugin>(iScript);
    const auto find = [](TDHDScriptPlugin& iSelf, TScriptCall& ioCall) {
        // A standard exception raised by the lookup reaches the script as an EMessage that says
        // which step failed and carries the original text.
        try {
            ioCall.ReturnObject(ToScript(
                iSelf.GetInstance()->GetRemoteController()->FindItem<IRM4200DRemote>(qint32(ioCall.Int(0)))));
        } catch (const std::exception& e) {
            throw EMessage(Translate("Unable to locate remote: %1").arg(ExceptionMessage(e)));
        }
    };
    method("function RM4200DRemote(iIndex: integer): IRM4200DRemote;", find);
    method("function DHDRemote(iIndex: integer): IRM4200DRemote;", find);
}
