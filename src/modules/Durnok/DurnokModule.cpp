/*
 * Registers the console's remote and its configuration form with the factory, each under the
 * interface it implements, once the base module has done its own initialization.
 */
#include "modules/Durnok/DurnokModule.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Factory.h"
#include "GUI/Forms/ConfigFormAdapter.h"
#include "modules/Durnok/DurnokRemote.h"
#include "modules/Durnok/DurnokRemoteConfigForm.h"

void TDurnokModule::Initialize() {
    TBaseModule::Initialize();
    fInstance->GetFactory().RegisterClass<IRemote>(TDurnokRemote::ClassType().CreateAdapter(), 0);
    fInstance->GetFactory().RegisterClass<IConfigFormAdapter>(
        TDurnokRemoteConfigForm::FormClass().CreateAdapter(), 0);
}
