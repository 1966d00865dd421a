#pragma once

#include "GUI/Settings/ObjectLists/BaseConfigForm.h"
#include "GUI/Settings/Remotes/CommandBindingGrid.h"
#include "modules/WMClient/WMClientRemote.h"

class QLineEdit;
class QPushButton;
class QTabWidget;

// The window message client's dialog: a row per binding ("input_value", and the command with
// the instance's commands to pick from), fields to add a binding with, and the server's
// window title and message names. A binding that has a row already selects that row instead
// of adding a second.
class TWMClientRemoteConfigForm : public TBaseConfigForm {
    ONDALIS_CONFIG_FORM(TWMClientRemoteConfigForm, TBaseConfigForm,
                        SupportsObjectAttribute::Of<IWMClientRemote>())
public:
    TWMClientRemoteConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                              IInterfacePtr iObject);

    QTabWidget* GetPages() const { return pcMain; }
    TCommandBindingGrid* GetMessages() const { return vleMessages; }
    QPushButton* GetDeleteButton() const { return btnDelete; }
    QLineEdit* GetInputEdit() const { return edInput; }
    QLineEdit* GetValueEdit() const { return edValue; }
    QPushButton* GetAddButton() const { return btnAdd; }
    QLineEdit* GetWindowNameEdit() const { return edWindowName; }
    QLineEdit* GetRegisterMessageEdit() const { return edRegisterMessage; }
    QLineEdit* GetUnregisterMessageEdit() const { return edUnregisterMessage; }
    QLineEdit* GetSetOutputMessageEdit() const { return edSetOutputMessage; }

protected:
    void DoLoad() override;
    void DoSave() override;

private:
    void AddClicked();
    void UpdateAddButton();

    QTabWidget* pcMain;
    TCommandBindingGrid* vleMessages;
    QPushButton* btnDelete;
    QLineEdit* edInput;
    QLineEdit* edValue;
    QPushButton* btnAdd;
    QLineEdit* edWindowName;
    QLineEdit* edRegisterMessage;
    QLineEdit* edUnregisterMessage;
    QLineEdit* edSetOutputMessage;
};
