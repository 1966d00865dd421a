/*
 * Puts the address of a database server (host, port, SSL choice and CA file) into the connection
 * settings dialog, on top of what the base form already edits. Loading copies the values from the
 * connection object into the widgets, and saving copies them back; both run the base form's part
 * first. The backend for the dialog's own server actions is built from the widgets instead, so it
 * works with values that have not been saved. When the edited object is not a client connection,
 * loading and saving stop after the base part.
 */
#include "modules/DBClient/DBClientDatabaseConfigForm.h"

#include "modules/DBClient/DBClientBackend.h"

#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>

TDBClientDatabaseConfigForm::TDBClientDatabaseConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                         void* iData, IInterfacePtr iObject)
    : TBaseDBConfigForm(iOwner, iInstance, iData, std::move(iObject)) {
    // The group goes on the page that already holds the default login group, found through that
    // group's parent.
    QWidget* tsConnection = gbDefaultLogin->parentWidget();
    gbServer = new QGroupBox(Translate("Database Server"), tsConnection);
    auto* server = new QFormLayout(gbServer);
    edHost = new QLineEdit(gbServer);
    edPort = new QLineEdit(gbServer);
    cbUseSSL = new QCheckBox(Translate("Use SSL/HTTPS"), gbServer);
    edSSLCAFile = new QLineEdit(gbServer);
    edSSLCAFile->setPlaceholderText(Translate("Only for a server with a private certificate"));
    server->addRow(Translate("Host name or IP:"), edHost);
    server->addRow(Translate("Port:"), edPort);
    server->addRow(QString(), cbUseSSL);
    server->addRow(Translate("CA certificate file:"), edSSLCAFile);
    // Index 0 puts the server group above everything the page's layout already holds.
    if (auto* layout = qobject_cast<QBoxLayout*>(tsConnection->layout()))
        layout->insertWidget(0, gbServer);
}

// Gives an empty pointer when the edited object does not support the interface, so callers must
// test the result.
IDBClientConnectionPtr TDBClientDatabaseConfigForm::Connection() const {
    return std::dynamic_pointer_cast<IDBClientConnection>(fObject);
}

QString TDBClientDatabaseConfigForm::FormBaseURL() const {
    return QStringLiteral("%1://%2:%3/db")
        .arg(cbUseSSL->isChecked() ? QStringLiteral("https") : QStringLiteral("http"), edHost->text(),
             edPort->text());
}

// The login comes from the edits too, so a changed user or password can be tried before saving.
// The flag is ignored: both of its values build the same backend.
IDBBackendPtr TDBClientDatabaseConfigForm::CreateDialogBackend(bool) {
    return CreateObject<TDBClientBackend>(fInstance, FormBaseURL(), edUser->text(), edPassword->text(),
                                          TDBBackendOptions{}, edSSLCAFile->text());
}

void TDBClientDatabaseConfigForm::DoLoad() {
    TBaseDBConfigForm::DoLoad();
    const IDBClientConnectionPtr connection = Connection();
    if (!connection)
        return;
    edHost->setText(connection->GetHost());
    edPort->setText(QString::number(connection->GetPort()));
    cbUseSSL->setChecked(connection->GetUseSSL());
    edSSLCAFile->setText(connection->GetSSLCAFile());
}

void TDBClientDatabaseConfigForm::DoSave() {
    TBaseDBConfigForm::DoSave();
    const IDBClientConnectionPtr connection = Connection();
    if (!connection)
        return;
    connection->SetHost(edHost->text());
    bool isNumber = false;
    // The flag is needed because toInt also returns 0 on failure. " 8080 " sets port 8080, while
    // an empty text or "abc" leaves the connection's port as it was.
    const int port = edPort->text().trimmed().toInt(&isNumber);
    if (isNumber)
        connection->SetPort(port);
    connection->SetUseSSL(cbUseSSL->isChecked());
    connection->SetSSLCAFile(edSSLCAFile->text());
}
