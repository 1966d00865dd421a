#pragma once

#include "GUI/Settings/Actions/BaseActionConfigForm.h"

#include <QComboBox>

class QRadioButton;

// The switch-input action's dialog: which input, and whether it goes on or off.
class TEncoderSwitchInputActionConfigForm : public TBaseActionConfigForm {
    ONDALIS_CONFIG_FORM(TEncoderSwitchInputActionConfigForm, TBaseActionConfigForm)
    ONDALIS_FORM_LINKS(TEncoderSwitchInputActionConfigForm,
                       LinkTo(&TEncoderSwitchInputActionConfigForm::cbInput, "Input"))
public:
    TEncoderSwitchInputActionConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                                        IInterfacePtr iObject);

    // 2 for a switch-input action, else 0.
    static int SupportsObject(const IInterfacePtr& iObject);

    QComboBox* GetInputList() const { return cbInput; }
    QRadioButton* GetOnButton() const { return rbNewStateOn; }
    QRadioButton* GetOffButton() const { return rbNewStateOff; }

protected:
    void DoLoad() override;
    void DoSave() override;

private:
    QComboBox* cbInput;
    QRadioButton* rbNewStateOn;
    QRadioButton* rbNewStateOff;
};
