/*
 * Puts one shared TPlayoutMainWindowClass object into the instance's factory under
 * IMainWindowClass, after the base class has done its own initialisation.
 */
#include "modules/Playout/PlayoutModule.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/Translation.h"
#include "modules/Playout/PlayoutMainWindowClass.h"

QString TPlayoutModule::GetDescription() {
    return Translate("Playout");
}

void TPlayoutModule::Initialize() {
    TBaseModule::Initialize();
    fInstance->GetFactory().RegisterClass<IMainWindowClass>(std::make_shared<TPlayoutMainWindowClass>(), 0);
}
