#include "modules/StreamMonitor/StreamMonitorScriptPlugin.h"

#include "Classes/Instance/InstanceRoutines.h"
#include "Classes/Interfaces/Playout/ActionInterfaces.h"
#include "Classes/Scripting/ScriptEnumDeclaration.h"
#include "Classes/Scripting/ScriptImport.h"
#include "Classes/Scripting/ScriptObjects.h"
#include "modules/StreamMonitor/StreamMonitorModule.h"
#include "Platform/Script/ScriptEngine.h"

#include <QUuid>

namespace {

// A stable identifier of an interface, made from its name.
QString GuidOf(const char* iName) {
    static const QUuid cNamespace(QStringLiteral("{5d0c3b8e-2f41-4a77-b6d2-8e9f0a1c2b3d}"));
    return QUuid::createUuidV5(cNamespace, QByteArray(iName)).toString(QUuid::WithBraces).toUpper();
}

class TStreamMonitorTypesImport final : public TScriptImport {
public:
    void Declare(TScriptEngine& ioEngine) override {
        DeclareEnum<TMonitoredStreamState>(ioEngine);
        DeclareEnum<TStreamMonitorActionList>(ioEngine);
        ioEngine.AddConstant(QStringLiteral("ccStreamMonitor"), QStringLiteral("StreamMonitor"));
        ioEngine.AddIntConstant(QStringLiteral("cdMSState"), cdMSState);
    }
};

// An enumeration value from a script, refused outside the enumeration.
template <class E>
E EnumArgument(const TScriptCall& iCall, std::size_t iIndex) {
    const qint64 value = iCall.Int(iIndex);
    if (value < 0 || value >= EnumCount<E>())
        throw EMessage(QStringLiteral("Invalid %1: %2").arg(EnumTypeOf(E{})->TypeName).arg(value));
    return E(value);
}

class TStreamMonitorInterfacesImport final : public TScriptImport {
public:
    void Declare(TScriptEngine& ioEngine) override {
        ioEngine.AddInterface(QStringLiteral("IMonitoredStream"), GuidOf("IMonitoredStream"),
                              QStringLiteral("IConfigObject"), ScriptSupports<IMonitoredStream>());
        ioEngine.AddInterfaceMethod(
            QStringLiteral("IMonitoredStream"), QStringLiteral("Function GetState : TMonitoredStreamState"),
            [](TScriptCall& ioCall) {
                ioCall.fResult.fInt = qint64(ScriptSelf<IMonitoredStream>(ioCall.fSelf)->GetState());
            });
        ioEngine.AddInterfaceMethod(
            QStringLiteral("IMonitoredStream"), QStringLiteral("Procedure Start"),
            [](TScriptCall& ioCall) { ScriptSelf<IMonitoredStream>(ioCall.fSelf)->Start(); });
        ioEngine.AddInterfaceMethod(
            QStringLiteral("IMonitoredStream"), QStringLiteral("Procedure Stop"),
            [](TScriptCall& ioCall) { ScriptSelf<IMonitoredStream>(ioCall.fSelf)->Stop(); });

        ioEngine.AddInterface(QStringLiteral("IMonitoredStreamList"), GuidOf("IMonitoredStreamList"),
                              QStringLiteral("IConfigObjectList"), ScriptSupports<IMonitoredStreamList>());
        ioEngine.AddInterfaceMethod(QStringLiteral("IMonitoredStreamList"),
                                    QStringLiteral("Function GetItem( iIndex : integer) : IMonitoredStream"),
                                    [](TScriptCall& ioCall) {
                                        const auto list = ScriptSelf<IMonitoredStreamList>(ioCall.fSelf);
                                        const qint64 index = ioCall.Int(0);
                                        if (index < 0 || index >= list->GetCount())
                                            throw EMessage(
                                                QStringLiteral("List index out of bounds (%1)").arg(index));
                                        ioCall.fResult.fRef = ToScript(list->GetItem(int(index)));
                                    });

        ioEngine.AddInterface(QStringLiteral("IStreamMonitorModule"), GuidOf("IStreamMonitorModule"),
                              QStringLiteral("IModule"), ScriptSupports<IStreamMonitorModule>());
        ioEngine.AddInterfaceMethod(
            QStringLiteral("IStreamMonitorModule"),
            QStringLiteral("Function GetStreams : IMonitoredStreamList"), [](TScriptCall& ioCall) {
                ioCall.fResult.fRef = ToScript(ScriptSelf<IStreamMonitorModule>(ioCall.fSelf)->GetStreams());
            });
        ioEngine.AddInterfaceMethod(
            QStringLiteral("IStreamMonitorModule"),
            QStringLiteral("Function GetActionList( iType : TStreamMonitorActionList) : IActionList"),
            [](TScriptCall& ioCall) {
                ioCall.fResult.fRef =
                    ToScript(ScriptSelf<IStreamMonitorModule>(ioCall.fSelf)
                                 ->GetActionList(EnumArgument<TStreamMonitorActionList>(ioCall, 0)));
            });
    }
};

} // namespace

void TStreamMonitorScriptPlugin::OnCreate(const IScriptPtr& iScript) {
    iScript->AddPSPlugin(std::make_unique<TStreamMonitorTypesImport>());
    iScript->AddPSPlugin(std::make_unique<TStreamMonitorInterfacesImport>());
}

void TStreamMonitorScriptPlugin::OnCompile(const IScriptPtr& iScript) {
    const auto method = ScriptMethodAdder<TStreamMonitorScriptPlugin>(iScript);
    method("function StreamMonitor: IStreamMonitorModule;",
           [](TStreamMonitorScriptPlugin& iSelf, TScriptCall& ioCall) {
               ioCall.fResult.fRef = ToScript(FindModule<IStreamMonitorModule>(iSelf.GetInstance(), true));
           });
}
