#include "modules/Velleman/VellemanModule.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Factory.h"
#include "GUI/Forms/ConfigFormAdapter.h"
#include "modules/Velleman/K8055Remote.h"
#include "modules/Velleman/K8055RemoteConfigForm.h"
#include "modules/Velleman/VellemanScriptPlugin.h"

void TVellemanModule::Initialize() {
    TBaseModule::Initialize();
    IFactory& factory = fInstance->GetFactory();
    factory.RegisterClass<IRemote>(TK8055Remote::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IScriptPlugin>(TVellemanScriptPlugin::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IConfigFormAdapter>(TK8055RemoteConfigForm::FormClass().CreateAdapter(), 0);
}
