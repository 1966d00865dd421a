#include "modules/Velleman/VellemanScriptPlugin.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/RemoteController.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Scripting/ScriptImport.h"
#include "Classes/Scripting/ScriptObjects.h"
#include "modules/Velleman/K8055Remote.h"
#include "Platform/Script/ScriptEngine.h"

namespace {

using C = TScriptCall;
using R = IK8055Remote;

class TVellemanScriptImport final : public TScriptImport {
public:
    void Declare(TScriptEngine& ioEngine) override {
        const QString name = QStringLiteral("IK8055Remote");
        ioEngine.AddInterface(name, QStringLiteral("{AC12427B-6801-4EEA-8F5B-454FA771182E}"),
                              QStringLiteral("IRemote"), ScriptSupports<R>());
        const auto method = [&](const char* iDeclaration, std::function<void(R&, C&)> iCode) {
            ioEngine.AddInterfaceMethod(
                name, QString::fromLatin1(iDeclaration),
                [code = std::move(iCode)](C& ioCall) { code(*ScriptSelf<R>(ioCall.fSelf), ioCall); });
        };
        method("Function GetDeviceAddress : integer", [](R& r, C& c) { c.ReturnInt(r.GetDeviceAddress()); });
        method("Procedure SetDeviceAddress( iValue : integer)",
               [](R& r, C& c) { r.SetDeviceAddress(qint32(c.Int(0))); });
        method("Function GetUpdateInterval : integer",
               [](R& r, C& c) { c.ReturnInt(r.GetUpdateInterval()); });
        method("Procedure SetUpdateInterval( iValue : integer)",
               [](R& r, C& c) { r.SetUpdateInterval(qint32(c.Int(0))); });
        method("Function GetCommand( iInput : integer; iState : boolean) : string",
               [](R& r, C& c) { c.ReturnString(r.GetCommand(int(c.Int(0)), c.Bool(1))); });
        method("Procedure SetCommand( iInput : integer; iState : boolean; iValue : string)",
               [](R& r, C& c) { r.SetCommand(int(c.Int(0)), c.Bool(1), c.String(2)); });
        method("Procedure SetDigitalChannel( Channel : integer)",
               [](R& r, C& c) { r.SetDigitalChannel(qint32(c.Int(0))); });
        method("Procedure ClearDigitalChannel( Channel : integer)",
               [](R& r, C& c) { r.ClearDigitalChannel(qint32(c.Int(0))); });
        method("Procedure ClearAllDigital", [](R& r, C&) { r.ClearAllDigital(); });
    }
};

} // namespace

void TVellemanScriptPlugin::OnCreate(const IScriptPtr& iScript) {
    iScript->AddPSPlugin(std::make_unique<TVellemanScriptImport>());
}

void TVellemanScriptPlugin::OnCompile(const IScriptPtr& iScript) {
    ScriptMethodAdder<TVellemanScriptPlugin>(iScript)(
        "function K8055Remote(iIndex: integer): IK8055Remote;", [](TVellemanScriptPlugin& iSelf, C& ioCall) {
            const IRemoteControllerPtr controller = iSelf.GetInstance()->GetRemoteController();
            qint64 index = ioCall.Int(0);
            for (int i = 0; i < controller->GetCount() && index >= 0; ++i) {
                const auto remote = std::dynamic_pointer_cast<R>(controller->GetListItem(i));
                if (remote && index-- == 0) {
                    ioCall.ReturnObject(ToScript(remote));
                    return;
                }
            }
            throw Exception(
                QStringLiteral("Unable to locate remote: %1").arg(QStringLiteral("No such item")));
        });
}
