#pragma once

#include "GUI/Settings/ObjectLists/BaseConfigForm.h"
#include "modules/IOWarrior/IOWarriorRemote.h"

#include <utility>
#include <vector>

class QComboBox;
class QTabWidget;
class TKeyedCommandEditor;

// The IO-Warrior remote's dialog: the board, out of those present now, and a command for
// each of its pins going on and off. A remote whose board is not plugged in keeps its board
// and its commands through OK.
class TIOWarriorRemoteConfigForm : public TBaseConfigForm {
    ONDALIS_CONFIG_FORM(TIOWarriorRemoteConfigForm, TBaseConfigForm,
                        SupportsObjectAttribute::Of<IIOWarriorRemote>())
public:
    TIOWarriorRemoteConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                               IInterfacePtr iObject);

    QComboBox* GetDeviceBox() const { return cbDevice; }
    QTabWidget* GetPages() const { return pcButtons; }
    TKeyedCommandEditor* GetOnEditor() const { return vleOn; }
    TKeyedCommandEditor* GetOffEditor() const { return vleOff; }

protected:
    void DoLoad() override;
    void DoSave() override;

private:
    TIOWarriorRemote& Remote() const;
    void DeviceChanged();

    // Serial number and pin count of each board in the list.
    std::vector<std::pair<QString, int>> fDevices;
    QStringList fStoredOn;
    QStringList fStoredOff;
    QComboBox* cbDevice;
    QTabWidget* pcButtons;
    TKeyedCommandEditor* vleOn;
    TKeyedCommandEditor* vleOff;
};
