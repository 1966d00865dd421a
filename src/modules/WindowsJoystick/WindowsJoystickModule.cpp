#include "modules/WindowsJoystick/WindowsJoystickModule.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Factory.h"
#include "modules/WindowsJoystick/JoystickRemote.h"

void TWindowsJoystickModule::Initialize() {
    TBaseModule::Initialize();
    fInstance->GetFactory().RegisterClass<IRemote>(TJoystickRemote::ClassType().CreateAdapter(), 0);
}
