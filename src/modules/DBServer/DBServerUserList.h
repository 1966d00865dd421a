#pragma once

#include "modules/DBServer/DBServerUser.h"

#include "Classes/Lists/ConfigObjectList.h"

class IDBServerUserList : public virtual IConfigObjectList {
public:
    virtual IDBServerUserPtr GetItem(int iIndex) = 0;
    // The first enabled user, in list order, that the name and password let in; none for
    // an empty name.
    virtual IDBServerUserPtr Authenticate(const QString& iUser, const QString& iPassword) = 0;
};
using IDBServerUserListPtr = std::shared_ptr<IDBServerUserList>;

class TDBServerUserList : public TConfigObjectList, public virtual IDBServerUserList {
    ONDALIS_OBJECT(TDBServerUserList, TConfigObjectList, PersistentXMLNodeNameAttribute("DBServerUsers"),
                   PersistentListGUIDsAttribute::Of<IDBServerUserList, IDBServerUser>())
public:
    explicit TDBServerUserList(IInstanceDataPtr iInstance);

    IDBServerUserPtr GetItem(int iIndex) override;
    IDBServerUserPtr Authenticate(const QString& iUser, const QString& iPassword) override;
    QString GetSectionPrefix() override { return QStringLiteral("User"); }
};
