/*
 * Ties a cart to one playlist item and keeps the cart's message queue observing it. The
 * constructor only sets the field and leaves the observing to CreateMessageQueue, while loading
 * and copying change the item through HoldPlaylistItem. A change message of the item becomes a
 * change bit of the cart, and the item is saved as a child element of the cart's own node.
 */
#include "Playout/Cartwall/AudioCartwallItem.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/InstanceRoutines.h"
#include "Classes/Interfaces/Playlist/PlaylistItemInterface.h"
#include "Classes/Messaging/MessageQueue.h"

TAudioCartwallItem::TAudioCartwallItem(IInstanceDataPtr iInstance, IPlaylistItemPtr iPlaylistItem)
    : TBaseCartwallItem(std::move(iInstance)), fPlaylistItem(std::move(iPlaylistItem)) {}

QString TAudioCartwallItem::GetCaption() {
    const IPlaylistItemPtr item = GetPlaylistItem();
    return item ? item->GetTitle() : QString();
}

void TAudioCartwallItem::CreateMessageQueue() {
    TBaseCartwallItem::CreateMessageQueue();
    if (fPlaylistItem)
        fMessageQueue->BeginObserve(fPlaylistItem);
}

void TAudioCartwallItem::DoProcessMessage(const IBaseMessagePtr& iMessage) {
    TBaseCartwallItem::DoProcessMessage(iMessage);
    // The sender is compared as well, so a change message of some other playlist item sets no bit.
    if (fPlaylistItem && iMessage->GetSender() == fPlaylistItem->GetObjectID() &&
        iMessage->GetMessageType() == QLatin1String("PLAYLISTITEM_CHANGE"))
        fChanged |= cdCIPlaylistItem;
}

void TAudioCartwallItem::HoldPlaylistItem(IPlaylistItemPtr iItem) {
    if (fPlaylistItem == iItem)
        return;
    // The old item is released before the field is overwritten. Without a queue there is nothing
    // to move: CreateMessageQueue later observes whatever item is held by then.
    if (fMessageQueue && fPlaylistItem)
        fMessageQueue->EndObserve(fPlaylistItem);
    fPlaylistItem = std::move(iItem);
    if (fMessageQueue && fPlaylistItem)
        fMessageQueue->BeginObserve(fPlaylistItem);
    fChanged |= cdAll;
}

void TAudioCartwallItem::LoadXMLFields(const ISXMLNodePtr& iNode) {
    TBaseCartwallItem::LoadXMLFields(iNode);
    // The old item goes first, so a load that throws leaves the cart with no item instead of a
    // stale one.
    HoldPlaylistItem(nullptr);
    const std::vector<IFactoryClassPtr> classes = fInstance->GetFactory().GetClasses<IPlaylistItem>();
    IPlaylistItemPtr item;
    const ISXMLNodeListPtr children = iNode->GetChildNodes();
    for (int i = 0; i < children->GetCount(); ++i) {
        const ISXMLNodePtr child = children->GetItem(i);
        if (child->GetNodeName() != QLatin1String("PlaylistItem"))
            continue;
        item = std::dynamic_pointer_cast<IPlaylistItem>(
            CreateObjectFromClassList(fInstance, classes, child->GetAttribute(QStringLiteral("Class"))));
        if (!item)
            throw EIntfCastError();
        item->LoadFromXML(child);
    }
    if (!item)
        throw EPersistentError(QStringLiteral("Cart without a playlist item"));
    HoldPlaylistItem(item);
}

void TAudioCartwallItem::SaveXMLFields(const ISXMLNodePtr& iNode, std::uint32_t iFilter) {
    TBaseCartwallItem::SaveXMLFields(iNode, iFilter);
    if (fPlaylistItem)
        iNode->AppendChild(fPlaylistItem->SaveAsXML(iNode->GetOwnerDocument(), 0));
}

void TAudioCartwallItem::AssignFields(TSerializableObject& iSource, bool iCopy) {
    TBaseCartwallItem::AssignFields(iSource, iCopy);
    auto* source = dynamic_cast<TAudioCartwallItem*>(&iSource);
    if (!source)
        throw EIntfCastError();
    const IPlaylistItemPtr sourceItem = source->GetPlaylistItem();
    if (!sourceItem)
        return;
    // An item already held is overwritten in place, so the pointer and its observation stay valid.
    if (fPlaylistItem)
        fPlaylistItem->Assign(sourceItem);
    else
        HoldPlaylistItem(std::dynamic_pointer_cast<IPlaylistItem>(sourceItem->Clone()));
}
