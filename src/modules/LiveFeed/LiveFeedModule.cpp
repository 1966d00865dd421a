/*
 * Makes the two live feed items and their properties page known to the instance's factory. Both
 * item classes are registered under three interfaces, for loading, for the playlists' insert lists
 * and for the database's, with the finite item first each time.
 */
#include "modules/LiveFeed/LiveFeedModule.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/Translation.h"
#include "modules/LiveFeed/FiniteLiveFeedPlaylistItem.h"
#include "modules/LiveFeed/InfiniteLiveFeedPlaylistItem.h"
#include "modules/LiveFeed/LiveFeedEditPlaylistItemPageForm.h"
#include "Playlist/Items/AddablePlaylistItem.h"

QString TLiveFeedModule::GetDescription() {
    return Translate("Live feed relaying");
}

void TLiveFeedModule::Initialize() {
    TBaseModule::Initialize();
    IFactory& factory = fInstance->GetFactory();
    // The three loops below share this table, so an item class added here gets all three
    // registrations.
    const TInstanceObjectClass* const items[] = {&TFiniteLiveFeedPlaylistItem::ClassType(),
                                                 &TInfiniteLiveFeedPlaylistItem::ClassType()};
    for (const TInstanceObjectClass* itemClass : items)
        factory.RegisterClass<IPlaylistItem>(itemClass->CreateAdapter(), 0);
    for (const TInstanceObjectClass* itemClass : items)
        factory.RegisterClass<IAddablePlaylistItem>(itemClass->CreateAdapter(), 0);
    for (const TInstanceObjectClass* itemClass : items)
        factory.RegisterClass<IDBAddablePlaylistItem>(itemClass->CreateAdapter(), 0);
    // One page is enough for both items, because it accepts whatever implements
    // ILiveFeedPlaylistItem.
    factory.RegisterClass<IEditPlaylistItemPageAdapter>(
        TLiveFeedEditPlaylistItemPageForm::FormClass().CreateAdapter(), 0);
}
