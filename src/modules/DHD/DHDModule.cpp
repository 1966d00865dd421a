/*
 * Hands the instance's factory an adapter for each class the module adds, grouped by the interface
 * it is registered under: the remote, the script plugin, four actions and the configuration forms.
 * No remote, action or form is built here; the adapters come from the classes' own type objects. A
 * new action or form has to be registered in Initialize as well.
 */
#include "modules/DHD/DHDModule.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Factory.h"
#include "Classes/Scripting/ScriptInterface.h"
#include "GUI/Forms/ConfigFormAdapter.h"
#include "modules/DHD/DHDActionConfigForms.h"
#include "modules/DHD/DHDActions.h"
#include "modules/DHD/DHDScriptPlugin.h"
#include "modules/DHD/RM4200DRemote.h"
#include "modules/DHD/RM4200DRemoteConfigForm.h"

void TDHDModule::Initialize() {
    TBaseModule::Initialize();
    IFactory& factory = fInstance->GetFactory();
    factory.RegisterClass<IRemote>(TRM4200DRemote::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IScriptPlugin>(TDHDScriptPlugin::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IAction>(TRM4200DSetPFLAction::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IAction>(TRM4200DSetAllPFLOffAction::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IAction>(TRM4200DSetFaderOnAction::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IAction>(TRM4200DSetLogicAction::ClassType().CreateAdapter(), 0);
    // Forms go in under IConfigFormAdapter and through FormClass() rather than ClassType(), the
    // base forms as well as the ones for a single action.
    factory.RegisterClass<IConfigFormAdapter>(TBaseRM4200DRemoteConfigForm::FormClass().CreateAdapter(), 0);
    factory.RegisterClass<IConfigFormAdapter>(TBaseRM4200DActionConfigForm::FormClass().CreateAdapter(), 0);
    factory.RegisterClass<IConfigFormAdapter>(
        TBaseRM4200DChannelValueActionConfigForm::FormClass().CreateAdapter(), 0);
    factory.RegisterClass<IConfigFormAdapter>(TRM4200DSetPFLActionConfigForm::FormClass().CreateAdapter(), 0);
    factory.RegisterClass<IConfigFormAdapter>(TRM4200DSetLogicActionConfigForm::FormClass().CreateAdapter(),
                                              0);
}
