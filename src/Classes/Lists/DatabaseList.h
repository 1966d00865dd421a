#pragma once

#include "Classes/FileData/DBUrlResolver.h"
#include "Classes/Interfaces/Database/DatabaseInterface.h"
#include "Classes/Lists/ConfigObjectList.h"

class IDatabaseList : public virtual IConfigObjectList {
public:
    virtual IDatabasePtr GetItem(int iIndex) = 0;
    // Connects the enabled databases one after the other, then switches the list on. A
    // database that fails is logged and left to connect in its own way.
    virtual void ConnectAllSync() = 0;
    // The first database whose ID is iUniqueID exactly; none when no database has it.
    virtual IDatabasePtr FindByUniqueID(const QString& iUniqueID) = 0;
};
using IDatabaseListPtr = std::shared_ptr<IDatabaseList>;

// Stored as the sections "Database0", "Database1", ... A database's "DATABASE_CHANGE" is
// an item change of the list. IDs that occur twice are reported, not refused. It resolves
// "dbserver:" names through its database-server clients, in list order.
class TDatabaseList : public TConfigObjectList, public virtual IDatabaseList, public virtual IDBUrlResolver {
    ONDALIS_OBJECT(TDatabaseList, TConfigObjectList, PersistentXMLNodeNameAttribute("Databases"),
                   PersistentListGUIDsAttribute::Of<IDatabaseList, IDatabase>())
public:
    explicit TDatabaseList(IInstanceDataPtr iInstance);
    TDatabaseList(IInstanceDataPtr iInstance, bool iOwnsObjects, bool iPassive = false);

    IDatabasePtr GetItem(int iIndex) override;
    void ConnectAllSync() override;
    IDatabasePtr FindByUniqueID(const QString& iUniqueID) override;
    bool ResolveDBUrl(const QString& iURL, QString& oResolvedURL, QString& oServerURL,
                      QString& oCAFile) override;

protected:
    void IncUpdateState() override;
};
