/*
 * Keeps the open pages of a cartwall, on its lock if one is given, and passes a page's change
 * message on under the list's own name. It also observes the cartwall, and it refuses to let go of
 * a page that is still playing.
 */
#include "Playout/Cartwall/CartwallPageControlList.h"

#include "Classes/Messaging/MessageQueue.h"

TCartwallPageControlList::TCartwallPageControlList(IInstanceDataPtr iInstance)
    : TCartwallPageControlList(std::move(iInstance), nullptr, nullptr) {}

TCartwallPageControlList::TCartwallPageControlList(IInstanceDataPtr iInstance, IMutexPtr iLock,
                                                   const ICartwallControlPtr& iCartwallControl)
    : TPersistentList(std::move(iInstance), false), fCartwallControl(iCartwallControl) {
    // Without a lock, as from the short constructor, the base's locking stays as it is.
    if (iLock)
        SetSharedLock(iLock);
    fChangeMessage = QStringLiteral("CARTWALLPAGELIST_CHANGE");
    fReceivedItemChangeMessage = QStringLiteral("CARTWALLPAGE_CHANGE");
    fForwardedItemChangeMessage = QStringLiteral("CARTWALLPAGELIST_PAGECHANGE");
}

void TCartwallPageControlList::CreateMessageQueue() {
    TPersistentList::CreateMessageQueue();
    if (const ICartwallControlPtr control = fCartwallControl.lock())
        fMessageQueue->BeginObserve(control);
}

ICartwallPageControlPtr TCartwallPageControlList::GetItem(int iIndex) {
    TReadLocker lock(*this);
    return std::dynamic_pointer_cast<ICartwallPageControl>(GetListItem(iIndex));
}

void TCartwallPageControlList::DoCanDelete(const IInterfacePtr& iItem, const IInterfacePtr& iMetadata,
                                           int iIndex, bool iClearing, bool& oCanDelete) {
    TPersistentList::DoCanDelete(iItem, iMetadata, iIndex, iClearing, oCanDelete);
    // Can only turn a yes of the base into a no. iClearing makes no difference, so clearing the
    // list keeps such a page too.
    if (const auto page = std::dynamic_pointer_cast<ICartwallPageControl>(iItem))
        if (page->GetActiveItemCount() > 0)
            oCanDelete = false;
}
