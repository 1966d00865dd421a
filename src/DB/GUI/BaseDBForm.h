#pragma once

#include "DB/Access/DBConnection.h"
#include "GUI/Forms/BaseInstanceForm.h"

class QBoxLayout;
class QPushButton;

// The base of every dialog that works on one database connection.
class TBaseDBForm : public TBaseInstanceForm {
    ONDALIS_FORM(TBaseDBForm, TBaseInstanceForm)
public:
    TBaseDBForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, IDBConnectionPtr iDatabase);

    const IDBConnectionPtr& GetDatabase() const { return fDatabase; }

protected:
    // "OK" (the default) and "Cancel" (pressed by Esc) at the right of a row below iLayout.
    void AddOkCancelButtons(QBoxLayout& iLayout, QPushButton*& oOk, QPushButton*& oCancel);

    IDBConnectionPtr fDatabase;
};
