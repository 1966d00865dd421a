#pragma once

#include "GUI/ToolWindows/Time/BaseTimeToolWindowForm.h"

// "Countdown to top of the hour": the whole seconds left to the next full hour of the
// instance's clock, rounded up, so that the display reaches zero as the hour begins.
class THourCountdownToolWindowForm : public TBaseTimeToolWindowForm {
    ONDALIS_FORM(THourCountdownToolWindowForm, TBaseTimeToolWindowForm, ClassIDAttribute("HourCountdown"),
                 ClassDescriptionAttribute("Countdown to top of the hour"))
public:
    THourCountdownToolWindowForm(QWidget* iOwner, const IInstanceDataPtr& iInstance);

    TDateTime GetTimeValue() override;
    // The value at the instance time iNow.
    static TDateTime HourCountdownValue(TDateTime iNow);
};
