/*
 * Declares the e-mail action's dialog, which adds one page to the base action dialog and extends
 * its loading and saving; the accessors hand out that page and its editors.
 */
#pragma once

#include "GUI/Settings/Actions/BaseActionConfigForm.h"

class QLineEdit;
class QPlainTextEdit;

// The dialog of the e-mail action: its recipients, subject and the lines of its body.
class TSendEmailActionConfigForm : public TBaseActionConfigForm {
    ONDALIS_CONFIG_FORM(TSendEmailActionConfigForm, TBaseActionConfigForm)
public:
    TSendEmailActionConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                               IInterfacePtr iObject);

    static int SupportsObject(const IInterfacePtr& iObject);

    QWidget* GetGeneralPage() const { return tsGeneral; }
    QLineEdit* GetRecipientEdit() const { return edRecipient; }
    QLineEdit* GetSubjectEdit() const { return edSubject; }
    QPlainTextEdit* GetBodyMemo() const { return mmBody; }

protected:
    void DoLoad() override;
    void DoSave() override;

private:
    // The four pointers are set in the constructor. Qt's parent ownership deletes the widgets, so
    // the form has no destructor for them.
    QWidget* tsGeneral;
    QLineEdit* edRecipient;
    QLineEdit* edSubject;
    QPlainTextEdit* mmBody;
};
