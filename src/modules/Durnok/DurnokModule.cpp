#include "modules/Durnok/DurnokModule.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Factory.h"
#include "modules/Durnok/DurnokRemote.h"

void TDurnokModule::Initialize() {
    TBaseModule::Initialize();
    fInstance->GetFactory().RegisterClass<IRemote>(TDurnokRemote::ClassType().CreateAdapter(), 0);
}
