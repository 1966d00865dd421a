/*
 * Registers the console's remote, its script plugin and its settings form with the instance's
 * factory, each under the interface it is to serve, once the base class has done its own
 * initialisation.
 */
#include "modules/DMAX/DMAXModule.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Factory.h"
#include "Classes/Scripting/ScriptInterface.h"
#include "GUI/Forms/ConfigFormAdapter.h"
#include "modules/DMAX/DMAXRemote.h"
#include "modules/DMAX/DMAXRemoteConfigForm.h"
#include "modules/DMAX/DMAXScriptPlugin.h"

void TDMAXModule::Initialize() {
    TBaseModule::Initialize();
    IFactory& factory = fInstance->GetFactory();
    factory.RegisterClass<IRemote>(TDMAXRemote::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IScriptPlugin>(TDMAXScriptPlugin::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IConfigFormAdapter>(TDMAXRemoteConfigForm::FormClass().CreateAdapter(), 0);
}
