#pragma once

#include "GUI/Settings/Actions/BaseActionConfigForm.h"

class QComboBox;

// The dialog of an action that runs a command: the command is typed, or picked from the
// templates of the core and the modules and then filled in.
class TExecuteCommandActionConfigForm : public TBaseActionConfigForm {
    ONDALIS_CONFIG_FORM(TExecuteCommandActionConfigForm, TBaseActionConfigForm)
public:
    TExecuteCommandActionConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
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
