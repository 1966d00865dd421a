#include "modules/CoreRemote/CoreRemoteModule.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Factory.h"
#include "modules/CoreRemote/HotkeyRemote.h"

void TCoreRemoteModule::Initialize() {
    TBaseModule::Initialize();
    IFactory& factory = fInstance->GetFactory();
    factory.RegisterClass<IRemote>(THotkeyRemote::ClassType().CreateAdapter(), 0);
}
