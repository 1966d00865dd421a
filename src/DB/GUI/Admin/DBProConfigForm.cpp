/*
 * Extends the local database settings dialog for a database on a server. The constructor puts the
 * server fields on the first page and adds the Setup and Security pages, whose actions need a
 * connection made from what the dialog shows at that moment. OpenDialogConnection picks the login
 * and hands it to the virtual CreateServerConnection, which the PostgreSQL and SQL Server classes
 * at the end implement. The setup login is kept in the preferences under a section named after the
 * database ID, so loading and saving it depend on the ID field and come after the base class's own
 * work.
 */
#include "DB/GUI/Admin/DBProConfigForm.h"

#include "DB/Backend/MSSQLDBBackend.h"
#include "DB/Backend/PostgreSQLDBBackend.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Forms/MessageDialog.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString cPreferences = QStringLiteral("preferences");

QLabel* Note(const QString& iText, QWidget* iParent) {
    auto* label = new QLabel(iText, iParent);
    label->setWordWrap(true);
    return label;
}

// A group of a note and the one button below it.
QGroupBox* ButtonGroup(const QString& iTitle, const QString& iNote, const QString& iButton,
                       QPushButton*& oButton, QWidget* iParent) {
    auto* group = new QGroupBox(iTitle, iParent);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(Note(iNote, group));
    // Handed back through oButton because the caller connects the click later; the group box is
    // the parent and owns the button.
    oButton = new QPushButton(iButton, group);
    layout->addWidget(oButton, 0, Qt::AlignLeft);
    return group;
}

} // namespace

TDBProConfigForm::TDBProConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                                   IInterfacePtr iObject, TDBDialect iDialect)
    : TBaseLocalDBConfigForm(iOwner, iInstance, iData, std::move(iObject), iDialect) {
    auto* gbServer = new QGroupBox(Translate("Server Parameters"), pcMain->widget(0));
    auto* server = new QFormLayout(gbServer);
    edHostname = new QLineEdit(gbServer);
    edDatabase = new QLineEdit(gbServer);
    server->addRow(Translate("Host name:"), edHostname);
    server->addRow(Translate("Database:"), edDatabase);
    // Index 0 puts the server box above the login box that the base class placed on this page. The
    // cast gives null for a layout of another class, and then nothing is inserted.
    if (auto* connection = qobject_cast<QVBoxLayout*>(pcMain->widget(0)->layout()))
        connection->insertWidget(0, gbServer);

    tsSetup = new QWidget(pcMain);
    // Inserting at the index of the upgrade page puts the new page just before it. If the index is
    // 3, Setup takes 3 and the upgrade page moves to 4.
    pcMain->insertTab(pcMain->indexOf(tsUpgrade), tsSetup, Translate("Setup"));
    auto* setup = new QVBoxLayout(tsSetup);
    setup->addWidget(
        ButtonGroup(Translate("Initial Setup"),
                    Translate("Before you can use the database, it must be populated with the "
                              "required table structures. Press the button below to do this now."),
                    Translate("Perform Initial Setup"), btnSetup, tsSetup));
    auto* gbSetupLogin = new QGroupBox(Translate("Setup Login"), tsSetup);
    auto* login = new QFormLayout(gbSetupLogin);
    cbSetupLoginIsDefaultLogin = new QCheckBox(Translate("Use default login data"), gbSetupLogin);
    // Matches the default that DoLoad uses when the preferences hold no entry yet.
    cbSetupLoginIsDefaultLogin->setChecked(true);
    edSetupUser = new QLineEdit(gbSetupLogin);
    edSetupPassword = new QLineEdit(gbSetupLogin);
    edSetupPassword->setEchoMode(QLineEdit::Password);
    btnTestSetupLogin = new QPushButton(Translate("Test login"), gbSetupLogin);
    cbSaveSetupPassword = new QCheckBox(Translate("Save password"), gbSetupLogin);
    login->addRow(cbSetupLoginIsDefaultLogin);
    login->addRow(Translate("User:"), edSetupUser);
    login->addRow(Translate("Password:"), edSetupPassword);
    login->addRow(QString(), cbSaveSetupPassword);
    login->addRow(QString(), btnTestSetupLogin);
    setup->addWidget(gbSetupLogin);
    setup->addStretch();

    tsSecurity = new QWidget(pcMain);
    // The index is looked up again because the Setup page has moved the upgrade page by one.
    // Following the example above, Security takes 4 and the upgrade page ends at 5, which gives
    // the order Setup, Security, upgrade.
    pcMain->insertTab(pcMain->indexOf(tsUpgrade), tsSecurity, Translate("Security"));
    auto* security = new QVBoxLayout(tsSecurity);
    security->addWidget(ButtonGroup(
        Translate("Security Roles"),
        Translate("In order to enable the security features, a number of group roles must be created. The "
                  "account used for the setup login must be a superuser account or have role creation "
                  "privileges."),
        Translate("Create/Upgrade Security Roles"), btnCreateRoles, tsSecurity));
    security->addWidget(ButtonGroup(
        Translate("Role Permissions"),
        Translate("Click the button below to set or update the table permissions for the security roles. "
                  "This must be done after the initial setup as well as after every schema upgrade."),
        Translate("Set/Update Role Permissions"), btnRolePermissions, tsSecurity));
    security->addStretch();

    // Room for the tabs of the two added pages.
    resize(std::max(width(), 760), height());

    // The four button handlers can throw, for instance from CreateServerConnection, and Qt does
    // not support exceptions that leave a slot. That is why they run inside ReportingErrors, while
    // the check box handler below, which only enables and disables fields, is connected directly.
    connect(btnSetup, &QPushButton::clicked, this, [this] { ReportingErrors([this] { btnSetupClick(); }); });
    connect(btnTestSetupLogin, &QPushButton::clicked, this,
            [this] { ReportingErrors([this] { btnTestSetupLoginClick(); }); });
    connect(btnCreateRoles, &QPushButton::clicked, this,
            [this] { ReportingErrors([this] { btnCreateRolesClick(); }); });
    connect(btnRolePermissions, &QPushButton::clicked, this,
            [this] { ReportingErrors([this] { btnRolePermissionsClick(); }); });
    // The clicked signal comes from the user's clicks and not from setChecked, so code that sets
    // the box has to call the handler itself, as the next statement and DoLoad do.
    connect(cbSetupLoginIsDefaultLogin, &QCheckBox::clicked, this,
            [this] { cbSetupLoginIsDefaultLoginClick(); });
    cbSetupLoginIsDefaultLoginClick();
}

// Built from the ID field at each call, not from a stored ID. With the ID 1234 in the field the
// section is "DBSetup 1234", and once the field changes, the next call names another section.
QString TDBProConfigForm::SetupSection() const {
    return QStringLiteral("DBSetup %1").arg(edDatabaseID->text());
}

void TDBProConfigForm::Inform(const QString& iText) {
    MessageDlgEx(iText, TMsgDlgType::mtInformation, windowTitle(), 0, 0, {Translate("OK")});
}

// Throws instead of returning null, because callers such as btnRetrieveDatabaseIDClick use the
// connection without checking it. A class for a further kind of server has to override this.
ISQLConnectionPtr TDBProConfigForm::CreateServerConnection(const QString&, const QString&) {
    throw EMessage(QStringLiteral("This kind of server cannot be opened from its settings"));
}

// Both logins are read from the fields and not from the saved settings, so a test or a setup run
// uses what is on the screen, including changes not yet saved.
ISQLConnectionPtr TDBProConfigForm::OpenDialogConnection(bool iSetupLogin) {
    if (iSetupLogin && !cbSetupLoginIsDefaultLogin->isChecked())
        return CreateServerConnection(edSetupUser->text(), edSetupPassword->text());
    return CreateServerConnection(edUser->text(), edPassword->text());
}

// The base class goes first because SetupSection needs the database ID in its field. Host and
// database come from the connection object, the setup login from this computer's preferences.
void TDBProConfigForm::DoLoad() {
    TBaseLocalDBConfigForm::DoLoad();
    if (const auto connection = std::dynamic_pointer_cast<IDBConnectionPro>(fObject)) {
        edHostname->setText(connection->GetHost());
        edDatabase->setText(connection->GetDatabase());
    }
    const IConfigurationPtr config = fInstance->GetConfig();
    const QString section = SetupSection();
    cbSetupLoginIsDefaultLogin->setChecked(
        config->ReadOnOff(cPreferences, section, QStringLiteral("UseDefaultLogin"), true));
    // With the default login in use the setup fields are not filled, since OpenDialogConnection
    // does not read them then.
    if (!cbSetupLoginIsDefaultLogin->isChecked()) {
        edSetupUser->setText(
            config->ReadString(cPreferences, section, QStringLiteral("SetupUser"), QString()));
        edSetupPassword->setText(
            config->ReadPassword(cPreferences, section, QStringLiteral("SetupPassword"), QString()));
        // Whether the password was saved has no entry of its own: a password that is present means
        // yes. DoSave fits this by writing an empty value when the password is not to be kept.
        cbSaveSetupPassword->setChecked(!edSetupPassword->text().isEmpty());
    }
    // setChecked above did not run the handler, so the fields are enabled or disabled here to
    // match the loaded state.
    cbSetupLoginIsDefaultLoginClick();
}

// Counterpart of DoLoad. Host and database go into the connection object, while the setup login
// goes into the preferences and so does not travel with the connection's settings.
void TDBProConfigForm::DoSave() {
    TBaseLocalDBConfigForm::DoSave();
    if (const auto connection = std::dynamic_pointer_cast<IDBConnectionPro>(fObject)) {
        connection->SetHost(edHostname->text());
        connection->SetDatabase(edDatabase->text());
    }
    // The ID at this moment: one retrieved while the dialog was open takes the settings along.
    const IConfigurationPtr config = fInstance->GetConfig();
    const QString section = SetupSection();
    const bool useDefault = cbSetupLoginIsDefaultLogin->isChecked();
    config->WriteOnOff(cPreferences, section, QStringLiteral("UseDefaultLogin"), useDefault);
    // With the default login in use, an empty user is written over one stored earlier, so that no
    // unused name stays in the preferences.
    config->WriteString(cPreferences, section, QStringLiteral("SetupUser"),
                        useDefault ? QString() : edSetupUser->text());
    // Both conditions are needed: the box may still be checked, though disabled, from before the
    // user switched to the default login. In every other case the entry is overwritten with an
    // empty text, which also removes a password stored by an earlier save.
    if (!useDefault && cbSaveSetupPassword->isChecked())
        config->WritePassword(cPreferences, section, QStringLiteral("SetupPassword"),
                              edSetupPassword->text());
    else
        config->WriteString(cPreferences, section, QStringLiteral("SetupPassword"), QString());
}

void TDBProConfigForm::CanSave(bool& ioCanSave) {
    // May already refuse saving. AskToRetrieveDatabaseID returns at once in that case, so the user
    // gets no further question after a cancel.
    TBaseLocalDBConfigForm::CanSave(ioCanSave);
    // Still without an ID (the first question was answered "No", or the request found none):
    // asked once more, now read with SQL. A failure refuses saving, so that a settings file
    // without the ID it was asked for never passes for a whole one.
    AskToRetrieveDatabaseID(ioCanSave, [this] { btnRetrieveDatabaseIDClick(); });
}

// Changes only whether the fields can be edited. Their texts stay, so switching the box on and off
// loses nothing typed. The test button stays usable in both states because OpenDialogConnection
// picks the matching login.
void TDBProConfigForm::cbSetupLoginIsDefaultLoginClick() {
    const bool own = !cbSetupLoginIsDefaultLogin->isChecked();
    edSetupUser->setEnabled(own);
    edSetupPassword->setEnabled(own);
    cbSaveSetupPassword->setEnabled(own);
}

void TDBProConfigForm::btnSetupClick() {
    SetupDatabase();
}

void TDBProConfigForm::btnTestSetupLoginClick() {
    // The connection is not kept. Getting past this call without an exception is the whole test,
    // and a failure skips the message.
    OpenDialogConnection(true);
    Inform(Translate("Setup login OK."));
}

void TDBProConfigForm::btnCreateRolesClick() {
    const QStringList report = CreateDBRoles(OpenDialogConnection(true), fDialect);
    QString text;
    // Each line gets a line break, and trimmed() takes off the last one: the lines "a" and "b"
    // become "a", a break and "b".
    for (const QString& line : report)
        text += line + QLatin1Char('\n');
    Inform(text.trimmed());
}

void TDBProConfigForm::btnRolePermissionsClick() {
    // Needs the setup login, as creating the roles does. The message below appears only if no
    // exception was thrown on the way.
    SetDBRolePermissions(OpenDialogConnection(true), fDialect);
    Inform(Translate("Role permissions set successfully."));
}

void TDBProConfigForm::btnUpgradeUpgradeClick() {
    // The reminder follows the upgrade because changed tables need their role permissions set
    // again. An exception from the upgrade skips it.
    TBaseLocalDBConfigForm::btnUpgradeUpgradeClick();
    Inform(Translate("If you are using the multi-user security features, remember to update the role "
                     "permissions."));
}

// Reads the ID straight from the config table over the setup login, without a backend and its
// requests. CanSave passes this method on as the retrieval step, so an exception from here refuses
// the save.
void TDBProConfigForm::btnRetrieveDatabaseIDClick() {
    const ISQLResultSetPtr rows =
        OpenDialogConnection(true)
            ->PrepareStatement(QStringLiteral("SELECT value FROM config WHERE name='dbid'"))
            ->ExecuteQueryPrepared();
    // An empty result is an error here, so the field keeps its text and the success message is not
    // shown.
    if (!rows->First())
        throw EMessage(Translate("Database ID not found in config table."));
    // Column numbers start at 1, and the query selects a single column. Only the field changes
    // here; the connection object gets the ID when the dialog is saved.
    edDatabaseID->setText(rows->GetString(1));
    Inform(Translate("Database ID retrieved successfully."));
}

// ---- PostgreSQL ------------------------------------------------------------------------------

TDBProPGConfigForm::TDBProPGConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                                       IInterfacePtr iObject)
    : TDBProConfigForm(iOwner, iInstance, iData, std::move(iObject), TDBDialect::ddProPG) {}

ISQLConnectionPtr TDBProPGConfigForm::CreateServerConnection(const QString& iUser, const QString& iPassword) {
    return TDBConnectionProPG::CreateConnection(edHostname->text(), edDatabase->text(), iUser, iPassword,
                                                edExtraConnectionOptions->text());
}

// The backend gets a connection opened with the login chosen by iSetupLogin, so requests from the
// dialog reach the server shown in its fields and not the one last saved.
IDBBackendPtr TDBProPGConfigForm::CreateDialogBackend(bool iSetupLogin) {
    return CreateObject<TPostgreSQLDBBackend>(fInstance, OpenDialogConnection(iSetupLogin));
}

// ---- SQL Server ------------------------------------------------------------------------------

TDBProMSSQLConfigForm::TDBProMSSQLConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                                             IInterfacePtr iObject)
    : TDBProConfigForm(iOwner, iInstance, iData, std::move(iObject), TDBDialect::ddProMSSQL) {
    // Replaces the title given by the base class, since an empty user has a meaning of its own for
    // this kind of server.
    gbDefaultLogin->setTitle(Translate("Default Login (leave empty to use Windows authentication)"));
}

ISQLConnectionPtr TDBProMSSQLConfigForm::CreateServerConnection(const QString& iUser,
                                                                const QString& iPassword) {
    return TDBConnectionProMSSQL::CreateConnection(edHostname->text(), edDatabase->text(), iUser, iPassword,
                                                   edExtraConnectionOptions->text());
}

// Same path as for PostgreSQL: OpenDialogConnection chooses the login and comes back to this
// class's CreateServerConnection for the connection itself.
IDBBackendPtr TDBProMSSQLConfigForm::CreateDialogBackend(bool iSetupLogin) {
    return CreateObject<TMSSQLDBBackend>(fInstance, OpenDialogConnection(iSetupLogin));
}
