#pragma once

#include "Classes/Messaging/MessageQueue.h"

class QObject;

// Handler runs on the GUI thread, from the Qt event loop, after the event being
// handled when the message was posted: never re-entrantly inside the posting code.
// Must be created and freed on the GUI thread.
//
// Each push posts one numbered wake event; a wake hands over one message while later
// wakes are on the way and empties the queue when it is the newest, so other events of
// the GUI thread get their turn between messages. A lost wake is made good by the next
// push, and, with "MessageQueuePolling" on, by a timer that drains every second.
class TVCLMessageQueue final : public TMessageQueue {
public:
    TVCLMessageQueue(IInstanceDataPtr iInstance, QString iOwnerClassName);
    ~TVCLMessageQueue() override;
    void PushMessage(const IBaseMessagePtr& iMessage) override;

private:
    QObject* fWND = nullptr;
};
