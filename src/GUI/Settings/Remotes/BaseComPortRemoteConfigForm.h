#pragma once

#include "Classes/Remote/BaseComPortRemote.h"
#include "GUI/Settings/ObjectLists/BaseConfigForm.h"

class QComboBox;

// The dialog of the remotes on a serial port: the port, chosen among the computer's ports.
// The port's line settings are on the settings page of the serial ports.
class TBaseComPortRemoteConfigForm : public TBaseConfigForm {
    ONDALIS_CONFIG_FORM(TBaseComPortRemoteConfigForm, TBaseConfigForm,
                        SupportsObjectAttribute::Of<IBaseComPortRemote>())
public:
    TBaseComPortRemoteConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                                 IInterfacePtr iObject);

    QComboBox* GetPortBox() const { return cbPort; }

protected:
    void FormCreate() override;
    // A port that the list does not hold selects the first entry.
    void DoLoad() override;
    void DoSave() override;

private:
    QComboBox* cbPort;
};
