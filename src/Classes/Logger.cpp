/*
 * Keeps a list of observer handles and turns each system-log call into one shared message that is
 * posted to them through the dispatcher. The lock guards the list alone, not the posting.
 */
#include "Classes/Logger.h"

#include "Classes/BaseMessage.h"
#include "Classes/MessageDispatcher.h"

#include "Classes/ObjectID.h"

#include <algorithm>

TLogger::TLogger(IMessageDispatcher& iDispatcher) : fDispatcher(iDispatcher), fObjectID(NewObjectID()) {}

void TLogger::AddObserver(TMessageHandle iHandle) {
    std::lock_guard lock(fObserversLock);
    if (std::find(fObservers.begin(), fObservers.end(), iHandle) == fObservers.end())
        fObservers.push_back(iHandle);
}

void TLogger::RemoveObserver(TMessageHandle iHandle) {
    std::lock_guard lock(fObserversLock);
    std::erase(fObservers, iHandle);
}

void TLogger::SystemLog(TLogCategory iCategory, const QString& iMessage, bool iLocalOnly) {
    std::vector<TMessageHandle> observers;
    {
        // The copy lets posting run without the lock: an observer that adds or removes a handle
        // meanwhile would otherwise deadlock on this non-recursive mutex. A handle removed after
        // the copy can still get this message.
        std::lock_guard lock(fObserversLock);
        observers = fObservers;
    }
    const IBaseMessagePtr message =
        TBaseMessage::Create(fObjectID, QStringLiteral("LOGGER_SYSTEMLOG"),
                             {QVariant::fromValue(static_cast<uchar>(iCategory)), iMessage, iLocalOnly});
    for (TMessageHandle handle : observers) {
        try {
            fDispatcher.PostMessage(handle, message);
        } catch (...) {
            // An observer's direct procedure failed: the caller must not see it.
        }
    }
}
