#pragma once

#include "GUI/ToolWindows/OnAir/OnAirStatusToolWindowForm.h"

// "On Air Switch": the on-air lamp that switches the instance to the other state when it
// is clicked; it shows the new state when the instance announces it.
class TOnAirSwitchToolWindowForm : public TOnAirStatusToolWindowForm {
    ONDALIS_FORM(TOnAirSwitchToolWindowForm, TOnAirStatusToolWindowForm, ClassIDAttribute("OnAirSwitch"),
                 ClassDescriptionAttribute("On Air Switch"))
public:
    TOnAirSwitchToolWindowForm(QWidget* iOwner, const IInstanceDataPtr& iInstance);

private:
    void SwitchTo(bool iOnAir);
};
