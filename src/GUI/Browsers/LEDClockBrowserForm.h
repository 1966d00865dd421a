#pragma once

#include "GUI/Browsers/BaseBrowserForm.h"

class TLEDClock;

// "LED Clock": the instance's time as a circular LED studio clock filling the page.
class TLEDClockBrowserForm final : public TBaseBrowserForm {
    ONDALIS_FORM(TLEDClockBrowserForm, TBaseBrowserForm, ClassIDAttribute("LEDClockBrowser"),
                 ClassDescriptionAttribute("LED Clock"))
public:
    using TBaseBrowserForm::TBaseBrowserForm;
    ~TLEDClockBrowserForm() override;

    TBrowserImage GetImage() const override { return TBrowserImage::biClock; }
    TLEDClock* GetClock() const { return fClock; }

protected:
    void FormCreate() override;

private:
    TLEDClock* fClock = nullptr;
};
