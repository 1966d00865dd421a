/*
 * Makes the window message client remotes usable from scripts. OnCreate hands the script an import
 * that declares the remote's interface and its methods, and OnCompile adds two global functions
 * that pick a remote by index. Both functions go through the lookup helper, which searches the
 * instance's remote list anew on each call, so an index follows the list's current order.
 */
#include "modules/WMClient/WMClientScriptPlugin.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/RemoteController.h"
#include "Classes/Scripting/ScriptImport.h"
#include "Classes/Scripting/ScriptMethods.h"
#include "modules/WMClient/WMClientRemote.h"

namespace {

// The list's order, inactive remotes included, counts.
IWMClientRemotePtr WMClientRemote(const IInstanceDataPtr& iInstance, qint64 iIndex) {
    // Counts only the remotes of this type, from 0. With a list of another remote, then A, then B,
    // where A and B are of this type, index 0 gives A and index 1 gives B. A negative index, or
    // one past the last match, equals no count and ends in the exception.
    const IRemoteControllerPtr remotes = iInstance->GetRemoteController();
    qint64 found = 0;
    for (int i = 0; i < remotes->GetCount(); ++i)
        if (auto remote = std::dynamic_pointer_cast<IWMClientRemote>(remotes->GetListItem(i)))
            if (found++ == iIndex)
                return remote;
    throw EMessage(QStringLiteral("No such remote (%1).").arg(iIndex));
}

// Declares the interface to the script engine. It holds no state; the remote a method works on is
// passed to the lambda at the time of the call.
class TWMClientImport final : public TScriptImport {
public:
    void Declare(TScriptEngine& ioEngine) override {
        using R = IWMClientRemote;
        // The name given here is the one the method table below and the function declared in
        // OnCompile refer to, so the three have to agree.
        ioEngine.AddInterface(QStringLiteral("IWMClientRemote"),
                              QStringLiteral("{515FB024-A477-4058-994B-0BD7026885C0}"),
                              QStringLiteral("IUnknown"), ScriptSupports<R>());
        // Each entry pairs a declaration in script syntax with the lambda that carries it out. The
        // lambda reads its arguments by position from 0, so a change to the parameters of a
        // declaration needs the same change in the lambda.
        DeclareScriptMethods<R>(
            ioEngine, "IWMClientRemote",
            {
                {"Procedure SetOutput( iNumber : integer; iValue : integer)",
                 [](R& r, TScriptCall& c) { r.SetOutput(qint32(c.Int(0)), qint32(c.Int(1))); }},
                {"Function GetWindowName : string",
                 [](R& r, TScriptCall& c) { c.ReturnString(r.GetWindowName()); }},
                {"Procedure SetWindowName( iValue : string)",
                 [](R& r, TScriptCall& c) { r.SetWindowName(c.String(0)); }},
                {"Function GetRegisterMessage : string",
                 [](R& r, TScriptCall& c) { c.ReturnString(r.GetRegisterMessage()); }},
                {"Procedure SetRegisterMessage( iValue : string)",
                 [](R& r, TScriptCall& c) { r.SetRegisterMessage(c.String(0)); }},
                {"Function GetUnregisterMessage : string",
                 [](R& r, TScriptCall& c) { c.ReturnString(r.GetUnregisterMessage()); }},
                {"Procedure SetUnregisterMessage( iValue : string)",
                 [](R& r, TScriptCall& c) { r.SetUnregisterMessage(c.String(0)); }},
                {"Function GetSetOutputMessage : string",
                 [](R& r, TScriptCall& c) { c.ReturnString(r.GetSetOutputMessage()); }},
                {"Procedure SetSetOutputMessage( iValue : string)",
                 [](R& r, TScriptCall& c) { r.SetSetOutputMessage(c.String(0)); }},
                // The system's string list stands for the list type of the scripts.
                {"Function GetMessages : IStrings",
                 [](R& r, TScriptCall& c) { c.ReturnObject(ToScript(r.GetMessages())); }},
            });
    }
};

} // namespace

// The import passes to the script by unique_ptr; the plugin keeps no reference to it.
void TWMClientScriptPlugin::OnCreate(const IScriptPtr& iScript) {
    iScript->AddPSPlugin(std::make_unique<TWMClientImport>());
}

// Adds the functions whose declarations use the interface type from the import. The lambdas get
// the plugin as iSelf and reach the instance through it.
void TWMClientScriptPlugin::OnCompile(const IScriptPtr& iScript) {
    const auto method = ScriptMethodAdder<TWMClientScriptPlugin>(iScript);
    method("function WMClientRemote(iIndex: integer): IWMClientRemote;",
           [](TWMClientScriptPlugin& iSelf, TScriptCall& ioCall) {
               ioCall.ReturnObject(ToScript(WMClientRemote(iSelf.GetInstance(), ioCall.Int(0))));
           });
    // Argument 0 picks the remote, 1 is the output's number and 2 its value. An index without a
    // remote raises before anything is set.
    method("procedure SetWMClientOutput(iIndex, iNumber, iValue: integer);",
           [](TWMClientScriptPlugin& iSelf, TScriptCall& ioCall) {
               WMClientRemote(iSelf.GetInstance(), ioCall.Int(0))
                   ->SetOutput(qint32(ioCall.Int(1)), qint32(ioCall.Int(2)));
           });
}
