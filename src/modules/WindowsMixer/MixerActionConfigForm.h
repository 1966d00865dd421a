#pragma once

#include "GUI/Settings/Actions/BaseActionConfigForm.h"
#include "modules/WindowsMixer/MixerDevice.h"

class QComboBox;

// The mixer actions' dialog: the device, its destination line and the source, "(All channels)"
// for the destination as a whole. A device that cannot be opened leaves the lists empty but
// for "(All channels)".
class TMixerActionConfigForm : public TBaseActionConfigForm {
    ONDALIS_CONFIG_FORM(TMixerActionConfigForm, TBaseActionConfigForm)
public:
    TMixerActionConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                           IInterfacePtr iObject);

    // 2 for the mixer actions, above the generic action dialog.
    static int SupportsObject(const IInterfacePtr& iObject);

    QComboBox* GetDeviceBox() const { return cbDevice; }
    QComboBox* GetDestinationBox() const { return cbDestination; }
    QComboBox* GetSourceBox() const { return cbSource; }

protected:
    void FormCreate() override;
    void DoLoad() override;
    void DoSave() override;

private:
    IMixerDevicePtr OpenSelected();
    void FillDestinations();
    void FillSources();
    void DeviceChanged();

    IMixerSystemPtr fMixers;
    QComboBox* cbDevice;
    QComboBox* cbDestination;
    QComboBox* cbSource;
};
