/*
 * Registers the two WheatNet remotes and their configuration forms with the instance's factory
 * once the base module has been initialized. The remotes go in as IRemote and the forms as
 * IConfigFormAdapter, the interfaces they are registered under.
 */
#include "modules/Wheatstone/WheatstoneModule.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Factory.h"
#include "GUI/Forms/ConfigFormAdapter.h"
#include "modules/Wheatstone/WheatNetRemoteConfigForms.h"
#include "modules/Wheatstone/WheatNetRemotes.h"

void TWheatstoneModule::Initialize() {
    TBaseModule::Initialize();
    IFactory& factory = fInstance->GetFactory();
    factory.RegisterClass<IRemote>(TWheatNetMixerRemote::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IRemote>(TWheatNetBladeRemote::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IConfigFormAdapter>(TWheatNetMixerRemoteConfigForm::FormClass().CreateAdapter(), 0);
    factory.RegisterClass<IConfigFormAdapter>(TWheatNetBladeRemoteConfigForm::FormClass().CreateAdapter(), 0);
}
