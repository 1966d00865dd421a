/*
 * Lets scripts count the mixers, open one and work with its lines. OnCompile adds the two global
 * functions, and Mixer wraps the opened device in a TMixerControl. OnCreate adds the import that
 * declares the methods of IMixer; each of them finds its device again through the object it was
 * called on.
 */
#include "modules/WindowsMixer/MixerScriptPlugin.h"

#include "Classes/Instance/InstanceRoutines.h"
#include "Classes/Scripting/ScriptImport.h"
#include "Classes/Scripting/ScriptObjects.h"
#include "modules/WindowsMixer/WindowsMixerModule.h"
#include "Platform/Script/ScriptEngine.h"

namespace {

// What a script's IMixer holds: one opened device.
class TMixerControl final : public IInterface {
public:
    // Shares ownership of the device, so it lives at least as long as the script's object.
    explicit TMixerControl(IMixerDevicePtr iDevice) : fDevice(std::move(iDevice)) {}
    IMixerDevicePtr fDevice;
};

// Finds the device behind the object of a method call, and throws if that object is not a
// TMixerControl. The returned reference does not own the device: it is meant for use within the
// call, while the script's object holds it.
IMixerDevice& Device(const TScriptCall& iCall) {
    const auto control = FromScript<TMixerControl>(iCall.fSelf);
    if (!control)
        throw Exception(QStringLiteral("Interface not supported"));
    return *control->fDevice;
}

// Narrows the script's integer to the int that the mixer interface takes; no range is checked
// here.
int Arg(const TScriptCall& iCall, std::size_t iIndex) {
    return static_cast<int>(iCall.Int(iIndex));
}

class TMixerMethodsImport final : public TScriptImport {
public:
    void Declare(TScriptEngine& ioEngine) override {
        const QString name = QStringLiteral("IMixer");
        ioEngine.AddInterfaceMethod(
            name, QStringLiteral("Function GetProductName : string"),
            [](TScriptCall& ioCall) { ioCall.ReturnString(Device(ioCall).GetProductName()); });
        ioEngine.AddInterfaceMethod(
            name, QStringLiteral("Function GetDestinationCount : integer"),
            [](TScriptCall& ioCall) { ioCall.ReturnInt(Device(ioCall).GetDestinationCount()); });
        // Mute and Unmute are the same SetMute call with a different flag. Connection -1 addresses
        // the whole control.
        ioEngine.AddInterfaceMethod(
            name, QStringLiteral("Procedure Mute( iDestination : integer; iConnection : integer)"),
            [](TScriptCall& ioCall) { Device(ioCall).SetMute(Arg(ioCall, 0), Arg(ioCall, 1), true); });
        ioEngine.AddInterfaceMethod(
            name, QStringLiteral("Procedure Unmute( iDestination : integer; iConnection : integer)"),
            [](TScriptCall& ioCall) { Device(ioCall).SetMute(Arg(ioCall, 0), Arg(ioCall, 1), false); });
        ioEngine.AddInterfaceMethod(
            name,
            QStringLiteral("Function IsMuted( iDestination : integer; iConnection : integer) : boolean"),
            [](TScriptCall& ioCall) {
                ioCall.ReturnBool(Device(ioCall).IsMuted(Arg(ioCall, 0), Arg(ioCall, 1)));
            });
        ioEngine.AddInterfaceMethod(
            name,
            QStringLiteral("Procedure GetVolume( iDestination : integer; iConnection : "
                           "integer; var oLeft : integer; var oRight : integer)"),
            [](TScriptCall& ioCall) {
                // The volumes are read into locals and copied to the var parameters, arguments 2
                // and 3, only after GetVolume has returned. If it throws, the script's variables
                // are not touched from here.
                int left = 0;
                int right = 0;
                Device(ioCall).GetVolume(Arg(ioCall, 0), Arg(ioCall, 1), left, right);
                ioCall.fArgs.at(2).fInt = left;
                ioCall.fArgs.at(3).fInt = right;
            });
        ioEngine.AddInterfaceMethod(
            name,
            QStringLiteral("Procedure SetVolume( iDestination : integer; iConnection : "
                           "integer; iLeft : integer; iRight : integer)"),
            [](TScriptCall& ioCall) {
                Device(ioCall).SetVolume(Arg(ioCall, 0), Arg(ioCall, 1), Arg(ioCall, 2), Arg(ioCall, 3));
            });
    }
};

// Scripts get the module's mixers where it is present, and otherwise a new ALSA system for each
// call.
IMixerSystemPtr Mixers(const IInstanceDataPtr& iInstance) {
    const auto module = FindModule<IWindowsMixerModule>(iInstance);
    return module ? module->GetMixers() : CreateALSAMixerSystem();
}

} // namespace

void TMixerScriptPlugin::OnCreate(const IScriptPtr& iScript) {
    iScript->AddPSPlugin(std::make_unique<TMixerMethodsImport>());
}

void TMixerScriptPlugin::OnCompile(const IScriptPtr& iScript) {
    const auto method = ScriptMethodAdder<TMixerScriptPlugin>(iScript);
    method("function MixerCount: integer;", [](TMixerScriptPlugin& iSelf, TScriptCall& ioCall) {
        ioCall.ReturnInt(Mixers(iSelf.GetInstance())->GetDeviceCount());
    });
    method("function Mixer(iIndex: integer): IMixer;", [](TMixerScriptPlugin& iSelf, TScriptCall& ioCall) {
        // Open fails with EMessage for a device that cannot be opened, so no control is made and
        // the script gets no object.
        const auto control =
            std::make_shared<TMixerControl>(Mixers(iSelf.GetInstance())->Open(Arg(ioCall, 0)));
        ioCall.ReturnObject(ToScript(control));
    });
}
