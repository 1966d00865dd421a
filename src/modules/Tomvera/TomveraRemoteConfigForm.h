/*
 * Declares the Tomvera dialog as the shared console dialog, instantiated for ITomveraRemote, plus
 * three controls for the library's options.
 */
#pragma once

#include "GUI/Settings/Remotes/ConsoleLibraryRemoteConfigForm.h"
#include "modules/Tomvera/TomveraRemote.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

using TTomveraRemoteConfigFormBase = TConsoleLibraryRemoteConfigForm<ITomveraRemote, TTomveraTraits>;

// The Tomvera console's dialog: besides the console dialogs' pages, the commands of its 38
// control signals and the library's read mode.
class TTomveraRemoteConfigForm : public TTomveraRemoteConfigFormBase {
    ONDALIS_CONFIG_FORM(TTomveraRemoteConfigForm, TTomveraRemoteConfigFormBase)
public:
    TTomveraRemoteConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                             IInterfacePtr iObject);

    static int SupportsObject(const IInterfacePtr& iObject);

    // The three controls are handed out for access from outside; the dialog keeps owning them.
    QComboBox* GetReadModeBox() const { return cbReadMode; }
    QLineEdit* GetTimeoutEdit() const { return edTimeout; }
    QCheckBox* GetEnableLoggingBox() const { return cbEnableLogging; }

protected:
    // iRow is the table row from 0, not the signal number; iOn selects the command for the signal
    // going on or off.
    QString GetSwitchCommand(int iRow, bool iOn) override;
    void SetSwitchCommand(int iRow, bool iOn, const QString& iValue) override;
    void DoLoad() override;
    void DoSave() override;

private:
    // Created in the constructor as children of the "Advanced" page, so Qt deletes them with it.
    QComboBox* cbReadMode;
    QLineEdit* edTimeout;
    QCheckBox* cbEnableLogging;
};
