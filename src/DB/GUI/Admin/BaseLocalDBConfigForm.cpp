/*
 * Adds pages for schema upgrade and maintenance, and a field for extra connection options, to the
 * database settings dialog. The constructor builds the controls and ties the buttons to their
 * handlers. Setup, version check, upgrade and maintenance get their connection from
 * OpenDialogConnection, which the form for a concrete database has to supply, and then call the
 * schema functions with it. The extra options travel between the field and the connection object
 * in DoLoad and DoSave.
 */
#include "DB/GUI/Admin/BaseLocalDBConfigForm.h"

#include "DB/Access/BaseLocalDBConnection.h"
#include "DB/Schema/DBMaintenance.h"

#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Forms/MessageDialog.h"

#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QSpinBox* AgeBox(int iMaximum, QWidget* iParent) {
    auto* box = new QSpinBox(iParent);
    box->setRange(0, iMaximum);
    // Both ages start at 180 days whenever the form is made; DoLoad and DoSave here do not touch
    // them.
    box->setValue(180);
    return box;
}

} // namespace

TBaseLocalDBConfigForm::TBaseLocalDBConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                               void* iData, IInterfacePtr iObject, TDBDialect iDialect)
    : TBaseDBConfigForm(iOwner, iInstance, iData, std::move(iObject)), fDialect(iDialect) {
    tsUpgrade = new QWidget(pcMain);
    // Inserting at the place of the Advanced tab puts the new page before it. Maintenance is
    // inserted the same way later, so the order becomes Upgrade, Maintenance, Advanced.
    pcMain->insertTab(pcMain->indexOf(tsAdvanced), tsUpgrade, Translate("Upgrade"));
    auto* upgrade = new QVBoxLayout(tsUpgrade);
    auto* gbSchema = new QGroupBox(Translate("Database Schema"), tsUpgrade);
    auto* schema = new QFormLayout(gbSchema);
    lblUpgradeRequired = new QLabel(QString::number(cDBSchemaVersion), gbSchema);
    lblUpgradeCurrent = new QLabel(QStringLiteral("?"), gbSchema);
    lblUpgradeStatus = new QLabel(gbSchema);
    lblUpgradeStatus->setWordWrap(true);
    btnUpgradeCheck = new QPushButton(Translate("Check now"), gbSchema);
    btnUpgradeUpgrade = new QPushButton(Translate("Upgrade"), gbSchema);
    // Stays off until a check has found an older schema.
    btnUpgradeUpgrade->setEnabled(false);
    schema->addRow(Translate("Required version:"), lblUpgradeRequired);
    schema->addRow(Translate("Current version:"), lblUpgradeCurrent);
    schema->addRow(QString(), lblUpgradeStatus);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnUpgradeCheck);
    buttons->addWidget(btnUpgradeUpgrade);
    buttons->addStretch();
    schema->addRow(buttons);
    upgrade->addWidget(gbSchema);
    upgrade->addStretch();

    tsMaintenance = new QWidget(pcMain);
    pcMain->insertTab(pcMain->indexOf(tsAdvanced), tsMaintenance, Translate("Maintenance"));
    auto* maintenance = new QVBoxLayout(tsMaintenance);
    // Builds one group with its button and stores the button in the member passed as oButton, so
    // these calls have to come before the signals are connected. A null iAge leaves out the age
    // row.
    const auto task = [&](const QString& iCaption, QSpinBox* iAge, QPushButton*& oButton) {
        auto* group = new QGroupBox(iCaption, tsMaintenance);
        auto* layout = new QFormLayout(group);
        if (iAge) {
            iAge->setParent(group);
            layout->addRow(Translate("Maximum age (days):"), iAge);
        }
        oButton = new QPushButton(Translate("Perform now"), group);
        layout->addRow(QString(), oButton);
        maintenance->addWidget(group);
    };
    // The limits are close to 10 years for playlists and 99 years for history.
    udPlaylistsMaxAge = AgeBox(3600, tsMaintenance);
    udHistoryMaxAge = AgeBox(36000, tsMaintenance);
    task(Translate("Delete old playlists"), udPlaylistsMaxAge, btnDeleteOldPlaylists);
    task(Translate("Clean up playback history"), udHistoryMaxAge, btnDeleteOldHistory);
    task(Translate("Delete playlist item icons"), nullptr, btnDeleteIcons);
    auto* note = new QLabel(Translate("We strongly recommend that you make a backup of your database before "
                                      "peforming any of the above tasks."),
                            tsMaintenance);
    note->setWordWrap(true);
    maintenance->addWidget(note);
    maintenance->addStretch();

    auto* gbExtra = new QGroupBox(Translate("Extra SQL Connection Options"), tsAdvanced);
    auto* extra = new QVBoxLayout(gbExtra);
    edExtraConnectionOptions = new QLineEdit(gbExtra);
    extra->addWidget(edExtraConnectionOptions);
    // The group goes in before the last entry of the layout: with three entries it is inserted at
    // index 2. Without a box layout it is just placed in the top left corner.
    if (auto* advanced = qobject_cast<QBoxLayout*>(tsAdvanced->layout()))
        advanced->insertWidget(advanced->count() - 1, gbExtra);
    else
        gbExtra->move(0, 0);

    // Room for the tabs of both added pages.
    resize(std::max(width(), 640), height());

    // The handlers may throw, for one when no connection can be opened, and Qt does not support
    // exceptions that leave a slot through its event loop. So these handlers run inside
    // ReportingErrors.
    connect(btnUpgradeCheck, &QPushButton::clicked, this,
            [this] { ReportingErrors([this] { btnUpgradeCheckClick(); }); });
    connect(btnUpgradeUpgrade, &QPushButton::clicked, this,
            [this] { ReportingErrors([this] { btnUpgradeUpgradeClick(); }); });
    connect(btnDeleteOldPlaylists, &QPushButton::clicked, this,
            [this] { ReportingErrors([this] { btnDeleteOldPlaylistsClick(); }); });
    connect(btnDeleteOldHistory, &QPushButton::clicked, this,
            [this] { ReportingErrors([this] { btnDeleteOldHistoryClick(); }); });
    connect(btnDeleteIcons, &QPushButton::clicked, this,
            [this] { ReportingErrors([this] { btnDeleteIconsClick(); }); });
}

// Stands in for forms that supply no connection of their own: setup, check, upgrade and
// maintenance then end with this message.
ISQLConnectionPtr TBaseLocalDBConfigForm::OpenDialogConnection(bool) {
    throw EMessage(QStringLiteral("This kind of database cannot be opened from its settings"));
}

void TBaseLocalDBConfigForm::DoLoad() {
    TBaseDBConfigForm::DoLoad();
    // An object of another type, or none, leaves the field as it is; DoSave likewise stores the
    // text only for this type of connection.
    if (const auto connection = std::dynamic_pointer_cast<TBaseLocalDBConnection>(fObject))
        edExtraConnectionOptions->setText(connection->GetExtraConnectionOptions());
}

void TBaseLocalDBConfigForm::DoSave() {
    TBaseDBConfigForm::DoSave();
    if (const auto connection = std::dynamic_pointer_cast<TBaseLocalDBConnection>(fObject))
        connection->SetExtraConnectionOptions(edExtraConnectionOptions->text());
}

void TBaseLocalDBConfigForm::SetupDatabase() {
    // The leading :: is needed, as the member function of the same name would otherwise hide the
    // global one. If it throws, the ID field and the OK button stay as they were.
    const QString id = ::SetupDatabase(OpenDialogConnection(true), fDialect);
    edDatabaseID->setText(id);
    GetOkButton()->setEnabled(true);
    MessageDlgEx(Translate("Setup completed successfully."), TMsgDlgType::mtInformation, windowTitle(), 0, 0,
                 {Translate("OK")});
}

void TBaseLocalDBConfigForm::btnUpgradeCheckClick() {
    // The old result is cleared first, so that a failed connection does not leave a version on
    // show that was not read just now.
    lblUpgradeCurrent->setText(QStringLiteral("?"));
    lblUpgradeStatus->clear();
    const int version = ReadDBSchemaVersion(OpenDialogConnection(true));
    lblUpgradeCurrent->setText(QString::number(version));
    if (version == cDBSchemaVersion)
        lblUpgradeStatus->setText(Translate("Your database schema is up to date."));
    else if (version < cDBSchemaVersion)
        lblUpgradeStatus->setText(Translate("Your database schema needs to be upgraded."));
    else
        lblUpgradeStatus->setText(
            Translate("This software version is too old for database schema. Please upgrade the %1 software.")
                .arg(QStringLiteral("VELMAR CORAVEL")));
    // Only an older schema can be upgraded; an equal or newer one turns the button off.
    btnUpgradeUpgrade->setEnabled(version < cDBSchemaVersion);
}

void TBaseLocalDBConfigForm::btnUpgradeUpgradeClick() {
    // The connection is opened before the page changes, so a failure here leaves label and button
    // alone.
    const ISQLConnectionPtr connection = OpenDialogConnection(true);
    lblUpgradeCurrent->setText(QStringLiteral("?"));
    // The button stays off after success and failure alike, so another upgrade needs a new check
    // first.
    btnUpgradeUpgrade->setEnabled(false);
    lblUpgradeCurrent->setText(QString::number(ReadDBSchemaVersion(connection)));
    UpgradeDatabase(connection, fDialect, fInstance, [this](int iVersion) {
        lblUpgradeCurrent->setText(QString::number(iVersion));
        // The upgrade runs inside the click handler, where the event loop cannot paint, so the
        // label is painted at once to show the progress.
        lblUpgradeCurrent->repaint();
    });
    lblUpgradeStatus->setText(Translate("Upgrade completed successfully."));
    MessageDlgEx(Translate("Upgrade completed successfully."), TMsgDlgType::mtInformation, windowTitle(), 0,
                 0, {Translate("OK")});
}

// Frame for the three maintenance buttons. The question comes before the connection is opened, so
// declining touches nothing, and a task that throws skips the message of completion.
void TBaseLocalDBConfigForm::PerformMaintenance(const std::function<void(const ISQLConnectionPtr&)>& iTask) {
    if (!ConfirmDlg(Translate("Perform maintenance task? This may take a few minutes."), false))
        return;
    iTask(OpenDialogConnection(true));
    MessageDlgEx(Translate("Task completed."), TMsgDlgType::mtInformation, windowTitle(), 0, 0,
                 {Translate("OK")});
}

void TBaseLocalDBConfigForm::btnDeleteOldPlaylistsClick() {
    PerformMaintenance([this](const ISQLConnectionPtr& iConnection) {
        // Today's date comes from the clock of this computer, not from the database, and the age
        // is read from the box once the user has confirmed.
        DeleteOldPlaylists(iConnection, QDate::currentDate(), udPlaylistsMaxAge->value());
    });
}

void TBaseLocalDBConfigForm::btnDeleteOldHistoryClick() {
    PerformMaintenance([this](const ISQLConnectionPtr& iConnection) {
        DeleteOldHistory(iConnection, QDate::currentDate(), udHistoryMaxAge->value());
    });
}

void TBaseLocalDBConfigForm::btnDeleteIconsClick() {
    // This task has no age limit, so it needs nothing from the form.
    PerformMaintenance([](const ISQLConnectionPtr& iConnection) { DeleteItemIcons(iConnection); });
}
