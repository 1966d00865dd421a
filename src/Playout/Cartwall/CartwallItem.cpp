/*
 * Implements the cart operations that touch several fields or need a check, and turns trigger
 * edits into changes of the cart. These mark cdAll, unlike the setters for single values.
 */
#include "Playout/Cartwall/CartwallItem.h"

#include "Playout/Cartwall/CartwallTriggerList.h"

#include "Classes/Messaging/MessageQueue.h"

TBaseCartwallItem::TBaseCartwallItem(IInstanceDataPtr iInstance)
    : TPersistentListItem(iInstance), fTriggers(CreateObject<TCartwallTriggerList>(iInstance, true)) {
    fTriggers->SetSharedLock(fMutex);
    fChangeMessage = QStringLiteral("CARTWALLITEM_CHANGE");
}

void TBaseCartwallItem::CreateMessageQueue() {
    fMessageQueue = std::make_unique<TDefaultMessageQueue>(fInstance, fMyClassName);
    fMessageQueue->BeginObserve(fTriggers);
}

void TBaseCartwallItem::DoProcessMessage(const IBaseMessagePtr& iMessage) {
    TPersistentListItem::DoProcessMessage(iMessage);
    // Messages from other senders are left to the base class.
    if (iMessage->GetSender() != fTriggers->GetObjectID())
        return;
    // A trigger edited in place reaches the cart as the list's item change. The list's taking
    // a trigger in changes the trigger's owner: its own change tells the cart that already.
    const QString& type = iMessage->GetMessageType();
    // The second data element holds change bits. With cdOwner alone the mask leaves 0 and nothing
    // happens; with any further bit the cart is marked as changed.
    if (type == QLatin1String("LIST_CHANGE") ||
        (type == QLatin1String("CARTWALLTRIGGERS_ITEMCHANGE") && iMessage->GetDataCount() > 1 &&
         (iMessage->GetData(1).toUInt() & ~cdOwner) != 0))
        fChanged |= cdAll;
}

TCartwallRect TBaseCartwallItem::GetRect() {
    TReadLocker lock(*this);
    // Left 2 and width 3 give Right 5, so columns 2 to 4 are covered.
    return {fLeft, fTop, fLeft + fWidth, fTop + fHeight};
}

void TBaseCartwallItem::SetRect(const TCartwallRect& iValue) {
    TUpdateLocker lock(*this);
    fLeft = iValue.Left;
    fTop = iValue.Top;
    fWidth = iValue.Right - iValue.Left;
    fHeight = iValue.Bottom - iValue.Top;
    // Marked even if the rectangle is the same, whereas SetOptions returns early.
    fChanged |= cdAll;
}

void TBaseCartwallItem::SetOptions(TCartwallItemOptions iValue) {
    TUpdateLocker lock(*this);
    if (fOptions == iValue)
        return;
    DoSetOptions(iValue);
    fChanged |= cdAll;
}
