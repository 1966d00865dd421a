#pragma once

#include "Classes/Lists/BaseList.h"
#include "Classes/Logging/LogCategory.h"
#include "Classes/Routines/DateTime.h"

#include <array>

// One system-log entry; it never changes after it was made.
class ILogEntry : public virtual IInterface {
public:
    virtual quint32 GetSerial() = 0;
    virtual TDateTime GetTime() = 0;
    virtual TLogCategory GetCategory() = 0;
    virtual QString GetSender() = 0;
    virtual QString GetMessage() = 0;
};
using ILogEntryPtr = std::shared_ptr<ILogEntry>;

class TLogEntry final : public ILogEntry {
public:
    // Takes the next serial number of the process: the first entry has 1, and the
    // numbers count up without gaps whichever instance or thread makes the entry.
    TLogEntry(TLogCategory iCategory, QString iMessage, QString iSender, TDateTime iTime);

    quint32 GetSerial() override { return fSerial; }
    TDateTime GetTime() override { return fTime; }
    TLogCategory GetCategory() override { return fCategory; }
    QString GetSender() override { return fSender; }
    QString GetMessage() override { return fMessage; }

private:
    const quint32 fSerial;
    const TDateTime fTime;
    const TLogCategory fCategory;
    const QString fSender;
    const QString fMessage;
};

// The in-memory system log, oldest entry first, with how many entries of each category
// it holds.
class ILogEntryList : public virtual IBaseList {
public:
    virtual ILogEntryPtr GetItem(int iIndex) = 0;
    virtual int GetEntryCount(TLogCategory iCategory) = 0;
};
using ILogEntryListPtr = std::shared_ptr<ILogEntryList>;

class TLogEntryList : public TBaseList, public virtual ILogEntryList {
    ONDALIS_OBJECT(TLogEntryList, TBaseList)
public:
    using TBaseList::TBaseList;

    ILogEntryPtr GetItem(int iIndex) override;
    int GetEntryCount(TLogCategory iCategory) override;

protected:
    // The counters follow the entries at the end of every update that changed them.
    void IncUpdateState() override;
    void DoAfterInsert(const IInterfacePtr& iItem, const IInterfacePtr& iMetadata, int iIndex) override;
    void DoAfterDelete(const IInterfacePtr& iItem, const IInterfacePtr& iMetadata, int iIndex,
                       bool iClearing) override;

private:
    using TCounts = std::array<int, EnumCount<TLogCategory>()>;
    // Adds iDelta to the pending change of the counter of iItem's category.
    void CountPending(const IInterfacePtr& iItem, int iDelta);

    TCounts fCounts{};
    // What the entries added and deleted in the open update change in fCounts. A full
    // recount at the end of each update would cost the logger's thread a pass over the
    // whole log (ten thousand entries) for every line it adds.
    TCounts fPendingCounts{};
};
