/*
 * Builds and serves the triggers of a cart. Loading gets its items from CreateItem, and GetItem
 * hands them out under a read lock, as null if an entry is no ICartwallTrigger.
 */
#include "Playout/Cartwall/CartwallTriggerList.h"

#include "Playout/Cartwall/CartwallTrigger.h"

TCartwallTriggerList::TCartwallTriggerList(IInstanceDataPtr iInstance, bool iOwnsObjects)
    : TPersistentList(std::move(iInstance), iOwnsObjects) {
    // Must stay the same text as fChangeMessage in TCartwallTrigger's constructor.
    fReceivedItemChangeMessage = QStringLiteral("CARTWALLTRIGGER_CHANGE");
    fForwardedItemChangeMessage = QStringLiteral("CARTWALLTRIGGERS_ITEMCHANGE");
}

ICartwallTriggerPtr TCartwallTriggerList::GetItem(int iIndex) {
    TReadLocker lock(*this);
    return std::dynamic_pointer_cast<ICartwallTrigger>(GetListItem(iIndex));
}

IPersistentListItemPtr TCartwallTriggerList::CreateItem(const std::vector<IFactoryClassPtr>&,
                                                        const QString&) {
    return CreateObject<TCartwallTrigger>(fInstance);
}
