#include "Classes/Logging/LogEntry.h"

#include <mutex>

namespace {

// Serial numbers are unique in the whole process, so entries of several instances
// can still be told apart and ordered.
quint32 NextSerial() {
    static std::mutex sLock;
    static quint32 sSerial = 0;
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
    fCounts.fill(0);
    for (const TEntry& entry : Entries())
        if (const auto logEntry = std::dynamic_pointer_cast<ILogEntry>(entry.Item))
            ++fCounts[static_cast<std::size_t>(logEntry->GetCategory())];
}
