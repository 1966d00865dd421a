#pragma once

#include "Playout/Cartwall/CartwallItemList.h"

class TCartwallPageControl;

// The cart list of a page, on the page's lock. A cart that comes in gets an ID of its own
// (when it has none or another cart has it) and, for an audio cart, its player.
class TActiveCartwallItemList : public TCartwallItemList, public virtual IActiveCartwallItemList {
    ONDALIS_OBJECT(TActiveCartwallItemList, TCartwallItemList)
public:
    explicit TActiveCartwallItemList(IInstanceDataPtr iInstance) : TCartwallItemList(std::move(iInstance)) {}
    TActiveCartwallItemList(IInstanceDataPtr iInstance, IMutexPtr iLock);

    IActiveCartwallItemMetadataPtr GetMetadata(int iIndex) override;
    void SetPageControl(std::weak_ptr<TCartwallPageControl> iValue) { fPageControl = std::move(iValue); }

protected:
    IInterfacePtr CreateItemMetadata(const IInterfacePtr& iItem) override;
    void DoAfterInsert(const IInterfacePtr& iItem, const IInterfacePtr& iMetadata, int iIndex) override;
    void DoAfterDelete(const IInterfacePtr& iItem, const IInterfacePtr& iMetadata, int iIndex,
                       bool iClearing) override;

private:
    std::weak_ptr<TCartwallPageControl> fPageControl;
};
