#pragma once

#include "GUI/Settings/Remotes/ConsoleLibraryRemoteConfigForm.h"
#include "modules/Selvane/SelvaneRemote.h"

class QLineEdit;

using TSelvaneRemoteConfigFormBase = TConsoleLibraryRemoteConfigForm<ISelvaneRemote, TSelvaneTraits>;

// The Selvane console's dialog: besides the console dialogs' pages, the commands of its 16
// switches and the network library's host and ports.
class TSelvaneRemoteConfigForm : public TSelvaneRemoteConfigFormBase {
    ONDALIS_CONFIG_FORM(TSelvaneRemoteConfigForm, TSelvaneRemoteConfigFormBase)
public:
    TSelvaneRemoteConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                             IInterfacePtr iObject);

    static int SupportsObject(const IInterfacePtr& iObject);

    QLineEdit* GetHostEdit() const { return edHost; }
    QLineEdit* GetSendPortEdit() const { return edSendPort; }
    QLineEdit* GetReceivePortEdit() const { return edReceivePort; }

protected:
    QString GetSwitchCommand(int iRow, bool iOn) override;
    void SetSwitchCommand(int iRow, bool iOn, const QString& iValue) override;
    void DoLoad() override;
    // A port that is no number keeps the remote's.
    void DoSave() override;

private:
    QLineEdit* edHost;
    QLineEdit* edSendPort;
    QLineEdit* edReceivePort;
};
