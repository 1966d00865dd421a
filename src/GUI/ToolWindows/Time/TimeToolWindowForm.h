#pragma once

#include "GUI/ToolWindows/Time/BaseTimeToolWindowForm.h"

// "Date or time": the instance's clock (the local time with the instance's time correction)
// in the time format, by default the locale's long time.
class TTimeToolWindowForm : public TBaseTimeToolWindowForm {
    ONDALIS_FORM(TTimeToolWindowForm, TBaseTimeToolWindowForm, ClassIDAttribute("Time"),
                 ClassDescriptionAttribute("Date or time"))
public:
    TTimeToolWindowForm(QWidget* iOwner, const IInstanceDataPtr& iInstance);

    // "Date or time (hh:nn:ss)": the description and the time format.
    QString GetCaption() const override;
    TDateTime GetTimeValue() override;

protected:
    // Opens the dialog that sets the instance clock.
    void PanelDoubleClicked() override;
};
