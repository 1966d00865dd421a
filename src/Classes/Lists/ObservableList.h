#pragma once

#include "Classes/Lists/BaseList.h"

#include <list>
#include <unordered_map>

class IObservableList;
using IObservableListPtr = std::shared_ptr<IObservableList>;

// A list of observable objects, found by object ID. Reading an entry whose item is not
// observable by ID raises EIntfCastError.
class IObservableList : public virtual IBaseList {
public:
    // The first index whose item has the object ID, or -1.
    virtual int IndexOfID(TObjectID iID) = 0;
    virtual IObservablePtr FindByID(TObjectID iID) = 0;
    // The item of the first entry whose metadata object has the object ID.
    virtual IObservablePtr FindByMetadataID(TObjectID iID) = 0;
};

// Turns the change messages of its items and of their metadata into list messages. The
// changes that arrive while the list is in an update are merged into one pending message
// per item, sent after the list's own change message:
//
//   "LIST_CHANGE" (bits), then one "LIST_ITEMCHANGE" (item ID, OR of its bits) per item
//   that changed, in the order of each item's latest change, then one
//   "LIST_METADATACHANGE" (item ID, OR of the metadata's bits) per item whose metadata
//   changed.
//
// Pending metadata messages alone do not make the list send: they wait for its next
// notification.
class TObservableList : public TBaseList, public virtual IObservableList {
    ONDALIS_OBJECT(TObservableList, TBaseList)
public:
    explicit TObservableList(IInstanceDataPtr iInstance);
    TObservableList(IInstanceDataPtr iInstance, IMutexPtr iSharedLock);

    int IndexOfID(TObjectID iID) override;
    IObservablePtr FindByID(TObjectID iID) override;
    IObservablePtr FindByMetadataID(TObjectID iID) override;

protected:
    void DoProcessMessage(const IBaseMessagePtr& iMessage) override;
    void HasChanges(bool& oFlag) override;
    void SendChangeNotification() override;
    void DoAfterInsert(const IInterfacePtr& iItem, const IInterfacePtr& iMetadata, int iIndex) override;
    void DoAfterDelete(const IInterfacePtr& iItem, const IInterfacePtr& iMetadata, int iIndex,
                       bool iClearing) override;

    // An item with object ID iID reported the change bits iDetails.
    virtual void HandleItemChange(std::uint32_t iDetails, TObjectID iID);
    // A metadata object with object ID iID reported the change bits iDetails.
    virtual void HandleMetadataChange(std::uint32_t iDetails, TObjectID iID);

    // Replaced by subclasses whose items and observers use other names.
    QString fReceivedItemChangeMessage = QStringLiteral("CHANGE");
    QString fForwardedItemChangeMessage = QStringLiteral("LIST_ITEMCHANGE");
    QString fReceivedMetadataChangeMessage = QStringLiteral("METADATA_CHANGE");
    QString fForwardedMetadataChangeMessage = QStringLiteral("LIST_METADATACHANGE");

private:
    // Pending messages as (item ID, merged bits), oldest first, with an index by item ID,
    // so that a change of one item among thousands is merged without a search.
    class TPendingChanges {
    public:
        void Merge(TObjectID iID, std::uint32_t iDetails);
        bool IsEmpty() const { return fOrder.empty(); }
        // Removes and returns the oldest.
        std::pair<TObjectID, std::uint32_t> TakeFirst();

    private:
        std::list<std::pair<TObjectID, std::uint32_t>> fOrder;
        std::unordered_map<TObjectID, std::list<std::pair<TObjectID, std::uint32_t>>::iterator> fByID;
    };
    void SendPending(TPendingChanges& ioPending, const QString& iMessageType);
    // The IDs of the items (and of the observable metadata objects, with the ID of their
    // entry's item) that stand in the list, with their number of entries.
    struct TPresence {
        int Count = 0;
        TObjectID ItemID = 0;
    };
    static IObservable& AsObservable(const IInterfacePtr& iObject);

    TPendingChanges fPendingItemDataChangeMessages;
    TPendingChanges fPendingMetadataDataChangeMessages;
    std::unordered_map<TObjectID, int> fItemIDs;
    std::unordered_map<TObjectID, TPresence> fMetadataIDs;
};
