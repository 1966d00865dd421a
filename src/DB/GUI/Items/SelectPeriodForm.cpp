/*
 * Works out the first and last day of a named period and runs the dialog in which a user picks
 * one. GetPeriodDays does the date arithmetic, and the form feeds it the instance's current day.
 * Choosing a list entry fills the two date fields, while editing a date moves the list to
 * "Custom"; fDontUpdate keeps these two directions from triggering each other. FormCreate restores
 * what OkClick last stored, so the text the two share must keep the same layout.
 */
#include "DB/GUI/Items/SelectPeriodForm.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Routines/DateTime.h"
#include "Classes/Routines/Translation.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString cRememberedKey = QStringLiteral("SelectPeriod");

// Goes back month by month to January, April, July or October, whose numbers leave 1 when divided
// by 3. 20 August: 8 % 3 is 2, so one step back gives 1 July.
QDate QuarterStart(QDate iDay) {
    QDate result(iDay.year(), iDay.month(), 1);
    while (result.month() % 3 != 1)
        result = result.addMonths(-1);
    return result;
}

// daysInMonth() takes leap years into account: February 2024 ends on the 29th.
QDate MonthEnd(const QDate& iMonth) {
    return QDate(iMonth.year(), iMonth.month(), iMonth.daysInMonth());
}

} // namespace

void GetPeriodDays(TSelectPeriod iPeriod, const QDate& iToday, QDate& ioFirstDay, QDate& ioLastDay) {
    const auto week = [&](const QDate& iDay) {
        // Qt counts Monday as 1 and Sunday as 7, so weeks run from Monday to Sunday. A Wednesday
        // (3) goes back two days, a Sunday six.
        ioFirstDay = iDay.addDays(1 - iDay.dayOfWeek());
        ioLastDay = ioFirstDay.addDays(6);
    };
    const auto month = [&](const QDate& iDay) {
        ioFirstDay = QDate(iDay.year(), iDay.month(), 1);
        ioLastDay = MonthEnd(ioFirstDay);
    };
    const auto quarter = [&](const QDate& iDay) {
        ioFirstDay = QuarterStart(iDay);
        ioLastDay = MonthEnd(ioFirstDay.addMonths(2));
    };
    switch (iPeriod) {
    // The caller's days must hold usable values beforehand, as these two entries write nothing.
    case TSelectPeriod::spAll:
    case TSelectPeriod::spCustom:
        break;
    case TSelectPeriod::spToday:
        ioFirstDay = ioLastDay = iToday;
        break;
    case TSelectPeriod::spThisWeek:
        week(iToday);
        break;
    case TSelectPeriod::spThisMonth:
        month(iToday);
        break;
    case TSelectPeriod::spThisQuarter:
        quarter(iToday);
        break;
    case TSelectPeriod::spThisYear:
        ioFirstDay = QDate(iToday.year(), 1, 1);
        ioLastDay = QDate(iToday.year(), 12, 31);
        break;
    case TSelectPeriod::spYesterday:
        ioFirstDay = ioLastDay = iToday.addDays(-1);
        break;
    case TSelectPeriod::spLastWeek:
        week(iToday.addDays(-7));
        break;
    case TSelectPeriod::spLastMonth:
        // addMonths() shortens a day the target month lacks, so 31 March becomes the last day of
        // February and does not spill back into March.
        month(iToday.addMonths(-1));
        break;
    case TSelectPeriod::spLastQuarter:
        // Three months back always lands in the previous quarter: 31 May 2024 becomes 29 February,
        // which gives 1 January to 31 March.
        quarter(iToday.addMonths(-3));
        break;
    case TSelectPeriod::spLastYear:
        ioFirstDay = QDate(iToday.year() - 1, 1, 1);
        ioLastDay = QDate(iToday.year() - 1, 12, 31);
        break;
    }
}

TSelectPeriodForm::TSelectPeriodForm(QWidget* iOwner, const IInstanceDataPtr& iInstance)
    : TBaseInstanceForm(iOwner, iInstance) {
    setWindowTitle(Translate("Select Period"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    cbPeriod = new QComboBox(this);
    cbPeriod->setObjectName(QStringLiteral("cbPeriod"));
    // The position in this list is cast to TSelectPeriod and back, so the order and number of
    // entries must match the enum.
    for (const char* entry : {"All", "Today", "This week", "This month", "This quarter", "This year",
                              "Yesterday", "Last week", "Last month", "Last quarter", "Last year", "Custom"})
        cbPeriod->addItem(Translate(entry));
    form->addRow(Translate("Period:"), cbPeriod);
    dtpFirstDay = new QDateEdit(this);
    dtpLastDay = new QDateEdit(this);
    for (QDateEdit* edit : {dtpFirstDay, dtpLastDay}) {
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(QLocale().dateFormat(QLocale::LongFormat));
    }
    form->addRow(Translate("First day:"), dtpFirstDay);
    form->addRow(Translate("Last day:"), dtpLastDay);
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnOk = new QPushButton(Translate("OK"), this);
    btnOk->setDefault(true);
    btnCancel = new QPushButton(Translate("Cancel"), this);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    SetCancelButton(btnCancel);
    connect(btnOk, &QPushButton::clicked, this, [this] { OkClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Connected after the entries are added, so filling the list does not yet run PeriodChange.
    connect(cbPeriod, &QComboBox::currentIndexChanged, this, [this] { PeriodChange(); });
    connect(dtpFirstDay, &QDateEdit::dateChanged, this, [this] { DateChange(); });
    connect(dtpLastDay, &QDateEdit::dateChanged, this, [this] { DateChange(); });
}

void TSelectPeriodForm::FormCreate() {
    TBaseInstanceForm::FormCreate();
    // Setting the start values must not count as user input, or the first setDate() could switch
    // the list to "Custom".
    fDontUpdate = true;
    const QDate today = DateTimeToQDateTime(fInstance->FakeNow()).date();
    dtpFirstDay->setDate(today);
    dtpLastDay->setDate(today);
    int index = int(TSelectPeriod::spToday);
    // "index;first day;last day" of the last confirmation.
    const QStringList remembered = fInstance->GetRuntimeData(cRememberedKey).split(QLatin1Char(';'));
    if (remembered.size() == 3) {
        bool ok = false;
        const int stored = remembered[0].toInt(&ok);
        const QDate first = QDate::fromString(remembered[1], Qt::ISODate);
        const QDate last = QDate::fromString(remembered[2], Qt::ISODate);
        // A damaged or out-of-range text is ignored as a whole, which leaves "Today" selected.
        if (ok && stored >= 0 && stored < cbPeriod->count() && first.isValid() && last.isValid()) {
            index = stored;
            dtpFirstDay->setDate(first);
            dtpLastDay->setDate(last);
        }
    }
    cbPeriod->setCurrentIndex(index);
    fDontUpdate = false;
    // Relative entries are worked out afresh: a remembered "Today" shows the current day, not the
    // stored one. Only "All" and "Custom" keep the stored days.
    PeriodChange();
}

// The date fields keep their days under "All", so a caller has to ask this before using them.
bool TSelectPeriodForm::GetIsAll() const {
    return cbPeriod->currentIndex() == int(TSelectPeriod::spAll);
}

QDate TSelectPeriodForm::GetFirstDay() const {
    return dtpFirstDay->date();
}

QDate TSelectPeriodForm::GetLastDay() const {
    return dtpLastDay->date();
}

void TSelectPeriodForm::PeriodChange() {
    if (fDontUpdate || cbPeriod->currentIndex() < 0)
        return;
    // The present days go in as start values because "All" and "Custom" hand them back unchanged.
    QDate first = dtpFirstDay->date();
    QDate last = dtpLastDay->date();
    GetPeriodDays(TSelectPeriod(cbPeriod->currentIndex()), DateTimeToQDateTime(fInstance->FakeNow()).date(),
                  first, last);
    // Without the guard, DateChange would answer these setDate() calls by moving the list to
    // "Custom".
    fDontUpdate = true;
    dtpFirstDay->setDate(first);
    dtpLastDay->setDate(last);
    fDontUpdate = false;
}

void TSelectPeriodForm::DateChange() {
    if (fDontUpdate)
        return;
    fDontUpdate = true;
    cbPeriod->setCurrentIndex(int(TSelectPeriod::spCustom));
    fDontUpdate = false;
}

// Stores the choice in the form FormCreate splits again, for example "11;2024-03-01;2024-03-15"
// for a custom range. Cancel does not come through here, so the earlier choice stays remembered.
void TSelectPeriodForm::OkClick() {
    fInstance->SetRuntimeData(
        cRememberedKey, QStringLiteral("%1;%2;%3")
                            .arg(cbPeriod->currentIndex())
                            .arg(GetFirstDay().toString(Qt::ISODate), GetLastDay().toString(Qt::ISODate)));
    accept();
}
