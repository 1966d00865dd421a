#include "Playlist/Actions/EventList.h"

#include "Classes/Messaging/MessageQueue.h"
#include "Classes/TestInstance.h"
#include "Classes/TestSupport.h"
#include "Classes/TimeZoneScope.h"
#include "Playlist/ActionFixtures.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <pthread.h>

namespace {

TDateTime At(int iYear, int iMonth, int iDay, int iHour, int iMinute, int iSecond = 0) {
    return EncodeDateTime(QDate(iYear, iMonth, iDay), QTime(iHour, iMinute, iSecond));
}

QString Text(TDateTime iValue) {
    return iValue <= -1 ? QStringLiteral("never")
                        : DateTimeToQDateTime(iValue).toString("yyyy-MM-dd hh:mm:ss");
}

// The instance's clock, set by the tests. It counts the reads of the event lists' threads,
// which look at it once in each pass of their loop while an event waits.
class TEventListClock {
public:
    explicit TEventListClock(TDateTime iNow) : Now(iNow) {}
    TDateTime Read() {
        char name[16] = {};
        pthread_getname_np(pthread_self(), name, sizeof name);
        if (QByteArray(name) == QByteArray("EventList ExecuteThread").left(15)) {
            std::lock_guard lock(fLock);
            ++fListReads;
            fRead.notify_all();
        }
        return Now.load();
    }
    int ListReads() {
        std::lock_guard lock(fLock);
        return fListReads;
    }
    bool WaitForListReads(int iCount) {
        std::unique_lock lock(fLock);
        return fRead.wait_for(lock, std::chrono::seconds(10), [&] { return fListReads >= iCount; });
    }
    std::atomic<TDateTime> Now;

private:
    std::mutex fLock;
    std::condition_variable fRead;
    int fListReads = 0;
};

class EventListTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The instance may outlive the fixture by a delivery still under way: the clock
        // must not read the fixture.
        fInstance->SetClock([clock = fClock] { return clock->Read(); });
        RegisterFixtureActions(fInstance->GetFactory());
    }
    void TearDown() override { TJournalAction::sJournal = nullptr; }

    std::shared_ptr<TEventListItem> Event(TDateTime iNow) {
        fNow = iNow;
        return CreateObject<TEventListItem>(fInstance);
    }

    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance();
    // Returns once a whole pass of the list's loop has run since the call and what it sent
    // has been delivered. A pass holds the list's lock from its look at the clock to its
    // messages; of the reads counted after the lock, the second is the next pass's.
    bool WaitForAPass(TEventList& iList) {
        int reads = 0;
        {
            TUpdateObject::TReadLocker lock(iList);
            reads = fClock->ListReads();
        }
        return fClock->WaitForListReads(reads + 2) && WaitForDelivery(fInstance);
    }

    std::shared_ptr<TEventListClock> fClock = std::make_shared<TEventListClock>(At(2016, 3, 21, 12, 0));
    std::atomic<TDateTime>& fNow = fClock->Now;
};

TEST_F(EventListTest, NextExecutionOfThePatterns) {
    struct TCase {
        const char* Name;
        TDateTime Now;
        QString Month, Day, Weekday, Hour, Minute;
        qint32 Year;
        TDateTime Expected;
    };
    const std::vector<TCase> cases = {
        {"defaults: next midnight", At(2016, 3, 21, 12, 0), "1-12", "1-31", "1-7", "0", "0", 0,
         At(2016, 3, 22, 0, 0)},
        {"6-9 at 06:10", At(2016, 3, 21, 6, 10), "1-12", "1-31", "1-7", "6-9", "0,30", 0,
         At(2016, 3, 21, 6, 30)},
        {"6-9 at 07:45", At(2016, 3, 21, 7, 45), "1-12", "1-31", "1-7", "6-9", "0,30", 0,
         At(2016, 3, 21, 8, 0)},
        {"6-9 at 09:30 exactly", At(2016, 3, 21, 9, 30), "1-12", "1-31", "1-7", "6-9", "0,30", 0,
         At(2016, 3, 22, 6, 0)},
        {"weekend from a Wednesday", At(2016, 3, 23, 12, 0), "1-12", "1-31", "6-7", "5, 7", "15", 0,
         At(2016, 3, 26, 5, 15)},
        {"30 February never comes", At(2016, 1, 1, 0, 0), "2", "30", "1-7", "0", "0", 2016, -1},
        {"only in 2017", At(2016, 3, 21, 12, 0), "1-12", "1-31", "1-7", "0", "0", 2017, At(2017, 1, 1, 0, 0)},
        {"a reversed range empties the set", At(2016, 3, 21, 12, 0), "1-12", "1-31", "1-7", "3-3", "0", 0,
         -1},
    };
    for (const TCase& c : cases) {
        auto event = Event(c.Now);
        event->BeginUpdate();
        event->SetMonth(c.Month);
        event->SetDay(c.Day);
        event->SetWeekday(c.Weekday);
        event->SetHour(c.Hour);
        event->SetMinute(c.Minute);
        event->SetYear(c.Year);
        event->EndUpdate();
        EXPECT_EQ(Text(event->GetNextExecution()), Text(c.Expected)) << c.Name;
    }
    EXPECT_EQ(ErrorOf([&] { Event(fNow)->SetHour("300"); }), "Range check error");
}

TEST_F(EventListTest, ExpiredOrDisabledEventsAreNeverDue) {
    auto event = Event(At(2016, 3, 21, 12, 0));
    EXPECT_EQ(Text(event->GetNextExecution()), "2016-03-22 00:00:00");
    event->SetExpiration(At(2016, 3, 21, 11, 0));
    EXPECT_EQ(event->GetNextExecution(), -1);
    event->SetExpiration(0);
    event->SetEnabled(false);
    EXPECT_EQ(event->GetNextExecution(), -1);
}

TEST_F(EventListTest, SkippedLocalTimesMoveToTheNextMatch) {
    TTimeZoneScope zone("Europe/Berlin");
    // 2016-03-27 02:00 to 03:00 does not exist in Berlin.
    ASSERT_FALSE(QDateTime(QDate(2016, 3, 27), QTime(2, 30)).time() == QTime(2, 30) &&
                 QDateTime(QDate(2016, 3, 27), QTime(2, 30)).isValid())
        << "the time zone has no gap here";
    auto daily = Event(At(2016, 3, 26, 12, 0));
    daily->BeginUpdate();
    daily->SetHour("2");
    daily->SetMinute("30");
    daily->EndUpdate();
    EXPECT_EQ(Text(daily->GetNextExecution()), "2016-03-28 02:30:00");

    auto sundays = Event(At(2016, 3, 26, 12, 0));
    sundays->BeginUpdate();
    sundays->SetWeekday("7");
    sundays->SetHour("2");
    sundays->SetMinute("30");
    sundays->EndUpdate();
    EXPECT_EQ(Text(sundays->GetNextExecution()), "2016-04-03 02:30:00")
        << "the repeat takes its own date's weekday";
}

TEST_F(EventListTest, TheListChoosesTheEarliestPerModeAndTheThreadAnnouncesOnePerCycle) {
    fNow = At(2016, 3, 21, 11, 59, 59);
    auto list = CreateObject<TEventList>(fInstance);
    TMessageRecorder received;
    TDefaultMessageQueue queue(fInstance, "TEventWatcher");
    queue.SetOnMessage([&](const IBaseMessagePtr& m) {
        if (m->GetMessageType() == "EVENTLIST_EVENT")
            received.Record(m);
    });
    queue.BeginObserve(list);

    auto noonAssist = CreateObject<TEventListItem>(fInstance);
    auto noonAutomation = CreateObject<TEventListItem>(fInstance);
    auto later = CreateObject<TEventListItem>(fInstance);
    auto disabled = CreateObject<TEventListItem>(fInstance);
    list->BeginUpdate();
    for (const auto& event : {disabled, later, noonAssist, noonAutomation})
        list->Add(std::static_pointer_cast<IEventListItem>(event));
    disabled->SetEnabled(false);
    later->SetHour("13");
    noonAssist->BeginUpdate();
    noonAssist->SetHour("12");
    noonAssist->SetRunInAutomation(false);
    noonAssist->SetRunInAssist(true);
    noonAssist->EndUpdate();
    noonAutomation->SetHour("12");
    list->EndUpdate();

    EXPECT_EQ(list->GetNextItem(), noonAssist) << "the first of equal times";
    EXPECT_EQ(list->GetNextItemAssist(), noonAssist);
    EXPECT_EQ(list->GetNextItemAutomation(), noonAutomation);
    EXPECT_EQ(Text(list->GetNextExecution()), "2016-03-21 12:00:00");

    ASSERT_TRUE(WaitForAPass(*list));
    EXPECT_EQ(received.Count(), 0u) << "nothing is due before its time";
    fNow = At(2016, 3, 21, 12, 0, 0);
    ASSERT_TRUE(received.WaitFor(2));
    const auto messages = received.Messages();
    EXPECT_EQ(messages[0]->GetData(0).toLongLong(), qint64(noonAssist->GetObjectID()));
    EXPECT_FALSE(messages[0]->GetData(1).toBool());
    EXPECT_EQ(messages[1]->GetData(0).toLongLong(), qint64(noonAutomation->GetObjectID()));
    EXPECT_EQ(Text(noonAssist->GetLastExecution()), "2016-03-21 12:00:00");
    EXPECT_EQ(Text(noonAssist->GetNextExecution()), "2016-03-22 12:00:00");
    EXPECT_EQ(list->GetNextItem(), later);
    ASSERT_TRUE(WaitForAPass(*list));
    EXPECT_EQ(received.Count(), 2u) << "each event once";
    queue.EndObserve(list);
}

TEST_F(EventListTest, FilesSaveTheBytesTheyWereLoadedFromAndDesktopsHoldTheirList) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    auto list = CreateObject<TEventList>(fInstance);
    auto event = CreateObject<TEventListItem>(fInstance);
    list->Add(std::static_pointer_cast<IEventListItem>(event));
    event->BeginUpdate();
    event->SetDescription("News");
    event->SetHour("12");
    event->SetMinute("0,30");
    event->SetRunInAssist(true);
    event->SetExpiration(At(2030, 1, 1, 0, 0));
    auto action = CreateObject<TJournalAction>(fInstance);
    action->SetTitle("Jingle");
    event->GetActions()->Add(std::static_pointer_cast<IAction>(action));
    event->EndUpdate();
    const QString file = folder.path() + "/events.kxe";
    list->SaveToFile(file);

    auto loaded = CreateObject<TEventList>(fInstance);
    loaded->LoadFromFile(file);
    ASSERT_EQ(loaded->GetCount(), 1);
    const IEventListItemPtr copy = loaded->GetItem(0);
    EXPECT_EQ(copy->GetDescription(), "News");
    EXPECT_TRUE(copy->GetRunInAutomation());
    EXPECT_EQ(copy->GetActions()->GetItem(0)->GetTitle(), "Jingle");
    EXPECT_EQ(Text(copy->GetNextExecution()), "2016-03-21 12:30:00");
    const QString again = folder.path() + "/again.kxe";
    loaded->SaveToFile(again);
    QFile a(file), b(again);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), b.readAll());

    const QString desktop = folder.path() + "/desktop.kxd";
    QFile out(desktop);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("<Ondalis><PlaybackControl/><EventList><Event Enabled=\"off\"><Hour>7</Hour></Event>"
              "<Other><Hour>8</Hour></Other></EventList></Ondalis>");
    out.close();
    loaded->LoadFromFile(desktop);
    ASSERT_EQ(loaded->GetCount(), 2) << "every child is an event";
    EXPECT_FALSE(loaded->GetItem(0)->GetEnabled());
    EXPECT_FALSE(loaded->GetItem(1)->GetRunInAutomation()) << "a loaded event without the key";
    EXPECT_EQ(loaded->GetItem(1)->GetHour(), "8");
    EXPECT_EQ(loaded->GetNextItem(), loaded->GetItem(1));
}

} // namespace
