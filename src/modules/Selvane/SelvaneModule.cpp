#include "modules/Selvane/SelvaneModule.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Factory.h"
#include "modules/Selvane/SelvaneRemote.h"

void TSelvaneModule::Initialize() {
    TBaseModule::Initialize();
    fInstance->GetFactory().RegisterClass<IRemote>(TSelvaneRemote::ClassType().CreateAdapter(), 0);
}
