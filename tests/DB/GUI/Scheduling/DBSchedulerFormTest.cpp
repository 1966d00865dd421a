/*
 * Checks the window that generates playlists for chosen days and hours, with real generation on
 * its own thread against a scripted backend. Form prepares a window for one Monday with the hours
 * 5 to 7 checked, and Generate runs it while the GUI thread keeps handling events. To act in the
 * middle of a run, a test calls HoldFirstSave before starting, waits with WaitForTheSave, does its
 * action and then releases fLetGo. The results are read from the count of PUT requests per hour,
 * the log text and the recorded messages.
 */
#include "DB/GUI/Scheduling/DBSchedulerForm.h"
#include "DB/Generation/GeneratorFixtures.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Messaging/QueuedCall.h"
#include "Classes/TimeZoneScope.h"
#include "GUI/GUITestSupport.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <semaphore>

namespace {

// Hours 6 and 7 of Monday, 2 March 2026 have the hour template "1"; the other hours none.
class DBSchedulerFormTest : public GeneratorTest {
protected:
    void SetUp() override {
        GeneratorTest::SetUp();
        AddItems("5", "S", 10, 300);
        // The template's only entry picks from folder 5, the one filled just above, so an hour
        // with this template has something to play.
        const auto pick = NewTemplateItem<TRandomDBTemplateItem>();
        pick->SetFolder("5");
        PutTemplate("1", {pick});
        fBackend->Answer("GET /hourtemplates/", R"([{"_id":"1","Name":"Morning"}])");
        fBackend->Answer("GET /musictemplates/", "[]");
        fBackend->Answer("GET /subplaylists/", R"([{"Name":"Master","TargetDuration":3600}])");
        fBackend->Answer("GET /hourtemplateassignments/0",
                         R"([{"Day":1,"Hour":6,"Template":"1"},{"Day":1,"Hour":7,"Template":"1"}])");
        fBackend->Answer("GET /musictemplateassignments/0", "[]");
        // Hour 05 is scripted too although it has no template, so that a wrong save would be
        // counted. OnPut is called before the answer, which lets a test hold up the save.
        for (const char* hour : {"05", "06", "07"})
            fBackend->Script(QStringLiteral("PUT /playlists/2026/03/02/%1/0").arg(hour),
                             [this](auto&, auto&) {
                                 if (OnPut)
                                     OnPut();
                                 return ParsePersistentJSON("null");
                             });
    }
    // The hooks collect messages and opened files in the fixture instead of showing them. The
    // hours 5, 6 and 7 are checked: the first has no template, the other two have one, so a run
    // has both an hour to skip and hours to save.
    std::unique_ptr<TDBSchedulerForm> Form() {
        std::unique_ptr<TDBSchedulerForm> form(
            CreateInstanceForm<TDBSchedulerForm>(nullptr, fInstance, fDB, 0));
        form->OnMessage = [this](const QString& iMessage, bool) { fMessages << iMessage; };
        form->OnOpenFile = [this](const QString& iFilename) { fOpened << iFilename; };
        form->dtpFirstDay->setDate(QDate(2026, 3, 2));
        form->dtpLastDay->setDate(QDate(2026, 3, 2));
        for (int hour = 0; hour < 24; ++hour)
            form->clbHours->item(hour)->setCheckState(hour == 5 || hour == 6 || hour == 7 ? Qt::Checked
                                                                                          : Qt::Unchecked);
        // Only values above 0 count as steps, so setting the bar back to 0 does not add one.
        QObject::connect(form->pbProgress, &QProgressBar::valueChanged, [this](int iValue) {
            if (iValue > 0)
                ++fSteps;
        });
        return form;
    }
    // Starts a run and lets the GUI thread handle its events until the run ended.
    void Generate(TDBSchedulerForm& iForm) {
        // The run goes on in another thread and needs this thread's event loop for its answers,
        // hence the wait that handles events instead of blocking.
        iForm.btnGoClick();
        ASSERT_TRUE(ProcessEventsUntil([&] { return !iForm.IsRunning(); }));
    }
    // The generation's thread stops in its first save until the test lets it go.
    void HoldFirstSave() {
        // Has to be called before the run starts, since the generation's thread reads OnPut.
        OnPut = [this] {
            // The exchange returns the old value: false for the first save, which goes on to wait,
            // and true for later ones, which pass straight through.
            if (fHeld.exchange(true))
                return;
            // Tells the GUI thread that the save has begun, before this thread starts to wait.
            fInSave.release();
            // Bounded, so that a failing test ends instead of hanging in the window's end.
            fLetGoInTime = fLetGo.try_acquire_for(std::chrono::seconds(30));
        };
    }
    // The GUI thread handles its events meanwhile: the window stays usable.
    bool WaitForTheSave() {
        // Tries the semaphore between events instead of blocking on it. A success takes the
        // signal, so this works once per held save.
        return ProcessEventsUntil([this] { return fInSave.try_acquire(); });
    }
    int Puts(const char* iHour) {
        return fBackend->Calls(QStringLiteral("PUT /playlists/2026/03/02/%1/0").arg(iHour));
    }

    // Called on the generation's thread; empty unless a test holds the save.
    std::function<void()> OnPut;
    QStringList fMessages;
    QStringList fOpened;
    int fSteps = 0;
    // Atomic, as the generation's thread writes it. It stays true after the first save, so only
    // that one is held.
    std::atomic<bool> fHeld = false;
    std::atomic<bool> fLetGoInTime = false;
    // Both semaphores start empty, so each side waits until the other has signalled.
    std::binary_semaphore fInSave{0};
    std::binary_semaphore fLetGo{0};
};

TEST_F(DBSchedulerFormTest, OneDayGeneratesTheAssignedHoursAndStepsThroughAllTwentyFour) {
    auto form = Form();
    Generate(*form);
    EXPECT_EQ(Puts("05"), 0) << "no template";
    EXPECT_EQ(Puts("06"), 1);
    EXPECT_EQ(Puts("07"), 1);
    // The bar steps once for each hour of the day, checked or not, so three chosen hours still
    // give 24 steps.
    EXPECT_EQ(fSteps, 24);
    const QString log = form->memLog->toPlainText();
    EXPECT_TRUE(log.contains("Skipping ")) << log.toStdString();
    EXPECT_TRUE(log.contains("with template \"Morning\"")) << log.toStdString();
    EXPECT_TRUE(log.endsWith("Finished.")) << log.toStdString();
    EXPECT_FALSE(form->IsRunning());
    EXPECT_EQ(form->btnGo->text(), "Go!");
    EXPECT_TRUE(form->btnClose->isEnabled());
    EXPECT_TRUE(fOpened.isEmpty()) << "no log asked for";
}

TEST_F(DBSchedulerFormTest, TheChangeoverNightsOfDaylightSavingMakeEachHourOfTheDayOnce) {
    TTimeZoneScope zone("Europe/Berlin");
    // Both changeover days of 2026 are Sundays: every hour of a Sunday has the template.
    QStringList sunday;
    for (int hour = 0; hour < 24; ++hour)
        sunday << QStringLiteral(R"({"Day":7,"Hour":%1,"Template":"1"})").arg(hour);
    // Replaces the Monday assignments from SetUp, so the template now applies to Sundays only.
    fBackend->Answer("GET /hourtemplateassignments/0", "[" + sunday.join(',') + "]");
    for (const QDate day : {QDate(2026, 3, 29), QDate(2026, 10, 25)}) {
        SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
        // The hour is padded to two digits: hour 7 on 29 March gives "PUT
        // /playlists/2026/03/29/07/0".
        const auto path = [&](int iHour) {
            return QStringLiteral("PUT /playlists/%1/%2/0")
                .arg(day.toString("yyyy/MM/dd"))
                .arg(iHour, 2, 10, QLatin1Char('0'));
        };
        for (int hour = 0; hour < 24; ++hour)
            fBackend->Answer(path(hour), "null");
        auto form = Form();
        form->dtpFirstDay->setDate(day);
        form->dtpLastDay->setDate(day);
        for (int hour = 0; hour < 24; ++hour)
            form->clbHours->item(hour)->setCheckState(Qt::Checked);
        // The counter belongs to the fixture and would otherwise carry the 24 steps of the first
        // Sunday into the second.
        fSteps = 0;
        Generate(*form);
        EXPECT_EQ(fSteps, 24);
        // Each hour is checked by itself, because a skipped hour and a doubled one would cancel
        // out in a total.
        for (int hour = 0; hour < 24; ++hour)
            EXPECT_EQ(fBackend->Calls(path(hour)), 1) << hour;
    }
}

TEST_F(DBSchedulerFormTest, ACancelCompletesTheHourInProgressAndLogsCanceled) {
    auto form = Form();
    form->cbLogging->setChecked(true);
    HoldFirstSave();
    form->btnGoClick();
    ASSERT_TRUE(WaitForTheSave());
    // During a run the same button cancels. It is clicked before the save is released; the other
    // way round the run could already have moved on to hour 7.
    form->btnGo->click();
    fLetGo.release();
    ASSERT_TRUE(ProcessEventsUntil([&] { return !form->IsRunning(); }));
    EXPECT_EQ(Puts("06"), 1) << "the hour in progress is saved";
    EXPECT_EQ(Puts("07"), 0);
    const QString log = form->memLog->toPlainText();
    EXPECT_TRUE(log.contains("Canceled.")) << log.toStdString();
    EXPECT_FALSE(log.contains("Finished.")) << log.toStdString();
    EXPECT_EQ(form->pbProgress->value(), 0);
    // The file name is used below, so the test ends here if nothing was opened.
    ASSERT_EQ(fOpened.size(), 1) << "the log opens after a cancel too";
    EXPECT_FALSE(fOpened[0].startsWith(QDir::tempPath() + "/MiniSchedulerLog")) << fOpened[0].toStdString();
    QFile file(fOpened[0]);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_GT(file.size(), 0);
}

TEST_F(DBSchedulerFormTest, AnExpectedErrorStopsTheRunWithoutSavingTheHour) {
    // Hour 6 now needs template 9, whose request throws. Hour 7 keeps a working template, so its
    // missing save shows that the run stopped instead of going on.
    fBackend->Answer("GET /hourtemplateassignments/0",
                     R"([{"Day":1,"Hour":6,"Template":"9"},{"Day":1,"Hour":7,"Template":"1"}])");
    fBackend->Script("GET /hourtemplates/9",
                     [](auto&, auto&) -> IPersistentStoragePtr { throw EMessage("Template 9 is gone"); });
    auto form = Form();
    Generate(*form);
    EXPECT_EQ(Puts("06"), 0) << "nothing was generated for the hour";
    EXPECT_EQ(Puts("07"), 0);
    // The exception's text reaches the message hook once and unchanged.
    EXPECT_EQ(fMessages, QStringList{"Template 9 is gone"});
    EXPECT_TRUE(form->memLog->toPlainText().contains("Canceled."));
}

TEST_F(DBSchedulerFormTest, ClosingDuringAnHourClosesTheWindowOnceTheHourIsSaved) {
    auto form = Form();
    form->show();
    HoldFirstSave();
    form->btnGoClick();
    ASSERT_TRUE(WaitForTheSave());
    // The close is refused while the save is held, but it is remembered: the window goes away by
    // itself after the save and hour 7 is not begun.
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isVisible()) << "the hour's answer still finds the window";
    fLetGo.release();
    ASSERT_TRUE(ProcessEventsUntil([&] { return !form->isVisible(); }));
    EXPECT_FALSE(form->IsRunning());
    EXPECT_EQ(Puts("06"), 1);
    EXPECT_EQ(Puts("07"), 0);
    const QString log = form->memLog->toPlainText();
    // The log must end with this line, so nothing may be written to it after the cancel.
    EXPECT_TRUE(log.endsWith("Canceled.")) << log.toStdString();
}

TEST_F(DBSchedulerFormTest, AWindowDestroyedDuringAnHourWaitsForTheSaveAndDropsItsAnswer) {
    auto form = Form();
    HoldFirstSave();
    form->btnGoClick();
    ASSERT_TRUE(WaitForTheSave());
    // The save goes on only once the window's end has begun: the end lets go of the answers'
    // receiver (the window's newest) first.
    const auto receivers = form->findChildren<TQueuedCallReceiver*>(Qt::FindDirectChildrenOnly);
    ASSERT_FALSE(receivers.isEmpty());
    // The signal comes from within the window's destruction, so the save is let go while reset
    // below is still running.
    QObject::connect(receivers.back(), &QObject::destroyed, [this] { fLetGo.release(); });
    form.reset();
    // True only if the release came through the signal and not through the 30 seconds running out.
    // It can be read here because the window's end has waited for the save.
    EXPECT_TRUE(fLetGoInTime);
    EXPECT_EQ(Puts("06"), 1);
    EXPECT_EQ(Puts("07"), 0);
    // Whatever was posted for the window goes with it.
    QCoreApplication::processEvents();
}

TEST_F(DBSchedulerFormTest, WithoutAHourNothingRunsAndTheHoursAreRememberedPerDatabase) {
    {
        auto form = Form();
        // With every hour unchecked the run has to stop at the message, before the first step of
        // the bar.
        form->btnHoursNone->click();
        form->btnGoClick();
        EXPECT_EQ(fMessages, QStringList{"Please select at least one hour."});
        EXPECT_EQ(fSteps, 0);
        form->clbHours->item(3)->setCheckState(Qt::Checked);
        form->clbHours->item(4)->setCheckState(Qt::Checked);
    }
    // Read after the window is gone. The hours 3 and 4 are stored as a range, under a key with the
    // database's unique ID, so another database would have its own entry.
    EXPECT_EQ(
        fInstance->GetConfig()->ReadString("preferences", "DBScheduler " + fDB->GetUniqueID(), "Hours", ""),
        "3-4");
    // Built directly and not with Form, which would check the hours 5 to 7 itself and hide what
    // was remembered.
    std::unique_ptr<TDBSchedulerForm> form(CreateInstanceForm<TDBSchedulerForm>(nullptr, fInstance, fDB, 0));
    EXPECT_EQ(form->clbHours->item(3)->checkState(), Qt::Checked);
    EXPECT_EQ(form->clbHours->item(5)->checkState(), Qt::Unchecked);
}

TEST_F(DBSchedulerFormTest, TheDayPickersPullEachOtherAlong) {
    auto form = Form();
    // Both pickers start on 2 March. A first day after the last pulls the last day along to the
    // 10th, and a last day before the first then pulls the first back to the 4th.
    form->dtpFirstDay->setDate(QDate(2026, 3, 10));
    EXPECT_EQ(form->dtpLastDay->date(), QDate(2026, 3, 10));
    form->dtpLastDay->setDate(QDate(2026, 3, 4));
    EXPECT_EQ(form->dtpFirstDay->date(), QDate(2026, 3, 4));
    // A week includes its first day, so from the 4th it ends six days later, on the 10th.
    form->btnOneWeek->click();
    EXPECT_EQ(form->dtpLastDay->date(), QDate(2026, 3, 10));
}

} // namespace
