/*
 * Takes play and system log reports from callers, turns them into messages to its observers,
 * itself included, and does the writing when its own queue delivers them. System lines go to the
 * log interfaces, then to the in-memory list, then to the optional log file; item records go to
 * the interfaces only. Lines that arrive before the interfaces are active are held back and
 * replayed. Flush sends a numbered message through the same queue and waits until it is handled,
 * and Shutdown depends on this.
 */
#include "Classes/Logging/Logger.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/VariableExpansion.h"
#include "Classes/Logging/LogEntry.h"
#include "Classes/Logging/LogFileLine.h"
#include "Classes/Logging/LogInterfaceList.h"
#include "Classes/Messaging/MessageDispatcher.h"
#include "Classes/Messaging/MessageQueue.h"
#include "Classes/Routines/DateTime.h"

#include <algorithm>
#include <chrono>

namespace {
const QString cFileSection = QStringLiteral("SystemLogFile");
const QString cItemStart = QStringLiteral("ITEM_START");
const QString cItemStop = QStringLiteral("ITEM_STOP");
const QString cItemCurrentTitle = QStringLiteral("ITEM_CURRENTTITLE");
const QString cSystemLog = QStringLiteral("LOGGER_SYSTEMLOG");
const QString cFlush = QStringLiteral("LOGGER_FLUSH");
// A log file on a slow or busy disk still gets its lines; a logger that hangs does not
// hold the shutdown for good.
constexpr auto cFlushWait = std::chrono::seconds(10);
} // namespace

TLogger::TLogger(const IInstanceDataPtr& iInstance)
    : TUpdateObject(iInstance), fLogInterfaces(CreateObject<TLogInterfaceList>(iInstance)),
      fLogEntries(CreateObject<TLogEntryList>(iInstance)) {
    const IConfigurationPtr config = fInstance->GetConfig();
    // An empty name, the default, means that no system log file is written.
    fLogFile = config->ReadString(cMainCategory, cFileSection, QStringLiteral("Filename"), QString());
    fLogFileCategories = ReadOnOffSet(*config, cMainCategory, cFileSection, TEnumSet<TLogCategory>::All());
    fLogEntryLimit = config->ReadInteger(cMainCategory, QStringLiteral("SystemLog"), QStringLiteral("Limit"), 10000);
}

TLogger::~TLogger() = default;

void TLogger::AfterConstruction() {
    TUpdateObject::AfterConstruction();
    // The logger hears its own announcements and does its work when they arrive.
    AddObserver(GetMessageHandle());
}

void TLogger::CreateMessageQueue() {
    // The logger's own queue works at lower priority, so slow outputs delay neither the callers
    // nor more urgent threads.
    fMessageQueue = std::make_unique<TThreadMessageQueue>(fInstance, fMyClassName, TThreadPriority::tpLower);
}

ILogInterfaceListPtr TLogger::GetLogInterfaces() {
    return fLogInterfaces;
}

ILogEntryListPtr TLogger::GetEntries() {
    return fLogEntries;
}

void TLogger::LoadConfig() {
    fLogInterfaces->SetConfig(
        fInstance->GetConfig()->ReadMultiSectionValues(QStringLiteral("logging"), fLogInterfaces->GetSectionPrefix()));
}

void TLogger::SetDeviceSilence(const IPlaybackDeviceSilencePtr& iValue) {
    // fSettingsLock guards the silence check and the file clock, which are set and read on
    // different threads.
    std::lock_guard lock(fSettingsLock);
    fDeviceSilence = iValue;
}

void TLogger::SetFileClock(std::function<QDateTime()> iClock) {
    std::lock_guard lock(fSettingsLock);
    fFileClock = std::move(iClock);
}

void TLogger::Flush() {
    // While handling a message, this thread would wait for a flush message that only it can
    // handle.
    if (fHandlingThread.load() == std::this_thread::get_id())
        return;
    // The dispatcher's thread has to pass the flush message on, so it must not wait for it either.
    if (const auto* dispatcher = dynamic_cast<const TMessageDispatcher*>(&fInstance->GetMessageDispatcher());
        dispatcher && dispatcher->IsOwnThread())
        return;
    quint64 ticket = 0;
    {
        std::lock_guard lock(fFlushLock);
        // Each caller gets its own ticket. With callers holding 1 and 2, handling ticket 2
        // releases both, since the wait ends at any number not below the caller's own.
        ticket = ++fFlushAsked;
    }
    // Behind every record reported before: they reach the logger's queue in posting order.
    try {
        fInstance->GetMessageDispatcher().PostMessage(
            GetMessageHandle(), TBaseMessage::Create(fObjectID, cFlush, {QVariant::fromValue(ticket)}));
    } catch (...) {
        // Without a posted message nothing would answer, and the caller would sit out the full
        // wait.
        return;
    }
    std::unique_lock lock(fFlushLock);
    // The condition is tested before the first wait, so an answer that came before the lock was
    // taken is not missed. After ten seconds Flush returns without telling the caller.
    fFlushed.wait_for(lock, cFlushWait, [&] { return fFlushHandled >= ticket; });
}

// The order matters: Flush needs the queue still in place, and the interfaces must stay active
// until the flushed records are written, because an inactive one ignores them.
void TLogger::Shutdown() {
    Flush();
    MarkDeleting();
    fMessageQueue.reset();
    fLogInterfaces->SetActive(false);
    fLogInterfaces->Clear();
}

bool TLogger::IsDeviceSilent(const QString& iPlaybackDeviceID) {
    // A report without a device counts as silent, so its item record is dropped.
    if (iPlaybackDeviceID.isEmpty())
        return true;
    IPlaybackDeviceSilencePtr check;
    {
        // The pointer is copied under the lock and called outside it, so a slow check does not
        // block the setters. Without a check installed, a named device counts as audible.
        std::lock_guard lock(fSettingsLock);
        check = fDeviceSilence;
    }
    return check && check->IsDeviceSilent(iPlaybackDeviceID);
}

void TLogger::Announce(const QString& iType, const TVariantArray& iData) {
    try {
        SendMessageToObservers(TBaseMessage::Create(fObjectID, iType, iData));
    } catch (...) {
        // An observer's direct handler failed: reporting never fails for the caller.
    }
}

void TLogger::StartLog(const IPlaylistItemPtr& iItem, const QString& iPlaybackDeviceID, quint8 iRegion,
                       const QString& iUniqueID) {
    // Silence is judged on the caller's thread at the time of the report, not when the queue
    // handles it. DoProcessMessage reads the values by position, so their order must match there.
    if (!IsDeviceSilent(iPlaybackDeviceID))
        Announce(cItemStart, {QVariant::fromValue(iItem), QVariant::fromValue(iRegion), iUniqueID});
}

void TLogger::StopLog(const IPlaylistItemPtr& iItem, const QString& iPlaybackDeviceID, quint8 iRegion,
                      const QString& iUniqueID, TTimeValue iDuration) {
    if (!IsDeviceSilent(iPlaybackDeviceID))
        Announce(cItemStop, {QVariant::fromValue(iItem), QVariant::fromValue(iRegion), iUniqueID, iDuration});
}

void TLogger::CurrentTitleLog(const IPlaylistItemPtr& iItem, const QString& iPlaybackDeviceID, quint8 iRegion,
                              const QString& iUniqueID, const QString& iTitle) {
    // DoProcessMessage has no case for this type: the title goes to other observers, not to the
    // log interfaces.
    if (!IsDeviceSilent(iPlaybackDeviceID))
        Announce(cItemCurrentTitle, {QVariant::fromValue(iItem), QVariant::fromValue(iRegion), iUniqueID, iTitle});
}

void TLogger::SystemLog(TLogCategory iCategory, const QString& iMessage, bool iLocalOnly) {
    Announce(cSystemLog, {QVariant::fromValue(static_cast<uchar>(iCategory)), iMessage, iLocalOnly});
}

bool TLogger::LogsItems() {
    // On air, items are logged whatever the option says; goNoLoggingOffAir matters only off air.
    return fInstance->GetOnAir() || !fInstance->GetOptions().Contains(TGlobalOption::goNoLoggingOffAir);
}

void TLogger::DoProcessMessage(const IBaseMessagePtr& iMessage) {
    // Remembered for Flush, which must not wait on this thread.
    fHandlingThread.store(std::this_thread::get_id());
    TUpdateObject::DoProcessMessage(iMessage);
    const QString& type = iMessage->GetMessageType();
    // Runs before the type is looked at, so held-back lines go out ahead of the current record,
    // and a flush message brings them out as well.
    ReplayEarlyLines();
    if (type == cFlush) {
        std::lock_guard lock(fFlushLock);
        // Tickets are drawn under the lock but posted after it, so 2 can arrive before 1; the
        // maximum keeps the number from going back.
        fFlushHandled = std::max(fFlushHandled, iMessage->GetData(0).value<quint64>());
        fFlushed.notify_all();
        return;
    }
    if (type == cItemStart || type == cItemStop) {
        // Tested on handling, so the on-air state at this moment decides, not the one at the time
        // of the report.
        if (!LogsItems())
            return;
        const auto item = iMessage->GetData(0).value<IPlaylistItemPtr>();
        const auto region = iMessage->GetData(1).value<quint8>();
        const QString uniqueID = iMessage->GetData(2).toString();
        if (type == cItemStart)
            fLogInterfaces->StartLog(item, region, uniqueID);
        else
            fLogInterfaces->StopLog(item, region, uniqueID, iMessage->GetData(3).toDouble());
    } else if (type == cSystemLog) {
        const int category = iMessage->GetData(0).toInt();
        // The enum has seven values, 0 to 6; a 7 would become lcUnknown instead of indexing past
        // the counters.
        HandleSystemLog(category >= 0 && category < EnumCount<TLogCategory>() ? TLogCategory(category)
                                                                              : TLogCategory::lcUnknown,
                        iMessage->GetData(1).toString(), iMessage->GetData(2).toBool());
    }
}

void TLogger::ReplayEarlyLines() {
    if (fEarlyLinesReplayed || !fLogInterfaces->GetActive())
        return;
    // Set before the replay, and the list is emptied first, so an exception on the way cannot send
    // the lines twice.
    fEarlyLinesReplayed = true;
    for (const auto& [category, message] : std::exchange(fEarlyLines, {}))
        fLogInterfaces->SystemLog(category, message);
}

void TLogger::HandleSystemLog(TLogCategory iCategory, const QString& iMessage, bool iLocalOnly) {
    if (!iLocalOnly) {
        // Before the replay, at most fLogEntryLimit lines are held. Once that is reached the newer
        // ones are not kept for the interfaces, whereas the in-memory list drops its oldest.
        if (fEarlyLinesReplayed)
            fLogInterfaces->SystemLog(iCategory, iMessage);
        else if (std::ssize(fEarlyLines) < std::max(0, fLogEntryLimit))
            fEarlyLines.emplace_back(iCategory, iMessage);
    }
    {
        // Adding and trimming share one update, so the category counters move once for both.
        TUpdateLocker lock(*fLogEntries);
        fLogEntries->Add(std::make_shared<TLogEntry>(iCategory, iMessage, QString(), fInstance->FakeNow()));
        const int limit = std::max(0, fLogEntryLimit);
        // With a limit of 10000, the 10001st entry pushes out the oldest. A limit of 0 or below
        // removes each entry at once.
        while (fLogEntries->GetCount() > limit)
            fLogEntries->Delete(0);
    }
    if (iLocalOnly || fLogFile.isEmpty() || !fLogFileCategories.Contains(iCategory))
        return;
    try {
        WriteFileLine(iCategory, iMessage);
    } catch (...) {
        // A bad path, a locked file or a full disk: the entry is in memory and has gone
        // to the log interfaces already.
    }
}

void TLogger::WriteFileLine(TLogCategory iCategory, const QString& iMessage) {
    std::function<QDateTime()> clock;
    {
        std::lock_guard lock(fSettingsLock);
        clock = fFileClock;
    }
    // The line carries the wall clock or the set file clock, while the entry in memory and the
    // variables in the file name use FakeNow.
    const QDateTime wallClock = clock ? clock() : QDateTime::currentDateTime();
    // Expanded for every line, so a name with time variables moves on to a new file by itself.
    const QString filename = ExpandVariables(fLogFile, fInstance, nullptr, QString(), fInstance->FakeNow(), 0,
                                             TExpansionTarget::etFileName);
    WriteLogFileLine(filename, SystemLogFileLine(QDateTimeToDateTime(wallClock), iCategory, iMessage), false);
}
