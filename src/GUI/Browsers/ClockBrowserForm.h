#pragma once

#include "GUI/Browsers/BaseBrowserForm.h"

class QLabel;
class QTimer;

// "Clock": the instance's time, large, in the browser panel.
class TClockBrowserForm final : public TBaseBrowserForm {
    ONDALIS_FORM(TClockBrowserForm, TBaseBrowserForm, ClassIDAttribute("ClockBrowser"),
                 ClassDescriptionAttribute("Clock"))
public:
    using TBaseBrowserForm::TBaseBrowserForm;
    ~TClockBrowserForm() override;

    TBrowserImage GetImage() const override { return TBrowserImage::biClock; }
    QString GetTimeText() const;
    // One tick of the timer: the label shows the instance's time now.
    void TimerStep();

protected:
    void FormCreate() override;

private:
    QString fFormatString;
    QLabel* lblTime = nullptr;
    QTimer* timTimer = nullptr;
};
