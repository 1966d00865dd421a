/*
 * Builds the page "Database Connection" with one editor for each connection setting. There is no
 * code for loading or saving here: the form links in the header tie the editors to the settings by
 * name, so the constructor has to create every linked editor.
 */
#include "modules/SQLDatabases/BaseConfigurableZeosDatabaseConfigForm.h"

#include "Classes/Routines/Translation.h"
#include "Classes/SQL/SQLConnection.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

TBaseConfigurableZeosDatabaseConfigForm::TBaseConfigurableZeosDatabaseConfigForm(
    QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData, IInterfacePtr iObject)
    : TBaseDatabaseConfigForm(iOwner, iInstance, iData, std::move(iObject)) {
    auto* tsConnection = new QWidget(pcMain);
    tsConnection->setObjectName(QStringLiteral("tsConnection"));
    // Placed before the base class's pages and selected, so the dialog opens on it.
    pcMain->insertTab(0, tsConnection, Translate("Database Connection"));
    pcMain->setCurrentIndex(0);
    auto* page = new QVBoxLayout(tsConnection);
    auto* gbParameters = new QGroupBox(Translate("Connection Parameters"), tsConnection);
    auto* rows = new QFormLayout(gbParameters);
    cbProtocol = new QComboBox(gbParameters);
    cbProtocol->setObjectName(QStringLiteral("cbProtocol"));
    // Editable, so that a driver ID missing from the list can still be entered.
    cbProtocol->setEditable(true);
    QStringList drivers;
    // The list is read once, as the form is created.
    ListSQLDrivers(drivers);
    cbProtocol->addItems(drivers);
    edHost = new QLineEdit(gbParameters);
    edHost->setObjectName(QStringLiteral("edHost"));
    edDatabase = new QLineEdit(gbParameters);
    edDatabase->setObjectName(QStringLiteral("edDatabase"));
    edUser = new QLineEdit(gbParameters);
    edUser->setObjectName(QStringLiteral("edUser"));
    edPassword = new QLineEdit(gbParameters);
    edPassword->setObjectName(QStringLiteral("edPassword"));
    // Masks the display alone; the editor's text is still the real password.
    edPassword->setEchoMode(QLineEdit::Password);
    rows->addRow(Translate("Protocol:"), cbProtocol);
    rows->addRow(Translate("Host name:"), edHost);
    rows->addRow(Translate("Database:"), edDatabase);
    rows->addRow(Translate("User:"), edUser);
    rows->addRow(Translate("Password:"), edPassword);
    page->addWidget(gbParameters);
    // The stretch takes the spare height and keeps the group at the top of the page.
    page->addStretch();
}
