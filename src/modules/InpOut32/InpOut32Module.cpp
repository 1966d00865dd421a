#include "modules/InpOut32/InpOut32Module.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Factory.h"
#include "modules/InpOut32/InpOut32ScriptPlugin.h"

void TInpOut32Module::Initialize() {
    TBaseModule::Initialize();
    fInstance->GetFactory().RegisterClass<IScriptPlugin>(TInpOut32ScriptPlugin::ClassType().CreateAdapter(),
                                                         0);
}
