/*
 * Looks up carts by position, ID or number with linear searches, each under the list's read lock.
 */
#include "Playout/Cartwall/CartwallItemList.h"

TCartwallItemList::TCartwallItemList(IInstanceDataPtr iInstance)
    : TPersistentList(std::move(iInstance), false) {
    fChangeMessage = QStringLiteral("CARTWALLITEMS_CHANGE");
    // Must match the fChangeMessage that TBaseCartwallItem sets, or changes of carts would not be
    // recognised here.
    fReceivedItemChangeMessage = QStringLiteral("CARTWALLITEM_CHANGE");
    fForwardedItemChangeMessage = QStringLiteral("CARTWALLITEMS_ITEMCHANGE");
}

// ICartwallItem has no getter for the ID, so it is read by the name of the persistent field.
QString CartwallItemID(const ICartwallItemPtr& iItem) {
    return iItem->GetField(QStringLiteral("ID")).toString();
}

ICartwallItemPtr TCartwallItemList::GetItem(int iIndex) {
    TReadLocker lock(*this);
    return std::dynamic_pointer_cast<ICartwallItem>(GetListItem(iIndex));
}

int TCartwallItemList::IndexOfUniqueID(const QString& iID) {
    TReadLocker lock(*this);
    for (int i = 0; i < GetCount(); ++i)
        if (CartwallItemID(GetItem(i)) == iID)
            return i;
    return -1;
}

ICartwallItemPtr TCartwallItemList::FindByUniqueID(const QString& iID) {
    TReadLocker lock(*this);
    // The outer lock spans both calls, so the index still belongs to the cart that was found.
    const int index = IndexOfUniqueID(iID);
    return index < 0 ? nullptr : GetItem(index);
}

ICartwallItemPtr TCartwallItemList::FindByIndex(qint32 iIndex) {
    TReadLocker lock(*this);
    for (int i = 0; i < GetCount(); ++i)
        if (const ICartwallItemPtr item = GetItem(i); item->GetIndex() == iIndex)
            return item;
    return nullptr;
}

ICartwallItemListPtr TCartwallItemList::GetOtherItems(const ICartwallItemPtr& iItem) {
    TReadLocker lock(*this);
    // The constructor passes false to the base, so adding carts here does not take them from their
    // page. If iItem is null or not listed, the result holds every cart.
    const auto result = CreateObject<TCartwallItemList>(fInstance);
    for (int i = 0; i < GetCount(); ++i)
        if (const ICartwallItemPtr item = GetItem(i); item != iItem)
            result->Add(item);
    return result;
}
