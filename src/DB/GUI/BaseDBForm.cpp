#include "DB/GUI/BaseDBForm.h"

TBaseDBForm::TBaseDBForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, IDBConnectionPtr iDatabase)
    : TBaseInstanceForm(iOwner, iInstance), fDatabase(std::move(iDatabase)) {}
