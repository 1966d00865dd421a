#include "Classes/Lists/InterfaceList.h"

#include "Classes/Object/Exceptions.h"

void TInterfaceList::Check(int iIndex, int iCount) const {
    if (iIndex < 0 || iIndex >= iCount)
        throw Exception(QStringLiteral("List index out of bounds (%1)").arg(iIndex));
}

IInterfacePtr TInterfaceList::Get(int iIndex) {
    const std::lock_guard lock(fLock);
    Check(iIndex, static_cast<int>(fItems.size()));
    return fItems[static_cast<size_t>(iIndex)];
}

int TInterfaceList::GetCapacity() {
    const std::lock_guard lock(fLock);
    return static_cast<int>(fItems.capacity());
}

int TInterfaceList::GetCount() {
    const std::lock_guard lock(fLock);
    return static_cast<int>(fItems.size());
}

void TInterfaceList::Put(int iIndex, const IInterfacePtr& iItem) {
    const std::lock_guard lock(fLock);
    Check(iIndex, static_cast<int>(fItems.size()));
    fItems[static_cast<size_t>(iIndex)] = iItem;
}

void TInterfaceList::SetCapacity(int iNewCapacity) {
    const std::lock_guard lock(fLock);
    if (iNewCapacity < static_cast<int>(fItems.size()) || iNewCapacity > cMaxCount)
        throw Exception(QStringLiteral("List capacity out of bounds (%1)").arg(iNewCapacity));
    fItems.reserve(static_cast<size_t>(iNewCapacity));
}

void TInterfaceList::SetCount(int iNewCount) {
    const std::lock_guard lock(fLock);
    if (iNewCount < 0 || iNewCount > cMaxCount)
        throw Exception(QStringLiteral("List count out of bounds (%1)").arg(iNewCount));
    fItems.resize(static_cast<size_t>(iNewCount));
}

void TInterfaceList::Clear() {
    const std::lock_guard lock(fLock);
    fItems.clear();
}

void TInterfaceList::Delete(int iIndex) {
    const std::lock_guard lock(fLock);
    Check(iIndex, static_cast<int>(fItems.size()));
    fItems.erase(fItems.begin() + iIndex);
}

void TInterfaceList::Exchange(int iIndex1, int iIndex2) {
    const std::lock_guard lock(fLock);
    Check(iIndex1, static_cast<int>(fItems.size()));
    Check(iIndex2, static_cast<int>(fItems.size()));
    std::swap(fItems[static_cast<size_t>(iIndex1)], fItems[static_cast<size_t>(iIndex2)]);
}

IInterfacePtr TInterfaceList::First() {
    return Get(0);
}

int TInterfaceList::IndexOf(const IInterfacePtr& iItem) {
    const std::lock_guard lock(fLock);
    for (size_t i = 0; i < fItems.size(); ++i) {
        if (fItems[i] == iItem)
            return static_cast<int>(i);
    }
    return -1;
}

int TInterfaceList::Add(const IInterfacePtr& iItem) {
    const std::lock_guard lock(fLock);
    if (static_cast<int>(fItems.size()) >= cMaxCount)
        throw Exception(QStringLiteral("List count out of bounds (%1)").arg(fItems.size()));
    fItems.push_back(iItem);
    return static_cast<int>(fItems.size()) - 1;
}

void TInterfaceList::Insert(int iIndex, const IInterfacePtr& iItem) {
    const std::lock_guard lock(fLock);
    Check(iIndex, static_cast<int>(fItems.size()) + 1);
    fItems.insert(fItems.begin() + iIndex, iItem);
}

IInterfacePtr TInterfaceList::Last() {
    const std::lock_guard lock(fLock);
    Check(static_cast<int>(fItems.size()) - 1, static_cast<int>(fItems.size()));
    return fItems.back();
}

int TInterfaceList::Remove(const IInterfacePtr& iItem) {
    const std::lock_guard lock(fLock);
    const int index = IndexOf(iItem);
    if (index >= 0)
        fItems.erase(fItems.begin() + index);
    return index;
}

void TInterfaceList::Lock() {
    fLock.lock();
    ++fHeld;
}

void TInterfaceList::Unlock() {
    // Taking the lock once more succeeds only for its holder or when nobody holds it.
    if (!fLock.try_lock())
        throw Exception(QStringLiteral("The list is not locked by this thread"));
    if (fHeld == 0) {
        fLock.unlock();
        throw Exception(QStringLiteral("The list is not locked by this thread"));
    }
    --fHeld;
    fLock.unlock();
    fLock.unlock();
}
