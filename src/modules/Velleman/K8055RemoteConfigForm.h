#pragma once

#include "GUI/Settings/ObjectLists/BaseConfigForm.h"
#include "modules/Velleman/K8055Remote.h"

class QSpinBox;
class TKeyedCommandEditor;

// The K8055 remote's dialog: the board's address, how often its inputs are read, and a
// command for each of its five inputs going on and off.
class TK8055RemoteConfigForm : public TBaseConfigForm {
    ONDALIS_CONFIG_FORM(TK8055RemoteConfigForm, TBaseConfigForm)
public:
    TK8055RemoteConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                           IInterfacePtr iObject);

    // 2 for a K8055 remote: above any dialog of remotes in general.
    static int SupportsObject(const IInterfacePtr& iObject);

    QSpinBox* GetDeviceAddressBox() const { return udDeviceAddress; }
    QSpinBox* GetUpdateIntervalBox() const { return udUpdateInterval; }
    TKeyedCommandEditor* GetOnEditor() const { return vlePortOn; }
    TKeyedCommandEditor* GetOffEditor() const { return vlePortOff; }

protected:
    void DoLoad() override;
    void DoSave() override;

private:
    IK8055RemotePtr Remote() const;

    QSpinBox* udDeviceAddress;
    QSpinBox* udUpdateInterval;
    TKeyedCommandEditor* vlePortOn;
    TKeyedCommandEditor* vlePortOff;
};
