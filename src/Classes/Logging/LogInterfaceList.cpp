/*
 * Passes each play or system record to the configured log interfaces one after the other. ForEach
 * does the shared work: it holds the list's read lock, calls the given function for each interface
 * and turns an Exception into an error line for the logger.
 */
#include "Classes/Logging/LogInterfaceList.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Logging/BugReport.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Routines/Translation.h"

ILogInterfacePtr TLogInterfaceList::GetItem(int iIndex) {
    TReadLocker lock(*this);
    return InternalGetItem(iIndex);
}

ILogInterfacePtr TLogInterfaceList::InternalGetItem(int iIndex) {
    // Gives null for an item that is not a log interface; ForEach skips those.
    return std::dynamic_pointer_cast<ILogInterface>(GetListItem(iIndex));
}

void TLogInterfaceList::ForEach(bool iReportLocalOnly, const std::function<void(ILogInterface&)>& iRecord) {
    TReadLocker lock(*this);
    for (int i = 0; i < GetCount(); ++i) {
        const ILogInterfacePtr logInterface = InternalGetItem(i);
        if (!logInterface)
            continue;
        // The try block is inside the loop, so the interfaces after a failing one still get the
        // record.
        try {
            iRecord(*logInterface);
        } catch (const Exception& error) {
            // A failed play record is reported to the interfaces too. If one of them fails on that
            // report, it arrives here with iReportLocalOnly set and goes no further than memory,
            // which ends the chain.
            fInstance->GetLogger()->SystemLog(
                TLogCategory::lcError,
                Translate("Logging error (%1): %2").arg(logInterface->GetCaption(), error.Message()),
                iReportLocalOnly);
            SaveBugReportInDebugMode(fInstance);
        }
    }
}

void TLogInterfaceList::StartLog(const IPlaylistItemPtr& iItem, quint8 iRegion, const QString& iUniqueID) {
    ForEach(false, [&](ILogInterface& iInterface) { iInterface.StartLog(iItem, iRegion, iUniqueID); });
}

void TLogInterfaceList::StopLog(const IPlaylistItemPtr& iItem, quint8 iRegion, const QString& iUniqueID,
                                TTimeValue iDuration) {
    ForEach(false,
            [&](ILogInterface& iInterface) { iInterface.StopLog(iItem, iRegion, iUniqueID, iDuration); });
}

void TLogInterfaceList::SystemLog(TLogCategory iCategory, const QString& iMessage) {
    ForEach(true, [&](ILogInterface& iInterface) { iInterface.SystemLog(iCategory, iMessage); });
}
