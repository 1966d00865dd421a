#pragma once

#include "DB/GUI/BaseDBForm.h"
#include "DB/Templates/DBTemplate.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TEditDBTemplateForm;

// "Edit Hour Template": name and description, and the positions on the page "Items". The
// positions are edited in the template itself; name and description are written on OK,
// which refuses an empty name.
class TDBAdminTemplateEditForm : public TBaseDBForm {
    ONDALIS_FORM(TDBAdminTemplateEditForm, TBaseDBForm)
public:
    TDBAdminTemplateEditForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, IDBConnectionPtr iDatabase,
                             bool iIsNew, IDBTemplatePtr iTemplate);

    void OkClicked();
    TEditDBTemplateForm* GetEditForm() const { return fEditForm; }

    QTabWidget* pcPages;
    QLineEdit* edName;
    QPlainTextEdit* edDescription;
    QPushButton* btnOk;
    QPushButton* btnCancel;

private:
    IDBTemplatePtr fTemplate;
    TEditDBTemplateForm* fEditForm;
    bool fIsNew;
};
