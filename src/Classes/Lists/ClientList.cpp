/*
 * Keeps weak and strong entries in two vectors and presents them as one index range, the weak ones
 * first. Lookups go through CloneStrong, which turns the entries into held pointers, so clients
 * cannot vanish while the caller works through the result.
 */
#include "Classes/Lists/ClientList.h"

#include "Classes/Lists/BaseList.h"

#include <algorithm>

int TClientList::GetCount() {
    return static_cast<int>(fWeakList.size() + fStrongList.size());
}

void TClientList::Add(const IInterfacePtr& iClient) {
    fWeakList.push_back({iClient, iClient.get()});
}

void TClientList::AddStrong(const IInterfacePtr& iClient) {
    fStrongList.push_back(iClient);
}

void TClientList::Insert(int iIndex, const IInterfacePtr& iClient) {
    // Checked against the weak entries alone; their count is allowed and places the client just
    // before the strong ones.
    CheckListIndex(iIndex, static_cast<int>(fWeakList.size()), true);
    fWeakList.insert(fWeakList.begin() + iIndex, {iClient, iClient.get()});
}

void TClientList::Remove(const IInterfacePtr& iClient) {
    const auto weak = std::find_if(fWeakList.begin(), fWeakList.end(),
                                   [&](const TWeakEntry& e) { return e.Identity == iClient.get(); });
    if (weak != fWeakList.end())
        fWeakList.erase(weak);
    const auto strong = std::find(fStrongList.begin(), fStrongList.end(), iClient);
    if (strong != fStrongList.end())
        fStrongList.erase(strong);
}

IInterfacePtr TClientList::GetItem(int iIndex) {
    CheckListIndex(iIndex, GetCount());
    const int weakCount = static_cast<int>(fWeakList.size());
    // With two weak entries and one strong, index 2 is strong entry 0.
    if (iIndex < weakCount)
        return fWeakList[iIndex].Client.lock();
    return fStrongList[iIndex - weakCount];
}

IClientListPtr TClientList::Clone() {
    auto result = std::make_shared<TClientList>();
    result->fWeakList = fWeakList;
    result->fStrongList = fStrongList;
    return result;
}

std::vector<IInterfacePtr> TClientList::CloneStrong() {
    std::vector<IInterfacePtr> result;
    for (int i = 0; i < GetCount(); ++i)
        if (IInterfacePtr client = GetItem(i))
            result.push_back(client);
    return result;
}
