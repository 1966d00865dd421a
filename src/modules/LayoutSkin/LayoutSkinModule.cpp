/*
 * Registers the same main window class twice with the instance's factory, once for each value of
 * its designer flag.
 */
#include "modules/LayoutSkin/LayoutSkinModule.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/Translation.h"
#include "modules/LayoutSkin/LayoutMainWindowClass.h"

QString TLayoutSkinModule::GetDescription() {
    return Translate("Layout and Skin Support");
}

void TLayoutSkinModule::Initialize() {
    TBaseModule::Initialize();
    IFactory& factory = fInstance->GetFactory();
    // The flag also decides the class ID: false answers to "layout", true to "designer".
    factory.RegisterClass<IMainWindowClass>(std::make_shared<TLayoutMainWindowClass>(false), 0);
    factory.RegisterClass<IMainWindowClass>(std::make_shared<TLayoutMainWindowClass>(true), 0);
}
