/*
 * Declares a window around a single clock control, which it hands out so that the settings dialog
 * can read and set the colours directly.
 */
#pragma once

#include "GUI/ToolWindows/Base/BaseToolWindowForm.h"

class TLEDClock;

// "LED Clock": the dot clock filling the window, with its dot and background colours.
class TLEDClockToolWindowForm : public TBaseToolWindowForm {
    ONDALIS_FORM(TLEDClockToolWindowForm, TBaseToolWindowForm, ClassIDAttribute("LEDClock"),
                 ClassDescriptionAttribute("LED Clock"))
public:
    static constexpr int cPreferredHeight = 150;

    TLEDClockToolWindowForm(QWidget* iOwner, const IInstanceDataPtr& iInstance);
    ~TLEDClockToolWindowForm() override;

    TLEDClock* GetLEDClock() const { return fLEDClock; }
    int GetPreferredHeight() const override { return cPreferredHeight; }
    TBaseToolWindowConfigForm* GetConfigForm(QWidget* iOwner) override;
    IConfigValuesPtr GetConfig() override;
    void SetConfig(const IConfigValuesPtr& iConfig) override;

private:
    // Made in the constructor and not replaced; as a child of the main panel it is deleted by Qt.
    TLEDClock* fLEDClock;
};
