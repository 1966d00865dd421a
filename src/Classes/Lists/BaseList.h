#pragma once

#include "Classes/Object/InterfaceID.h"
#include "Classes/Storage/SerializableObject.h"

#include <QHash>
#include <QList>

#include <mutex>

// The change bit of a list whose entries were inserted, deleted or moved.
inline constexpr std::uint32_t cdBLContent = 0x1;

class IBaseList;
using IBaseListPtr = std::shared_ptr<IBaseList>;

// An ordered list of items, each with an optional metadata object that belongs to the
// item's place in this list. Items are kept and compared by identity (the same object),
// and one item may stand in the list more than once. Index errors raise ERangeError.
class IBaseList : public virtual ISerializable {
public:
    // A new empty list of the same class for the same instance.
    virtual IBaseListPtr CreateEmpty() = 0;
    virtual int GetCount() = 0;
    virtual int Add(const IInterfacePtr& iItem) = 0;
    // The list stores a metadata object of its own, filled from iMetadata, never iMetadata.
    virtual int AddWithMetadata(const IInterfacePtr& iItem, const IInterfacePtr& iMetadata) = 0;
    virtual void Insert(int iIndex, const IInterfacePtr& iItem) = 0;
    virtual void InsertWithMetadata(int iIndex, const IInterfacePtr& iItem, const IInterfacePtr& iMetadata) = 0;
    // iNewIndex is clamped to the list's range.
    virtual void Move(int iOldIndex, int iNewIndex) = 0;
    // False when the list refused to let the entry go.
    virtual bool Delete(int iIndex) = 0;
    // Deletes every occurrence of the item, stopping at the first that is refused.
    virtual void Remove(const IInterfacePtr& iItem) = 0;
    virtual void Append(const IBaseListPtr& iValue, bool iWithMetadata) = 0;
    virtual void InsertList(int iIndex, const IBaseListPtr& iValue, bool iWithMetadata) = 0;
    // Makes the items equal, in order, to those of iValue with as few deletions and
    // insertions as it takes; entries that can stay are not touched.
    virtual void Sync(const IBaseListPtr& iValue, bool iWithMetadata) = 0;
    virtual int IndexOf(const IInterfacePtr& iItem) = 0;
    virtual bool Contains(const IInterfacePtr& iItem) = 0;
    virtual IInterfacePtr GetListItem(int iIndex) = 0;
    // May be empty.
    virtual IInterfacePtr GetListItemMetadata(int iIndex) = 0;
    // The iIndex-th item (from 0) that implements the interface; "No such item" when fewer do.
    virtual IInterfacePtr FindItemByGUID(const TInterfaceID& iInterface, int iIndex) = 0;
    // Puts the entries in random order.
    virtual void Shuffle() = 0;

    template <class I>
    std::shared_ptr<I> FindItem(int iIndex) {
        return std::dynamic_pointer_cast<I>(FindItemByGUID(InterfaceID<I>(), iIndex));
    }
};

// The ordered container behind every list of the system. Subclasses take part through
// the hooks around each insertion, deletion and move. The list observes its items (and,
// with fObserveMetadata, their metadata) through its own queue, on the dispatch thread.
class TBaseList : public TSerializableObject, public virtual IBaseList {
    ONDALIS_OBJECT(TBaseList, TSerializableObject)
public:
    explicit TBaseList(IInstanceDataPtr iInstance);
    TBaseList(IInstanceDataPtr iInstance, IMutexPtr iSharedLock);
    ~TBaseList() override;

    bool IsEmpty() override { return GetCount() == 0; }

    IBaseListPtr CreateEmpty() override;
    int GetCount() override;
    int Add(const IInterfacePtr& iItem) override { return AddWithMetadata(iItem, nullptr); }
    int AddWithMetadata(const IInterfacePtr& iItem, const IInterfacePtr& iMetadata) override;
    void Insert(int iIndex, const IInterfacePtr& iItem) override { InsertWithMetadata(iIndex, iItem, nullptr); }
    void InsertWithMetadata(int iIndex, const IInterfacePtr& iItem, const IInterfacePtr& iMetadata) override;
    void Move(int iOldIndex, int iNewIndex) override;
    bool Delete(int iIndex) override;
    void Remove(const IInterfacePtr& iItem) override;
    void Append(const IBaseListPtr& iValue, bool iWithMetadata) override;
    void InsertList(int iIndex, const IBaseListPtr& iValue, bool iWithMetadata) override;
    void Sync(const IBaseListPtr& iValue, bool iWithMetadata) override;
    int IndexOf(const IInterfacePtr& iItem) override;
    bool Contains(const IInterfacePtr& iItem) override;
    IInterfacePtr GetListItem(int iIndex) override;
    IInterfacePtr GetListItemMetadata(int iIndex) override;
    IInterfacePtr FindItemByGUID(const TInterfaceID& iInterface, int iIndex) override;
    void Shuffle() override;

protected:
    struct TEntry {
        IInterfacePtr Item;
        IInterfacePtr Metadata;
    };

    void CreateMessageQueue() override;
    void DoClear() override;
    void AssignFields(TSerializableObject& iSource, bool iCopy) override;

    virtual void DoBeforeInsert(const IInterfacePtr& iItem, const IInterfacePtr& iMetadata, int iIndex) {}
    virtual void DoAfterInsert(const IInterfacePtr& iItem, const IInterfacePtr& iMetadata, int iIndex);
    // oCanDelete comes in set; clearing it keeps the entry.
    virtual void DoCanDelete(const IInterfacePtr& iItem, const IInterfacePtr& iMetadata, int iIndex,
                             bool iClearing, bool& oCanDelete) {}
    virtual void DoBeforeDelete(const IInterfacePtr& iItem, const IInterfacePtr& iMetadata, int iIndex,
                                bool iClearing) {}
    virtual void DoAfterDelete(const IInterfacePtr& iItem, const IInterfacePtr& iMetadata, int iIndex,
                               bool iClearing);
    // iNewIndex as requested before the move, as clamped after it.
    virtual void DoBeforeMove(const IInterfacePtr& iItem, const IInterfacePtr& iMetadata, int iOldIndex,
                              int iNewIndex) {}
    virtual void DoAfterMove(const IInterfacePtr& iItem, const IInterfacePtr& iMetadata, int iOldIndex,
                             int iNewIndex) {}
    // Appends every entry of iSource (a list); the base shares the items themselves.
    virtual void AddItemsFrom(TSerializableObject& iSource, bool iCopy);
    // The list's own metadata object for an entry about to be inserted; the base makes none.
    virtual IInterfacePtr CreateItemMetadata(const IInterfacePtr& iItem) { return nullptr; }
    // Fills the list's metadata object from the one the caller of an insertion gave.
    virtual void AssignItemMetadata(const IInterfacePtr& iSource, const IInterfacePtr& iTarget) {}

    // The entry at iIndex; ERangeError outside the list. Call under the lock.
    const TEntry& EntryAt(int iIndex) const;
    // The entries, for reading under the lock.
    const QList<TEntry>& Entries() const { return fEntries; }

    bool fObserveMetadata = false;

private:
    void InsertEntry(int iIndex, TEntry iEntry);
    TEntry RemoveEntry(int iIndex);
    void Observe(const IInterfacePtr& iObject);
    void StopObserving(const IInterfacePtr& iObject);

    // The entries: the only state that IndexOf and Contains read without the update lock,
    // so every change of the vector and the counts also holds fEntriesLock.
    // Clearing and loading delete and add at the ends, which a QList does in constant time as
    // a deque would; unlike a deque it takes no memory while empty, and most of the lists a
    // playlist's items carry stay empty.
    QList<TEntry> fEntries;
    // How often each item stands in the list: an item that stands twice stays observed
    // until its last entry goes.
    QHash<const IInterface*, int> fOccurrences;
    mutable std::mutex fEntriesLock;
};

// Checks that iIndex lies in 0 .. iCount - 1 (0 .. iCount with iAllowEnd).
void CheckListIndex(int iIndex, int iCount, bool iAllowEnd = false);
