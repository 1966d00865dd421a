/*
 * Keeps entries in order and lets subclasses take part in each change. Insertions end in
 * InsertWithMetadata, removals in Delete or DoClear, and reordering in Move; these call the hooks
 * around the change to the entry store. Append, InsertList, Sync, Remove and Shuffle are built on
 * them, so hooks and change marks apply there too. The update lock covers a whole operation, while
 * fEntriesLock covers just the moment when the entries and their counts change, which lets IndexOf
 * and Contains answer without the update lock.
 */
#include "Classes/Lists/BaseList.h"

#include "Classes/Lists/LongestCommonSubsequence.h"
#include "Classes/Messaging/MessageQueue.h"

#include <algorithm>
#include <chrono>
#include <random>

// With a count of 3, index 3 passes only with iAllowEnd, as the place behind the last entry where
// an insertion may go; -1 and 4 raise either way.
void CheckListIndex(int iIndex, int iCount, bool iAllowEnd) {
    if (iIndex < 0 || iIndex > iCount || (iIndex == iCount && !iAllowEnd))
        throw ERangeError(QStringLiteral("List index out of bounds (%1)").arg(iIndex));
}

TBaseList::TBaseList(IInstanceDataPtr iInstance) : TBaseList(std::move(iInstance), nullptr) {}

TBaseList::TBaseList(IInstanceDataPtr iInstance, IMutexPtr iSharedLock)
    : TSerializableObject(std::move(iInstance), std::move(iSharedLock)) {
    fChangeMessage = QStringLiteral("LIST_CHANGE");
}

// The entries go without hooks or vetoes: nothing may run on a list that is going.
TBaseList::~TBaseList() = default;

void TBaseList::CreateMessageQueue() {
    fMessageQueue = std::make_unique<TDefaultMessageQueue>(fInstance, fMyClassName);
}

// ---- the entry store ---------------------------------------------------------------------

const TBaseList::TEntry& TBaseList::EntryAt(int iIndex) const {
    CheckListIndex(iIndex, int(fEntries.size()));
    // The reference is good only until the entries next change, so Move and Delete copy the entry
    // before they touch the list.
    return fEntries[iIndex];
}

// The index must have been checked by the caller. The count goes up first because iEntry.Item is
// empty once the entry has been moved into the list; a new item starts from the 0 that QHash
// creates for an unknown key.
void TBaseList::InsertEntry(int iIndex, TEntry iEntry) {
    std::lock_guard lock(fEntriesLock);
    ++fOccurrences[iEntry.Item.get()];
    fEntries.insert(fEntries.begin() + iIndex, std::move(iEntry));
}

TBaseList::TEntry TBaseList::RemoveEntry(int iIndex) {
    std::lock_guard lock(fEntriesLock);
    const auto position = fEntries.begin() + iIndex;
    // Handing the entry out keeps its item alive past the erase, so no item is destroyed while
    // fEntriesLock is held.
    TEntry entry = std::move(*position);
    fEntries.erase(position);
    const auto count = fOccurrences.find(entry.Item.get());
    // IndexOf and Contains test only whether the key exists, so a count left at 0 would make a
    // removed item look present.
    if (--count.value() == 0)
        fOccurrences.erase(count);
    return entry;
}

void TBaseList::Observe(const IInterfacePtr& iObject) {
    // An empty pointer or an object that is not observable fails the cast and is passed over.
    if (auto observable = std::dynamic_pointer_cast<IObservable>(iObject))
        fMessageQueue->BeginObserve(observable);
}

void TBaseList::StopObserving(const IInterfacePtr& iObject) {
    if (auto observable = std::dynamic_pointer_cast<IObservable>(iObject))
        fMessageQueue->EndObserve(observable);
}

// A list without a message queue still works as a container; it just observes nothing.
void TBaseList::DoAfterInsert(const IInterfacePtr& iItem, const IInterfacePtr& iMetadata, int) {
    if (!fMessageQueue)
        return;
    Observe(iItem);
    if (fObserveMetadata)
        Observe(iMetadata);
}

void TBaseList::DoAfterDelete(const IInterfacePtr& iItem, const IInterfacePtr& iMetadata, int, bool) {
    if (!fMessageQueue)
        return;
    // The entry is already out of the store here, so Contains speaks of the remaining ones. If an
    // item stood at 0 and 4, deleting 0 leaves a count of 1 and the item stays observed.
    if (!Contains(iItem))
        StopObserving(iItem);
    if (fObserveMetadata)
        StopObserving(iMetadata);
}

// ---- reading -----------------------------------------------------------------------------

int TBaseList::GetCount() {
    TReadLocker lock(*this);
    return int(fEntries.size());
}

IInterfacePtr TBaseList::GetListItem(int iIndex) {
    TReadLocker lock(*this);
    // The pointer is copied under the lock, so the caller's item stays alive even if its entry is
    // deleted right afterwards.
    return EntryAt(iIndex).Item;
}

IInterfacePtr TBaseList::GetListItemMetadata(int iIndex) {
    TReadLocker lock(*this);
    return EntryAt(iIndex).Metadata;
}

// Gives the lowest index of the item. Without the update lock the answer may be outdated as soon
// as it is returned, so code that acts on the index, as Remove does, must hold that lock.
int TBaseList::IndexOf(const IInterfacePtr& iItem) {
    const IInterface* identity = iItem.get();
    std::lock_guard lock(fEntriesLock);
    // Asked for every player at every insertion, mostly with an item that is not here or
    // none at all: those need no scan.
    if (!fOccurrences.contains(identity))
        return -1;
    const auto found = std::find_if(fEntries.cbegin(), fEntries.cend(),
                                    [&](const TEntry& iEntry) { return iEntry.Item.get() == identity; });
    return found == fEntries.cend() ? -1 : int(found - fEntries.cbegin());
}

bool TBaseList::Contains(const IInterfacePtr& iItem) {
    std::lock_guard lock(fEntriesLock);
    return fOccurrences.contains(iItem.get());
}

IInterfacePtr TBaseList::FindItemByGUID(const TInterfaceID& iInterface, int iIndex) {
    TReadLocker lock(*this);
    int seen = 0;
    // The counter moves only for items that implement the interface. For a list X, Y, X2 where
    // only X and X2 do, index 1 passes X, ignores Y and returns X2. A negative index matches
    // nothing and ends in the exception.
    for (const TEntry& entry : fEntries)
        if (iInterface.IsImplementedBy(entry.Item.get()) && seen++ == iIndex)
            return entry.Item;
    throw Exception(QStringLiteral("No such item"));
}

IBaseListPtr TBaseList::CreateEmpty() {
    auto result = std::dynamic_pointer_cast<IBaseList>(GetClassType().CreateInstance(fInstance));
    Check(result != nullptr, "A list class must make lists");
    return result;
}

// ---- changing ----------------------------------------------------------------------------

int TBaseList::AddWithMetadata(const IInterfacePtr& iItem, const IInterfacePtr& iMetadata) {
    // Held from reading the size to the end of the insertion, so the index returned is the one the
    // entry really got.
    TUpdateLocker lock(*this);
    const int index = int(fEntries.size());
    InsertWithMetadata(index, iItem, iMetadata);
    return index;
}

// The index is checked before any hook runs. The list's own metadata is made and filled next, so
// that both insertion hooks see it complete; an exception up to and including DoBeforeInsert
// leaves the entries unchanged.
void TBaseList::InsertWithMetadata(int iIndex, const IInterfacePtr& iItem, const IInterfacePtr& iMetadata) {
    TUpdateLocker lock(*this);
    CheckListIndex(iIndex, int(fEntries.size()), true);
    const IInterfacePtr metadata = CreateItemMetadata(iItem);
    AssignItemMetadata(iMetadata, metadata);
    DoBeforeInsert(iItem, metadata, iIndex);
    InsertEntry(iIndex, TEntry{iItem, metadata});
    DoAfterInsert(iItem, metadata, iIndex);
    fChanged |= cdBLContent;
}

void TBaseList::Move(int iOldIndex, int iNewIndex) {
    TUpdateLocker lock(*this);
    const TEntry entry = EntryAt(iOldIndex);
    DoBeforeMove(entry.Item, entry.Metadata, iOldIndex, iNewIndex);
    int newIndex = 0;
    {
        // Taking out and putting back happen under one lock, so IndexOf cannot run while the entry
        // is missing. The counts need no change.
        std::lock_guard entriesLock(fEntriesLock);
        TEntry moved = std::move(fEntries[iOldIndex]);
        fEntries.erase(fEntries.begin() + iOldIndex);
        // The range is that of the list without the entry, so iNewIndex is the final position: in
        // A B C D, moving 0 to 2 gives B C A D. In a list of five, a target of 9 becomes 4, the
        // last place.
        newIndex = std::clamp(iNewIndex, 0, int(fEntries.size()));
        fEntries.insert(fEntries.begin() + newIndex, std::move(moved));
    }
    DoAfterMove(entry.Item, entry.Metadata, iOldIndex, newIndex);
    fChanged |= cdBLContent;
}

bool TBaseList::Delete(int iIndex) {
    TUpdateLocker lock(*this);
    // A copy, so that the item and its metadata live on for DoAfterDelete once the entry is gone.
    const TEntry entry = EntryAt(iIndex);
    bool canDelete = true;
    bool deleted = false;
    // While IsDeleting holds, no hook is asked, the entry stays and the result is false.
    if (!IsDeleting())
        DoCanDelete(entry.Item, entry.Metadata, iIndex, false, canDelete);
    if (canDelete && !IsDeleting()) {
        DoBeforeDelete(entry.Item, entry.Metadata, iIndex, false);
        RemoveEntry(iIndex);
        DoAfterDelete(entry.Item, entry.Metadata, iIndex, false);
        deleted = true;
    }
    // Also after a veto: a view that showed the entry as going must look again.
    fChanged |= cdBLContent;
    return deleted;
}

void TBaseList::Remove(const IInterfacePtr& iItem) {
    TUpdateLocker lock(*this);
    // Each deletion shifts the later entries, so the search starts afresh. Without the break a
    // refused entry would be found again and again and the loop would not end.
    for (int index = IndexOf(iItem); index >= 0; index = IndexOf(iItem))
        if (!Delete(index))
            break;
}

// Takes no update lock itself, so the caller must hold it. The index advances only past refused
// entries, as a deletion brings the next entry to the same place: with A B C and B refused, A goes
// at 0, B is skipped, C goes at 1.
void TBaseList::DoClear() {
    const qsizetype before = fEntries.size();
    qsizetype index = 0;
    while (index < fEntries.size()) {
        const TEntry entry = fEntries[index];
        bool canDelete = !IsDeleting();
        if (canDelete)
            DoCanDelete(entry.Item, entry.Metadata, int(index), true, canDelete);
        if (!canDelete) {
            ++index;
            continue;
        }
        DoBeforeDelete(entry.Item, entry.Metadata, int(index), true);
        RemoveEntry(int(index));
        DoAfterDelete(entry.Item, entry.Metadata, int(index), true);
    }
    if (fEntries.size() != before)
        fChanged |= cdBLContent;
}

void TBaseList::Append(const IBaseListPtr& iValue, bool iWithMetadata) {
    TUpdateLocker lock(*this);
    // Keeps the source still for the whole copy, so the count and indexes remain valid.
    TReadLocker sourceLock(*iValue);
    // Counted first: appending a list to itself adds each entry once.
    const int count = iValue->GetCount();
    for (int i = 0; i < count; ++i)
        AddWithMetadata(iValue->GetListItem(i), iWithMetadata ? iValue->GetListItemMetadata(i) : nullptr);
}

void TBaseList::InsertList(int iIndex, const IBaseListPtr& iValue, bool iWithMetadata) {
    TUpdateLocker lock(*this);
    // An index past the end appends instead of raising an error. Further down, X Y inserted at 1
    // into A B go to 1 and 2, giving A X Y B.
    if (iIndex >= int(fEntries.size())) {
        Append(iValue, iWithMetadata);
        return;
    }
    TReadLocker sourceLock(*iValue);
    const int count = iValue->GetCount();
    for (int i = 0; i < count; ++i)
        InsertWithMetadata(iIndex + i, iValue->GetListItem(i),
                           iWithMetadata ? iValue->GetListItemMetadata(i) : nullptr);
}

// Works from the longest common subsequence of both lists. From A B C D to A C E D, that is A C D:
// B is deleted, then E is inserted at 2. Entries that stay keep their metadata, even with
// iWithMetadata.
void TBaseList::Sync(const IBaseListPtr& iValue, bool iWithMetadata) {
    TUpdateLocker lock(*this);
    TReadLocker sourceLock(*iValue);

    std::vector<const void*> a;
    a.reserve(std::size_t(fEntries.size()));
    for (const TEntry& entry : fEntries)
        a.push_back(entry.Item.get());
    const int targetCount = iValue->GetCount();
    std::vector<IInterfacePtr> targetItems;
    std::vector<const void*> b;
    targetItems.reserve(std::size_t(targetCount));
    b.reserve(std::size_t(targetCount));
    for (int k = 0; k < targetCount; ++k) {
        targetItems.push_back(iValue->GetListItem(k));
        b.push_back(targetItems.back().get());
    }
    std::vector<const void*> common;
    for (qsizetype position : LongestCommonSubsequencePositions(a, b))
        common.push_back(a[std::size_t(position)]);

    // Deletion pass: afterwards the list holds the common subsequence. An entry whose
    // deletion a subclass refuses stays where it is; vetoed[s] counts those left in
    // front of common[s] (the last count: after the last one).
    std::vector<int> vetoed(common.size() + 1, 0);
    std::size_t s = 0;
    int index = 0;
    while (index < int(fEntries.size())) {
        if (s < common.size() && fEntries[index].Item.get() == common[s]) {
            ++s;
            ++index;
        } else if (!Delete(index)) {
            ++vetoed[s];
            ++index;
        }
    }

    // Insertion pass: without vetoes the position is k itself; the entries of iValue
    // go after the refused entries that stand in the same gap.
    std::size_t j = 0;
    int position = 0;
    bool gapSkipped = false;
    // If B was refused in that example, vetoed[1] is 1: after A the position jumps from 1 to 2, C
    // is matched there, and E goes in at 3, giving A B C E D.
    for (int k = 0; k < targetCount; ++k) {
        if (!gapSkipped) {
            position += vetoed[j];
            gapSkipped = true;
        }
        if (j < common.size() && b[std::size_t(k)] == common[j]) {
            ++j;
            gapSkipped = false;
        } else {
            InsertWithMetadata(position, targetItems[std::size_t(k)],
                               iWithMetadata ? iValue->GetListItemMetadata(k) : nullptr);
        }
        ++position;
    }
}

void TBaseList::Shuffle() {
    std::mt19937 random(
        static_cast<std::mt19937::result_type>(std::chrono::system_clock::now().time_since_epoch().count()));
    TUpdateLocker lock(*this);
    const int count = int(fEntries.size());
    // Before step i the first i entries are already mixed. One of the remaining entries is drawn
    // and put at a random place among them, through Move so that the hooks run. An empty list
    // never reaches the distributions, whose bounds would be reversed.
    for (int i = 0; i < count; ++i) {
        const int p = std::uniform_int_distribution<int>(0, i)(random);
        const int q = std::uniform_int_distribution<int>(i, count - 1)(random);
        Move(q, p);
    }
}

void TBaseList::AssignFields(TSerializableObject& iSource, bool iCopy) {
    if (&iSource == this)
        return; // clearing first would lose every entry
    TSerializableObject::AssignFields(iSource, iCopy);
    // Entries that a subclass refuses to delete stay, in front of those copied from the source.
    Clear();
    AddItemsFrom(iSource, iCopy);
}

void TBaseList::AddItemsFrom(TSerializableObject& iSource, bool) {
    auto* source = dynamic_cast<IBaseList*>(&iSource);
    if (!source)
        throw EIntfCastError();
    TReadLocker sourceLock(*source);
    const int count = source->GetCount();
    // The source's metadata is only passed as a model; InsertWithMetadata fills an object of this
    // list's own.
    for (int i = 0; i < count; ++i)
        AddWithMetadata(source->GetListItem(i), source->GetListItemMetadata(i));
}
