#include "modules/DBServer/DBServerUserList.h"

TDBServerUserList::TDBServerUserList(IInstanceDataPtr iInstance)
    : TConfigObjectList(std::move(iInstance), true, true) {}

IDBServerUserPtr TDBServerUserList::GetItem(int iIndex) {
    return ItemAs<IDBServerUser>(iIndex);
}

IDBServerUserPtr TDBServerUserList::Authenticate(const QString& iUser, const QString& iPassword) {
    if (iUser.isEmpty())
        return nullptr;
    TReadLocker lock(*this);
    for (int i = 0; i < GetCount(); ++i) {
        IDBServerUserPtr user = GetItem(i);
        if (user->GetEnabled() && user->Authenticate(iUser, iPassword))
            return user;
    }
    return nullptr;
}
