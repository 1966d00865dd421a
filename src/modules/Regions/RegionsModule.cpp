/*
 * Makes the regional programming classes known to the instance's factory. Initialize runs the base
 * class first and then registers the playlist item, the template item and the forms that edit
 * them, each under the interface by which it is to be found. The module keeps no state of its own.
 */
#include "modules/Regions/RegionsModule.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/Translation.h"
#include "DB/Templates/RegionContainerDBTemplateItem.h"
#include "modules/Regions/RegionContainerDBTemplateItemConfigForm.h"
#include "modules/Regions/RegionContainerEditPlaylistItemPageForm.h"
#include "modules/Regions/RegionsConfigPageForm.h"
#include "Playlist/Items/AddablePlaylistItem.h"
#include "Playlist/Items/RegionContainerPlaylistItem.h"

QString TRegionsModule::GetDescription() {
    return Translate("Regionalization support");
}

void TRegionsModule::Initialize() {
    TBaseModule::Initialize();
    IFactory& factory = fInstance->GetFactory();
    // One class is registered under three interfaces, with a separate adapter for each; dropping
    // one registration leaves the item missing from lookups by that interface only.
    const TInstanceObjectClass& item = TRegionContainerPlaylistItem::ClassType();
    factory.RegisterClass<IPlaylistItem>(item.CreateAdapter(), 0);
    factory.RegisterClass<IAddablePlaylistItem>(item.CreateAdapter(), 0);
    factory.RegisterClass<IDBAddablePlaylistItem>(item.CreateAdapter(), 0);
    factory.RegisterClass<IDBTemplateItem>(TRegionContainerDBTemplateItem::ClassType().CreateAdapter(), 0);
    // The region list is read at start-up only: the page belongs to the configuration utility.
    RegisterConfigPage<TRegionsConfigPageForm, IConfigPageAdapter>(factory);
    factory.RegisterClass<IEditPlaylistItemPageAdapter>(
        TRegionContainerEditPlaylistItemPageForm::FormClass().CreateAdapter(), 0);
    factory.RegisterClass<IConfigFormAdapter>(
        TRegionContainerDBTemplateItemConfigForm::FormClass().CreateAdapter(), 0);
}
