#include "modules/DBServer/DBServerUserList.h"

#include <vector>

TDBServerUserList::TDBServerUserList(IInstanceDataPtr iInstance)
    : TConfigObjectList(std::move(iInstance), true, true) {}

IDBServerUserPtr TDBServerUserList::GetItem(int iIndex) {
    return ItemAs<IDBServerUser>(iIndex);
}

IDBServerUserPtr TDBServerUserList::Authenticate(const QString& iUser, const QString& iPassword) {
    if (iUser.isEmpty())
        return nullptr;
    // The slow check of a password runs without the list's lock, which would hold every
    // other login (and every change of the list) for its time.
    std::vector<IDBServerUserPtr> users;
    {
        TReadLocker lock(*this);
        for (int i = 0; i < GetCount(); ++i)
            users.push_back(GetItem(i));
    }
    for (const IDBServerUserPtr& user : users)
        if (user->GetEnabled() && user->Authenticate(iUser, iPassword))
            return user;
    return nullptr;
}
