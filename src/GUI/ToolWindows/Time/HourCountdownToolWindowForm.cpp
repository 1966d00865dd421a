#include "GUI/ToolWindows/Time/HourCountdownToolWindowForm.h"

#include "Classes/Instance/InstanceData.h"

#include <cmath>

THourCountdownToolWindowForm::THourCountdownToolWindowForm(QWidget* iOwner, const IInstanceDataPtr& iInstance)
    : TBaseTimeToolWindowForm(iOwner, iInstance) {
    fTimeFormat = QStringLiteral("nn:ss");
    fTextFormat = QStringLiteral("- %s");
}

TDateTime THourCountdownToolWindowForm::HourCountdownValue(TDateTime iNow) {
    const double hours = iNow * 24.0;
    const double left = 1.0 - (hours - std::floor(hours));
    // Rounded to the microsecond first: a day fraction is never exact, and a hair above a
    // whole second must not count as one more.
    const double seconds = std::ceil(std::round(left * 3600.0 * 1e6) / 1e6);
    return SecondsToDays(seconds);
}

TDateTime THourCountdownToolWindowForm::GetTimeValue() {
    return HourCountdownValue(fInstance->FakeNow());
}
