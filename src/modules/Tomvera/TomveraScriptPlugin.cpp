#include "modules/Tomvera/TomveraScriptPlugin.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Routines/Translation.h"
#include "Classes/Scripting/ScriptEnumDeclaration.h"
#include "Classes/Scripting/ScriptImport.h"
#include "Classes/Scripting/ScriptObjects.h"
#include "modules/Tomvera/TomveraRemote.h"
#include "Platform/Script/ScriptEngine.h"

namespace {

const QString cInterface = QStringLiteral("ITomveraRemote");

class TTomveraTypesImport final : public TScriptImport {
public:
    void Declare(TScriptEngine& ioEngine) override {
        ioEngine.AddIntConstant(QStringLiteral("TOMVERA_LED_ALL"), TOMVERA_LED_ALL);
        for (int n = TOMVERA_SW_LED_1; n <= TOMVERA_SW_LED_24; ++n)
            ioEngine.AddIntConstant(QStringLiteral("TOMVERA_SW_LED_%1").arg(n), n);
        ioEngine.AddIntConstant(QStringLiteral("TOMVERA_SW_ENCODER"), TOMVERA_SW_ENCODER);
        ioEngine.AddIntConstant(QStringLiteral("TOMVERA_SW_NONSTOP"), TOMVERA_SW_NONSTOP);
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
        DeclareEnum<TTomveraPlayerOption>(ioEngine, "TTomveraPlayerOptions");
        DeclareEnum<TTomveraCartwallButtons>(ioEngine);
        // Set constants reach scripts as the OR of their members' ordinals.
        ioEngine.AddIntConstant(QStringLiteral("DefaultTomveraPlayerOptions"),
                                OrdinalsOr(DefaultTomveraPlayerOptions));
        ioEngine.AddIntConstant(QStringLiteral("TTomveraPlayerStates"), OrdinalsOr(TTomveraPlayerStates));
    }

private:
    template <class E>
    static qint64 OrdinalsOr(TEnumSet<E> iSet) {
        qint64 result = 0;
        for (int i = 0; i < EnumCountOf(E{}); ++i)
            if (iSet.Contains(E(i)))
                result |= i;
        return result;
    }
};

// An enumeration value from a script, refused outside the enumeration.
template <class E>
E Enum(const TScriptCall& iCall, std::size_t iIndex) {
    const qint64 value = iCall.Int(iIndex);
    if (value < 0 || value >= EnumCountOf(E{}))
        throw ERangeError();
    return E(value);
}

ITomveraRemotePtr Self(const TScriptCall& iCall) {
    return ScriptSelf<ITomveraRemote>(iCall.fSelf);
}

int Arg(const TScriptCall& iCall, std::size_t iIndex) {
    return int(iCall.Int(iIndex));
}

class TTomveraInterfacesImport final : public TScriptImport {
public:
    void Declare(TScriptEngine& ioEngine) override {
        ioEngine.AddInterface(cInterface, QStringLiteral("{2D2E0107-4F01-4E76-8C45-CC13496D765D}"),
                              QStringLiteral("IRemote"), ScriptSupports<ITomveraRemote>());
        auto method = [&](const char* iDeclaration, auto iCode) {
            ioEngine.AddInterfaceMethod(cInterface, QString::fromLatin1(iDeclaration), iCode);
        };
        method("Function GetPlayerUSBChannel( iPlaylist, iPlayer : integer) : integer",
               [](TScriptCall& c) { c.ReturnInt(Self(c)->GetPlayerUSBChannel(Arg(c, 0), Arg(c, 1))); });
        method("Procedure SetPlayerUSBChannel( iPlaylist, iPlayer : integer; iValue : integer)",
               [](TScriptCall& c) { Self(c)->SetPlayerUSBChannel(Arg(c, 0), Arg(c, 1), Arg(c, 2)); });
        method("Function GetPlayerOptions( iPlaylist, iPlayer : integer) : TTomveraPlayerOptions",
               [](TScriptCall& c) { c.ReturnInt(Self(c)->GetPlayerOptions(Arg(c, 0), Arg(c, 1)).Bits()); });
        method("Procedure SetPlayerOptions( iPlaylist, iPlayer : integer; iValue : TTomveraPlayerOptions)",
               [](TScriptCall& c) {
                   Self(c)->SetPlayerOptions(Arg(c, 0), Arg(c, 1),
                                             TTomveraPlayerOptions::FromBits(TSetBits(c.Int(2)) & 3));
               });
        method("Function GetSwitchOnCommand( iIndex : integer) : string",
               [](TScriptCall& c) { c.ReturnString(Self(c)->GetSwitchOnCommand(Arg(c, 0))); });
        method("Procedure SetSwitchOnCommand( iIndex : integer; iValue : string)",
               [](TScriptCall& c) { Self(c)->SetSwitchOnCommand(Arg(c, 0), c.String(1)); });
        method("Function GetSwitchOffCommand( iIndex : integer) : string",
               [](TScriptCall& c) { c.ReturnString(Self(c)->GetSwitchOffCommand(Arg(c, 0))); });
        method("Procedure SetSwitchOffCommand( iIndex : integer; iValue : string)",
               [](TScriptCall& c) { Self(c)->SetSwitchOffCommand(Arg(c, 0), c.String(1)); });
        method("Function GetReadMode : integer", [](TScriptCall& c) { c.ReturnInt(Self(c)->GetReadMode()); });
        method("Procedure SetReadMode( iValue : integer)",
               [](TScriptCall& c) { Self(c)->SetReadMode(Arg(c, 0)); });
        method("Function GetEnableLogging : boolean",
               [](TScriptCall& c) { c.ReturnBool(Self(c)->GetEnableLogging()); });
        method("Procedure SetEnableLogging( iValue : boolean)",
               [](TScriptCall& c) { Self(c)->SetEnableLogging(c.Bool(0)); });
        method("Function GetCartwallEnabled : boolean",
               [](TScriptCall& c) { c.ReturnBool(Self(c)->GetCartwallEnabled()); });
        method("Procedure SetCartwallEnabled( iValue : boolean)",
               [](TScriptCall& c) { Self(c)->SetCartwallEnabled(c.Bool(0)); });
        method("Function GetCartwallButtons : TTomveraCartwallButtons",
               [](TScriptCall& c) { c.ReturnInt(qint64(Self(c)->GetCartwallButtons())); });
        method("Procedure SetCartwallButtons( iValue : TTomveraCartwallButtons)",
               [](TScriptCall& c) { Self(c)->SetCartwallButtons(Enum<TTomveraCartwallButtons>(c, 0)); });
        method("Function GetCartwalLEDColor( iState : TPlayerState) : TTomveraColor", [](TScriptCall& c) {
            c.ReturnInt(qint64(Self(c)->GetCartwalLEDColor(Enum<TPlayerState>(c, 0))));
        });
        method("Procedure SetCartwallLEDColor( iState : TPlayerState; iValue : TTomveraColor)",
               [](TScriptCall& c) {
                   Self(c)->SetCartwallLEDColor(Enum<TPlayerState>(c, 0), Enum<TTomveraColor>(c, 1));
               });
        method("Function GetCartwalLEDBlink( iState : TPlayerState) : boolean",
               [](TScriptCall& c) { c.ReturnBool(Self(c)->GetCartwalLEDBlink(Enum<TPlayerState>(c, 0))); });
        method("Procedure SetCartwallLEDBlink( iState : TPlayerState; iValue : boolean)",
               [](TScriptCall& c) { Self(c)->SetCartwallLEDBlink(Enum<TPlayerState>(c, 0), c.Bool(1)); });
        method("Function GetCartwalLEDBlinkSpeed( iState : TPlayerState) : TTomveraBlinkSpeed",
               [](TScriptCall& c) {
                   c.ReturnInt(qint64(Self(c)->GetCartwalLEDBlinkSpeed(Enum<TPlayerState>(c, 0))));
               });
        method("Procedure SetCartwallLEDBlinkSpeed( iState : TPlayerState; iValue : TTomveraBlinkSpeed)",
               [](TScriptCall& c) {
                   Self(c)->SetCartwallLEDBlinkSpeed(Enum<TPlayerState>(c, 0),
                                                     Enum<TTomveraBlinkSpeed>(c, 1));
               });
        method("Function GetCartwalLEDBlinkColor( iState : TPlayerState) : TTomveraColor",
               [](TScriptCall& c) {
                   c.ReturnInt(qint64(Self(c)->GetCartwalLEDBlinkColor(Enum<TPlayerState>(c, 0))));
               });
        method("Procedure SetCartwallLEDBlinkColor( iState : TPlayerState; iValue : TTomveraColor)",
               [](TScriptCall& c) {
                   Self(c)->SetCartwallLEDBlinkColor(Enum<TPlayerState>(c, 0), Enum<TTomveraColor>(c, 1));
               });
        method("Procedure SetLED( iNumber : integer; iColor : TTomveraColor)",
               [](TScriptCall& c) { Self(c)->SetLED(Arg(c, 0), Enum<TTomveraColor>(c, 1)); });
        method("Procedure SetLEDBlink( iNumber : integer; iOnColor, iOffColor : TTomveraColor; iSpeed : "
               "TTomveraBlinkSpeed)",
               [](TScriptCall& c) {
                   Self(c)->SetLEDBlink(Arg(c, 0), Enum<TTomveraColor>(c, 1), Enum<TTomveraColor>(c, 2),
                                        Enum<TTomveraBlinkSpeed>(c, 3));
               });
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
    method("function TomveraRemote(iIndex: integer): ITomveraRemote;", [](TTomveraScriptPlugin& iSelf,
                                                                          TScriptCall& ioCall) {
        // Active or not, only the remotes of this console count, in list order.
        try {
            ioCall.ReturnObject(ToScript(
                iSelf.GetInstance()->GetRemoteController()->FindItem<ITomveraRemote>(int(ioCall.Int(0)))));
        } catch (const std::exception& e) {
            throw EMessage(Translate("Unable to locate remote: %1").arg(ExceptionMessage(e)));
        }
    });
}
