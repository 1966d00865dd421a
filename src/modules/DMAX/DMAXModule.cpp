#include "modules/DMAX/DMAXModule.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Factory.h"
#include "modules/DMAX/DMAXRemote.h"

void TDMAXModule::Initialize() {
    TBaseModule::Initialize();
    fInstance->GetFactory().RegisterClass<IRemote>(TDMAXRemote::ClassType().CreateAdapter(), 0);
}
