#pragma once

#include "GUI/Settings/ObjectLists/BaseConfigForm.h"
#include "modules/IOWarrior/IOWarriorRemote.h"

#include <utility>
#include <vector>

class QComboBox;
class QTabWidget;
class QTableWidget;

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
    QTableWidget* GetOnEditor() const { return vleOn; }
    QTableWidget* GetOffEditor() const { return vleOff; }

protected:
    void DoLoad() override;
    void DoSave() override;

private:
    TIOWarriorRemote& Remote() const;
    void DeviceChanged();
    // Rows 0 to iPins - 1: those there keep what was typed, new ones take iStored's command.
    void Fit(QTableWidget* iEditor, int iPins, const QStringList& iStored);
    static QStringList Commands(const QTableWidget* iEditor);

    // Serial number and pin count of each board in the list.
    std::vector<std::pair<QString, int>> fDevices;
    QStringList fStoredOn;
    QStringList fStoredOff;
    QComboBox* cbDevice;
    QTabWidget* pcButtons;
    QTableWidget* vleOn;
    QTableWidget* vleOff;
};
