#pragma once

#include "Classes/Observable.h"

#include <QString>

#include <mutex>
#include <vector>

class IMessageDispatcher;

// The category of a system-log entry.
enum class TLogCategory : quint8 { lcInfo, lcError, lcWarning, lcStatus, lcPlaylist, lcDebug, lcUnknown };

// The logger: system-log entries and play-log reports reach it from every subsystem.
class ILogger : public virtual IObservable {
public:
    // Sends "LOGGER_SYSTEMLOG" (category as a byte, message, local-only flag) to the
    // logger's observers, which record the entry. Returns at once and never fails for
    // the caller: it may be called from any thread, audio and network threads included.
    virtual void SystemLog(TLogCategory iCategory, const QString& iMessage, bool iLocalOnly = false) = 0;
};
using ILoggerPtr = std::shared_ptr<ILogger>;

class TLogger final : public ILogger {
public:
    explicit TLogger(IMessageDispatcher& iDispatcher);

    void AddObserver(TMessageHandle iHandle) override;
    void RemoveObserver(TMessageHandle iHandle) override;
    TObjectID GetObjectID() const override { return fObjectID; }
    void SystemLog(TLogCategory iCategory, const QString& iMessage, bool iLocalOnly = false) override;

private:
    IMessageDispatcher& fDispatcher;
    const TObjectID fObjectID;
    std::mutex fObserversLock;
    std::vector<TMessageHandle> fObservers;
};
