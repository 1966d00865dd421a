#pragma once

#include "modules/DBClient/DBClientDatabase.h"

#include "DB/GUI/BaseDBConfigForm.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;

// The settings of a connection to a database server: where the server is and how it is
// reached, above the default login. The dialog's server actions (station list, storage names,
// login test) go to the server as typed, before anything is saved.
class TDBClientDatabaseConfigForm : public TBaseDBConfigForm {
    ONDALIS_CONFIG_FORM(TDBClientDatabaseConfigForm, TBaseDBConfigForm,
                        SupportsObjectAttribute::Of<IDBClientDatabase>())
public:
    TDBClientDatabaseConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                                IInterfacePtr iObject);

    // "https://host:port/db" with "Use SSL/HTTPS", else "http://…", from the texts as typed.
    QString FormBaseURL() const;

    QGroupBox* gbServer;
    QLineEdit* edHost;
    QLineEdit* edPort;
    QCheckBox* cbUseSSL;
    // The certificate (or its authority) a server with a private certificate is trusted by.
    QLineEdit* edSSLCAFile;

protected:
    IDBBackendPtr CreateDialogBackend(bool iSetupLogin) override;
    void DoLoad() override;
    void DoSave() override;

private:
    IDBClientConnectionPtr Connection() const;
};
