#pragma once

#include "GUI/Settings/ObjectLists/BaseConfigForm.h"
#include "modules/DHD/RM4200DRemote.h"

class QComboBox;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class TCommandGridView;
class TMonitorMemo;

// The DHD console remote's dialog: its line, the commands of its 4096 logic addresses, its
// voice-tracking channels, and a monitor of the packets the console sends.
class TBaseRM4200DRemoteConfigForm : public TBaseConfigForm {
    ONDALIS_CONFIG_FORM(TBaseRM4200DRemoteConfigForm, TBaseConfigForm,
                        SupportsObjectAttribute::Of<IRM4200DRemote>())
public:
    TBaseRM4200DRemoteConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                                 IInterfacePtr iObject);
    ~TBaseRM4200DRemoteConfigForm() override;

    QTabWidget* GetPages() const { return pcMain; }
    QRadioButton* GetSerialRadio() const { return rbSerial; }
    QRadioButton* GetTCPRadio() const { return rbTCP; }
    QComboBox* GetSerialPortBox() const { return cbSerialPort; }
    QLineEdit* GetHostnameEdit() const { return edHostname; }
    QLineEdit* GetTCPPortEdit() const { return edTCPPort; }
    QLineEdit* GetVTPlayerAEdit() const { return edVTPlayerAChannel; }
    QLineEdit* GetVTPlayerBEdit() const { return edVTPlayerBChannel; }
    QLineEdit* GetVTMicEdit() const { return edVTMicChannel; }
    TCommandGridView* GetLogicGrid() const { return tvLogic; }
    TMonitorMemo* GetMonitor() const { return memMonitor; }

protected:
    void FormCreate() override;
    void DoLoad() override;
    // A TCP port that is no number keeps the remote's; one outside 0 to 65535 is refused.
    void DoSave() override;
    void DoProcessMessage(const IBaseMessagePtr& iMessage) override;

private:
    void UpdateEnabling();

    IRM4200DRemotePtr fRemote;
    IStringsPtr fCommandList;
    QTabWidget* pcMain;
    QRadioButton* rbSerial;
    QRadioButton* rbTCP;
    QComboBox* cbSerialPort;
    QLineEdit* edHostname;
    QLineEdit* edTCPPort;
    QLineEdit* edVTPlayerAChannel;
    QLineEdit* edVTPlayerBChannel;
    QLineEdit* edVTMicChannel;
    TCommandGridView* tvLogic = nullptr;
    TMonitorMemo* memMonitor;
};
