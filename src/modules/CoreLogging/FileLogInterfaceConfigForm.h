/*
 * Ties two line edits to the StartFormat and StopFormat of the edited object by form links, and so
 * declares no load or save override of its own.
 */
#pragma once

#include "modules/CoreLogging/BaseFileLogInterfaceConfigForm.h"

// The play log file's dialog: the file, and the lines written at an item's start and stop.
class TFileLogInterfaceConfigForm : public TBaseFileLogInterfaceConfigForm {
    ONDALIS_CONFIG_FORM(TFileLogInterfaceConfigForm, TBaseFileLogInterfaceConfigForm,
                        SupportsObjectAttribute::Of<IFileLogInterface>())
    ONDALIS_FORM_LINKS(TFileLogInterfaceConfigForm,
                       LinkTo(&TFileLogInterfaceConfigForm::edStartFormat, "StartFormat"),
                       LinkTo(&TFileLogInterfaceConfigForm::edStopFormat, "StopFormat"))
public:
    TFileLogInterfaceConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                                IInterfacePtr iObject);

    QLineEdit* GetStartFormatEdit() const { return edStartFormat; }
    QLineEdit* GetStopFormatEdit() const { return edStopFormat; }

private:
    // Both are set in the constructor's body, after the base constructor has run. Their group
    // boxes own them as Qt parents.
    QLineEdit* edStartFormat;
    QLineEdit* edStopFormat;
};
