/*
 * Checks how a picked date and time become the instance's time correction, the seconds by which
 * FakeNow differs from the clock given to SetClock. The fixture stops that clock at 14:30:15.250,
 * so the expected corrections can be worked out by hand. Each test sets a correction, has the
 * dialog opened, works its controls and reads the correction back from the instance.
 */
#include "GUI/ToolWindows/Time/AdjustTimeForm.h"
#include "Classes/Routines/DateTime.h"
#include "GUI/GUITestSupport.h"
#include "GUI/ToolWindows/Base/ToolWindowPanel.h"
#include "GUI/ToolWindows/Time/TimeToolWindowForm.h"

#include <QDateEdit>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>

#include <gtest/gtest.h>

namespace {

class AdjustTimeFormTest : public testing::Test {
protected:
    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance();

    void SetUp() override {
        // The computer's clock stands still for the test, at a time with milliseconds.
        fInstance->SetClock([] { return EncodeDateTime(QDate(2026, 12, 28), QTime(14, 30, 15, 250)); });
    }
    void TearDown() override { ReleaseInstance(fInstance); }
    std::unique_ptr<TAdjustTimeForm> Open() {
        return std::unique_ptr<TAdjustTimeForm>(CreateInstanceForm<TAdjustTimeForm>(nullptr, fInstance));
    }
};

TEST_F(AdjustTimeFormTest, ThePickersStartAtTheInstanceClockAndSetAloneKeepsTheCorrection) {
    fInstance->SetTimeCorrection(3600.5);
    auto dialog = Open();
    EXPECT_EQ(dialog->windowTitle(), "Adjust Internal Time");
    EXPECT_EQ(dialog->GetDatePicker()->date(), QDate(2026, 12, 28));
    // 14:30:15.250 plus 3600.5 seconds is 15:30:15.750, of which this format shows only the whole
    // seconds.
    EXPECT_EQ(dialog->GetTimePicker()->time().toString("HH:mm:ss"), "15:30:15");
    EXPECT_TRUE(dialog->GetSetButton()->isDefault());
    dialog->GetSetButton()->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // Working the correction out again from the 15:30:15 shown would give 3599.75, so pickers left
    // alone must not cost the fraction.
    EXPECT_NEAR(fInstance->GetTimeCorrection(), 3600.5, 0.001);
}

TEST_F(AdjustTimeFormTest, APickedTimeBecomesTheDifferenceToTheComputersClock) {
    // The quarter second of the stopped clock is in every result: 14:31:15 less 14:30:15.250 is
    // 59.75, and the same time a day later is 86400 less 0.25. The last case goes back two days,
    // an hour and that quarter.
    const struct {
        QDate Date;
        QTime Time;
        double Seconds;
    } cases[] = {
        {QDate(2026, 12, 28), QTime(14, 31, 15), 59.75},
        {QDate(2026, 12, 29), QTime(14, 30, 15), 86399.75},
        {QDate(2026, 12, 26), QTime(13, 30, 15), -2 * 86400 - 3600 - 0.25},
    };
    for (const auto& test : cases) {
        // The old correction of 100 must be replaced, not added to.
        fInstance->SetTimeCorrection(100);
        auto dialog = Open();
        dialog->GetDatePicker()->setDate(test.Date);
        dialog->GetTimePicker()->setTime(test.Time);
        dialog->GetSetButton()->click();
        EXPECT_NEAR(fInstance->GetTimeCorrection(), test.Seconds, 0.001)
            << test.Date.toString().toStdString();
        EXPECT_NEAR(DaysToSeconds(fInstance->FakeNow() - EncodeDateTime(test.Date, test.Time)), 0, 0.002);
    }
}

TEST_F(AdjustTimeFormTest, ResetGivesTheCorrectionUpAndCancelChangesNothing) {
    fInstance->SetTimeCorrection(-42);
    auto cancel = Open();
    // A date far from the clock, so that a cancel that still applied it would show.
    cancel->GetDatePicker()->setDate(QDate(2030, 1, 1));
    cancel->GetCancelButton()->click();
    EXPECT_EQ(cancel->result(), QDialog::Rejected);
    EXPECT_DOUBLE_EQ(fInstance->GetTimeCorrection(), -42);
    auto reset = Open();
    reset->GetResetButton()->click();
    EXPECT_EQ(reset->result(), QDialog::Accepted);
    EXPECT_EQ(fInstance->GetTimeCorrection(), 0.0);
    EXPECT_EQ(fInstance->FakeNow(), EncodeDateTime(QDate(2026, 12, 28), QTime(14, 30, 15, 250)));
}

TEST_F(AdjustTimeFormTest, ADoubleClickOnTheClockOpensTheDialog) {
    std::unique_ptr<TTimeToolWindowForm> clock(CreateInstanceForm<TTimeToolWindowForm>(nullptr, fInstance));
    clock->show();
    bool opened = false;
    // The script has to be in place before the double click, because the dialog runs modally
    // inside it. Both branches close whatever opened, or the click would not return.
    TModalScript script({[&](QWidget* iDialog) {
        auto* dialog = dynamic_cast<TAdjustTimeForm*>(iDialog);
        opened = dialog != nullptr;
        if (dialog)
            dialog->GetResetButton()->click();
        else
            QMetaObject::invokeMethod(iDialog, "reject");
    }});
    // Starts away from zero, so that the zero at the end shows that the reset ran.
    fInstance->SetTimeCorrection(30);
    QTest::mouseDClick(clock->GetPanel(), Qt::LeftButton);
    EXPECT_TRUE(opened);
    EXPECT_EQ(fInstance->GetTimeCorrection(), 0.0);
}

} // namespace
