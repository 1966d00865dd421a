#pragma once

#include "GUI/Settings/ObjectLists/BaseConfigForm.h"
#include "modules/WindowsMidi/MidiRemote.h"

#include <QByteArray>

#include <deque>

class QCheckBox;
class QComboBox;
class QTabWidget;
class QTreeWidget;
class TEditMidiCommandsForm;

// One message that the monitor shows.
struct TMidiMessage {
    int Status = 0;
    int Data1 = 0;
    int Data2 = 0;
    bool SysEx = false;
    QByteArray SysExData;
    // 1 once a command was made of it: the row's tick.
    int WasAdded = 0;
    // Tells it from the others while rows come and go.
    quint64 Serial = 0;
};

// The MIDI remote's dialog: its input device, its commands (a working copy that reaches the
// remote on OK) and a monitor of what the device sends, where a double-clicked message
// becomes a new command. The monitor holds the device open while it runs, unless the remote
// itself works and holds it already; it keeps the newest cMaxMonitorMessages messages.
class TMidiRemoteConfigForm : public TBaseConfigForm {
    ONDALIS_CONFIG_FORM(TMidiRemoteConfigForm, TBaseConfigForm, SupportsObjectAttribute::Of<IMidiRemote>())
public:
    static constexpr int cMaxMonitorMessages = 1000;

    TMidiRemoteConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                          IInterfacePtr iObject);
    ~TMidiRemoteConfigForm() override;

    QTabWidget* GetPages() const { return pcMain; }
    QComboBox* GetDeviceBox() const { return cbDevice; }
    QCheckBox* GetMonitorBox() const { return cbMonitorEnable; }
    QTreeWidget* GetMonitor() const { return vstMonitor; }
    TEditMidiCommandsForm* GetCommandsPage() const { return fCommandsEditForm; }
    const IMidiCommandListPtr& GetWorkingCommands() const { return fClonedCommands; }
    const std::deque<TMidiMessage>& GetMonitorMessages() const { return fMonitorMessages; }

    // The focused monitor row made a command, through the command's dialog.
    void MonitorDoubleClicked();

protected:
    void FormCreate() override;
    void DoLoad() override;
    void DoSave() override;
    void DoProcessMessage(const IBaseMessagePtr& iMessage) override;

private:
    IMidiRemotePtr Remote() const;
    void DeviceChanged();
    void MonitorClicked();
    void Append(TMidiMessage iMessage);
    void ShowRow(int iRow);

    IMidiModulePtr fModule;
    bool fActiveAndEnabled = false;
    bool fDeviceAcquired = false;
    int fAcquiredDevice = -1;
    IMidiCommandListPtr fClonedCommands;
    TEditMidiCommandsForm* fCommandsEditForm = nullptr;
    std::deque<TMidiMessage> fMonitorMessages;
    quint64 fNextSerial = 0;
    QTabWidget* pcMain;
    QComboBox* cbDevice;
    QCheckBox* cbMonitorEnable;
    QTreeWidget* vstMonitor;
};
