#pragma once

#include "Playout/Cartwall/CartwallInterfaces.h"

// Carts in order, made on load from the classes registered under ICartwallItem. The list
// does not own its carts: they keep their own locks.
class TCartwallItemList : public TPersistentList, public virtual ICartwallItemList {
    ONDALIS_OBJECT(TCartwallItemList, TPersistentList, PersistentXMLNodeNameAttribute("CartwallItems"),
                   PersistentListGUIDsAttribute::Of<ICartwallItemList, ICartwallItem>())
public:
    explicit TCartwallItemList(IInstanceDataPtr iInstance);

    ICartwallItemPtr GetItem(int iIndex) override;
    int IndexOfUniqueID(const QString& iID) override;
    ICartwallItemPtr FindByUniqueID(const QString& iID) override;
    ICartwallItemPtr FindByIndex(qint32 iIndex) override;
    ICartwallItemListPtr GetOtherItems(const ICartwallItemPtr& iItem) override;
};

// The stored "ID" of a cart.
QString CartwallItemID(const ICartwallItemPtr& iItem);
