/*
 * Starts observing on construction and stops on destruction, so a test creates it before the
 * action whose log lines it wants to see.
 */
#pragma once

#include "Classes/MessageQueue.h"
#include "TestInstance.h"

// Observes the instance's logger and keeps the system-log lines.
class TLogWatcher {
public:
    explicit TLogWatcher(const IInstanceDataPtr& iInstance)
        : fInstance(iInstance), fQueue(iInstance, QStringLiteral("TLogWatcher")) {
        fQueue.SetOnMessage([this](const IBaseMessagePtr& m) {
            if (m->GetMessageType() == QStringLiteral("LOGGER_SYSTEMLOG"))
                fLines.Record(m);
        });
        fQueue.BeginObserve(fInstance->GetLogger());
    }
    ~TLogWatcher() { fQueue.EndObserve(fInstance->GetLogger()); }
    // Declared before fQueue, so it still exists while the queue that records into it is
    // destroyed.
    TMessageRecorder fLines;

private:
    IInstanceDataPtr fInstance;
    TThreadMessageQueue fQueue;
};
