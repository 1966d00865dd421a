/*
 * Declares the parameter command's dialog, in which the link table ties each input widget to a
 * property by name.
 */
#pragma once

#include "GUI/Settings/ObjectLists/BaseConfigForm.h"
#include "modules/EmberPlus/EmberPlusCommand.h"

#include <QComboBox>
#include <QLineEdit>

// The dialog of one parameter command: the parameter's identifier path, the test of its
// value and the command that runs when the test holds.
class TEmberPlusCommandConfigForm : public TBaseConfigForm {
    // The dialog is registered for objects that implement IEmberPlusCommand. The names in the
    // links below are the same as those under which TEmberPlusCommand stores its fields, so a
    // renamed property has to be followed up here.
    ONDALIS_CONFIG_FORM(TEmberPlusCommandConfigForm, TBaseConfigForm,
                        SupportsObjectAttribute::Of<IEmberPlusCommand>())
    ONDALIS_FORM_LINKS(TEmberPlusCommandConfigForm,
                       LinkTo(&TEmberPlusCommandConfigForm::edParameter, "Parameter"),
                       LinkTo(&TEmberPlusCommandConfigForm::cbValueCondition, "ValueCondition"),
                       LinkTo(&TEmberPlusCommandConfigForm::edValue, "Value"),
                       LinkTo(&TEmberPlusCommandConfigForm::cbCommand, "Command"))
public:
    TEmberPlusCommandConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                                IInterfacePtr iObject);

    QLineEdit* GetParameterEdit() const { return edParameter; }
    QComboBox* GetValueConditionBox() const { return cbValueCondition; }
    QLineEdit* GetValueEdit() const { return edValue; }
    QComboBox* GetCommandBox() const { return cbCommand; }

private:
    // The four inputs are created in the constructor with their group boxes as parents, and Qt
    // deletes them along with the dialog.
    QLineEdit* edParameter;
    QComboBox* cbValueCondition;
    QLineEdit* edValue;
    QComboBox* cbCommand;
};
