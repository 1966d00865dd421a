#pragma once

#include "GUI/ToolWindows/Base/BaseToolWindowConfigForm.h"

class QLabel;
class TLEDClock;

// The LED clock's settings dialog: the page "Appearance" with a running clock that shows
// the dot and background colours as they are chosen.
class TLEDClockToolWindowConfigForm : public TBaseToolWindowConfigForm {
    ONDALIS_FORM(TLEDClockToolWindowConfigForm, TBaseToolWindowConfigForm)
public:
    TLEDClockToolWindowConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                  TBaseToolWindowForm* iForm);

    // 2 for an LED clock, else 0.
    static int SupportsObject(const IInterfacePtr& iObject);

    void LoadValues() override;
    void SaveValues() override;

    TLEDClock* GetPreview() const { return fPreview; }
    void SetDotColor(TColor iColor);
    void SetBackgroundColor(TColor iColor);

private:
    TLEDClock* fPreview;
    QLabel* shDotColor;
    QLabel* shBackgroundColor;
};
