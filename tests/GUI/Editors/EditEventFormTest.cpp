/*
 * Checks how the event editor turns an event's date and time patterns into radio buttons, pickers
 * and boxes, and what its OK button writes back. An event is prepared, loaded into a new form,
 * edited through the form's controls and then read again after OK or Cancel. The form works on its
 * own values and on a copy of the actions, so the event changes only with OK. The simple choices
 * and the text patterns describe the same schedule, and loading picks the simplest choice that can
 * show it.
 */
#include "GUI/Editors/EditEventForm.h"

#include "Classes/Object/Exceptions.h"
#include "Classes/Object/Factory.h"
#include "GUI/GUITestSupport.h"
#include "GUI/Settings/Actions/EditActionListForm.h"
#include "Playlist/ActionFixtures.h"
#include "Playlist/Actions/EventList.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>

#include <gtest/gtest.h>

namespace {

class EditEventFormTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterFixtureActions(fInstance->GetFactory()); }
    // The form is destroyed while the instance it was built with is still usable; only then is the
    // instance finalized.
    void TearDown() override {
        fForm.reset();
        fInstance->Finalize();
    }

    IEventListItemPtr NewEvent() { return CreateObject<TEventListItem>(fInstance); }
    // Each call replaces the form held by the fixture, so a reference returned by an earlier call
    // is dangling afterwards. Edits in the earlier form that were not confirmed with OK are lost
    // with it.
    TEditEventForm& Open(const IEventListItemPtr& iEvent) {
        fForm = std::make_unique<TEditEventForm>(nullptr, fInstance);
        fForm->SetItem(iEvent);
        return *fForm;
    }
    static IActionPtr JournalAction(const IInstanceDataPtr& iInstance, const QString& iTitle) {
        auto action = CreateObject<TJournalAction>(iInstance);
        action->SetTitle(iTitle);
        return action;
    }

    std::shared_ptr<TInstanceData> fInstance = MakeTestInstance();
    std::unique_ptr<TEditEventForm> fForm;
};

// One row of the table: the patterns given to the event, the two radio buttons expected after
// loading, and the values expected after OK. A year of 0 means that the date is not tied to a
// year. Input and stored text may differ although they mean the same, as "7, 6" comes back as
// "6-7".
struct TPatternCase {
    const char* Name;
    int Year;
    const char *Day, *Month, *Weekday, *Hour, *Minute, *Second;
    const char* DateButton;
    const char* TimeButton;
    // What OK stores back without any edit.
    int StoredYear;
    const char *StoredDay, *StoredMonth, *StoredWeekday, *StoredHour, *StoredMinute, *StoredSecond;
};

TEST_F(EditEventFormTest, StoredPatternsShowInTheirSimplestFormAndOkStoresWhatTheFormShows) {
    const TPatternCase cases[] = {
        {"every day and hour", 0, "1-31", "1-12", "1-7", "0-23", "0", "0", "rbEachDay", "rbEachHour", 0,
         "1-31", "1-12", "1-7", "0-23", "0", "0"},
        {"weekdays", 0, "1-31", "1-12", "1-5", "7", "15", "30", "rbWeekdays", "rbSingleTime", 0, "1-31",
         "1-12", "1-5", "7", "15", "30"},
        {"weekend", 0, "1-31", "1-12", "7, 6", "0-23", "0, 30", "0", "rbWeekdays", "rbEachHour", 0, "1-31",
         "1-12", "6-7", "0-23", "0, 30", "0"},
        {"one date", 2024, "24", "12", "1-7", "8", "30", "0", "rbSingleDate", "rbSingleTime", 2024, "24",
         "12", "1-7", "8", "30", "0"},
        {"a date of every year", 0, "24", "12", "1-7", "8-10", "0", "0", "rbCustomDate", "rbCustomTime", 0,
         "24", "12", "1-7", "8-10", "0", "0"},
        // A single date shows without its weekday restriction, which OK then drops.
        {"one date on weekdays", 2024, "24", "12", "1-5", "8", "0", "0-59", "rbSingleDate", "rbCustomTime",
         2024, "24", "12", "1-7", "8", "0", "0-59"},
        // No 30 February for the picker: the patterns stay as they are.
        {"a date that does not exist", 2025, "30", "2", "1-7", "8", "0", "0", "rbCustomDate", "rbSingleTime",
         0, "30", "2", "1-7", "8", "0", "0"},
        // Out of range numbers are dropped, the rest decides.
        {"out of range members", 0, "0-40", "1-13", "0-9", "0-30", "5", "70", "rbEachDay", "rbEachHour", 0,
         "1-31", "1-12", "1-7", "0-23", "5", ""},
    };
    for (const TPatternCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new event for each row keeps the patterns of one case from leaking into the next.
        const IEventListItemPtr event = NewEvent();
        event->SetYear(c.Year);
        event->SetDay(c.Day);
        event->SetMonth(c.Month);
        event->SetWeekday(c.Weekday);
        event->SetHour(c.Hour);
        event->SetMinute(c.Minute);
        event->SetSecond(c.Second);
        TEditEventForm& form = Open(event);
        // A name that finds no button counts as not checked, so a misspelt name in the table fails
        // the expectation instead of crashing.
        const auto checked = [&](const char* iName) {
            auto* button = form.findChild<QRadioButton*>(QString::fromUtf8(iName));
            return button && button->isChecked();
        };
        EXPECT_TRUE(checked(c.DateButton));
        EXPECT_TRUE(checked(c.TimeButton));
        // Nothing was edited, so any difference in the event from here on comes from loading and
        // storing alone. For the last row, hours "0-30" return as "0-23", while second "70" leaves
        // no valid member and returns as an empty text.
        form.btnOK->click();
        EXPECT_EQ(form.result(), QDialog::Accepted);
        EXPECT_EQ(event->GetYear(), c.StoredYear);
        EXPECT_EQ(event->GetDay(), c.StoredDay);
        EXPECT_EQ(event->GetMonth(), c.StoredMonth);
        EXPECT_EQ(event->GetWeekday(), c.StoredWeekday);
        EXPECT_EQ(event->GetHour(), c.StoredHour);
        EXPECT_EQ(event->GetMinute(), c.StoredMinute);
        EXPECT_EQ(event->GetSecond(), c.StoredSecond);
    }
}

TEST_F(EditEventFormTest, TheSimpleFormsFillTheControlsTheyStandFor) {
    const IEventListItemPtr event = NewEvent();
    event->SetWeekday(QStringLiteral("1-5"));
    TEditEventForm& form = Open(event);
    ASSERT_TRUE(form.rbWeekdays->isChecked());
    // Box 0 stands for weekday 1, so the pattern "1-5" ticks the boxes 0 to 4 and leaves 5 and 6
    // empty.
    for (int day = 0; day < 7; ++day)
        EXPECT_EQ(form.cbWeekday[day]->isChecked(), day < 5) << day;
    EXPECT_FALSE(form.edDay->isEnabled());
    EXPECT_TRUE(form.cbWeekday[0]->isEnabled());
    // Unticking every box stores no weekday at all.
    for (QCheckBox* box : form.cbWeekday)
        box->setChecked(false);
    EXPECT_EQ(form.edWeekday->text(), "");

    // The empty weekday text was never confirmed with OK. The event is now given one exact date
    // and time, which needs all of year, day and month and a single hour, minute and second.
    event->SetWeekday(QStringLiteral("1-7"));
    event->SetDay(QStringLiteral("24"));
    event->SetMonth(QStringLiteral("12"));
    event->SetYear(2024);
    event->SetHour(QStringLiteral("8"));
    event->SetMinute(QStringLiteral("30"));
    event->SetSecond(QStringLiteral("0"));
    TEditEventForm& single = Open(event);
    EXPECT_EQ(single.dtpDate->date(), QDate(2024, 12, 24));
    EXPECT_EQ(single.dtpTime->time(), QTime(8, 30, 0));
    EXPECT_TRUE(single.dtpDate->isEnabled());
    // Each day again: day and month back to all, and no year.
    single.rbEachDay->setChecked(true);
    EXPECT_EQ(single.edDay->text(), "1-31");
    EXPECT_EQ(single.edMonth->text(), "1-12");
    // Leaving the single time for the hourly choice widens the hour from "8" to "0-23", while
    // minutes and seconds keep patterns of their own.
    single.rbEachHour->setChecked(true);
    single.edEachMinute->setText(QStringLiteral("0, 15"));
    single.btnOK->click();
    // The year 2024 has to go as well; if it stayed, "each day" would mean only the days of that
    // year.
    EXPECT_EQ(event->GetYear(), 0);
    EXPECT_EQ(event->GetDay(), "1-31");
    EXPECT_EQ(event->GetHour(), "0-23");
    EXPECT_EQ(event->GetMinute(), "0, 15");
    EXPECT_EQ(event->GetSecond(), "0");
}

TEST_F(EditEventFormTest, ExpiryScopeAndDescriptionRoundTrip) {
    const IEventListItemPtr event = NewEvent();
    // An event without an expiry holds 0. The picker is then preset to today rather than to the
    // date that 0 would decode to, and stays disabled until the box is ticked.
    TEditEventForm& never = Open(event);
    EXPECT_FALSE(never.cbExpires->isChecked());
    EXPECT_FALSE(never.dtpExpireDate->isEnabled());
    EXPECT_EQ(never.dtpExpireDate->date(), QDate::currentDate());
    never.cbExpires->setChecked(true);
    EXPECT_TRUE(never.dtpExpireTime->isEnabled());
    never.dtpExpireDate->setDate(QDate(2030, 5, 6));
    never.dtpExpireTime->setTime(QTime(7, 8, 9));
    never.edDescription->setText(QStringLiteral("News"));
    // A new event runs in automation until told otherwise.
    EXPECT_TRUE(never.cbRunInAutomation->isChecked());
    never.cbRunInAutomation->setChecked(false);
    never.cbRunInAssist->setChecked(true);
    never.btnOK->click();
    // Date and time are edited in two controls but stored as one combined value.
    EXPECT_EQ(event->GetExpiration(), EncodeDateTime(QDate(2030, 5, 6), QTime(7, 8, 9)));
    EXPECT_EQ(event->GetDescription(), "News");
    EXPECT_TRUE(event->GetRunInAssist());
    EXPECT_FALSE(event->GetRunInAutomation());

    // A new form can know the expiry only from the event, so this covers the way back from the
    // stored value to the controls.
    TEditEventForm& again = Open(event);
    EXPECT_TRUE(again.cbExpires->isChecked());
    EXPECT_EQ(again.dtpExpireTime->time(), QTime(7, 8, 9));
    again.cbExpires->setChecked(false);
    again.btnOK->click();
    // Unticking the box discards the date still standing in the picker and stores 0, meaning no
    // expiry.
    EXPECT_EQ(event->GetExpiration(), 0);
}

TEST_F(EditEventFormTest, ActionsAreEditedAsACopyThatOnlyOkTakesOver) {
    const IEventListItemPtr event = NewEvent();
    event->GetActions()->Add(JournalAction(fInstance, QStringLiteral("kept")));
    event->SetDescription(QStringLiteral("before"));

    TEditEventForm& cancelled = Open(event);
    // The embedded action form edits the dialog's list, which must not be the event's own list, or
    // Cancel could not undo anything.
    ASSERT_EQ(cancelled.GetActionForm()->GetActionList(), cancelled.GetEditedActions());
    ASSERT_NE(cancelled.GetEditedActions(), event->GetActions());
    cancelled.GetEditedActions()->Add(JournalAction(fInstance, QStringLiteral("added")));
    // Renaming an existing action shows that the copy is deep. With a copied list that shared its
    // actions, the event's "kept" would change here even though the dialog is cancelled.
    cancelled.GetEditedActions()->GetItem(0)->SetTitle(QStringLiteral("renamed"));
    cancelled.edDescription->setText(QStringLiteral("after"));
    cancelled.btnCancel->click();
    EXPECT_EQ(cancelled.result(), QDialog::Rejected);
    ASSERT_EQ(event->GetActions()->GetCount(), 1);
    EXPECT_EQ(event->GetActions()->GetItem(0)->GetTitle(), "kept");
    EXPECT_EQ(event->GetDescription(), "before");

    TEditEventForm& accepted = Open(event);
    accepted.GetEditedActions()->Add(JournalAction(fInstance, QStringLiteral("added")));
    accepted.btnOK->click();
    ASSERT_EQ(event->GetActions()->GetCount(), 2);
    EXPECT_EQ(event->GetActions()->GetItem(1)->GetTitle(), "added");
    // Copies: a later edit of the dialog's list does not reach the event.
    accepted.GetEditedActions()->Clear();
    EXPECT_EQ(event->GetActions()->GetCount(), 2);
}

TEST_F(EditEventFormTest, APatternTheParserRefusesFailsTheLoad) {
    const IEventListItemPtr event = NewEvent();
    // The event refuses to plan with it, yet keeps the text as it came.
    EXPECT_THROW(event->SetHour(QStringLiteral("300")), ERangeError);
    ASSERT_EQ(event->GetHour(), "300");
    // The form is created outside the expectation, so only SetItem can supply the expected
    // exception. Not every number out of range gets this far: hour 30 or second 70 is merely
    // dropped on loading, while 300 is refused by the parser.
    auto form = std::make_unique<TEditEventForm>(nullptr, fInstance);
    EXPECT_THROW(form->SetItem(event), ERangeError);
}

} // namespace
