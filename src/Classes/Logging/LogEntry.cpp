/*
 * Makes numbered log entries and keeps a list of them with a counter per category. Inserts and
 * deletes only collect differences in fPendingCounts; IncUpdateState then moves them into fCounts,
 * which GetEntryCount reads under the read lock.
 */
#include "Classes/Logging/LogEntry.h"

#include <mutex>
#include <utility>

namespace {

// Serial numbers are unique in the whole process, so entries of several instances
// can still be told apart and ordered.
quint32 NextSerial() {
    static std::mutex sLock;
    static quint32 sSerial = 0;
    // Entries can be made on several threads at once; without the lock two could get the same
    // number.
    std::lock_guard lock(sLock);
    return ++sSerial;
}

} // namespace

TLogEntry::TLogEntry(TLogCategory iCategory, QString iMessage, QString iSender, TDateTime iTime)
    : fSerial(NextSerial()), fTime(iTime), fCategory(iCategory), fSender(std::move(iSender)),
      fMessage(std::move(iMessage)) {}

ILogEntryPtr TLogEntryList::GetItem(int iIndex) {
    TReadLocker lock(*this);
    return std::dynamic_pointer_cast<ILogEntry>(GetListItem(iIndex));
}

int TLogEntryList::GetEntryCount(TLogCategory iCategory) {
    TReadLocker lock(*this);
    return fCounts[static_cast<std::size_t>(iCategory)];
}

void TLogEntryList::IncUpdateState() {
    TBaseList::IncUpdateState();
    // Adding an error and dropping an old information entry leaves +1 and -1 pending. The exchange
    // also zeroes them, so the next update does not count them again.
    for (std::size_t i = 0; i < fCounts.size(); ++i)
        fCounts[i] += std::exchange(fPendingCounts[i], 0);
}

void TLogEntryList::DoAfterInsert(const IInterfacePtr& iItem, const IInterfacePtr& iMetadata, int iIndex) {
    TBaseList::DoAfterInsert(iItem, iMetadata, iIndex);
    CountPending(iItem, 1);
}

void TLogEntryList::DoAfterDelete(const IInterfacePtr& iItem, const IInterfacePtr& iMetadata, int iIndex,
                                  bool iClearing) {
    TBaseList::DoAfterDelete(iItem, iMetadata, iIndex, iClearing);
    CountPending(iItem, -1);
}

void TLogEntryList::CountPending(const IInterfacePtr& iItem, int iDelta) {
    // Items that are not log entries are left out of the counters.
    if (auto* logEntry = dynamic_cast<ILogEntry*>(iItem.get()))
        fPendingCounts[static_cast<std::size_t>(logEntry->GetCategory())] += iDelta;
}
