/*
 * Sets up the cartwall when the program's module is initialized: it makes the control, adds the
 * device nodes for its players and registers the trigger class and three dialogs with the factory.
 * The control is shared with callers until the module is finalized.
 */
#include "modules/Cartwall/CartwallModule.h"

#include "Classes/Audio/AudioDeviceConfig.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/Translation.h"
#include "modules/Cartwall/AudioCartwallItemConfigForm.h"
#include "modules/Cartwall/CartwallTriggerConfigForm.h"
#include "Playout/Cartwall/CartwallControl.h"
#include "Playout/Cartwall/CartwallDeviceSlots.h"
#include "Playout/Cartwall/CartwallTrigger.h"

QString TCartwallModule::GetDescription() {
    return Translate("Cartwall");
}

IStringsPtr TCartwallModule::GetCommandList() {
    // Extends the base module's list, so commands from there are kept.
    IStringsPtr result = TBaseModule::GetCommandList();
    for (const char* command :
         {"CARTWALL MODE ON AIR", "CARTWALL MODE OFF AIR", "CARTWALL MODE PFL",
          "CARTWALL MODE PFL IF OFF AIR", "CARTWALL MODE OFF AIR IF PFL", "CARTWALL NEXT",
          "CARTWALL STOP ALL", "CARTWALL FADEOUT ALL", "CARTWALL NEXT PAGE", "CARTWALL PREVIOUS PAGE"})
        result->Add(QString::fromLatin1(command));
    return result;
}

void TCartwallModule::Initialize() {
    TBaseModule::Initialize();
    // Made first, because the device nodes need its player count.
    fCartwallControl = CreateObject<TCartwallControl>(fInstance);
    AddCartwallDeviceNodes(*fInstance->GetDeviceConfig(), fCartwallControl->GetPlayerCount());
    IFactory& factory = fInstance->GetFactory();
    factory.RegisterClass<ICartwallTrigger>(TCartwallTrigger::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IConfigFormAdapter>(TCartwallTriggerConfigForm::FormClass().CreateAdapter(), 0);
    // Two dialogs for carts: this one declares support for ICartwallItem, the next one for the
    // narrower IAudioCartwallItem.
    factory.RegisterClass<IConfigFormAdapter>(TBaseCartwallItemConfigForm::FormClass().CreateAdapter(), 0);
    factory.RegisterClass<IConfigFormAdapter>(TAudioCartwallItemConfigForm::FormClass().CreateAdapter(), 0);
}

void TCartwallModule::Finalize() {
    // Gives up only the module's own share: a caller that still holds the pointer keeps the
    // control alive.
    fCartwallControl.reset();
    TBaseModule::Finalize();
}

// Empty before Initialize() and after Finalize().
std::shared_ptr<ICartwallControl> TCartwallModule::GetCartwallControl() {
    return fCartwallControl;
}
