#pragma once

#include "DB/Access/DBConnection.h"
#include "GUI/Forms/BaseInstanceForm.h"

// The base of every dialog that works on one database connection.
class TBaseDBForm : public TBaseInstanceForm {
    ONDALIS_FORM(TBaseDBForm, TBaseInstanceForm)
public:
    TBaseDBForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, IDBConnectionPtr iDatabase);

    const IDBConnectionPtr& GetDatabase() const { return fDatabase; }

protected:
    IDBConnectionPtr fDatabase;
};
