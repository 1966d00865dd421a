#include "modules/IOWarrior/IOWarriorScriptPlugin.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/RemoteController.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Scripting/ScriptImport.h"
#include "Classes/Scripting/ScriptObjects.h"
#include "modules/IOWarrior/IOWarriorRemote.h"
#include "Platform/Script/ScriptEngine.h"

namespace {

using C = TScriptCall;
using R = IIOWarriorRemote;

class TIOWarriorScriptImport final : public TScriptImport {
public:
    void Declare(TScriptEngine& ioEngine) override {
        const QString name = QStringLiteral("IIOWarriorRemote");
        ioEngine.AddInterface(name, QStringLiteral("{04F3C304-AB36-4DC8-A206-A94F0F31423D}"),
                              QStringLiteral("IRemote"), ScriptSupports<R>());
        const auto method = [&](const char* iDeclaration, std::function<void(R&, C&)> iCode) {
            ioEngine.AddInterfaceMethod(
                name, QString::fromLatin1(iDeclaration),
                [code = std::move(iCode)](C& ioCall) { code(*ScriptSelf<R>(ioCall.fSelf), ioCall); });
        };
        method("Function GetPort( iPort : integer) : boolean",
               [](R& r, C& c) { c.ReturnBool(r.GetPort(int(c.Int(0)))); });
        method("Procedure SetPort( iPort : integer; iValue : boolean)",
               [](R& r, C& c) { r.SetPort(int(c.Int(0)), c.Bool(1)); });
        method("Function GetSerial : string", [](R& r, C& c) { c.ReturnString(r.GetSerial()); });
        method("Procedure SetSerial( iValue : string)", [](R& r, C& c) { r.SetSerial(c.String(0)); });
    }
};

} // namespace

void TIOWarriorScriptPlugin::OnCreate(const IScriptPtr& iScript) {
    iScript->AddPSPlugin(std::make_unique<TIOWarriorScriptImport>());
}

void TIOWarriorScriptPlugin::OnCompile(const IScriptPtr& iScript) {
    ScriptMethodAdder<TIOWarriorScriptPlugin>(iScript)(
        "function IOWarriorRemote(iIndex: integer): IIOWarriorRemote;",
        [](TIOWarriorScriptPlugin& iSelf, C& ioCall) {
            const IRemoteControllerPtr controller = iSelf.GetInstance()->GetRemoteController();
            qint64 index = ioCall.Int(0);
            for (int i = 0; i < controller->GetCount() && index >= 0; ++i)
                if (const auto remote = std::dynamic_pointer_cast<R>(controller->GetListItem(i));
                    remote && index-- == 0) {
                    ioCall.ReturnObject(ToScript(remote));
                    return;
                }
            throw Exception(QStringLiteral("No such remote (%1).").arg(ioCall.Int(0)));
        });
}
