#pragma once

#include "Playout/Cartwall/CartwallItem.h"

// The cart that plays a playlist item: the item it was given (not a copy), or the one of
// its stored "PlaylistItem" element. The item's changes are the cart's (change bit
// cdCIPlaylistItem), so the page learns of an edit of the item.
class TAudioCartwallItem : public TBaseCartwallItem, public virtual IAudioCartwallItem {
    ONDALIS_OBJECT(TAudioCartwallItem, TBaseCartwallItem, ClassIDAttribute("Audio"),
                   ClassDescriptionAttribute("Audio"))
public:
    explicit TAudioCartwallItem(IInstanceDataPtr iInstance) : TBaseCartwallItem(std::move(iInstance)) {}
    TAudioCartwallItem(IInstanceDataPtr iInstance, IPlaylistItemPtr iPlaylistItem);

    IPlaylistItemPtr GetPlaylistItem() override { return GetLocked(fPlaylistItem); }
    QString GetCaption() override;

protected:
    void CreateMessageQueue() override;
    void DoProcessMessage(const IBaseMessagePtr& iMessage) override;
    // A cart element must hold a "PlaylistItem" element: a cart without an item could not
    // be played, so such a file is refused.
    void LoadXMLFields(const ISXMLNodePtr& iNode) override;
    void SaveXMLFields(const ISXMLNodePtr& iNode, std::uint32_t iFilter) override;
    // A cart that holds no item yet gets a copy of the source's.
    void AssignFields(TSerializableObject& iSource, bool iCopy) override;

private:
    void HoldPlaylistItem(IPlaylistItemPtr iItem);

    IPlaylistItemPtr fPlaylistItem;
};
