/*
 * Registers playlist item and action classes with the instance's factory, each through an adapter
 * made by its class object. The six item classes are registered under IPlaylistItem and again
 * under two addable interfaces, while the actions go under IAction alone. Initialize starts with
 * the base class and then does all registrations in one pass.
 */
#include "modules/AdvancedCore/AdvancedCoreModule.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Factory.h"
#include "DB/Actions/DatabasePlaylistAction.h"
#include "Playlist/Actions/DownloadFileAction.h"
#include "Playlist/Actions/URLAction.h"
#include "Playlist/Items/AddablePlaylistItem.h"
#include "Playlist/Items/BreakPlaylistItem.h"
#include "Playlist/Items/CommandPlaylistItem.h"
#include "Playlist/Items/InfiniteSilencePlaylistItem.h"
#include "Playlist/Items/InfiniteStreamPlaylistItem.h"
#include "Playlist/Items/SilencePlaylistItem.h"
#include "Playlist/Items/StreamPlaylistItem.h"

void TAdvancedCoreModule::Initialize() {
    TBaseModule::Initialize();
    IFactory& factory = fInstance->GetFactory();
    // These are the same six classes as in the list below. An item type added only here is known
    // as a playlist item but is not registered as addable.
    for (const TInstanceObjectClass* itemClass :
         {&TBreakPlaylistItem::ClassType(), &TCommandPlaylistItem::ClassType(),
          &TSilencePlaylistItem::ClassType(), &TInfiniteSilencePlaylistItem::ClassType(),
          &TStreamPlaylistItem::ClassType(), &TInfiniteStreamPlaylistItem::ClassType()})
        factory.RegisterClass<IPlaylistItem>(itemClass->CreateAdapter(), 0);
    // The order in which the user is offered them.
    for (const TInstanceObjectClass* itemClass :
         {&TStreamPlaylistItem::ClassType(), &TInfiniteStreamPlaylistItem::ClassType(),
          &TBreakPlaylistItem::ClassType(), &TCommandPlaylistItem::ClassType(),
          &TSilencePlaylistItem::ClassType(), &TInfiniteSilencePlaylistItem::ClassType()}) {
        // Every registration gets an adapter of its own, and both interfaces receive the classes
        // in the same order.
        factory.RegisterClass<IAddablePlaylistItem>(itemClass->CreateAdapter(), 0);
        factory.RegisterClass<IDBAddablePlaylistItem>(itemClass->CreateAdapter(), 0);
    }
    for (const TInstanceObjectClass* actionClass :
         {&TPlayNetworkFileAction::ClassType(), &TInsertNetworkFileAction::ClassType(),
          &TPlayStreamAction::ClassType(), &TInsertStreamAction::ClassType(),
          &TDatabaseLoadPlaylistAction::ClassType(), &TDatabaseLoadAndPlayPlaylistAction::ClassType(),
          &TDatabaseInsertPlaylistAction::ClassType(), &TDatabaseInsertAndPlayPlaylistAction::ClassType(),
          &TDatabaseAppendPlaylistAction::ClassType(), &TDownloadFileAction::ClassType()})
        factory.RegisterClass<IAction>(actionClass->CreateAdapter(), 0);
}
