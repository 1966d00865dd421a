#pragma once

#include "GUI/ToolWindows/Base/BaseToolWindowConfigForm.h"

class QComboBox;
class QLabel;
class TBassFileEncoderSettings;

// The aircheck recorder's settings dialog: the page "General" with the input and the file
// format, edited as a copy that only OK gives the window.
class TAircheckRecorderToolWindowConfigForm : public TBaseToolWindowConfigForm {
    ONDALIS_FORM(TAircheckRecorderToolWindowConfigForm, TBaseToolWindowConfigForm)
public:
    TAircheckRecorderToolWindowConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                          TBaseToolWindowForm* iForm);

    // 2 for an aircheck recorder, else 0.
    static int SupportsObject(const IInterfacePtr& iObject);

    void LoadValues() override;
    void SaveValues() override;
    // The settings copy's own dialog, then its new summary.
    void ChangeClicked();

    QComboBox* GetInputBox() const { return cbInput; }
    QLabel* GetSummaryLabel() const { return lblFormat; }
    const std::shared_ptr<TBassFileEncoderSettings>& GetSettingsCopy() const { return fEncoderSettings; }

private:
    std::shared_ptr<TBassFileEncoderSettings> fEncoderSettings;
    QComboBox* cbInput;
    QLabel* lblFormat;
};
