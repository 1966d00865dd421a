/*
 * Registers the module's command, its remote and the dialogs of both with the instance's factory.
 */
#include "modules/EmberPlus/EmberPlusModule.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Factory.h"
#include "GUI/Forms/ConfigFormAdapter.h"
#include "modules/EmberPlus/EmberPlusCommand.h"
#include "modules/EmberPlus/EmberPlusCommandConfigForm.h"
#include "modules/EmberPlus/EmberPlusConsumerRemote.h"
#include "modules/EmberPlus/EmberPlusConsumerRemoteConfigForm.h"

void TEmberPlusModule::Initialize() {
    TBaseModule::Initialize();
    IFactory& factory = fInstance->GetFactory();
    factory.RegisterClass<IEmberPlusCommand>(TEmberPlusCommand::ClassType().CreateAdapter(), 0);
    // Registered under the general IRemote, not its own interface, so code that knows only remotes
    // can ask for it.
    factory.RegisterClass<IRemote>(TEmberPlusConsumerRemote::ClassType().CreateAdapter(), 0);
    // Both dialogs share one interface.
    factory.RegisterClass<IConfigFormAdapter>(TEmberPlusCommandConfigForm::FormClass().CreateAdapter(), 0);
    factory.RegisterClass<IConfigFormAdapter>(TEmberPlusConsumerRemoteConfigForm::FormClass().CreateAdapter(),
                                              0);
}
