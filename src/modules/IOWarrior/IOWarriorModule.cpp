#include "modules/IOWarrior/IOWarriorModule.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Factory.h"
#include "GUI/Forms/ConfigFormAdapter.h"
#include "modules/IOWarrior/IOWarriorRemote.h"
#include "modules/IOWarrior/IOWarriorRemoteConfigForm.h"
#include "modules/IOWarrior/IOWarriorScriptPlugin.h"

void TIOWarriorModule::Initialize() {
    TBaseModule::Initialize();
    IFactory& factory = fInstance->GetFactory();
    factory.RegisterClass<IRemote>(TIOWarriorRemote::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IScriptPlugin>(TIOWarriorScriptPlugin::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IConfigFormAdapter>(TIOWarriorRemoteConfigForm::FormClass().CreateAdapter(), 0);
}
