#pragma once

#include "Classes/Logging/LogCategory.h"
#include "Classes/Object/UpdateObject.h"

#include <QDateTime>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

class IPlaylistItem;
using IPlaylistItemPtr = std::shared_ptr<IPlaylistItem>;
class ILogEntryList;
using ILogEntryListPtr = std::shared_ptr<ILogEntryList>;
class ILogInterfaceList;
using ILogInterfaceListPtr = std::shared_ptr<ILogInterfaceList>;
class TLogEntryList;
class TLogInterfaceList;

// The instance's one entry point for the play log and the system log. The reporting
// operations only post a message and return: they may be called from any thread, audio
// and network threads included, and never fail for the caller. The records are written
// on the logger's own thread, one at a time, in the order they were reported.
class ILogger : public virtual IUpdateObject {
public:
    // The list itself, not a copy.
    virtual ILogInterfaceListPtr GetLogInterfaces() = 0;
    // The in-memory system log.
    virtual ILogEntryListPtr GetEntries() = 0;
    // Recreates the log interfaces from the "LogInterface" sections of "logging".
    virtual void LoadConfig() = 0;
    // iPlaybackDeviceID: the logical device that plays the item; iRegion: the region of
    // the playback (0 = common); iUniqueID ties a stop to its start. A playback on a
    // silent device is not reported at all.
    virtual void StartLog(const IPlaylistItemPtr& iItem, const QString& iPlaybackDeviceID, quint8 iRegion,
                          const QString& iUniqueID) = 0;
    // iDuration: how long the item played, in seconds.
    virtual void StopLog(const IPlaylistItemPtr& iItem, const QString& iPlaybackDeviceID, quint8 iRegion,
                         const QString& iUniqueID, TTimeValue iDuration) = 0;
    // Only announced, for the log interfaces of the streaming side.
    virtual void CurrentTitleLog(const IPlaylistItemPtr& iItem, const QString& iPlaybackDeviceID, quint8 iRegion,
                                 const QString& iUniqueID, const QString& iTitle) = 0;
    // A local-only entry stays in the in-memory log.
    virtual void SystemLog(TLogCategory iCategory, const QString& iMessage, bool iLocalOnly = false) = 0;
};
using ILoggerPtr = std::shared_ptr<ILogger>;

// Whether a logical playback device plays without being heard (unknown, not a playback
// device, or muted): what it plays is not logged. The instance's playback device list
// answers it once there is one.
class IPlaybackDeviceSilence : public virtual IInterface {
public:
    virtual bool IsDeviceSilent(const QString& iPlaybackDeviceID) = 0;
};
using IPlaybackDeviceSilencePtr = std::shared_ptr<IPlaybackDeviceSilence>;

class TLogger : public TUpdateObject, public virtual ILogger {
    ONDALIS_OBJECT(TLogger, TUpdateObject)
public:
    // Reads the system log file settings and the entry limit once.
    explicit TLogger(const IInstanceDataPtr& iInstance);
    ~TLogger() override;

    ILogInterfaceListPtr GetLogInterfaces() override;
    ILogEntryListPtr GetEntries() override;
    void LoadConfig() override;
    void StartLog(const IPlaylistItemPtr& iItem, const QString& iPlaybackDeviceID, quint8 iRegion,
                  const QString& iUniqueID) override;
    void StopLog(const IPlaylistItemPtr& iItem, const QString& iPlaybackDeviceID, quint8 iRegion,
                 const QString& iUniqueID, TTimeValue iDuration) override;
    void CurrentTitleLog(const IPlaylistItemPtr& iItem, const QString& iPlaybackDeviceID, quint8 iRegion,
                         const QString& iUniqueID, const QString& iTitle) override;
    void SystemLog(TLogCategory iCategory, const QString& iMessage, bool iLocalOnly = false) override;

    // Without a check only a playback without a device ID counts as silent.
    void SetDeviceSilence(const IPlaybackDeviceSilencePtr& iValue);
    // The clock of the time stamps in the system log file: the system's local time
    // unless replaced (tests fix it).
    void SetFileClock(std::function<QDateTime()> iClock);
    // Returns once every record reported before the call has been handled, or after a
    // generous bound; at once on the logger's own thread and on the dispatcher's, which the
    // wait would hold up.
    void Flush();
    // Handles what was reported before, then stops the handling of records and lets the
    // log interfaces go; the instance calls it before it goes away itself.
    void Shutdown();

protected:
    void AfterConstruction() override;
    void CreateMessageQueue() override;
    void DoProcessMessage(const IBaseMessagePtr& iMessage) override;

private:
    bool IsDeviceSilent(const QString& iPlaybackDeviceID);
    // Starts and stops reach the log interfaces on air, or off air unless switched off.
    bool LogsItems();
    void Announce(const QString& iType, const TVariantArray& iData);
    void HandleSystemLog(TLogCategory iCategory, const QString& iMessage, bool iLocalOnly);
    void WriteFileLine(TLogCategory iCategory, const QString& iMessage);
    // The lines reported before the log interfaces were first switched on reach them once
    // they are: the first lines of a run (the start, a missing sound card) come before the
    // main window switches them on. Only on the logger's thread.
    void ReplayEarlyLines();

    std::shared_ptr<TLogInterfaceList> fLogInterfaces;
    std::shared_ptr<TLogEntryList> fLogEntries;
    QString fLogFile;
    TLogCategories fLogFileCategories;
    int fLogEntryLimit = 10000;
    std::mutex fSettingsLock;
    IPlaybackDeviceSilencePtr fDeviceSilence;
    std::function<QDateTime()> fFileClock;
    std::vector<std::pair<TLogCategory, QString>> fEarlyLines;
    bool fEarlyLinesReplayed = false;
    std::mutex fFlushLock;
    std::condition_variable fFlushed;
    quint64 fFlushAsked = 0;
    quint64 fFlushHandled = 0;
    std::atomic<std::thread::id> fHandlingThread;
};
