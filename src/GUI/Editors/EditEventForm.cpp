/*
 * Edits one scheduled event through a fixed-size dialog. SetItem parses the stored patterns into
 * sets, picks the radio buttons that fit them and gives the action form a clone of the action
 * list. From then on UpdateDateControls and UpdateTimeControls translate the chosen simple form
 * into the pattern edits, guarded by fUpdating because they set controls whose signals call them
 * again. OkClicked reads the pattern edits, whichever form is chosen, and writes them to the event
 * together with the edited actions.
 */
#include "GUI/Editors/EditEventForm.h"

#include "Classes/Object/ByteSet.h"
#include "Classes/Object/UpdateObject.h"
#include "Classes/Routines/DateTime.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Forms/BaseInstanceForm.h"
#include "GUI/Settings/Actions/EditActionListForm.h"
#include "Playlist/Actions/EventList.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

// Monday comes first, so index 0 to 6 stands for weekday number 1 to 7 in the patterns. The
// untranslated names also go into the object names of the check boxes, such as cbMonday.
const char* const cWeekdayNames[7] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                      "Friday", "Saturday", "Sunday"};

// Each mask holds the full range of its field and is built once, on the first call. SetItem passes
// it to TextToByteSet and also compares with it: a parsed set equal to its mask means that the
// field sets no limit.
const TByteSet& MonthMask() {
    static const TByteSet mask = ByteSetRange(1, 12);
    return mask;
}
const TByteSet& DayMask() {
    static const TByteSet mask = ByteSetRange(1, 31);
    return mask;
}
const TByteSet& WeekdayMask() {
    static const TByteSet mask = ByteSetRange(1, 7);
    return mask;
}
const TByteSet& HourMask() {
    static const TByteSet mask = ByteSetRange(0, 23);
    return mask;
}
// Used for the seconds as well, which have the same range of 0 to 59.
const TByteSet& MinuteMask() {
    static const TByteSet mask = ByteSetRange(0, 59);
    return mask;
}

// Takes two grid columns, the caption in iColumn and the edit in the next one, which is why
// callers step through 0, 2 and 4. The widgets are created without a parent and get one once the
// grid is part of a layout installed on a widget.
QLineEdit* AddEdit(QGridLayout* iLayout, int iRow, int iColumn, const QString& iCaption, const char* iName) {
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromUtf8(iName));
    auto* label = new QLabel(iCaption);
    label->setBuddy(edit);
    iLayout->addWidget(label, iRow, iColumn);
    iLayout->addWidget(edit, iRow, iColumn + 1);
    return edit;
}

// Returns the widget with its own type, so that it can be created, named and stored in one
// expression.
template <class T>
T* Named(T* iWidget, const char* iName) {
    iWidget->setObjectName(QString::fromUtf8(iName));
    return iWidget;
}

} // namespace

// Builds the controls group by group and connects the signals last. The update handlers touch
// controls from all over a group, so a signal that reached them earlier would meet pointers not
// yet set.
TEditEventForm::TEditEventForm(QWidget* iOwner, IInstanceDataPtr iInstance)
    : QDialog(iOwner), fInstance(std::move(iInstance)) {
    setObjectName(QStringLiteral("EditEventForm"));
    setWindowTitle(Translate("Event Editor"));
    setFixedSize(455, 590);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 8);
    layout->setSpacing(4);

    auto* gbDescription = new QGroupBox(Translate("Description"));
    edDescription = Named(new QLineEdit, "edDescription");
    (new QVBoxLayout(gbDescription))->addWidget(edDescription);
    layout->addWidget(gbDescription);

    // The dialog has a fixed size: each group keeps to as few rows as its controls allow.
    auto* gbDate = new QGroupBox(Translate("Date"));
    auto* dateLayout = new QGridLayout(gbDate);
    dateLayout->setVerticalSpacing(2);
    rbEachDay = Named(new QRadioButton(Translate("each day")), "rbEachDay");
    dateLayout->addWidget(rbEachDay, 0, 0);
    rbWeekdays = Named(new QRadioButton(Translate("each")), "rbWeekdays");
    dateLayout->addWidget(rbWeekdays, 1, 0);
    auto* weekdays = new QGridLayout;
    weekdays->setContentsMargins(20, 0, 0, 0);
    weekdays->setVerticalSpacing(0);
    for (int day = 0; day < 7; ++day) {
        cbWeekday[day] = new QCheckBox(Translate(cWeekdayNames[day]));
        cbWeekday[day]->setObjectName(QStringLiteral("cb") + QLatin1String(cWeekdayNames[day]));
        // Four days to a row: Friday, index 4, starts the second row at column 0.
        weekdays->addWidget(cbWeekday[day], day / 4, day % 4);
    }
    dateLayout->addLayout(weekdays, 2, 0, 1, 2);
    rbSingleDate = Named(new QRadioButton(Translate("only once, on")), "rbSingleDate");
    dateLayout->addWidget(rbSingleDate, 3, 0);
    dtpDate = Named(new QDateEdit, "dtpDate");
    dtpDate->setCalendarPopup(true);
    dtpDate->setMinimumWidth(130);
    auto* singleDate = new QHBoxLayout;
    singleDate->addWidget(dtpDate);
    singleDate->addStretch(1);
    dateLayout->addLayout(singleDate, 3, 1);
    rbCustomDate = Named(new QRadioButton(Translate("user defined:")), "rbCustomDate");
    dateLayout->addWidget(rbCustomDate, 4, 0);
    auto* customDate = new QGridLayout;
    edDay = AddEdit(customDate, 0, 0, Translate("days:"), "edDay");
    edMonth = AddEdit(customDate, 0, 2, Translate("months:"), "edMonth");
    edWeekday = AddEdit(customDate, 0, 4, Translate("weekdays:"), "edWeekday");
    dateLayout->addLayout(customDate, 4, 1);
    dateLayout->setColumnStretch(1, 1);
    // Radio buttons exclude each other only within one parent. The date and time buttons sit in
    // different group boxes, so each group keeps a choice of its own.
    rbCustomDate->setChecked(true);
    layout->addWidget(gbDate);

    auto* gbTime = new QGroupBox(Translate("Time"));
    auto* timeLayout = new QGridLayout(gbTime);
    timeLayout->setVerticalSpacing(2);
    rbEachHour = Named(new QRadioButton(Translate("each hour, at")), "rbEachHour");
    timeLayout->addWidget(rbEachHour, 0, 0);
    auto* eachHour = new QHBoxLayout;
    edEachMinute = Named(new QLineEdit, "edEachMinute");
    edEachSecond = Named(new QLineEdit, "edEachSecond");
    eachHour->addWidget(edEachMinute);
    eachHour->addWidget(new QLabel(Translate("minutes and")));
    eachHour->addWidget(edEachSecond);
    eachHour->addWidget(new QLabel(Translate("seconds")));
    timeLayout->addLayout(eachHour, 0, 1);
    rbSingleTime = Named(new QRadioButton(Translate("only once, at")), "rbSingleTime");
    timeLayout->addWidget(rbSingleTime, 1, 0);
    dtpTime = Named(new QTimeEdit, "dtpTime");
    dtpTime->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    auto* singleTime = new QHBoxLayout;
    singleTime->addWidget(dtpTime);
    singleTime->addStretch(1);
    timeLayout->addLayout(singleTime, 1, 1);
    rbCustomTime = Named(new QRadioButton(Translate("user defined:")), "rbCustomTime");
    timeLayout->addWidget(rbCustomTime, 2, 0);
    auto* customTime = new QGridLayout;
    edHour = AddEdit(customTime, 0, 0, Translate("hours:"), "edHour");
    edMinute = AddEdit(customTime, 0, 2, Translate("minutes:"), "edMinute");
    edSecond = AddEdit(customTime, 0, 4, Translate("seconds:"), "edSecond");
    timeLayout->addLayout(customTime, 2, 1);
    timeLayout->setColumnStretch(1, 1);
    rbCustomTime->setChecked(true);
    layout->addWidget(gbTime);

    auto* row = new QHBoxLayout;
    auto* gbExpiration = new QGroupBox(Translate("Expiration"));
    auto* expiration = new QGridLayout(gbExpiration);
    expiration->setVerticalSpacing(2);
    cbExpires = Named(new QCheckBox(Translate("Event expires at")), "cbExpires");
    dtpExpireDate = Named(new QDateEdit, "dtpExpireDate");
    dtpExpireDate->setCalendarPopup(true);
    dtpExpireDate->setMinimumWidth(130);
    dtpExpireTime = Named(new QTimeEdit, "dtpExpireTime");
    dtpExpireTime->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    expiration->addWidget(cbExpires, 0, 0, 1, 2);
    expiration->addWidget(dtpExpireDate, 1, 0);
    expiration->addWidget(dtpExpireTime, 1, 1);
    row->addWidget(gbExpiration, 1);
    auto* gbScope = new QGroupBox(Translate("Scope"));
    auto* scope = new QVBoxLayout(gbScope);
    scope->setSpacing(2);
    cbRunInAutomation = Named(new QCheckBox(Translate("Automation")), "cbRunInAutomation");
    cbRunInAssist = Named(new QCheckBox(Translate("Assist")), "cbRunInAssist");
    scope->addWidget(cbRunInAutomation);
    scope->addWidget(cbRunInAssist);
    row->addWidget(gbScope);
    layout->addLayout(row);

    gbActions = Named(new QGroupBox(Translate("Actions")), "gbActions");
    auto* actions = new QVBoxLayout(gbActions);
    actions->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(gbActions, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnOK = Named(new QPushButton(Translate("OK")), "btnOK");
    btnOK->setDefault(true);
    btnCancel = Named(new QPushButton(Translate("Cancel")), "btnCancel");
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);

    dtpDate->setDate(QDate::currentDate());
    dtpTime->setTime(QTime::currentTime());
    fActionForm = CreateInstanceForm<TEditActionListForm>(gbActions, fInstance);
    // Turns the form from a window of its own into a plain child that the group's layout can
    // place. Changing the flags hides a widget, hence the explicit show() below.
    fActionForm->setWindowFlags(Qt::Widget);
    // What the groups above leave; its list scrolls.
    fActionForm->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    // The form's height hint is ignored by the layout, so this minimum is what keeps the list from
    // being squeezed away.
    gbActions->setMinimumHeight(110);
    actions->addWidget(fActionForm);
    fActionForm->show();

    const auto date = [this] { UpdateDateControls(); };
    // Choosing another button toggles two of them, the old and the new, so the handler can run
    // twice for one click. That is harmless because it derives everything afresh from the current
    // state.
    for (QRadioButton* button : {rbEachDay, rbWeekdays, rbSingleDate, rbCustomDate})
        connect(button, &QRadioButton::toggled, this, date);
    for (QCheckBox* box : cbWeekday)
        connect(box, &QCheckBox::toggled, this, date);
    connect(dtpDate, &QDateEdit::dateChanged, this, date);
    const auto time = [this] { UpdateTimeControls(); };
    for (QRadioButton* button : {rbEachHour, rbSingleTime, rbCustomTime})
        connect(button, &QRadioButton::toggled, this, time);
    connect(dtpTime, &QTimeEdit::timeChanged, this, time);
    // The date pattern edits need no such connection, as nothing is derived from them. The time
    // edits do: in the user defined form edEachMinute and edEachSecond mirror edMinute and
    // edSecond.
    for (QLineEdit* edit : {edEachMinute, edEachSecond, edHour, edMinute, edSecond})
        connect(edit, &QLineEdit::textChanged, this, time);
    connect(cbExpires, &QCheckBox::toggled, this, [this] { UpdateExpiryControls(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { OkClicked(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Nothing was connected while the defaults were set, so the enabled states and the derived
    // texts are brought into line here.
    UpdateDateControls();
    UpdateTimeControls();
    UpdateExpiryControls();
}

TEditEventForm::~TEditEventForm() = default;

// A null event is ignored and leaves the dialog with whatever it had before.
void TEditEventForm::SetItem(const IEventListItemPtr& iValue) {
    if (!iValue)
        return;
    // All six patterns are parsed before fItem or any control changes. If one of them raises, the
    // dialog still shows its former state and fUpdating is not left set.
    const TByteSet months = TextToByteSet(iValue->GetMonth(), MonthMask());
    const TByteSet days = TextToByteSet(iValue->GetDay(), DayMask());
    const TByteSet weekdays = TextToByteSet(iValue->GetWeekday(), WeekdayMask());
    const TByteSet hours = TextToByteSet(iValue->GetHour(), HourMask());
    const TByteSet minutes = TextToByteSet(iValue->GetMinute(), MinuteMask());
    const TByteSet seconds = TextToByteSet(iValue->GetSecond(), MinuteMask());
    const qint32 year = iValue->GetYear();
    fItem = iValue;
    {
        const QSignalBlocker blockDate(dtpDate);
        // While this is set the date and time handlers return at once, so nothing is derived from
        // a half-loaded event. The calls after this block then do it in one go.
        fUpdating = true;
        edDescription->setText(iValue->GetDescription());
        const bool fullDays = days == DayMask() && months == MonthMask();
        // One day of one month of a year: a date the picker can show (30 February is none).
        const QDate single = days.count() == 1 && months.count() == 1 && year > 0
                                 ? QDate(year, ByteSetFirst(months), ByteSetFirst(days))
                                 : QDate();
        // From the simplest form to the most general. All days and months with all weekdays is
        // "each day"; with fewer weekdays, say 1-5, it is the weekday form with Monday to Friday
        // ticked. Next comes a single valid date, and what is left is shown as patterns.
        if (fullDays && weekdays == WeekdayMask()) {
            rbEachDay->setChecked(true);
        } else if (fullDays) {
            rbWeekdays->setChecked(true);
            // Bit 0 is not used for weekdays, hence the shift by one: Monday is box 0 but number
            // 1.
            for (int day = 0; day < 7; ++day)
                cbWeekday[day]->setChecked(weekdays.test(std::size_t(day) + 1));
        } else if (single.isValid()) {
            rbSingleDate->setChecked(true);
            dtpDate->setDate(single);
        } else {
            rbCustomDate->setChecked(true);
            edDay->setText(ByteSetToText(days));
            edMonth->setText(ByteSetToText(months));
            edWeekday->setText(ByteSetToText(weekdays));
        }
        // Only the hours decide here. Minutes and seconds may be any pattern, since this form has
        // free edits for them.
        if (hours == HourMask()) {
            rbEachHour->setChecked(true);
            edEachMinute->setText(ByteSetToText(minutes));
            edEachSecond->setText(ByteSetToText(seconds));
        } else if (hours.count() == 1 && minutes.count() == 1 && seconds.count() == 1) {
            rbSingleTime->setChecked(true);
            // Each set has exactly one member at this point, so its first value is the whole
            // pattern: hours 14, minutes 5 and seconds 0 show as 14:05:00.
            dtpTime->setTime(QTime(ByteSetFirst(hours), ByteSetFirst(minutes), ByteSetFirst(seconds)));
        } else {
            rbCustomTime->setChecked(true);
            edHour->setText(ByteSetToText(hours));
            edMinute->setText(ByteSetToText(minutes));
            edSecond->setText(ByteSetToText(seconds));
        }
        const TDateTime expiration = iValue->GetExpiration();
        // An expiration of 0 stands for none, and OkClicked writes the same value when the box is
        // not ticked.
        cbExpires->setChecked(expiration > 0);
        if (expiration > 0) {
            QDate date;
            QTime time;
            DecodeDateTime(expiration, date, time);
            dtpExpireDate->setDate(date);
            dtpExpireTime->setTime(time);
        } else {
            // Gives the disabled pickers a sensible starting point in case the operator ticks the
            // box later.
            dtpExpireDate->setDate(QDate::currentDate());
            dtpExpireTime->setTime(QTime::currentTime());
        }
        cbRunInAutomation->setChecked(iValue->GetRunInAutomation());
        cbRunInAssist->setChecked(iValue->GetRunInAssist());
        fUpdating = false;
    }
    // Must follow the reset of fUpdating, or the first two would return without filling the
    // pattern edits for the simple forms.
    UpdateDateControls();
    UpdateTimeControls();
    UpdateExpiryControls();
    const IActionListPtr actions = iValue->GetActions();
    // The action form works on this clone, so its edits reach the event only through OkClicked. An
    // event without an action list leaves fActions null.
    fActions = actions ? std::dynamic_pointer_cast<IActionList>(actions->CloneList()) : nullptr;
    fActionForm->SetActionList(fActions);
}

// Enables the controls of the chosen date form and writes the pattern it stands for into edDay,
// edMonth and edWeekday. The user defined form has no branch of its own: the edits keep their
// text, so after "each day" the operator starts from 1-31, 1-12 and 1-7.
void TEditEventForm::UpdateDateControls() {
    if (fUpdating)
        return;
    fUpdating = true;
    for (QCheckBox* box : cbWeekday)
        box->setEnabled(rbWeekdays->isChecked());
    dtpDate->setEnabled(rbSingleDate->isChecked());
    for (QLineEdit* edit : {edDay, edMonth, edWeekday})
        edit->setEnabled(rbCustomDate->isChecked());
    if (rbEachDay->isChecked()) {
        edDay->setText(QStringLiteral("1-31"));
        edMonth->setText(QStringLiteral("1-12"));
        edWeekday->setText(QStringLiteral("1-7"));
    } else if (rbWeekdays->isChecked()) {
        TByteSet checked;
        for (int day = 0; day < 7; ++day)
            checked.set(std::size_t(day) + 1, cbWeekday[day]->isChecked());
        edDay->setText(QStringLiteral("1-31"));
        edMonth->setText(QStringLiteral("1-12"));
        edWeekday->setText(ByteSetToText(checked));
    } else if (rbSingleDate->isChecked()) {
        // 5 March becomes day "5" and month "3". The edits have no place for the year, which
        // OkClicked takes from the picker, and all weekdays are allowed so that the date alone
        // decides.
        edDay->setText(QString::number(dtpDate->date().day()));
        edMonth->setText(QString::number(dtpDate->date().month()));
        edWeekday->setText(QStringLiteral("1-7"));
    }
    fUpdating = false;
}

// Does for the time what UpdateDateControls does for the date, but also keeps the minute and
// second edits of the "each hour" form in step, so that they carry over when the form is changed.
void TEditEventForm::UpdateTimeControls() {
    if (fUpdating)
        return;
    fUpdating = true;
    edEachMinute->setEnabled(rbEachHour->isChecked());
    edEachSecond->setEnabled(rbEachHour->isChecked());
    dtpTime->setEnabled(rbSingleTime->isChecked());
    for (QLineEdit* edit : {edHour, edMinute, edSecond})
        edit->setEnabled(rbCustomTime->isChecked());
    if (rbEachHour->isChecked()) {
        // The edits of this form are the source here; in the other two forms they are the copy.
        edHour->setText(QStringLiteral("0-23"));
        edMinute->setText(edEachMinute->text());
        edSecond->setText(edEachSecond->text());
    } else if (rbSingleTime->isChecked()) {
        // At 14:05:30 the patterns become "14", "5" and "30". Switching to "each hour" afterwards
        // keeps 5 and 30 and widens the hours to 0-23.
        const QTime time = dtpTime->time();
        edHour->setText(QString::number(time.hour()));
        edMinute->setText(QString::number(time.minute()));
        edSecond->setText(QString::number(time.second()));
        edEachMinute->setText(edMinute->text());
        edEachSecond->setText(edSecond->text());
    } else {
        edEachMinute->setText(edMinute->text());
        edEachSecond->setText(edSecond->text());
    }
    fUpdating = false;
}

// Needs no fUpdating guard, since it changes only enabled states and no values.
void TEditEventForm::UpdateExpiryControls() {
    dtpExpireDate->setEnabled(cbExpires->isChecked());
    dtpExpireTime->setEnabled(cbExpires->isChecked());
}

void TEditEventForm::OkClicked() {
    if (fItem) {
        // Groups the setters below into one update of the event; it ends with this block, before
        // the dialog is accepted.
        TUpdateObject::TUpdateLocker update(*fItem);
        fItem->Invalidate();
        // A year is stored for a single date only. The other forms write 0, and SetItem asks for a
        // year above 0 before it shows a single date.
        fItem->SetYear(rbSingleDate->isChecked() ? dtpDate->date().year() : 0);
        // Read from the pattern edits for each form alike, which relies on the update handlers
        // having kept them current.
        fItem->SetMonth(edMonth->text());
        fItem->SetDay(edDay->text());
        fItem->SetWeekday(edWeekday->text());
        fItem->SetHour(edHour->text());
        fItem->SetMinute(edMinute->text());
        fItem->SetSecond(edSecond->text());
        fItem->SetDescription(edDescription->text());
        // Fills the event's own list from the edited clone instead of exchanging the list object.
        // Skipped when either of them is null.
        if (const IActionListPtr actions = fItem->GetActions(); actions && fActions)
            actions->Copy(fActions);
        fItem->SetExpiration(
            cbExpires->isChecked() ? EncodeDateTime(dtpExpireDate->date(), dtpExpireTime->time()) : 0);
        fItem->SetRunInAutomation(cbRunInAutomation->isChecked());
        fItem->SetRunInAssist(cbRunInAssist->isChecked());
    }
    // Without an event there is nothing to write, but the dialog still closes as accepted.
    accept();
}
