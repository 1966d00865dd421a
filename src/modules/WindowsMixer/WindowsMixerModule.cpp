/*
 * Makes the mixer features available to the instance by registering the two actions, their dialog
 * and the script plug-in with its factory, each under the interface it serves. The base class is
 * initialized before anything is registered.
 */
#include "modules/WindowsMixer/WindowsMixerModule.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Factory.h"
#include "GUI/Forms/ConfigFormAdapter.h"
#include "modules/WindowsMixer/MixerActionConfigForm.h"
#include "modules/WindowsMixer/MixerActions.h"
#include "modules/WindowsMixer/MixerScriptPlugin.h"

void TWindowsMixerModule::Initialize() {
    TBaseModule::Initialize();
    IFactory& factory = fInstance->GetFactory();
    factory.RegisterClass<IAction>(TMuteMixerAction::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IAction>(TUnmuteMixerAction::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IConfigFormAdapter>(TMixerActionConfigForm::FormClass().CreateAdapter(), 0);
    factory.RegisterClass<IScriptPlugin>(TMixerScriptPlugin::ClassType().CreateAdapter(), 0);
}
