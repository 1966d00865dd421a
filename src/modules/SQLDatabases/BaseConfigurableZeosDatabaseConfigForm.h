#pragma once

#include "DB/GUI/BaseDatabaseConfigForm.h"
#include "modules/SQLDatabases/BaseConfigurableZeosDatabase.h"

#include <QComboBox>
#include <QLineEdit>

// The connection of an SQL browser database: the driver (any of the SQL layer's, or another
// typed in), host, database, user and password, on the page "Database Connection".
class TBaseConfigurableZeosDatabaseConfigForm : public TBaseDatabaseConfigForm {
    ONDALIS_CONFIG_FORM(TBaseConfigurableZeosDatabaseConfigForm, TBaseDatabaseConfigForm,
                        SupportsObjectAttribute::Of<IConfigurableZeosDatabase>())
    ONDALIS_FORM_LINKS(TBaseConfigurableZeosDatabaseConfigForm,
                       LinkTo(&TBaseConfigurableZeosDatabaseConfigForm::cbProtocol, "Protocol"),
                       LinkTo(&TBaseConfigurableZeosDatabaseConfigForm::edHost, "Host"),
                       LinkTo(&TBaseConfigurableZeosDatabaseConfigForm::edDatabase, "Database"),
                       LinkTo(&TBaseConfigurableZeosDatabaseConfigForm::edUser, "User"),
                       LinkTo(&TBaseConfigurableZeosDatabaseConfigForm::edPassword, "Password"))
public:
    TBaseConfigurableZeosDatabaseConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                                            IInterfacePtr iObject);

    QComboBox* cbProtocol;
    QLineEdit* edHost;
    QLineEdit* edDatabase;
    QLineEdit* edUser;
    QLineEdit* edPassword;
};
