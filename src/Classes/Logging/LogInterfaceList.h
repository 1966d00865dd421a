#pragma once

#include "Classes/Lists/ConfigObjectList.h"
#include "Classes/Logging/LogInterface.h"

// The configured log interfaces, in configuration order. Every record goes to each of
// them in that order; a failing one costs only its own copy of the record.
class ILogInterfaceList : public virtual IConfigObjectList {
public:
    virtual ILogInterfacePtr GetItem(int iIndex) = 0;
    // The same without the lock, for a caller that already holds it.
    virtual ILogInterfacePtr InternalGetItem(int iIndex) = 0;
    virtual void StartLog(const IPlaylistItemPtr& iItem, quint8 iRegion, const QString& iUniqueID) = 0;
    virtual void StopLog(const IPlaylistItemPtr& iItem, quint8 iRegion, const QString& iUniqueID,
                         TTimeValue iDuration) = 0;
    virtual void SystemLog(TLogCategory iCategory, const QString& iMessage) = 0;
};
using ILogInterfaceListPtr = std::shared_ptr<ILogInterfaceList>;

// Stored in "logging" as "LogInterface0", "LogInterface1", ...
class TLogInterfaceList : public TConfigObjectList, public virtual ILogInterfaceList {
    ONDALIS_OBJECT(TLogInterfaceList, TConfigObjectList, PersistentXMLNodeNameAttribute("LogInterfaces"),
                   PersistentListGUIDsAttribute::Of<ILogInterfaceList, ILogInterface>())
public:
    explicit TLogInterfaceList(const IInstanceDataPtr& iInstance) : TConfigObjectList(iInstance, true) {}

    ILogInterfacePtr GetItem(int iIndex) override;
    ILogInterfacePtr InternalGetItem(int iIndex) override;
    void StartLog(const IPlaylistItemPtr& iItem, quint8 iRegion, const QString& iUniqueID) override;
    void StopLog(const IPlaylistItemPtr& iItem, quint8 iRegion, const QString& iUniqueID,
                 TTimeValue iDuration) override;
    // A failure here is reported to the in-memory log only: written back to the log
    // interfaces it would fail again.
    void SystemLog(TLogCategory iCategory, const QString& iMessage) override;

private:
    void ForEach(bool iReportLocalOnly, const std::function<void(ILogInterface&)>& iRecord);
};
