/*
 * Enters the module's classes in the instance's factory, each under the interface it is registered
 * for: two remotes, two script plugins, eight actions and the dialogs that configure remotes and
 * actions. The registrations hand over class adapters and create no remote, action or form here. A
 * new action needs its own line among these, and a form as well when none of the registered ones
 * covers its settings.
 */
#include "modules/SAS/SASModule.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Factory.h"
#include "Classes/Scripting/ScriptInterface.h"
#include "GUI/Forms/ConfigFormAdapter.h"
#include "modules/SAS/IPSASRemote.h"
#include "modules/SAS/SASActionConfigForms.h"
#include "modules/SAS/SASActions.h"
#include "modules/SAS/SASRemoteConfigForm.h"
#include "modules/SAS/SASScriptPlugins.h"
#include "modules/SAS/SerialSASRemote.h"

void TSASModule::Initialize() {
    TBaseModule::Initialize();
    IFactory& factory = fInstance->GetFactory();
    factory.RegisterClass<IRemote>(TSerialSASRemote::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IScriptPlugin>(TSASScriptPlugin::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<INotificationScriptPlugin>(
        TSASNotificationScriptPlugin::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IRemote>(TIPSASRemote::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IAction>(TSASSetFaderLevelAction::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IAction>(TSASSetFaderInputGainAction::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IAction>(TSASSetPFLOnAction::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IAction>(TSASSetPFLOffAction::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IAction>(TSASSetFaderStartOnAction::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IAction>(TSASSetFaderStartOffAction::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IAction>(TSASSetGPIOnAction::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IAction>(TSASSetGPIOffAction::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IConfigFormAdapter>(TSerialSASRemoteConfigForm::FormClass().CreateAdapter(), 0);
    factory.RegisterClass<IConfigFormAdapter>(TIPSASRemoteConfigForm::FormClass().CreateAdapter(), 0);
    // Registered in its own right although the level forms derive from it: it is the dialog of the
    // four PFL and fader-start actions, whose only setting beyond the remote is the source name.
    factory.RegisterClass<IConfigFormAdapter>(TBaseSASSourceActionConfigForm::FormClass().CreateAdapter(), 0);
    factory.RegisterClass<IConfigFormAdapter>(
        TBaseSASSourceLevelActionConfigForm::FormClass().CreateAdapter(), 0);
    factory.RegisterClass<IConfigFormAdapter>(TSASSetFaderLevelActionConfigForm::FormClass().CreateAdapter(),
                                              0);
    // One form serves both GPI actions, since they store the same number and differ only in the
    // value they send.
    factory.RegisterClass<IConfigFormAdapter>(TBaseSASSetGPIActionConfigForm::FormClass().CreateAdapter(), 0);
}
