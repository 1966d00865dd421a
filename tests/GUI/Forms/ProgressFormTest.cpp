/*
 * Tests the progress window on three levels: the pure text function for the remaining time, the
 * form itself, and the wrapper through which running work reports to it. The form tests call its
 * methods directly and tick the rate by hand, so they do not depend on real time. The wrapper
 * tests cover how long the window lives, reports from a worker thread, and reports from the GUI
 * thread, which handle pending events on the way. Windows may go away later than the call that
 * dismisses them, so those tests run events until a QPointer turns null.
 */
#include "GUI/Forms/ProgressForm.h"

#include "GUI/Forms/ProgressFormWrapper.h"
#include "GUI/GUITestSupport.h"

#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <thread>

namespace {

// The expected texts contain decimals such as "12.5%", so the C locale is set for each test and
// the system's one put back afterwards. Without it the result would depend on the decimal sign of
// the machine.
class ProgressFormTest : public testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance();
};

constexpr std::int64_t cMB = 1048576;

} // namespace

TEST_F(ProgressFormTest, RateTexts) {
    using M = TProgressRateMode;
    struct TCase {
        M fMode;
        // fRate is in units per second; 0 means no progress since the last measurement and -1 that
        // nothing has been measured yet.
        std::int64_t fPosition, fMax, fRate;
        const char* fText;
    };
    // The time left is (max - position) / rate: 25 of 200 at 5 leaves 175 / 5 = 35 seconds. 59
    // seconds are written in words, 61 as a clock time, and the hours run on past a day: 100000
    // seconds are 27:46:40. A maximum of 0 gives no text at all, and a reached maximum says
    // "finished" even when the rate is 0, so that test has to come before the one for "stalled".
    const TCase cases[] = {
        {M::rmNormal, 5, 0, 1, ""},
        {M::rmNone, 5, 10, 1, ""},
        {M::rmNormal, 0, 10, -1, "wait"},
        {M::rmNormal, 3, 10, 0, "stalled"},
        {M::rmNormal, 10, 10, 0, "finished"},
        {M::rmNormal, 41, 100, 1, "59 seconds remaining"},
        {M::rmNormal, 39, 100, 1, "00:01:01 remaining"},
        {M::rmNormal, 0, 100000, 1, "27:46:40 remaining"},
        {M::rmPercent, 25, 200, 5, "12.5% done, 35 seconds remaining"},
        {M::rmNumber, 3, 12, 1, "3 of 12, 9 seconds remaining"},
        {M::rmBytes, 500, 1000, 100, "500 of 1000 bytes, 100 bytes/sec, 5 seconds remaining"},
        {M::rmBytes, 2 * cMB + cMB / 2, 5 * cMB, 512 * 1024,
         "2.5 of 5.0 MB, 512 kB/sec, 5 seconds remaining"},
        {M::rmBytes, 5 * cMB, 5 * cMB, 512 * 1024, "5.0 of 5.0 MB, finished"},
        {M::rmBytes, cMB, 5 * cMB, -1, "1.0 of 5.0 MB, wait"},
    };
    for (const TCase& c : cases) {
        // Names the failing row by its expected text, since all rows share one EXPECT_EQ.
        SCOPED_TRACE(c.fText);
        EXPECT_EQ(ProgressRateText(c.fMode, c.fPosition, c.fMax, c.fRate), QString::fromLatin1(c.fText));
    }
}

TEST_F(ProgressFormTest, TheRateIsMeasuredAtEachTick) {
    const std::unique_ptr<TProgressForm> form(CreateInstanceForm<TProgressForm>(nullptr, fInstance));
    form->SetMax(100);
    form->SetRateMode(TProgressRateMode::rmNumber);
    form->SetPosition(10);
    EXPECT_EQ(form->GetRateText(), QStringLiteral("10 of 100, wait"));
    // The position went from 0 to 10 before this tick, and a tick counts as one second, so the
    // remaining 90 take 9 seconds.
    form->RateTick();
    EXPECT_EQ(form->GetRateText(), QStringLiteral("10 of 100, 9 seconds remaining"));
    // Nothing moved since the previous tick, so the rate falls to 0, which is not the same as the
    // unmeasured state before the first tick.
    form->RateTick();
    EXPECT_EQ(form->GetRateText(), QStringLiteral("10 of 100, stalled"));
    // Changing the mode forgets the rate.
    form->SetRateMode(TProgressRateMode::rmNormal);
    EXPECT_EQ(form->GetRateText(), QStringLiteral("wait"));
}

TEST_F(ProgressFormTest, PositionsBeyondTheBarsRangeAreScaled) {
    const std::unique_ptr<TProgressForm> form(CreateInstanceForm<TProgressForm>(nullptr, fInstance));
    // Does not fit the int range of QProgressBar, which ends at 2147483647.
    const std::int64_t max = 6000000000;
    form->SetMax(max);
    form->SetPosition(max / 2);
    // Halving would give 3000000000, still too much, so 3 is the smallest whole divisor that fits.
    // The position is divided by the same 3: 3000000000 becomes 1000000000, which is max / 6.
    EXPECT_EQ(form->GetProgressBar()->maximum(), int(max / 3));
    EXPECT_EQ(form->GetProgressBar()->value(), int(max / 6));
}

TEST_F(ProgressFormTest, ItemAndMessageLinesAppearWhenFirstUsed) {
    const std::unique_ptr<TProgressForm> form(CreateInstanceForm<TProgressForm>(nullptr, fInstance));
    form->show();
    const int height = form->height();
    form->SetCurrentItem(QStringLiteral("one.mp3"));
    EXPECT_GE(form->height(), height + 25);
    const int withItem = form->height();
    form->SetCurrentItem(QStringLiteral("two.mp3"));
    // Only the first item makes room for its line; later ones replace the text in it.
    EXPECT_EQ(form->height(), withItem);
    EXPECT_EQ(form->GetCurrentItemText(), QStringLiteral("two.mp3"));
    form->AddMessage(QStringLiteral("first"));
    form->AddMessage(QStringLiteral("second"));
    // The 124 pixels are added once for both messages, as the list appears with the first and the
    // second goes into it.
    EXPECT_EQ(form->height(), withItem + 124);
    EXPECT_EQ(form->GetMessages(), (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
}

TEST_F(ProgressFormTest, ReleasingTheWrapperClosesOrAbandonsTheWindow) {
    // A QPointer becomes null when its object is destroyed, so it can be asked about the window
    // after the wrapper has gone.
    QPointer<TProgressForm> autoClosing;
    {
        // The wrapper's only reference ends with this block, and that release is what the test is
        // about. The last argument turns auto-close on.
        const auto wrapper =
            std::make_shared<TProgressFormWrapper>(fInstance, QStringLiteral("Loading"), 10, true);
        autoClosing = wrapper->GetForm();
        EXPECT_EQ(autoClosing->windowTitle(), QStringLiteral("Loading"));
        EXPECT_TRUE(autoClosing->isVisible());
    }
    EXPECT_TRUE(ProcessEventsUntil([&] { return autoClosing.isNull(); }));

    QPointer<TProgressForm> abandoned;
    {
        const auto wrapper = std::make_shared<TProgressFormWrapper>(fInstance, false);
        abandoned = wrapper->GetForm();
        wrapper->AddMessage(QStringLiteral("3 errors found"));
    }
    // Carries out any deletion already scheduled, so that a window wrongly marked for it would be
    // gone before the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Has to be an ASSERT, because the lines below dereference the pointer.
    ASSERT_FALSE(abandoned.isNull());
    EXPECT_TRUE(abandoned->isVisible());
    EXPECT_EQ(abandoned->GetCancelButton()->text(), QStringLiteral("Close"));
    EXPECT_EQ(abandoned->GetMessages(), QStringList{QStringLiteral("3 errors found")});
    abandoned->GetCancelButton()->click();
    EXPECT_TRUE(ProcessEventsUntil([&] { return abandoned.isNull(); }));

    // A cancelled window goes even without auto-close.
    QPointer<TProgressForm> cancelled;
    {
        const auto wrapper = std::make_shared<TProgressFormWrapper>(fInstance, false);
        cancelled = wrapper->GetForm();
        cancelled->GetCancelButton()->click();
        EXPECT_TRUE(wrapper->WasCanceled());
    }
    EXPECT_TRUE(ProcessEventsUntil([&] { return cancelled.isNull(); }));
}

TEST_F(ProgressFormTest, ASubIndicatorsWindowIsBelowAndRightOfItsParents) {
    const auto wrapper = std::make_shared<TProgressFormWrapper>(fInstance, true);
    wrapper->GetForm()->move(100, 100);
    const IProgressIndicatorPtr sub = wrapper->CreateSubIndicator();
    // CreateSubIndicator returns the interface, which is cast back to the wrapper to reach its
    // window.
    const TProgressForm* subForm = static_cast<TProgressFormWrapper&>(*sub).GetForm();
    const QRect parent = wrapper->GetForm()->frameGeometry();
    // QRect::bottom() is the last row inside the frame, top + height - 1, so the 1 leads to the
    // first row below it and the 8 is the gap.
    EXPECT_EQ(subForm->frameGeometry().top(), parent.bottom() + 1 + 8);
    EXPECT_EQ(subForm->frameGeometry().left(), parent.left() + 64);
    // Cancelling one does not cancel the other.
    sub->Cancel();
    EXPECT_FALSE(wrapper->WasCanceled());
}

TEST_F(ProgressFormTest, AnOperationOnAnotherThreadReportsWithoutWaitingForTheGUI) {
    const auto wrapper = std::make_shared<TProgressFormWrapper>(fInstance, true);
    TProgressForm* form = wrapper->GetForm();
    std::atomic<bool> sawCancel{false};
    // The worker takes 50 steps, sets the item, and then spins until it sees the cancel. Its
    // reports reach the form only while this thread runs events, which ProcessEventsUntil does
    // below.
    std::thread worker([&] {
        wrapper->SetMax(50);
        for (int i = 0; i < 50; ++i)
            wrapper->StepIt();
        wrapper->SetCurrentItem(QStringLiteral("last"));
        while (!wrapper->WasCanceled())
            std::this_thread::yield();
        sawCancel = true;
    });
    EXPECT_TRUE(ProcessEventsUntil([&] { return form->GetPosition() == 50; }));
    EXPECT_TRUE(ProcessEventsUntil([&] { return form->GetCurrentItemText() == QStringLiteral("last"); }));
    // Must come before join(): the click is what ends the worker's loop, and without it join()
    // would never return.
    form->GetCancelButton()->click();
    worker.join();
    EXPECT_TRUE(sawCancel);
}

TEST_F(ProgressFormTest, WorkOnTheGUIThreadKeepsCancelWorkingAndOtherWindowsStill) {
    const auto wrapper = std::make_shared<TProgressFormWrapper>(fInstance, true);
    TProgressForm* form = wrapper->GetForm();
    QPushButton other(QStringLiteral("Start another job"));
    other.show();
    int otherClicks = 0;
    QObject::connect(&other, &QPushButton::clicked, [&] { ++otherClicks; });
    // A report made while pending events are handled (here from the Cancel button's click)
    // does not handle them again: an event posted just before it is still waiting after it.
    bool delivered = false;
    // Empty means that the Cancel handler never ran, which a plain bool could not tell from false.
    std::optional<bool> deliveredInNestedReport;
    QObject::connect(form->GetCancelButton(), &QPushButton::clicked, [&] {
        // Queued, so it runs only when events are next handled. If the report on the following
        // line handled them, delivered would already be true when it is copied.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [&] { delivered = true; }, Qt::QueuedConnection);
        wrapper->SetCurrentItem(QStringLiteral("nested"));
        deliveredInNestedReport = delivered;
    });

    // The events are posted, not sent, so they wait in the queue until a report handles them. The
    // queue takes ownership of both, so they are not deleted here.
    auto click = [](QWidget* iTarget) {
        const QPointF center = QRectF(iTarget->rect()).center();
        QCoreApplication::postEvent(iTarget, new QMouseEvent(QEvent::MouseButtonPress, center,
                                                             iTarget->mapToGlobal(center), Qt::LeftButton,
                                                             Qt::LeftButton, Qt::NoModifier));
        QCoreApplication::postEvent(iTarget, new QMouseEvent(QEvent::MouseButtonRelease, center,
                                                             iTarget->mapToGlobal(center), Qt::LeftButton,
                                                             Qt::NoButton, Qt::NoModifier));
    };
    wrapper->SetMax(10);
    click(&other);
    click(form->GetCancelButton());
    // This report handles both waiting clicks: the one on the other window has no effect, the one
    // on Cancel runs the handler above.
    wrapper->SetPosition(1);
    EXPECT_EQ(otherClicks, 0);
    EXPECT_TRUE(wrapper->WasCanceled());
    EXPECT_EQ(deliveredInNestedReport, std::optional<bool>(false));
    EXPECT_EQ(form->GetCurrentItemText(), QStringLiteral("nested"));
    // Once the work is over, the other window takes input again.
    click(&other);
    QCoreApplication::processEvents();
    // One and not two: the click made during the work was dropped, not kept for later.
    EXPECT_EQ(otherClicks, 1);
}

TEST_F(ProgressFormTest, SkipRetryAbortIsTheButtonsIndex) {
    const auto wrapper = std::make_shared<TProgressFormWrapper>(fInstance, true);
    const std::pair<const char*, TSkipRetryAbort> cases[] = {{"Skip", TSkipRetryAbort::srtSkip},
                                                             {"Retry", TSkipRetryAbort::srtRetry},
                                                             {"Abort", TSkipRetryAbort::srtAbort}};
    for (const auto& [button, answer] : cases) {
        SCOPED_TRACE(button);
        QString title;
        // The button's caption is copied into a new name because a structured binding cannot
        // portably be captured by a lambda in C++17.
        TModalScript script({[&, name = button](QWidget* w) {
            title = w->windowTitle();
            FindChildWithText<QPushButton>(w, QString::fromLatin1(name))->click();
        }});
        EXPECT_EQ(wrapper->SkipRetryAbort(QStringLiteral("Cannot read file")), answer);
        EXPECT_EQ(title, QStringLiteral("Error"));
    }
    // Leaving the question by Escape counts as Abort, so a dismissed question does not let the
    // work go on.
    TModalScript escape({[](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); }});
    EXPECT_EQ(wrapper->SkipRetryAbort(QStringLiteral("Cannot read file")), TSkipRetryAbort::srtAbort);
}
