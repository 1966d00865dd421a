/*
 * Schedules events by calendar pattern: each event turns its texts for date and time into number
 * sets and derives its next time from them, and a list keeps track of the earliest event. Changes
 * reach the event's IncUpdateState first and the list's after it. Both store their results, so the
 * getters and the list's thread merely read them, and a change that bypassed this chain would
 * leave them outdated. Neither class runs the actions itself; that is left to whoever receives the
 * list's message.
 */
#pragma once

#include "Classes/Interfaces/Playout/ActionInterfaces.h"
#include "Classes/Messaging/SimpleThread.h"
#include "Classes/Object/ByteSet.h"
#include "Classes/Routines/DateTime.h"

// A scheduled event: a pattern of dates and times, an expiry, the modes it runs in and
// the actions to run. Its next execution is recomputed after every change.
class IEventListItem : public virtual IPersistentListItem {
public:
    // Zero or a negative number stands for every year.
    virtual qint32 GetYear() = 0;
    virtual void SetYear(qint32 iValue) = 0;
    // Numbers and ranges as text, such as "1-12". If a pattern text yields no number in its range,
    // the event is never due.
    virtual QString GetMonth() = 0;
    virtual void SetMonth(const QString& iValue) = 0;
    // From 1 to 31. A day that a month lacks is simply not matched there, so "31" skips April.
    virtual QString GetDay() = 0;
    virtual void SetDay(const QString& iValue) = 0;
    // From 1 for Monday to 7 for Sunday. It narrows the day and month further rather than offering
    // an alternative to them.
    virtual QString GetWeekday() = 0;
    virtual void SetWeekday(const QString& iValue) = 0;
    // From 0 to 23, in local time; an hour skipped by a clock change gives no execution that day.
    virtual QString GetHour() = 0;
    virtual void SetHour(const QString& iValue) = 0;
    virtual QString GetMinute() = 0;
    virtual void SetMinute(const QString& iValue) = 0;
    virtual QString GetSecond() = 0;
    virtual void SetSecond(const QString& iValue) = 0;
    // Zero or less means that the event does not expire.
    virtual TDateTime GetExpiration() = 0;
    virtual void SetExpiration(TDateTime iValue) = 0;
    // Written by the list's thread when it announces the event. Setting it counts as a change and
    // so recomputes the next execution.
    virtual TDateTime GetLastExecution() = 0;
    virtual void SetLastExecution(TDateTime iValue) = 0;
    // The list is created together with the event, and there is no setter to exchange it.
    virtual IActionListPtr GetActions() = 0;
    virtual QString GetDescription() = 0;
    virtual void SetDescription(const QString& iValue) = 0;
    // -1 when the event is not due at all.
    virtual TDateTime GetNextExecution() = 0;
    // The two mode flags decide only whether the event can become the list's next item for that
    // mode; they do not hold back the announcement.
    virtual bool GetRunInAutomation() = 0;
    virtual void SetRunInAutomation(bool iValue) = 0;
    virtual bool GetRunInAssist() = 0;
    virtual void SetRunInAssist(bool iValue) = 0;
    // A disabled event has no next execution, so the list passes over it.
    virtual bool GetEnabled() = 0;
    virtual void SetEnabled(bool iValue) = 0;
};
using IEventListItemPtr = std::shared_ptr<IEventListItem>;

// A timetable of events. Its thread announces each due event to the list's observers as
// "EVENTLIST_EVENT" (the event's object ID, false), one event per 100 ms cycle.
class IEventList : public virtual IPersistentList {
public:
    virtual IEventListItemPtr GetItem(int iIndex) = 0;
    // Belongs to GetNextItem: -1 here goes with a null item there.
    virtual TDateTime GetNextExecution() = 0;
    virtual IEventListItemPtr GetNextItem() = 0;
    // May differ from GetNextItem. If the 10:00 event runs only in assist and the 11:00 event only
    // in automation, the first is the next item and the assist item, the second the automation
    // item. Null if no due event has the mode.
    virtual IEventListItemPtr GetNextItemAssist() = 0;
    virtual IEventListItemPtr GetNextItemAutomation() = 0;
    // Consulted by the receivers; the thread announces events either way.
    virtual bool GetEnabled() = 0;
    virtual void SetEnabled(bool iValue) = 0;
};
using IEventListPtr = std::shared_ptr<IEventList>;

// An event that keeps its pattern as text and its next time as a derived value. By the defaults
// below, an entry stored without any pattern keys is due daily at midnight.
class TEventListItem : public TPersistentListItem, public virtual IEventListItem {
    ONDALIS_OBJECT(TEventListItem, TPersistentListItem, ClassIDAttribute("Event"),
                   PersistentXMLNodeNameAttribute("Event"))
    ONDALIS_PERSISTENT_FIELDS(TEventListItem, PersistentInteger(&TEventListItem::fYear, "Year", 0),
                              PersistentString(&TEventListItem::fMonth, "Month", "1-12"),
                              PersistentString(&TEventListItem::fDay, "Day", "1-31"),
                              PersistentString(&TEventListItem::fWeekDay, "Weekday", "1-7"),
                              PersistentString(&TEventListItem::fHour, "Hour", "0"),
                              PersistentString(&TEventListItem::fMinute, "Minute", "0"),
                              PersistentString(&TEventListItem::fSecond, "Second", "0"),
                              PersistentString(&TEventListItem::fDescription, "Description"),
                              PersistentDateTime(&TEventListItem::fLastExecution, "LastExecution"),
                              PersistentDateTime(&TEventListItem::fExpiration, "Expiration"),
                              PersistentBoolean(&TEventListItem::fRunInAutomation, "RunInAutomation", false),
                              PersistentBoolean(&TEventListItem::fRunInAssist, "RunInAssist", false),
                              PersistentSerializable(&TEventListItem::fActions, "ActionList"),
                              PersistentOnOff(&TEventListItem::fEnabled, "Enabled", true).AsXMLAttribute())
public:
    explicit TEventListItem(IInstanceDataPtr iInstance);

    static constexpr bool ClassPersistencyUseClassName() { return false; }
    // The day search gives up beyond this many days after today.
    static constexpr int cMaxSearchDays = 36525;

    qint32 GetYear() override { return GetLocked(fYear); }
    void SetYear(qint32 iValue) override { SetLocked(fYear, iValue); }
    QString GetMonth() override { return GetLocked(fMonth); }
    void SetMonth(const QString& iValue) override { SetLocked(fMonth, iValue); }
    QString GetDay() override { return GetLocked(fDay); }
    void SetDay(const QString& iValue) override { SetLocked(fDay, iValue); }
    QString GetWeekday() override { return GetLocked(fWeekDay); }
    void SetWeekday(const QString& iValue) override { SetLocked(fWeekDay, iValue); }
    QString GetHour() override { return GetLocked(fHour); }
    void SetHour(const QString& iValue) override { SetLocked(fHour, iValue); }
    QString GetMinute() override { return GetLocked(fMinute); }
    void SetMinute(const QString& iValue) override { SetLocked(fMinute, iValue); }
    QString GetSecond() override { return GetLocked(fSecond); }
    void SetSecond(const QString& iValue) override { SetLocked(fSecond, iValue); }
    TDateTime GetExpiration() override { return GetLocked(fExpiration); }
    void SetExpiration(TDateTime iValue) override { SetLocked(fExpiration, iValue); }
    TDateTime GetLastExecution() override { return GetLocked(fLastExecution); }
    void SetLastExecution(TDateTime iValue) override { SetLocked(fLastExecution, iValue); }
    IActionListPtr GetActions() override { return GetLocked(fActions); }
    QString GetDescription() override { return GetLocked(fDescription); }
    void SetDescription(const QString& iValue) override { SetLocked(fDescription, iValue); }
    TDateTime GetNextExecution() override { return GetLocked(fNextExecution); }
    bool GetRunInAutomation() override { return GetLocked(fRunInAutomation); }
    void SetRunInAutomation(bool iValue) override { SetLocked(fRunInAutomation, iValue); }
    bool GetRunInAssist() override { return GetLocked(fRunInAssist); }
    void SetRunInAssist(bool iValue) override { SetLocked(fRunInAssist, iValue); }
    bool GetEnabled() override { return GetLocked(fEnabled); }
    void SetEnabled(bool iValue) override { SetLocked(fEnabled, iValue); }

protected:
    void AfterConstruction() override;
    // Recomputes the next execution after every change.
    void IncUpdateState() override;

private:
    // Rebuilds all sets from the texts before searching, so it can be called after a change to any
    // field.
    void CalculateNextExecution();
    // The next execution strictly after the second of iNow, or -1.
    TDateTime NextAfter(TDateTime iNow) const;
    // Reads the sets and not the texts, so it is valid only once CalculateNextExecution has filled
    // them.
    bool DateMatches(const QDate& iDate) const;

    qint32 fYear = 0;
    // The texts stay as they were entered and are what gets stored; the sets below are derived
    // from them.
    QString fMonth, fDay, fWeekDay, fHour, fMinute, fSecond, fDescription;
    TDateTime fLastExecution = 0;
    // Date values count in days, which is why seconds pass through SecondsToDays before they are
    // added.
    TDateTime fExpiration = 0;
    // This matches the default for stored entries; AfterConstruction switches it on for new
    // events.
    bool fRunInAutomation = false;
    bool fRunInAssist = false;
    IActionListPtr fActions;
    bool fEnabled = true;

    // Indexed by the calendar value itself: bit 1 of the month set is January, and bit 0 is used
    // only by the hour, minute and second sets.
    TByteSet fMonthSet, fDaySet, fWeekdaySet, fHourSet, fMinuteSet, fSecondSet;
    // Not among the persistent fields, so it has to be computed anew for a loaded event.
    TDateTime fNextExecution = -1;
};

// Holds the events and the thread that watches them. The stored choice of next items spares the
// thread a walk through the list in each cycle.
class TEventList : public TPersistentList, public virtual IEventList {
    ONDALIS_OBJECT(TEventList, TPersistentList, PersistentXMLNodeNameAttribute("EventList"),
                   PersistentListGUIDsAttribute::Of<IEventList, IEventListItem>())
public:
    explicit TEventList(IInstanceDataPtr iInstance);

    IEventListItemPtr GetItem(int iIndex) override;
    TDateTime GetNextExecution() override { return GetLocked(fNextExecution); }
    IEventListItemPtr GetNextItem() override { return GetLocked(fNextItem); }
    IEventListItemPtr GetNextItemAssist() override { return GetLocked(fNextItemAssist); }
    IEventListItemPtr GetNextItemAutomation() override { return GetLocked(fNextItemAutomation); }
    bool GetEnabled() override { return GetLocked(fEnabled); }
    void SetEnabled(bool iValue) override { SetLocked(fEnabled, iValue); }

    // A file of its own ("EventList" document element), or a document that holds
    // "EventList" elements below its document element, such as a desktop file.
    void LoadFromFile(const QString& iFilename) override;

protected:
    // Starts the thread here and not in the constructor, so that its procedure meets a fully
    // constructed list.
    void AfterConstruction() override;
    void BeforeDestruction() override;
    // Every stored entry is an event, whatever the file says.
    QString GetClassNameFromXML(const ISXMLNodePtr& iNode) override;
    // Ignores both arguments and creates a TEventListItem.
    IPersistentListItemPtr CreateItem(const std::vector<IFactoryClassPtr>& iClasses,
                                      const QString& iClassID) override;
    // Chooses the next items after every change.
    void IncUpdateState() override;

private:
    // Runs on fExecuteThread until termination is requested, and takes the update lock anew in
    // each cycle.
    void ExecuteThreadProc();

    // This class declares no persistent field for the flag, so a new list starts out enabled.
    bool fEnabled = true;
    // The time of fNextItem. Both are replaced together in IncUpdateState and must stay a pair,
    // since the thread tests one and announces the other.
    TDateTime fNextExecution = -1;
    // Each is null when no event qualifies. The shared pointers keep a chosen event alive until
    // the next choice.
    IEventListItemPtr fNextItem, fNextItemAssist, fNextItemAutomation;
    // Exists from AfterConstruction to BeforeDestruction.
    std::unique_ptr<TSimpleThread> fExecuteThread;
};
