#pragma once

#include "GUI/Settings/Actions/StringActionConfigForm.h"

class QComboBox;

// The dialog of an action that sends data to a serial port: the data, and the port among
// the ports the instance knows. A port it does not know is not kept.
class TComPortActionConfigForm : public TBaseStringActionConfigForm {
    ONDALIS_CONFIG_FORM(TComPortActionConfigForm, TBaseStringActionConfigForm)
public:
    TComPortActionConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                             IInterfacePtr iObject);

    static int SupportsObject(const IInterfacePtr& iObject);

    QComboBox* GetPortBox() const { return cbPort; }

protected:
    void DoLoad() override;
    void DoSave() override;

private:
    QComboBox* cbPort;
};
