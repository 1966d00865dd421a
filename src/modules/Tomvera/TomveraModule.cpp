/*
 * Registers the console's remote, its script plugin and its settings dialog with the instance's
 * factory, each under the general interface it implements, so that other code can get them without
 * naming these classes.
 */
#include "modules/Tomvera/TomveraModule.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Factory.h"
#include "GUI/Forms/ConfigFormAdapter.h"
#include "modules/Tomvera/TomveraRemote.h"
#include "modules/Tomvera/TomveraRemoteConfigForm.h"
#include "modules/Tomvera/TomveraScriptPlugin.h"

void TTomveraModule::Initialize() {
    TBaseModule::Initialize();
    IFactory& factory = fInstance->GetFactory();
    factory.RegisterClass<IRemote>(TTomveraRemote::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IScriptPlugin>(TTomveraScriptPlugin::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IConfigFormAdapter>(TTomveraRemoteConfigForm::FormClass().CreateAdapter(), 0);
}
