#include "modules/Selvane/SelvaneScriptPlugin.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Remote/ConsoleRemoteScript.h"
#include "Classes/Routines/Translation.h"
#include "Classes/Scripting/ScriptEnumDeclaration.h"
#include "Classes/Scripting/ScriptImport.h"
#include "Classes/Scripting/ScriptObjects.h"
#include "modules/Selvane/SelvaneRemote.h"
#include "Platform/Script/ScriptEngine.h"

namespace {

const QString cInterface = QStringLiteral("ISelvaneRemote");

// No LED or switch constants: switches are TSelvaneSwitch values. The option and layout
// names are those of the other console's types; where both are declared, the first stands.
class TSelvaneTypesImport final : public TScriptImport {
public:
    void Declare(TScriptEngine& ioEngine) override {
        DeclareEnum<TSelvaneColor>(ioEngine);
        DeclareEnum<TSelvaneBlinkSpeed>(ioEngine);
        DeclareEnum<TSelvaneSwitch>(ioEngine);
        DeclareEnum<TSelvanePlayerOption>(ioEngine, "TSelvanePlayerOptions");
        DeclareEnum<TSelvaneCartwallButtons>(ioEngine);
        ioEngine.AddIntConstant(QStringLiteral("DefaultSelvanePlayerOptions"),
                                ConsoleRemoteScript::OrdinalsOr(DefaultSelvanePlayerOptions));
        ioEngine.AddIntConstant(QStringLiteral("TSelvanePlayerStates"),
                                ConsoleRemoteScript::OrdinalsOr(TSelvanePlayerStates));
    }
};

class TSelvaneInterfacesImport final : public TScriptImport {
public:
    void Declare(TScriptEngine& ioEngine) override {
        ioEngine.AddInterface(cInterface, QStringLiteral("{C1EB7D3A-DF79-4611-B90A-DCAFB109D219}"),
                              QStringLiteral("IRemote"), ScriptSupports<ISelvaneRemote>());
        using namespace ConsoleRemoteScript;
        const QString console = QStringLiteral("Selvane");
        DeclarePlayerMethods<ISelvaneRemote>(ioEngine, cInterface, console);
        auto method = [&](const char* iDeclaration, TScriptNative iCode) {
            Add(ioEngine, cInterface, console, iDeclaration, std::move(iCode));
        };
        method("Function GetSwitchOnCommand( iIndex : TSelvaneSwitch) : string", [](TScriptCall& c) {
            c.ReturnString(Self<ISelvaneRemote>(c)->GetSwitchOnCommand(Enum<TSelvaneSwitch>(c, 0)));
        });
        method("Procedure SetSwitchOnCommand( iIndex : TSelvaneSwitch; iValue : string)", [](TScriptCall& c) {
            Self<ISelvaneRemote>(c)->SetSwitchOnCommand(Enum<TSelvaneSwitch>(c, 0), c.String(1));
        });
        method("Function GetSwitchOffCommand( iIndex : TSelvaneSwitch) : string", [](TScriptCall& c) {
            c.ReturnString(Self<ISelvaneRemote>(c)->GetSwitchOffCommand(Enum<TSelvaneSwitch>(c, 0)));
        });
        method("Procedure SetSwitchOffCommand( iIndex : TSelvaneSwitch; iValue : string)",
               [](TScriptCall& c) {
                   Self<ISelvaneRemote>(c)->SetSwitchOffCommand(Enum<TSelvaneSwitch>(c, 0), c.String(1));
               });
        method("Function GetHost : string",
               [](TScriptCall& c) { c.ReturnString(Self<ISelvaneRemote>(c)->GetHost()); });
        method("Procedure SetHost( iValue : string)",
               [](TScriptCall& c) { Self<ISelvaneRemote>(c)->SetHost(c.String(0)); });
        method("Function GetSendPort : integer",
               [](TScriptCall& c) { c.ReturnInt(Self<ISelvaneRemote>(c)->GetSendPort()); });
        method("Procedure SetSendPort( iValue : integer)",
               [](TScriptCall& c) { Self<ISelvaneRemote>(c)->SetSendPort(Arg(c, 0)); });
        method("Function GetReceivePort : integer",
               [](TScriptCall& c) { c.ReturnInt(Self<ISelvaneRemote>(c)->GetReceivePort()); });
        method("Procedure SetReceivePort( iValue : integer)",
               [](TScriptCall& c) { Self<ISelvaneRemote>(c)->SetReceivePort(Arg(c, 0)); });
        DeclareCartwallMethods<ISelvaneRemote>(ioEngine, cInterface, console);
    }
};

} // namespace

void TSelvaneScriptPlugin::OnCreate(const IScriptPtr& iScript) {
    // The types first: the interface's declarations use them.
    iScript->AddPSPlugin(std::make_unique<TSelvaneTypesImport>());
    iScript->AddPSPlugin(std::make_unique<TSelvaneInterfacesImport>());
}

void TSelvaneScriptPlugin::OnCompile(const IScriptPtr& iScript) {
    const auto method = ScriptMethodAdder<TSelvaneScriptPlugin>(iScript);
    method("function SelvaneRemote(iIndex: integer): ISelvaneRemote;", [](TSelvaneScriptPlugin& iSelf,
                                                                          TScriptCall& ioCall) {
        // Active or not, only the remotes of this console count, in list order.
        try {
            ioCall.ReturnObject(ToScript(
                iSelf.GetInstance()->GetRemoteController()->FindItem<ISelvaneRemote>(int(ioCall.Int(0)))));
        } catch (const std::exception& e) {
            throw EMessage(Translate("Unable to locate remote: %1").arg(ExceptionMessage(e)));
        }
    });
}
