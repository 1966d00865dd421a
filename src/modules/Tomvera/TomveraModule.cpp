#include "modules/Tomvera/TomveraModule.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Factory.h"
#include "modules/Tomvera/TomveraRemote.h"

void TTomveraModule::Initialize() {
    TBaseModule::Initialize();
    fInstance->GetFactory().RegisterClass<IRemote>(TTomveraRemote::ClassType().CreateAdapter(), 0);
}
