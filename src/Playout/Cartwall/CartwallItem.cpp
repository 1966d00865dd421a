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
    // A trigger edited in place reaches the cart as the list's item change.
    if (iMessage->GetSender() == fTriggers->GetObjectID() &&
        (iMessage->GetMessageType() == QLatin1String("LIST_CHANGE") ||
         iMessage->GetMessageType() == QLatin1String("CARTWALLTRIGGERS_ITEMCHANGE")))
        fChanged |= cdAll;
}

TCartwallRect TBaseCartwallItem::GetRect() {
    TReadLocker lock(*this);
    return {fLeft, fTop, fLeft + fWidth, fTop + fHeight};
}

void TBaseCartwallItem::SetRect(const TCartwallRect& iValue) {
    TUpdateLocker lock(*this);
    fLeft = iValue.Left;
    fTop = iValue.Top;
    fWidth = iValue.Right - iValue.Left;
    fHeight = iValue.Bottom - iValue.Top;
    fChanged |= cdAll;
}

void TBaseCartwallItem::SetOptions(TCartwallItemOptions iValue) {
    TUpdateLocker lock(*this);
    if (fOptions == iValue)
        return;
    DoSetOptions(iValue);
    fChanged |= cdAll;
}
