/*
 * Works out when each scheduled event is due next and announces due events from a background
 * thread. A change to an event recomputes its own time and then invalidates the owning list, which
 * picks the earliest event overall and for each mode. The thread compares that stored choice with
 * the instance's clock. Announcing an event records its last execution, and this change in turn
 * moves the event on to its next time.
 */
#include "Playlist/Actions/EventList.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Logging/LogCategory.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Storage/XMLDocument.h"
#include "Playlist/Actions/ActionList.h"

#include <QDateTime>

namespace {

// The local time does not exist because the clock is put forward there.
bool IsSkippedLocalTime(const QDate& iDate, const QTime& iTime) {
    // A time such as 02:30, on a day when clocks jump from 02:00 to 03:00, may come back as
    // invalid or as a shifted time, so both outcomes are tested.
    const QDateTime local(iDate, iTime);
    return !local.isValid() || local.date() != iDate || local.time() != iTime;
}

} // namespace

// The base class is initialised first and takes a copy of iInstance; only then may the pointer be
// moved into the action list.
TEventListItem::TEventListItem(IInstanceDataPtr iInstance)
    : TPersistentListItem(iInstance), fActions(CreateObject<TActionList>(std::move(iInstance))) {}

void TEventListItem::AfterConstruction() {
    TPersistentListItem::AfterConstruction();
    // A new event runs in automation; one loaded without the key does not.
    fRunInAutomation = true;
    CalculateNextExecution();
}

void TEventListItem::IncUpdateState() {
    TPersistentListItem::IncUpdateState();
    // The event's time must be current before the list is invalidated, because the list reads it
    // when it chooses again.
    CalculateNextExecution();
    if (auto list = std::dynamic_pointer_cast<IUpdateObject>(GetOwner()))
        list->Invalidate();
}

void TEventListItem::CalculateNextExecution() {
    fMonthSet = TextToByteSet(fMonth, ByteSetRange(1, 12));
    fDaySet = TextToByteSet(fDay, ByteSetRange(1, 31));
    fWeekdaySet = TextToByteSet(fWeekDay, ByteSetRange(1, 7));
    fHourSet = TextToByteSet(fHour, ByteSetRange(0, 23));
    fMinuteSet = TextToByteSet(fMinute, ByteSetRange(0, 59));
    fSecondSet = TextToByteSet(fSecond, ByteSetRange(0, 59));
    // Setting -1 first means that a disabled, expired or incomplete event never keeps an earlier
    // time.
    fNextExecution = -1;
    const TDateTime now = fInstance->FakeNow();
    // An expiration of zero or less means none. At the very moment of expiration the event is
    // already inactive.
    const bool active = fEnabled && (fExpiration <= 0 || now < fExpiration);
    // NextAfter relies on each set having a first and a last member, so a pattern with an empty
    // set stops here.
    if (!active || fMonthSet.none() || fDaySet.none() || fWeekdaySet.none() || fHourSet.none() ||
        fMinuteSet.none() || fSecondSet.none())
        return;
    fNextExecution = NextAfter(now);
}

// All conditions must hold together: day 13 with weekday 5 matches only a Friday the 13th. Qt
// counts weekdays from 1 for Monday to 7 for Sunday.
bool TEventListItem::DateMatches(const QDate& iDate) const {
    return fDaySet.test(std::size_t(iDate.day())) && fMonthSet.test(std::size_t(iDate.month())) &&
           fWeekdaySet.test(std::size_t(iDate.dayOfWeek())) && (fYear <= 0 || fYear == iDate.year());
}

// Tries to advance the second, then the minute, the hour and finally the date, taking the smallest
// step that gives a match. With hour 8, minutes 0 and 30 and second 0, a start at 08:10:15 gives
// 08:30:00, and a start at 08:30:00 gives 08:00:00 on the next matching date.
TDateTime TEventListItem::NextAfter(TDateTime iNow) const {
    TDateTime t = iNow;
    // Each round either finds a local time that exists or moves past a skipped one, so
    // a daylight-saving gap costs one more round per skipped match.
    for (;;) {
        QDate date;
        QTime time;
        DecodeDateTime(t, date, time);
        const QDate today = date;
        int hour = time.hour();
        int minute = time.minute();
        int second = time.second();
        const bool dateMatches = DateMatches(date);
        // A larger unit may stay only if it is itself in its set; the comparison with the last
        // member guarantees that ByteSetNext has something to find.
        if (dateMatches && fHourSet.test(std::size_t(hour)) && fMinuteSet.test(std::size_t(minute)) &&
            second < ByteSetLast(fSecondSet)) {
            second = ByteSetNext(fSecondSet, second + 1);
        } else if (dateMatches && fHourSet.test(std::size_t(hour)) && minute < ByteSetLast(fMinuteSet)) {
            minute = ByteSetNext(fMinuteSet, minute + 1);
            // Once a larger unit moves on, the smaller ones restart at their first members, or
            // earlier matches would be missed.
            second = ByteSetFirst(fSecondSet);
        } else if (dateMatches && hour < ByteSetLast(fHourSet)) {
            hour = ByteSetNext(fHourSet, hour + 1);
            minute = ByteSetFirst(fMinuteSet);
            second = ByteSetFirst(fSecondSet);
        } else {
            do {
                date = date.addDays(1);
                // Some patterns never match again, such as a year already past or 30 February, so
                // the search needs a limit.
                if (today.daysTo(date) > cMaxSearchDays || !date.isValid())
                    return -1;
            } while (!DateMatches(date));
            hour = ByteSetFirst(fHourSet);
            minute = ByteSetFirst(fMinuteSet);
            second = ByteSetFirst(fSecondSet);
        }
        const QTime next(hour, minute, second);
        const TDateTime result = EncodeDateTime(date, next);
        // A daily 02:30 event that falls into a clock change is not moved to another hour; the
        // search resumes one second later and finds the following day.
        if (!IsSkippedLocalTime(date, next))
            return result;
        // The weekday of the next round is that of its own date.
        t = result + SecondsToDays(1);
    }
}

// ---- the list ---------------------------------------------------------------------------

TEventList::TEventList(IInstanceDataPtr iInstance) : TPersistentList(std::move(iInstance), true) {}

void TEventList::AfterConstruction() {
    TPersistentList::AfterConstruction();
    // The thread procedure reads fExecuteThread, so the pointer is assigned before Start is
    // called.
    fExecuteThread = std::make_unique<TSimpleThread>(
        true, [this] { ExecuteThreadProc(); }, QStringLiteral("EventList ExecuteThread"));
    fExecuteThread->Start();
}

void TEventList::BeforeDestruction() {
    // The thread uses this list, so it has to end before the base class starts its own teardown.
    // Waiting while holding the list's lock could block, as the thread takes that lock in each
    // cycle.
    if (fExecuteThread)
        fExecuteThread->TerminateAndWait();
    fExecuteThread.reset();
    TPersistentList::BeforeDestruction();
}

IEventListItemPtr TEventList::GetItem(int iIndex) {
    TReadLocker lock(*this);
    return std::dynamic_pointer_cast<IEventListItem>(GetListItem(iIndex));
}

QString TEventList::GetClassNameFromXML(const ISXMLNodePtr&) {
    return TEventListItem::ClassType().GetClassID();
}

IPersistentListItemPtr TEventList::CreateItem(const std::vector<IFactoryClassPtr>&, const QString&) {
    return CreateObject<TEventListItem>(fInstance);
}

void TEventList::LoadFromFile(const QString& iFilename) {
    const ISXMLDocumentPtr document = CreateXMLDocFromFile(iFilename);
    const ISXMLNodePtr root = document->GetDocumentElement();
    if (!root)
        throw EXMLError(QStringLiteral("No document element in %1").arg(iFilename));
    if (root->GetNodeName() == GetXMLNodeName()) {
        LoadFromXML(root);
        return;
    }
    // Only direct children are examined, and each matching one is loaded in document order. A
    // document without a match raises no error.
    const ISXMLNodeListPtr children = root->GetChildNodes();
    for (int i = 0; i < children->GetCount(); ++i)
        if (children->GetItem(i)->GetNodeName() == GetXMLNodeName())
            LoadFromXML(children->GetItem(i));
}

void TEventList::IncUpdateState() {
    TPersistentList::IncUpdateState();
    fNextExecution = -1;
    fNextItem = fNextItemAssist = fNextItemAutomation = nullptr;
    TDateTime assistTime = -1;
    TDateTime automationTime = -1;
    // The earliest wins; among equal times the first in the list.
    const auto choose = [](IEventListItemPtr& ioChosen, TDateTime& ioTime, const IEventListItemPtr& iEvent,
                           TDateTime iTime) {
        // The strict comparison keeps the earlier entry on a tie: times 100.5, 100.25 and 100.25
        // leave the second one chosen.
        if (!ioChosen || iTime < ioTime) {
            ioChosen = iEvent;
            ioTime = iTime;
        }
    };
    for (int i = 0; i < GetCount(); ++i) {
        const IEventListItemPtr event = GetItem(i);
        const TDateTime next = event ? event->GetNextExecution() : -1;
        if (next <= -1)
            continue;
        // The overall choice ignores the modes, so an event with neither mode set is still
        // announced.
        choose(fNextItem, fNextExecution, event, next);
        if (event->GetRunInAssist())
            choose(fNextItemAssist, assistTime, event, next);
        if (event->GetRunInAutomation())
            choose(fNextItemAutomation, automationTime, event, next);
    }
}

void TEventList::ExecuteThreadProc() {
    while (!fExecuteThread->Terminated()) {
        try {
            // The lock covers check, message and update together, so the chosen event cannot be
            // exchanged in between.
            TUpdateLocker lock(*this);
            if (fNextItem && fInstance->FakeNow() >= fNextExecution) {
                SendMessageWithData(QStringLiteral("EVENTLIST_EVENT"),
                                    {QVariant::fromValue<qint64>(qint64(fNextItem->GetObjectID())), false});
                // Storing the time also recomputes the event from the present second, which
                // prevents a repeat in the next cycle. After a delay, missed matches are not made
                // up: an every-second event handled at 12:00:03 continues at 12:00:04.
                fNextItem->SetLastExecution(fInstance->FakeNow());
                Invalidate();
            }
        } catch (const std::exception& e) {
            // Catching inside the loop keeps the thread alive. If sending the message threw, the
            // event is still due and is tried again.
            fInstance->GetLogger()->SystemLog(TLogCategory::lcError, ExceptionMessage(e));
        }
        // The update lock has ended with the try block, so the list stays available during the
        // wait.
        fExecuteThread->WaitForEvent(100);
    }
}
