/*
 * Gives typed access to the streams and passes their state changes on to the list's own observers.
 */
#include "modules/StreamMonitor/MonitoredStreamList.h"

IMonitoredStreamPtr TMonitoredStreamList::GetItem(int iIndex) {
    TReadLocker lock(*this);
    return std::dynamic_pointer_cast<IMonitoredStream>(GetListItem(iIndex));
}

void TMonitoredStreamList::DoProcessMessage(const IBaseMessagePtr& iMessage) {
    TConfigObjectList::DoProcessMessage(iMessage);
    if (iMessage->GetMessageType() != cMonitoredStreamStateChange || !FindByID(iMessage->GetSender()))
        return;
    // The sender's ID goes in front, so the stream's values move up by one: its old state, index 0
    // there, is index 1 here.
    TVariantArray values{QVariant::fromValue<qint64>(iMessage->GetSender())};
    for (int i = 0; i < 4; ++i)
        values.push_back(iMessage->GetData(i));
    SendMessageWithData(cMonitoredStreamsStreamStateChange, values);
}
