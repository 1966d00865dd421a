#include "modules/AdvancedCore/AdvancedCoreModule.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Factory.h"
#include "DB/DatabasePlaylistAction.h"
#include "Playlist/AddablePlaylistItem.h"
#include "Playlist/BreakPlaylistItem.h"
#include "Playlist/CommandPlaylistItem.h"
#include "Playlist/DownloadFileAction.h"
#include "Playlist/InfiniteSilencePlaylistItem.h"
#include "Playlist/InfiniteStreamPlaylistItem.h"
#include "Playlist/SilencePlaylistItem.h"
#include "Playlist/StreamPlaylistItem.h"
#include "Playlist/URLAction.h"

void TAdvancedCoreModule::Initialize() {
    TBaseModule::Initialize();
    IFactory& factory = fInstance->GetFactory();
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
