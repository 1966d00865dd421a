#include "modules/WindowsJoystick/WindowsJoystickModule.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Factory.h"
#include "GUI/Forms/ConfigFormAdapter.h"
#include "modules/WindowsJoystick/JoystickRemote.h"
#include "modules/WindowsJoystick/JoystickRemoteConfigForm.h"

void TWindowsJoystickModule::Initialize() {
    TBaseModule::Initialize();
    fInstance->GetFactory().RegisterClass<IRemote>(TJoystickRemote::ClassType().CreateAdapter(), 0);
    fInstance->GetFactory().RegisterClass<IConfigFormAdapter>(
        TJoystickRemoteConfigForm::FormClass().CreateAdapter(), 0);
}
