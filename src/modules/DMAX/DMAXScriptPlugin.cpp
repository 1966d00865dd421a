/*
 * Opens the console remote to scripts in two steps. OnCreate gives the script an import that
 * declares the key enum, the channel bounds and the interface with its methods; OnCompile adds the
 * function that fetches a remote from the list. That function returns an IDMAXRemote, so it
 * depends on the type the import declares. A script's method call then runs a lambda that unpacks
 * the arguments by position, calls the remote and hands back a result if there is one.
 */
#include "modules/DMAX/DMAXScriptPlugin.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Routines/Translation.h"
#include "Classes/Scripting/ScriptEnumDeclaration.h"
#include "Classes/Scripting/ScriptImport.h"
#include "Classes/Scripting/ScriptMethods.h"
#include "modules/DMAX/DMAXRemote.h"

namespace {

// Turns a script argument into a key. The cast alone would accept numbers that name no key, so
// with four keys 0 to 3 pass, while -1 and 4 raise ERangeError.
TDMAXKey KeyArgument(const TScriptCall& iCall, std::size_t iIndex) {
    // Checked at 64 bits, before the cast to the enum, so that a large number cannot wrap round to
    // a valid key.
    const qint64 value = iCall.Int(iIndex);
    if (value < 0 || value >= EnumCount<TDMAXKey>())
        throw ERangeError(QStringLiteral("Range check error: %1").arg(value));
    return TDMAXKey(value);
}

class TDMAXImport final : public TScriptImport {
public:
    void Declare(TScriptEngine& ioEngine) override {
        // Comes ahead of the methods, whose signatures name TDMAXKey.
        DeclareEnum<TDMAXKey>(ioEngine, "TDMAXKeys");
        ioEngine.AddIntConstant(QStringLiteral("DMAX_INPUT_MIN"), DMAX_INPUT_MIN);
        ioEngine.AddIntConstant(QStringLiteral("DMAX_INPUT_MAX"), DMAX_INPUT_MAX);
        using R = IDMAXRemote;
        ioEngine.AddInterface(QStringLiteral("IDMAXRemote"),
                              QStringLiteral("{B1DDD645-C627-410A-9682-32101CB6DB5E}"),
                              QStringLiteral("IBaseComPortRemote"), ScriptSupports<R>());
        // Each signature text must agree with its lambda: indices count from 0 in the declared
        // order, so iStatus of GetCommand is argument 2. A changed parameter list needs both
        // edited.
        DeclareScriptMethods<R>(
            ioEngine, "IDMAXRemote",
            {
                {"Function GetCommand( iKey : TDMAXKey; iChannel : byte; iStatus : boolean) : string",
                 [](R& r, TScriptCall& c) {
                     c.ReturnString(r.GetCommand(KeyArgument(c, 0), ScriptUnsigned<quint8>(c, 1), c.Bool(2)));
                 }},
                {"Procedure SetCommand( iKey : TDMAXKey; iChannel : byte; iStatus : boolean; iValue : "
                 "string)",
                 [](R& r, TScriptCall& c) {
                     r.SetCommand(KeyArgument(c, 0), ScriptUnsigned<quint8>(c, 1), c.Bool(2), c.String(3));
                 }},
                {"Function GetVolumeCommand( iChannel : byte) : string",
                 [](R& r, TScriptCall& c) {
                     c.ReturnString(r.GetVolumeCommand(ScriptUnsigned<quint8>(c, 0)));
                 }},
                {"Procedure SetVolumeCommand( iChannel : byte; iValue : string)",
                 [](R& r, TScriptCall& c) { r.SetVolumeCommand(ScriptUnsigned<quint8>(c, 0), c.String(1)); }},
                {"Function GetChannelOfFader( iFader : byte) : byte",
                 [](R& r, TScriptCall& c) {
                     c.ReturnInt(r.GetChannelOfFader(ScriptUnsigned<quint8>(c, 0)));
                 }},
                {"Function GetFaderOfChannel( iChannel : byte) : byte",
                 [](R& r, TScriptCall& c) {
                     c.ReturnInt(r.GetFaderOfChannel(ScriptUnsigned<quint8>(c, 0)));
                 }},
                {"Procedure SetGoStatus( iFader : byte; iStatus : boolean)",
                 [](R& r, TScriptCall& c) { r.SetGoStatus(ScriptUnsigned<quint8>(c, 0), c.Bool(1)); }},
                {"Procedure SetPFL( iFader : byte)",
                 [](R& r, TScriptCall& c) { r.SetPFL(ScriptUnsigned<quint8>(c, 0)); }},
            });
    }
};

} // namespace

void TDMAXScriptPlugin::OnCreate(const IScriptPtr& iScript) {
    iScript->AddPSPlugin(std::make_unique<TDMAXImport>());
}

void TDMAXScriptPlugin::OnCompile(const IScriptPtr& iScript) {
    const auto method = ScriptMethodAdder<TDMAXScriptPlugin>(iScript);
    // The lookup runs at each call and not at compile time, so a script gets the remote that has
    // this index at that moment.
    method("function DMAXRemote(iIndex: integer): IDMAXRemote;", [](TDMAXScriptPlugin& iSelf,
                                                                    TScriptCall& ioCall) {
        try {
            ioCall.ReturnObject(ToScript(
                iSelf.GetInstance()->GetRemoteController()->FindItem<IDMAXRemote>(qint32(ioCall.Int(0)))));
        } catch (const std::exception& e) {
            // Failures of the lookup reach the script as one translated message, with the original
            // text in place of %1.
            throw EMessage(Translate("Unable to locate remote: %1").arg(ExceptionMessage(e)));
        }
    });
}
