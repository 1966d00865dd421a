/*
 * Makes the console usable from scripts. OnCreate attaches two importers, which teach the engine
 * the constants, enums and the remote interface; OnCompile adds the function through which a
 * script gets hold of a remote. That function's declared result type is the interface from the
 * second importer. The interface's methods are pairs of a script declaration and a lambda, which
 * fetches the remote from the call, reads the arguments by position and hands any result back
 * through the call.
 */
#include "modules/Tomvera/TomveraScriptPlugin.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Remote/ConsoleRemoteScript.h"
#include "Classes/Routines/Translation.h"
#include "Classes/Scripting/ScriptEnumDeclaration.h"
#include "Classes/Scripting/ScriptImport.h"
#include "Classes/Scripting/ScriptObjects.h"
#include "modules/Tomvera/TomveraRemote.h"
#include "Platform/Script/ScriptEngine.h"

namespace {

// AddInterface and the method registrations share this spelling. The declaration text in OnCompile
// repeats the name by hand, so a rename has to reach both.
const QString cInterface = QStringLiteral("ITomveraRemote");

class TTomveraTypesImport final : public TScriptImport {
public:
    void Declare(TScriptEngine& ioEngine) override {
        ioEngine.AddIntConstant(QStringLiteral("TOMVERA_LED_ALL"), TOMVERA_LED_ALL);
        // n serves as name suffix and as value, which works because the LED signals are numbered
        // from 1 without a gap: TOMVERA_SW_LED_7 is 7.
        for (int n = TOMVERA_SW_LED_1; n <= TOMVERA_SW_LED_24; ++n)
            ioEngine.AddIntConstant(QStringLiteral("TOMVERA_SW_LED_%1").arg(n), n);
        ioEngine.AddIntConstant(QStringLiteral("TOMVERA_SW_ENCODER"), TOMVERA_SW_ENCODER);
        ioEngine.AddIntConstant(QStringLiteral("TOMVERA_SW_NONSTOP"), TOMVERA_SW_NONSTOP);
        // A USB channel takes three consecutive signals, in the order fader start, on, cue.
        // Channel 3 starts at 27 + 3 * 2 = 33, so its ON is 34 and its CUE 35, as in
        // TomveraTypes.h. Only channel 1's first constant is used here, so a changed order or
        // spacing there must be repeated in this arithmetic.
        for (int c = 1; c <= 4; ++c) {
            const int first = TOMVERA_SW_USB1_FADERSTART + 3 * (c - 1);
            ioEngine.AddIntConstant(QStringLiteral("TOMVERA_SW_USB%1_FADERSTART").arg(c), first);
            ioEngine.AddIntConstant(QStringLiteral("TOMVERA_SW_USB%1_ON").arg(c), first + 1);
            ioEngine.AddIntConstant(QStringLiteral("TOMVERA_SW_USB%1_CUE").arg(c), first + 2);
        }
        ioEngine.AddIntConstant(QStringLiteral("TOMVERA_SW_MIN"), TOMVERA_SW_MIN);
        ioEngine.AddIntConstant(QStringLiteral("TOMVERA_SW_MAX"), TOMVERA_SW_MAX);
        DeclareEnum<TTomveraColor>(ioEngine);
        DeclareEnum<TTomveraBlinkSpeed>(ioEngine);
        // This enum also has a set type in TomveraTypes.h, whose name goes along; the other three
        // have none.
        DeclareEnum<TTomveraPlayerOption>(ioEngine, "TTomveraPlayerOptions");
        DeclareEnum<TTomveraCartwallButtons>(ioEngine);
        // Set constants reach scripts as the OR of their members' ordinals.
        ioEngine.AddIntConstant(QStringLiteral("DefaultTomveraPlayerOptions"),
                                ConsoleRemoteScript::OrdinalsOr(DefaultTomveraPlayerOptions));
        ioEngine.AddIntConstant(QStringLiteral("TTomveraPlayerStates"),
                                ConsoleRemoteScript::OrdinalsOr(TTomveraPlayerStates));
    }
};

class TTomveraInterfacesImport final : public TScriptImport {
public:
    void Declare(TScriptEngine& ioEngine) override {
        ioEngine.AddInterface(cInterface, QStringLiteral("{2D2E0107-4F01-4E76-8C45-CC13496D765D}"),
                              QStringLiteral("IRemote"), ScriptSupports<ITomveraRemote>());
        using namespace ConsoleRemoteScript;
        const QString console = QStringLiteral("Tomvera");
        DeclarePlayerMethods<ITomveraRemote>(ioEngine, cInterface, console);
        // Binds engine, interface and console name, so that an entry below consists of just its
        // declaration and its native code.
        auto method = [&](const char* iDeclaration, TScriptNative iCode) {
            Add(ioEngine, cInterface, console, iDeclaration, std::move(iCode));
        };
        // Argument positions start at 0 and count the declared parameters only; the remote itself
        // comes from Self. In the setter below, iIndex is therefore argument 0 and iValue argument
        // 1. Declaration and lambda must be changed together, since the text alone tells the
        // script side which types to pass.
        method("Function GetSwitchOnCommand( iIndex : integer) : string", [](TScriptCall& c) {
            c.ReturnString(Self<ITomveraRemote>(c)->GetSwitchOnCommand(Arg(c, 0)));
        });
        method("Procedure SetSwitchOnCommand( iIndex : integer; iValue : string)",
               [](TScriptCall& c) { Self<ITomveraRemote>(c)->SetSwitchOnCommand(Arg(c, 0), c.String(1)); });
        method("Function GetSwitchOffCommand( iIndex : integer) : string", [](TScriptCall& c) {
            c.ReturnString(Self<ITomveraRemote>(c)->GetSwitchOffCommand(Arg(c, 0)));
        });
        method("Procedure SetSwitchOffCommand( iIndex : integer; iValue : string)",
               [](TScriptCall& c) { Self<ITomveraRemote>(c)->SetSwitchOffCommand(Arg(c, 0), c.String(1)); });
        method("Function GetReadMode : integer",
               [](TScriptCall& c) { c.ReturnInt(Self<ITomveraRemote>(c)->GetReadMode()); });
        method("Procedure SetReadMode( iValue : integer)",
               [](TScriptCall& c) { Self<ITomveraRemote>(c)->SetReadMode(Arg(c, 0)); });
        method("Function GetEnableLogging : boolean",
               [](TScriptCall& c) { c.ReturnBool(Self<ITomveraRemote>(c)->GetEnableLogging()); });
        method("Procedure SetEnableLogging( iValue : boolean)",
               [](TScriptCall& c) { Self<ITomveraRemote>(c)->SetEnableLogging(c.Bool(0)); });
        DeclareCartwallMethods<ITomveraRemote>(ioEngine, cInterface, console);
    }
};

} // namespace

void TTomveraScriptPlugin::OnCreate(const IScriptPtr& iScript) {
    // The types first: the interface's declarations use them.
    iScript->AddPSPlugin(std::make_unique<TTomveraTypesImport>());
    iScript->AddPSPlugin(std::make_unique<TTomveraInterfacesImport>());
}

void TTomveraScriptPlugin::OnCompile(const IScriptPtr& iScript) {
    const auto method = ScriptMethodAdder<TTomveraScriptPlugin>(iScript);
    // The remote is looked up when the script calls the function, not when it is compiled, so each
    // call searches the controller's list as it then stands.
    method("function TomveraRemote(iIndex: integer): ITomveraRemote;", [](TTomveraScriptPlugin& iSelf,
                                                                          TScriptCall& ioCall) {
        // Active or not, only the remotes of this console count, in list order.
        try {
            ioCall.ReturnObject(ToScript(
                iSelf.GetInstance()->GetRemoteController()->FindItem<ITomveraRemote>(int(ioCall.Int(0)))));
        } catch (const std::exception& e) {
            // Whatever standard exception the lookup or the conversion raises reaches the script
            // as one message, with the original text in place of %1.
            throw EMessage(Translate("Unable to locate remote: %1").arg(ExceptionMessage(e)));
        }
    });
}
