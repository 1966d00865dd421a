#pragma once

#include "Playout/Cartwall/CartwallInterfaces.h"

// The triggers of one cart, owned by it and sharing its lock.
class TCartwallTriggerList : public TPersistentList, public virtual ICartwallTriggerList {
    ONDALIS_OBJECT(TCartwallTriggerList, TPersistentList, PersistentXMLNodeNameAttribute("CartwallTriggers"),
                   PersistentListGUIDsAttribute::Of<ICartwallTriggerList, ICartwallTrigger>())
public:
    explicit TCartwallTriggerList(IInstanceDataPtr iInstance)
        : TCartwallTriggerList(std::move(iInstance), true) {}
    TCartwallTriggerList(IInstanceDataPtr iInstance, bool iOwnsObjects);

    ICartwallTriggerPtr GetItem(int iIndex) override;

protected:
    // Every stored entry is a trigger, whatever class it names.
    IPersistentListItemPtr CreateItem(const std::vector<IFactoryClassPtr>& iClasses,
                                      const QString& iClassID) override;
};
