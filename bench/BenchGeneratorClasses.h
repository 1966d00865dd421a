#pragma once

#include "DB/Templates/TemplateItemClasses.h"

#include "Classes/Object/Factory.h"
#include "Playlist/Items/ContainerPlaylistItem.h"
#include "Playlist/Items/DummyPlaylistItem.h"
#include "Playlist/Items/ErrorPlaylistItem.h"

// What the playlist generator makes an hour of: the items it puts in (a picked item, a
// container, an error for a pick that found nothing) and the template items it reads.
inline void RegisterGeneratorClasses(IFactory& ioFactory) {
    for (const TInstanceObjectClass* itemClass :
         {&TDummyPlaylistItem::ClassType(), &TContainerPlaylistItem::ClassType(),
          &TErrorPlaylistItem::ClassType()})
        ioFactory.RegisterClass<IPlaylistItem>(itemClass->CreateAdapter(), 0);
    RegisterDBTemplateItemClasses(ioFactory);
}
