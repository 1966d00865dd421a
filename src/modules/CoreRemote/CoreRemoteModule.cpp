/*
 * Registers the two hotkey remotes under IRemote and one dialog under IConfigFormAdapter in the
 * instance's factory.
 */
#include "modules/CoreRemote/CoreRemoteModule.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Factory.h"
#include "GUI/Forms/ConfigFormAdapter.h"
#include "modules/CoreRemote/BaseHotkeyRemoteConfigForm.h"
#include "modules/CoreRemote/HotkeyRemote.h"
#include "modules/CoreRemote/SystemHotkeyRemote.h"

void TCoreRemoteModule::Initialize() {
    TBaseModule::Initialize();
    IFactory& factory = fInstance->GetFactory();
    factory.RegisterClass<IRemote>(THotkeyRemote::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IRemote>(TSystemHotkeyRemote::ClassType().CreateAdapter(), 0);
    // One form serves both remotes, since it reaches them through IBaseHotkeyRemote, which both
    // inherit.
    factory.RegisterClass<IConfigFormAdapter>(TBaseHotkeyRemoteConfigForm::FormClass().CreateAdapter(), 0);
}
