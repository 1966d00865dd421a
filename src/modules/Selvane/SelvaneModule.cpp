#include "modules/Selvane/SelvaneModule.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Factory.h"
#include "GUI/Forms/ConfigFormAdapter.h"
#include "modules/Selvane/SelvaneRemote.h"
#include "modules/Selvane/SelvaneRemoteConfigForm.h"
#include "modules/Selvane/SelvaneScriptPlugin.h"

void TSelvaneModule::Initialize() {
    TBaseModule::Initialize();
    IFactory& factory = fInstance->GetFactory();
    factory.RegisterClass<IRemote>(TSelvaneRemote::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IScriptPlugin>(TSelvaneScriptPlugin::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IConfigFormAdapter>(TSelvaneRemoteConfigForm::FormClass().CreateAdapter(), 0);
}
