/*
 * Registers the two tool windows, event countdown and talk timer, with the factory under
 * IToolWindow once the base class has been initialized. The description is translated when it is
 * asked for, so it is not fixed at construction.
 */
#include "modules/AdvancedCoreGUI/AdvancedCoreGUIModule.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/Translation.h"
#include "GUI/ToolWindows/Base/ToolWindowInterfaces.h"
#include "GUI/ToolWindows/Time/EventCountdownToolWindowForm.h"
#include "GUI/ToolWindows/Time/TalkTimerToolWindowForm.h"

QString TAdvancedCoreGUIModule::GetDescription() {
    return Translate("Advanced Core GUI Module");
}

void TAdvancedCoreGUIModule::Initialize() {
    TBaseModule::Initialize();
    IFactory& factory = fInstance->GetFactory();
    for (const TInstanceFormClass* windowClass :
         {&TEventCountdownToolWindowForm::FormClass(), &TTalkTimerToolWindowForm::FormClass()})
        factory.RegisterClass<IToolWindow>(windowClass->CreateAdapter(), 0);
}
