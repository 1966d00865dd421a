/*
 * Plugs advertising into the instance: initialization registers the advertising playlist item, the
 * template item and its configuration form with the instance's factory, and container updates are
 * passed on to the scheduling code.
 */
#include "modules/DBAdvertising/DBAdvertisingModule.h"

#include "DB/GUI/Templates/DBTemplateItemConfigForms.h"
#include "DB/Scheduling/AdContainerPlaylistItem.h"
#include "DB/Scheduling/AdvertisingContainers.h"
#include "DB/Templates/AdvertisingDBTemplateItem.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/Translation.h"

QString TDBAdvertisingModule::GetDescription() {
    return Translate("Advertising/Traffic Scheduling");
}

void TDBAdvertisingModule::Initialize() {
    TBaseModule::Initialize();
    IFactory& factory = fInstance->GetFactory();
    factory.RegisterClass<IPlaylistItem>(TAdContainerPlaylistItem::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IDBTemplateItem>(TAdvertisingDBTemplateItem::ClassType().CreateAdapter(), 0);
    RegisterAdvertisingDBTemplateItemConfigForm(factory);
}

// The leading :: picks the free function; without it the name would resolve to this method. Both
// counters are filled by that function.
void TDBAdvertisingModule::UpdateAdvertisingContainers(const IPlaylistPtr& iPlaylist, int& oInspected,
                                                       int& oChanged) {
    ::UpdateAdvertisingContainers(fInstance, iPlaylist, nullptr, oInspected, oChanged);
}
