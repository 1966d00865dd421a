#pragma once

#include "GUI/Settings/Actions/DatabaseActionConfigForm.h"

// The dialog of an action that works on a music database connection: only connections are
// offered, not the browser databases of the list.
class TBaseDBActionConfigForm : public TDatabaseActionConfigForm {
    ONDALIS_CONFIG_FORM(TBaseDBActionConfigForm, TDatabaseActionConfigForm)
public:
    using TDatabaseActionConfigForm::TDatabaseActionConfigForm;

    static int SupportsObject(const IInterfacePtr& iObject);

protected:
    bool SupportsDatabase(const IDatabasePtr& iDatabase) override;
};
