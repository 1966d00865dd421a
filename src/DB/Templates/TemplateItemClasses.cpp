/*
 * Registers the concrete template item classes with a factory, all under the interface
 * IDBTemplateItem. There are two separate functions, so a caller can register the general kinds
 * without the sub-playlist kinds.
 */
#include "DB/Templates/TemplateItemClasses.h"

#include "Classes/Object/Factory.h"
#include "DB/Templates/DummyDBTemplateItem.h"
#include "DB/Templates/MusicDBTemplateItem.h"
#include "DB/Templates/RandomDBTemplateItem.h"
#include "DB/Templates/SubPlaylistDBTemplateItem.h"

void RegisterDBTemplateItemClasses(IFactory& iFactory) {
    // The list holds pointers because a braced list copies its elements, and the class objects
    // themselves should not be copied. A new kind goes in at the place where the editor should
    // offer it.
    for (const TInstanceObjectClass* itemClass :
         {&TRandomDBTemplateItem::ClassType(), &TRandomFillDBTemplateItem::ClassType(),
          &TSpecificDBTemplateItem::ClassType(), &TMusicOneSongDBTemplateItem::ClassType(),
          &TMusicBlockDBTemplateItem::ClassType(), &TMusicFillDBTemplateItem::ClassType(),
          &TDummyDBTemplateItem::ClassType(), &TStartOfHourDBTemplateItem::ClassType(),
          &TEndOfHourDBTemplateItem::ClassType()})
        iFactory.RegisterClass<IDBTemplateItem>(itemClass->CreateAdapter(), 0);
}

void RegisterSubPlaylistDBTemplateItemClasses(IFactory& iFactory) {
    for (const TInstanceObjectClass* itemClass :
         {&TSubPlaylistContainerDBTemplateItem::ClassType(), &TNextFromSubPlaylistDBTemplateItem::ClassType(),
          &TAllFromSubPlaylistDBTemplateItem::ClassType()})
        iFactory.RegisterClass<IDBTemplateItem>(itemClass->CreateAdapter(), 0);
}
