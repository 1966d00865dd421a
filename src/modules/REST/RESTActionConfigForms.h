#pragma once

#include "GUI/Settings/Actions/BaseActionConfigForm.h"

class QComboBox;
class QLineEdit;

// The dialog of an action that reaches another instance's REST server: where the server is
// and the login it wants.
class TBaseRESTActionConfigForm : public TBaseActionConfigForm {
    ONDALIS_CONFIG_FORM(TBaseRESTActionConfigForm, TBaseActionConfigForm)
public:
    TBaseRESTActionConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                              IInterfacePtr iObject);

    static int SupportsObject(const IInterfacePtr& iObject);

    QLineEdit* GetHostEdit() const { return edHost; }
    QLineEdit* GetPortEdit() const { return edPort; }
    QLineEdit* GetUserEdit() const { return edUser; }
    QLineEdit* GetPasswordEdit() const { return edPassword; }

protected:
    void DoLoad() override;
    void DoSave() override;
    // The page "General", where the subclasses add their groups.
    QWidget* GetGeneralPage() const { return tsGeneral; }

private:
    QWidget* tsGeneral;
    QLineEdit* edHost;
    QLineEdit* edPort;
    QLineEdit* edUser;
    QLineEdit* edPassword;
};

// The dialog of the action that runs a command there.
class TRESTExecuteCommandActionConfigForm : public TBaseRESTActionConfigForm {
    ONDALIS_CONFIG_FORM(TRESTExecuteCommandActionConfigForm, TBaseRESTActionConfigForm)
public:
    TRESTExecuteCommandActionConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                                        IInterfacePtr iObject);

    static int SupportsObject(const IInterfacePtr& iObject);

    QComboBox* GetCommandBox() const { return cbCommand; }

protected:
    void FormCreate() override;
    void DoLoad() override;
    void DoSave() override;

private:
    QComboBox* cbCommand;
};
