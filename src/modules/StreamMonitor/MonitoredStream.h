#pragma once

#include "Classes/Interfaces/Playout/SourceControlInterface.h"
#include "Classes/Object/EnumKeys.h"
#include "Classes/Storage/ConfigObject.h"

class TSimpleThread;

ONDALIS_ENUM(TMonitoredStreamState, "mss", (mssDisabled, mssOffline, mssAvailable, mssOnAir),
             ("disabled", "offline", "available", "on air"))

// The message a stream sends its observers on every change of its state: old state, new
// state (integers), URL, description.
inline const QString cMonitoredStreamStateChange = QStringLiteral("MONITOREDSTREAM_STATECHANGE");
// The change bit of a stream's state.
inline constexpr std::uint32_t cdMSState = 1;

// A relay stream that the monitor keeps connected while it is active.
class IMonitoredStream : public virtual IConfigObject {
public:
    virtual TMonitoredStreamState GetState() = 0;
    // Puts an available stream on air; nothing in any other state.
    virtual void Start() = 0;
    // Takes a stream that is on air off it; nothing in any other state.
    virtual void Stop() = 0;
};
using IMonitoredStreamPtr = std::shared_ptr<IMonitoredStream>;

// While active, the stream's own thread opens the stream on the "StreamMonitor" output and,
// once it is open, keeps it there (available) until it ends; then it opens it again. A stream
// that cannot be opened is tried again every check interval, without any message. The stream
// is opened outside the lock, so a slow connection never holds up the selection or the GUI.
class TMonitoredStream : public TConfigObject, public virtual IMonitoredStream {
    ONDALIS_OBJECT(TMonitoredStream, TConfigObject, ClassIDAttribute("Stream"),
                   ClassDescriptionAttribute("Stream"), PersistentXMLNodeNameAttribute("MonitoredStream"))
    ONDALIS_PERSISTENT_FIELDS(TMonitoredStream, PersistentString(&TMonitoredStream::fURL, "URL"),
                              PersistentString(&TMonitoredStream::fDescription, "Description"),
                              PersistentInteger(&TMonitoredStream::fPriority, "Priority", 1),
                              PersistentInteger(&TMonitoredStream::fCheckInterval, "CheckInterval", 5))
public:
    explicit TMonitoredStream(IInstanceDataPtr iInstance);
    ~TMonitoredStream() override;

    TMonitoredStreamState GetState() override { return GetLocked(fState); }
    void Start() override;
    void Stop() override;

    QString GetURL() { return GetLocked(fURL); }
    void SetURL(const QString& iValue) { SetLocked(fURL, iValue); }
    QString GetDescription() { return GetLocked(fDescription); }
    void SetDescription(const QString& iValue) { SetLocked(fDescription, iValue); }
    // Lower values win.
    qint32 GetPriority() { return GetLocked(fPriority); }
    void SetPriority(qint32 iValue) { SetLocked(fPriority, iValue); }
    // Seconds between two attempts to open the stream; below 1 counts as 1, so that a stored
    // 0 never spins.
    qint32 GetCheckInterval() { return GetLocked(fCheckInterval); }
    void SetCheckInterval(qint32 iValue) { SetLocked(fCheckInterval, iValue); }

    // The slot of the output the streams play on.
    static const QString cDeviceSlot;

protected:
    void CreateMessageQueue() override;
    void DoProcessMessage(const IBaseMessagePtr& iMessage) override;
    void DoActivate() override;
    void DoDeactivate() override;

private:
    // Inside an update.
    void SetState(TMonitoredStreamState iValue);
    void MonitorLoop();
    // Opens the stream and, unless the thread was told to end meanwhile, keeps it.
    void Connect(TSimpleThread& iThread, const IPlaylistItemPtr& iItem);
    // Takes the lock unless the thread is told to end first: a deactivation holds the lock
    // while it waits for the thread.
    bool LockUnlessTerminated(TSimpleThread& iThread);

    QString fURL;
    QString fDescription;
    qint32 fPriority = 1;
    qint32 fCheckInterval = 5;
    TMonitoredStreamState fState = TMonitoredStreamState::mssDisabled;
    std::shared_ptr<TSimpleThread> fMonitorThread;
    ISourceControlPtr fSourceControl;
};
