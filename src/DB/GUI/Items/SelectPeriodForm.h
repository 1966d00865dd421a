#pragma once

#include "GUI/Forms/BaseInstanceForm.h"

#include <QDate>

class QComboBox;
class QDateEdit;
class QPushButton;

// The entries of the period list, in the order shown.
enum class TSelectPeriod {
    spAll,
    spToday,
    spThisWeek,
    spThisMonth,
    spThisQuarter,
    spThisYear,
    spYesterday,
    spLastWeek,
    spLastMonth,
    spLastQuarter,
    spLastYear,
    spCustom
};

// The days of a period entry as seen on iToday; "All" and "Custom" leave the days as they are.
void GetPeriodDays(TSelectPeriod iPeriod, const QDate& iToday, QDate& ioFirstDay, QDate& ioLastDay);

// "Select Period": a range of days for a report. The last confirmed choice is kept in the
// instance's run-time data, so it lasts for the run and is never stored.
class TSelectPeriodForm : public TBaseInstanceForm {
    ONDALIS_FORM(TSelectPeriodForm, TBaseInstanceForm)
public:
    TSelectPeriodForm(QWidget* iOwner, const IInstanceDataPtr& iInstance);

    bool GetIsAll() const;
    QDate GetFirstDay() const;
    QDate GetLastDay() const;

    QComboBox* cbPeriod;
    QDateEdit* dtpFirstDay;
    QDateEdit* dtpLastDay;
    QPushButton* btnOk;
    QPushButton* btnCancel;

protected:
    void FormCreate() override;

private:
    void PeriodChange();
    void DateChange();
    void OkClick();

    bool fDontUpdate = false;
};
