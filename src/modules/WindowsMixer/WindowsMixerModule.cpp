#include "modules/WindowsMixer/WindowsMixerModule.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Factory.h"
#include "modules/WindowsMixer/MixerActions.h"

void TWindowsMixerModule::Initialize() {
    TBaseModule::Initialize();
    IFactory& factory = fInstance->GetFactory();
    factory.RegisterClass<IAction>(TMuteMixerAction::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IAction>(TUnmuteMixerAction::ClassType().CreateAdapter(), 0);
}
