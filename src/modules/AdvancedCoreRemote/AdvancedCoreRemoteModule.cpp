/*
 * Registers the serial remote under IRemote and, as a separate entry, the form for COM port
 * remotes under IConfigFormAdapter, so the remote and its settings form reach the factory
 * together.
 */
#include "modules/AdvancedCoreRemote/AdvancedCoreRemoteModule.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Factory.h"
#include "GUI/Forms/ConfigFormAdapter.h"
#include "GUI/Settings/Remotes/BaseComPortRemoteConfigForm.h"
#include "modules/AdvancedCoreRemote/SerialRemote.h"

void TAdvancedCoreRemoteModule::Initialize() {
    TBaseModule::Initialize();
    IFactory& factory = fInstance->GetFactory();
    factory.RegisterClass<IRemote>(TSerialRemote::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IConfigFormAdapter>(TBaseComPortRemoteConfigForm::FormClass().CreateAdapter(), 0);
}
