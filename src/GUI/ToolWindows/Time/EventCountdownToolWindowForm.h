#pragma once

#include "GUI/ToolWindows/Time/BaseTimeToolWindowForm.h"

// "Countdown to next event": the whole seconds to the earliest next event of any playlist
// in playback, "----" when none is scheduled (and then hidden when it hides itself).
class TEventCountdownToolWindowForm : public TBaseTimeToolWindowForm {
    ONDALIS_FORM(TEventCountdownToolWindowForm, TBaseTimeToolWindowForm, ClassIDAttribute("EventCountdown"),
                 ClassDescriptionAttribute("Countdown to next event"))
public:
    TEventCountdownToolWindowForm(QWidget* iOwner, const IInstanceDataPtr& iInstance);

    TToolWindowCapabilities GetCapabilities() const override { return {TToolWindowCapability::twcAutoHide}; }
    QString GetTimeText() override;
};
