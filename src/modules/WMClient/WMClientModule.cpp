#include "modules/WMClient/WMClientModule.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Factory.h"
#include "Classes/Scripting/ScriptInterface.h"
#include "GUI/Forms/ConfigFormAdapter.h"
#include "modules/WMClient/WMClientRemote.h"
#include "modules/WMClient/WMClientRemoteConfigForm.h"
#include "modules/WMClient/WMClientScriptPlugin.h"

void TWMClientModule::Initialize() {
    TBaseModule::Initialize();
    IFactory& factory = fInstance->GetFactory();
    factory.RegisterClass<IRemote>(TWMClientRemote::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IConfigFormAdapter>(TWMClientRemoteConfigForm::FormClass().CreateAdapter(), 0);
    factory.RegisterClass<IScriptPlugin>(TWMClientScriptPlugin::ClassType().CreateAdapter(), 0);
}
