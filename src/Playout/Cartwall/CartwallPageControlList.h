#pragma once

#include "Playout/Cartwall/CartwallInterfaces.h"

// The open pages of a cartwall, in tab order, on the cartwall's lock. A page with a playing
// cart stays in the list whatever removes it.
class TCartwallPageControlList : public TPersistentList, public virtual ICartwallPageControlList {
    ONDALIS_OBJECT(TCartwallPageControlList, TPersistentList, PersistentXMLNodeNameAttribute("CartwallPages"),
                   PersistentListGUIDsAttribute::Of<ICartwallPageControlList, ICartwallPageControl>())
public:
    explicit TCartwallPageControlList(IInstanceDataPtr iInstance);
    TCartwallPageControlList(IInstanceDataPtr iInstance, IMutexPtr iLock,
                             const ICartwallControlPtr& iCartwallControl);

    ICartwallPageControlPtr GetItem(int iIndex) override;

protected:
    void CreateMessageQueue() override;
    void DoCanDelete(const IInterfacePtr& iItem, const IInterfacePtr& iMetadata, int iIndex, bool iClearing,
                     bool& oCanDelete) override;

private:
    std::weak_ptr<ICartwallControl> fCartwallControl;
};
