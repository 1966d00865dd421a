#pragma once

#include "Playlist/Items/ContainerPlaylistItem.h"

// The container that wraps an advertising block's spots; the kind alone tells it apart.
class IAdContainerPlaylistItem : public virtual IContainerPlaylistItem {};
using IAdContainerPlaylistItemPtr = std::shared_ptr<IAdContainerPlaylistItem>;

// Remembers the database ("AdDatabase", its unique ID), the hour slot ("AdSlot") and the
// block ("AdBlock") it was built for, through saving and loading, so that any later run
// can fill it again from the bookings of then.
class TAdContainerPlaylistItem : public TContainerPlaylistItem, public virtual IAdContainerPlaylistItem {
    ONDALIS_OBJECT(TAdContainerPlaylistItem, TContainerPlaylistItem, ClassIDAttribute("AdContainer"),
                   ClassDescriptionAttribute("Advertising Container"))
    ONDALIS_PERSISTENT_FIELDS(
        TAdContainerPlaylistItem,
        PersistentString(&TAdContainerPlaylistItem::fAdDatabase, "AdDatabase").AsXMLAttribute(),
        PersistentDateTime(&TAdContainerPlaylistItem::fAdSlot, "AdSlot", 0).AsXMLAttribute(),
        PersistentInteger(&TAdContainerPlaylistItem::fAdBlock, "AdBlock", 0).AsXMLAttribute())
public:
    using TContainerPlaylistItem::TContainerPlaylistItem;

protected:
    void AfterConstruction() override;

    QString fAdDatabase;
    TDateTime fAdSlot = 0;
    qint32 fAdBlock = 0;
};
