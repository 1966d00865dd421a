/*
 * Keeps a list whose entries can be found by object ID, and turns change reports from its items
 * and metadata into messages of its own. Insert and delete keep counts by ID, and a report is
 * accepted only while its sender's ID is counted. Accepted reports are merged per item into two
 * pending queues under an update lock. When the outermost update ends, SendChangeNotification
 * empties both queues, provided that the list itself or one of its items has changed.
 */
#include "Classes/Lists/ObservableList.h"

TObservableList::TObservableList(IInstanceDataPtr iInstance) : TObservableList(std::move(iInstance), nullptr) {}

TObservableList::TObservableList(IInstanceDataPtr iInstance, IMutexPtr iSharedLock)
    : TBaseList(std::move(iInstance), std::move(iSharedLock)) {}

IObservable& TObservableList::AsObservable(const IInterfacePtr& iObject) {
    // A null object ends in the exception too, since dynamic_cast of a null pointer gives null.
    auto* observable = dynamic_cast<IObservable*>(iObject.get());
    if (!observable)
        throw EIntfCastError();
    return *observable;
}

// ---- lookups -----------------------------------------------------------------------------

int TObservableList::IndexOfID(TObjectID iID) {
    TReadLocker lock(*this);
    const auto& entries = Entries();
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (AsObservable(entries[i].Item).GetObjectID() == iID)
            return int(i);
    return -1;
}

IObservablePtr TObservableList::FindByID(TObjectID iID) {
    // Held across both steps, so that the index still names the found entry when it is read.
    // IndexOfID locks again, so the read lock has to allow nesting.
    TReadLocker lock(*this);
    const int index = IndexOfID(iID);
    return index < 0 ? nullptr : std::dynamic_pointer_cast<IObservable>(EntryAt(index).Item);
}

IObservablePtr TObservableList::FindByMetadataID(TObjectID iID) {
    TReadLocker lock(*this);
    for (const TEntry& entry : Entries()) {
        auto* metadata = dynamic_cast<IObservable*>(entry.Metadata.get());
        if (metadata && metadata->GetObjectID() == iID) {
            // Called only for its exception: an item that is not observable must not come back as
            // null, which means not found.
            AsObservable(entry.Item);
            return std::dynamic_pointer_cast<IObservable>(entry.Item);
        }
    }
    return nullptr;
}

// ---- presence of items and metadata ------------------------------------------------------

void TObservableList::DoAfterInsert(const IInterfacePtr& iItem, const IInterfacePtr& iMetadata, int iIndex) {
    TBaseList::DoAfterInsert(iItem, iMetadata, iIndex);
    // An item without an object ID is not counted, and neither is its metadata; DoAfterDelete
    // makes the same test, so the counts stay in step.
    const auto* item = dynamic_cast<const IObservable*>(iItem.get());
    if (!item)
        return;
    ++fItemIDs[item->GetObjectID()];
    if (const auto* metadata = dynamic_cast<const IObservable*>(iMetadata.get())) {
        TPresence& presence = fMetadataIDs[metadata->GetObjectID()];
        if (presence.Count++ == 0)
            presence.ItemID = item->GetObjectID();
    }
}

void TObservableList::DoAfterDelete(const IInterfacePtr& iItem, const IInterfacePtr& iMetadata, int iIndex,
                                    bool iClearing) {
    TBaseList::DoAfterDelete(iItem, iMetadata, iIndex, iClearing);
    const auto* item = dynamic_cast<const IObservable*>(iItem.get());
    if (!item)
        return;
    // One object may fill several entries. Inserted twice it counts 2; the first delete leaves 1
    // and its changes are still forwarded, the second erases the ID.
    if (const auto found = fItemIDs.find(item->GetObjectID()); found != fItemIDs.end() && --found->second == 0)
        fItemIDs.erase(found);
    if (const auto* metadata = dynamic_cast<const IObservable*>(iMetadata.get())) {
        const auto found = fMetadataIDs.find(metadata->GetObjectID());
        if (found != fMetadataIDs.end() && --found->second.Count == 0)
            fMetadataIDs.erase(found);
    }
}

// ---- receiving and forwarding ------------------------------------------------------------

void TObservableList::DoProcessMessage(const IBaseMessagePtr& iMessage) {
    TBaseList::DoProcessMessage(iMessage);
    const QString& type = iMessage->GetMessageType();
    if (type != fReceivedItemChangeMessage && type != fReceivedMetadataChangeMessage)
        return;
    // A report without data still queues an entry, with no bits set, and so still leads to a
    // message.
    const std::uint32_t details = iMessage->GetDataCount() > 0 ? iMessage->GetData(0).toUInt() : 0;
    if (type == fReceivedItemChangeMessage)
        HandleItemChange(details, iMessage->GetSender());
    else
        HandleMetadataChange(details, iMessage->GetSender());
}

void TObservableList::HandleItemChange(std::uint32_t iDetails, TObjectID iID) {
    TUpdateLocker lock(*this);
    if (fItemIDs.contains(iID))
        fPendingItemDataChangeMessages.Merge(iID, iDetails);
}

void TObservableList::HandleMetadataChange(std::uint32_t iDetails, TObjectID iID) {
    TUpdateLocker lock(*this);
    const auto found = fMetadataIDs.find(iID);
    if (found == fMetadataIDs.end())
        return;
    TObjectID itemID = found->second.ItemID;
    if (found->second.Count > 1) {
        // One metadata object in several entries: the first of them counts.
        for (const TEntry& entry : Entries()) {
            const auto* metadata = dynamic_cast<const IObservable*>(entry.Metadata.get());
            if (metadata && metadata->GetObjectID() == iID) {
                itemID = AsObservable(entry.Item).GetObjectID();
                break;
            }
        }
    }
    fPendingMetadataDataChangeMessages.Merge(itemID, iDetails);
}

void TObservableList::HasChanges(bool& oFlag) {
    TBaseList::HasChanges(oFlag);
    if (!fPendingItemDataChangeMessages.IsEmpty())
        oFlag = true;
}

void TObservableList::SendChangeNotification() {
    // The end of every outermost update comes here; pending metadata messages alone wait.
    bool changed = false;
    HasChanges(changed);
    if (!changed)
        return;
    TBaseList::SendChangeNotification();
    SendPending(fPendingItemDataChangeMessages, fForwardedItemChangeMessage);
    SendPending(fPendingMetadataDataChangeMessages, fForwardedMetadataChangeMessage);
}

void TObservableList::SendPending(TPendingChanges& ioPending, const QString& iMessageType) {
    while (!ioPending.IsEmpty()) {
        // Taken out before it is sent, so a change merged during the sending gets an entry of its
        // own, which this loop still reaches.
        const auto [id, details] = ioPending.TakeFirst();
        SendMessageWithData(iMessageType, {QVariant::fromValue<qint64>(id), QVariant::fromValue<quint32>(details)});
    }
}

void TObservableList::TPendingChanges::Merge(TObjectID iID, std::uint32_t iDetails) {
    std::uint32_t details = iDetails;
    if (const auto found = fByID.find(iID); found != fByID.end()) {
        details |= found->second->second;
        // The entry moves to the end. Reports 7:1, 9:2, 7:4 leave 9:2, 7:5.
        fOrder.erase(found->second);
    }
    fOrder.emplace_back(iID, details);
    // Iterators of std::list stay valid while other nodes come and go, so the stored ones hold
    // until their own node is erased.
    fByID[iID] = std::prev(fOrder.end());
}

std::pair<TObjectID, std::uint32_t> TObservableList::TPendingChanges::TakeFirst() {
    // Copied, as pop_front destroys the node. The queue must not be empty.
    const auto first = fOrder.front();
    fOrder.pop_front();
    fByID.erase(first.first);
    return first;
}
