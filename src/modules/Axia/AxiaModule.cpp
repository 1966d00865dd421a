#include "modules/Axia/AxiaModule.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Factory.h"
#include "modules/Axia/AxiaRemote.h"

void TAxiaModule::Initialize() {
    TBaseModule::Initialize();
    fInstance->GetFactory().RegisterClass<IRemote>(TTCPAxiaRemote::ClassType().CreateAdapter(), 0);
}
