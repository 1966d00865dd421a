/*
 * Turns a picked date and time into the instance's time correction, the number of seconds between
 * the instance clock and the computer's. FormCreate fills the pickers once and keeps the exact
 * time in fShown; SetClicked compares against it and stores the difference to the computer's time.
 * Reset stores zero without looking at the pickers, and Cancel leaves the correction alone.
 */
#include "GUI/ToolWindows/Time/AdjustTimeForm.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Routines/Translation.h"

#include <QDateEdit>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <cmath>

TAdjustTimeForm::TAdjustTimeForm(QWidget* iOwner, const IInstanceDataPtr& iInstance)
    : TBaseInstanceForm(iOwner, iInstance) {
    setWindowTitle(Translate("Adjust Internal Time"));
    auto* layout = new QVBoxLayout(this);
    // A small dialog of two pickers: it keeps the size its contents ask for.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* form = new QFormLayout;
    dtpTime = new QTimeEdit(this);
    dtpTime->setObjectName(QStringLiteral("dtpTime"));
    dtpTime->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    dtpDate = new QDateEdit(this);
    dtpDate->setObjectName(QStringLiteral("dtpDate"));
    dtpDate->setCalendarPopup(true);
    form->addRow(Translate("Time:"), dtpTime);
    form->addRow(Translate("Date:"), dtpDate);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(this);
    btnSet = buttons->addButton(Translate("Set"), QDialogButtonBox::AcceptRole);
    btnReset = buttons->addButton(Translate("Reset"), QDialogButtonBox::ResetRole);
    btnCancel = buttons->addButton(Translate("Cancel"), QDialogButtonBox::RejectRole);
    btnSet->setDefault(true);
    layout->addWidget(buttons);
    SetCancelButton(btnCancel);
    QObject::connect(btnSet, &QPushButton::clicked, this, [this] { SetClicked(); });
    QObject::connect(btnReset, &QPushButton::clicked, this, [this] { ResetClicked(); });
    QObject::connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TAdjustTimeForm::FormCreate() {
    TBaseInstanceForm::FormCreate();
    // The unrounded time is kept because the pickers cannot give back its fraction of a second.
    fShown = fInstance->FakeNow();
    const QDateTime shown = DateTimeToQDateTime(fShown);
    dtpDate->setDate(shown.date());
    dtpTime->setTime(shown.time());
}

TDateTime TAdjustTimeForm::ComputerNow() {
    // The instance clock includes the correction, so taking it off leaves the computer's time:
    // 12:00:30 with a correction of 30 gives 12:00:00. The correction is in seconds and TDateTime
    // counts days, hence the conversion.
    return fInstance->FakeNow() - SecondsToDays(fInstance->GetTimeCorrection());
}

void TAdjustTimeForm::SetClicked() {
    TDateTime picked = QDateTimeToDateTime(QDateTime(dtpDate->date(), dtpTime->time()));
    // The pickers show whole seconds: left as they opened, they stand for the exact time
    // they were given, so that Set alone keeps the correction.
    const QDateTime shown = DateTimeToQDateTime(fShown);
    // The times are compared as text to leave milliseconds out: 12:00:10.400 and 12:00:10.000
    // count as equal.
    if (dtpDate->date() == shown.date() && dtpTime->time().toString(QStringLiteral("HH:mm:ss")) ==
                                               shown.time().toString(QStringLiteral("HH:mm:ss")))
        picked = fShown;
    // The computer's time is read at the click. Picking 14:00:00 while it reads 13:58:30 stores
    // 90, and an earlier pick stores a negative number.
    fInstance->SetTimeCorrection(DaysToSeconds(picked - ComputerNow()));
    accept();
}

void TAdjustTimeForm::ResetClicked() {
    fInstance->SetTimeCorrection(0);
    accept();
}
