#pragma once

#include "GUI/ToolWindows/Time/BaseTimeToolWindowForm.h"
#include "GUI/ToolWindows/Time/PlayerCountdownType.h"

// "Player countdown": one time figure of the item on the player that started last (its
// remaining or elapsed time, duration, ramps, end-of-file warning or outro), looked up
// again on every tick. The panel shows the figure itself, not put into the text format.
// With auto-hide the window hides while it has nothing to show.
class TPlayerCountdownToolWindowForm : public TBaseTimeToolWindowForm {
    ONDALIS_FORM(TPlayerCountdownToolWindowForm, TBaseTimeToolWindowForm, ClassIDAttribute("PlayerCountdown"),
                 ClassDescriptionAttribute("Player countdown"))
public:
    TPlayerCountdownToolWindowForm(QWidget* iOwner, const IInstanceDataPtr& iInstance);

    TToolWindowCapabilities GetCapabilities() const override { return {TToolWindowCapability::twcAutoHide}; }
    // "Player countdown (Remaining time)": the description and the type's caption.
    QString GetCaption() const override;
    TBaseToolWindowConfigForm* GetConfigForm(QWidget* iOwner) override;
    IConfigValuesPtr GetConfig() override;
    void SetConfig(const IConfigValuesPtr& iConfig) override;
    QString GetTimeText() override;

    TPlayerCountdownType GetCountdownType() const { return fCountdownType; }
    void SetCountdownType(TPlayerCountdownType iValue) { fCountdownType = iValue; }
    TPlayerCountdownOptions GetCountdownOptions() const { return fCountdownOptions; }
    void SetCountdownOptions(TPlayerCountdownOptions iValue) { fCountdownOptions = iValue; }

    // A time left, formatted: rounded up to the finest unit the format shows, so that the
    // text reaches zero at the sample where the time left does, not a unit before it.
    static QString FormatTimeLeft(const QString& iFormat, double iSeconds);

private:
    // The text of this tick; empty when there is nothing to show.
    QString ComputeText();

    TPlayerCountdownType fCountdownType = TPlayerCountdownType::pctRemain;
    TPlayerCountdownOptions fCountdownOptions{TPlayerCountdownOption::pcoEOFWarningAfterEffectiveEnd};
    QString fRampSeparator;
};
