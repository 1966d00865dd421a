#pragma once

#include "DB/Templates/DBTemplateItem.h"

#include "Playlist/Items/DummyPlaylistItem.h"

// Stands in the hour for a fill position until the rest of the hour is known; the fill
// replaces it. Never saved.
class IHandleLaterPlaylistItem : public virtual IPlaylistItem {
public:
    virtual IDBTemplateItemPtr GetTemplateItem() = 0;
};
using IHandleLaterPlaylistItemPtr = std::shared_ptr<IHandleLaterPlaylistItem>;

class THandleLaterPlaylistItem : public TDummyPlaylistItem, public virtual IHandleLaterPlaylistItem {
    ONDALIS_OBJECT(THandleLaterPlaylistItem, TDummyPlaylistItem)
public:
    using TDummyPlaylistItem::TDummyPlaylistItem;

    static std::shared_ptr<THandleLaterPlaylistItem> Create(const IInstanceDataPtr& iInstance,
                                                            IDBTemplateItemPtr iTemplateItem);
    IDBTemplateItemPtr GetTemplateItem() override { return fTemplateItem; }

private:
    IDBTemplateItemPtr fTemplateItem;
};

// Holds the place of a missing opener or closer while a music fill is collected, so that
// every pick takes three places; removed before the fill is finished.
class IAutoRemovePlaylistItem : public virtual IPlaylistItem {};

class TAutoRemovePlaylistItem : public TDummyPlaylistItem, public virtual IAutoRemovePlaylistItem {
    ONDALIS_OBJECT(TAutoRemovePlaylistItem, TDummyPlaylistItem)
public:
    using TDummyPlaylistItem::TDummyPlaylistItem;

protected:
    // Untitled: its passing use must not count against an item called "Dummy".
    void AfterConstruction() override;
};
