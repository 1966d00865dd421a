#pragma once

#include "Classes/Routines/DateTime.h"
#include "GUI/Forms/BaseInstanceForm.h"

class QDateEdit;
class QPushButton;
class QTimeEdit;

// "Adjust Internal Time": sets the instance clock (the computer's local time plus the
// instance's time correction) to the date and time picked, or gives the correction up. The
// pickers start at the instance clock as the dialog opens and do not run on.
class TAdjustTimeForm : public TBaseInstanceForm {
    ONDALIS_FORM(TAdjustTimeForm, TBaseInstanceForm)
public:
    TAdjustTimeForm(QWidget* iOwner, const IInstanceDataPtr& iInstance);

    QTimeEdit* GetTimePicker() const { return dtpTime; }
    QDateEdit* GetDatePicker() const { return dtpDate; }
    QPushButton* GetSetButton() const { return btnSet; }
    QPushButton* GetResetButton() const { return btnReset; }
    QPushButton* GetCancelButton() const { return btnCancel; }

    // The picked instance time less the computer's time now becomes the correction.
    void SetClicked();
    // No correction: the instance clock is the computer's again.
    void ResetClicked();

protected:
    void FormCreate() override;

private:
    // The computer's local time, as the instance reads it.
    TDateTime ComputerNow();

    TDateTime fShown = 0;
    QTimeEdit* dtpTime;
    QDateEdit* dtpDate;
    QPushButton* btnSet;
    QPushButton* btnReset;
    QPushButton* btnCancel;
};
