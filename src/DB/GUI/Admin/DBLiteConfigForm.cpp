/*
 * Lets the user choose, create, convert and maintain the SQLite file of the local mode. The
 * constructor inserts its own group boxes into the tabs that the base class has built. The name in
 * edFilename is the shared state: the connections for the base's operations, the warnings, the
 * backup and the converter all read it, and its textChanged signal keeps the buttons in step.
 * DoLoad fills the controls from fObject and DoSave writes them back, so a newly chosen file does
 * not reach the edited connection before DoSave, while work on the files themselves happens at
 * once.
 */
#include "DB/GUI/Admin/DBLiteConfigForm.h"

#include "DB/Backend/SQLiteDBBackend.h"
#include "DB/GUI/Admin/DBLiteUnicodeConverterForm.h"
#include "DB/Schema/DBMaintenance.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Forms/FileDialog.h"
#include "GUI/Forms/MessageDialog.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QLabel* Note(const QString& iText, QWidget* iParent) {
    auto* label = new QLabel(iText, iParent);
    label->setWordWrap(true);
    return label;
}

void Inform(QWidget* iForm, const QString& iText) {
    MessageDlgEx(iText, TMsgDlgType::mtInformation, iForm->windowTitle(), 0, 0, {Translate("OK")});
}

} // namespace

// The base constructor must have built pcMain, tsUpgrade and tsMaintenance by now, since the
// groups below are placed into their layouts. The layouts of the two tabs are used directly and
// have to be QVBoxLayouts.
TDBLiteConfigForm::TDBLiteConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                                     IInterfacePtr iObject)
    : TBaseLocalDBConfigForm(iOwner, iInstance, iData, std::move(iObject), TDBDialect::ddLite) {
    auto* connection = qobject_cast<QVBoxLayout*>(pcMain->widget(0)->layout());
    auto* gbFile = new QGroupBox(Translate("Database File"));
    auto* file = new QFormLayout(gbFile);
    edFilename = new QLineEdit(gbFile);
    edFilename->setReadOnly(true);
    btnOpenDatabase = new QPushButton(Translate("Open existing database..."), gbFile);
    btnCreateDatabase = new QPushButton(Translate("Create new database..."), gbFile);
    file->addRow(Translate("Filename:"), edFilename);
    auto* fileButtons = new QHBoxLayout;
    fileButtons->addWidget(btnOpenDatabase);
    fileButtons->addWidget(btnCreateDatabase);
    fileButtons->addStretch();
    file->addRow(QString(), fileButtons);
    file->addRow(Note(Translate("In local mode, all data is saved in a single file. You can either choose an "
                                "existing database file or create a new one."),
                      gbFile));
    auto* gbPerformance = new QGroupBox(Translate("Performance"));
    auto* performance = new QFormLayout(gbPerformance);
    cbSynchronousMode = new QComboBox(gbPerformance);
    // The blank first entry stands for a connection without a stated mode. Its index 0 is also the
    // fallback in DoLoad.
    cbSynchronousMode->addItems(
        {QString(), QStringLiteral("OFF"), QStringLiteral("NORMAL"), QStringLiteral("FULL")});
    performance->addRow(Translate("Synchronous Mode:"), cbSynchronousMode);
    if (connection) {
        // Positions 0 and 1 put the file and performance groups above what the base class has
        // placed on the first page.
        connection->insertWidget(0, gbFile);
        connection->insertWidget(1, gbPerformance);
    }

    auto* upgrade = qobject_cast<QVBoxLayout*>(tsUpgrade->layout());
    auto* gbUnicode = new QGroupBox(Translate("Unicode Conversion"), tsUpgrade);
    auto* unicode = new QVBoxLayout(gbUnicode);
    unicode->addWidget(
        Note(Translate("Database files created with version 4.3 or below (*.db) must be converted "
                       "to Unicode format (*.kxdb) in order to be used with this program version."),
             gbUnicode));
    btnConvert = new QPushButton(Translate("Convert to Unicode (*.kxdb)"), gbUnicode);
    unicode->addWidget(btnConvert, 0, Qt::AlignLeft);
    // The group goes in front of the layout's last item: with three items it is inserted at index
    // 2 and the old last one moves to index 3.
    upgrade->insertWidget(upgrade->count() - 1, gbUnicode);

    auto* maintenance = qobject_cast<QVBoxLayout*>(tsMaintenance->layout());
    auto* gbVacuum = new QGroupBox(QStringLiteral("VACUUM"), tsMaintenance);
    auto* vacuum = new QFormLayout(gbVacuum);
    vacuum->addRow(Note(Translate("Free up space occupied by deleted records."), gbVacuum));
    btnVacuum = new QPushButton(Translate("Perform now"), gbVacuum);
    vacuum->addRow(QString(), btnVacuum);
    // Here the last two items stay below the new group, so a change to the end of the base's
    // maintenance page also moves this group.
    maintenance->insertWidget(maintenance->count() - 2, gbVacuum);

    // The box is read-only and changes through setText alone, which textChanged reports and
    // textEdited would not.
    connect(edFilename, &QLineEdit::textChanged, this, [this] { FilenameChanged(); });
    connect(btnCreateDatabase, &QPushButton::clicked, this, [this] {
        // A name typed without its extension still makes a file the open dialog lists, and
        // one that is not taken for an old database needing conversion.
        const std::unique_ptr<QFileDialog> dialog(
            NewFileDialog(this, "sdCreateDatabase", Translate("Create New Database Instance")));
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setNameFilter(Translate("Database Files (*.kxdb)"));
        dialog->setDefaultSuffix(QStringLiteral("kxdb"));
        dialog->setFileMode(QFileDialog::AnyFile);
        dialog->selectFile(QDir(fInstance->GetRootFolder()).filePath(QStringLiteral("database.kxdb")));
        // The selection is read after an accepted dialog; a cancel gives an empty list and nothing
        // is created.
        const QStringList names =
            dialog->exec() == QDialog::Accepted ? dialog->selectedFiles() : QStringList();
        if (!names.isEmpty() && !names.front().isEmpty())
            ReportingErrors([&] { CreateNewDatabase(names.front()); });
    });
    connect(btnOpenDatabase, &QPushButton::clicked, this, [this] {
        // The dialog starts at the current file. The first filter lists old and new formats
        // together, so that a file still to be converted can be picked as well.
        const QString name = QFileDialog::getOpenFileName(
            this, Translate("Select Database File"), edFilename->text(),
            Translate("All supported files") + QStringLiteral(" (*.kxdb *.db);;") +
                Translate("Database Files") + QStringLiteral(" (*.kxdb);;") +
                Translate("Database Files (v4.3 and below)") + QStringLiteral(" (*.db);;") +
                Translate("Any file") + QStringLiteral(" (*)"));
        if (!name.isEmpty())
            ReportingErrors([&] { OpenExistingDatabase(name); });
    });
    connect(btnConvert, &QPushButton::clicked, this,
            [this] { ReportingErrors([this] { btnConvertClick(); }); });
    connect(btnVacuum, &QPushButton::clicked, this,
            [this] { ReportingErrors([this] { btnVacuumClick(); }); });
}

void TDBLiteConfigForm::DoLoad() {
    TBaseLocalDBConfigForm::DoLoad();
    if (const auto connection = std::dynamic_pointer_cast<IDBConnectionLite>(fObject)) {
        edFilename->setText(connection->GetFilename());
        // findText gives -1 for a mode that is not in the list, and max turns this into 0, the
        // blank entry. A stored "NORMAL" selects index 2.
        cbSynchronousMode->setCurrentIndex(
            std::max(0, cbSynchronousMode->findText(connection->GetSynchronousMode())));
    }
    // setText sends no signal when the text stays the same, for example when an empty name is
    // loaded into the empty box, so the button states are set here explicitly.
    FilenameChanged();
    WarnIfOldFileFormat();
}

// The filename and the mode go into the same object that DoLoad read. An object of another type is
// passed over in both.
void TDBLiteConfigForm::DoSave() {
    TBaseLocalDBConfigForm::DoSave();
    if (const auto connection = std::dynamic_pointer_cast<IDBConnectionLite>(fObject)) {
        connection->SetFilename(edFilename->text());
        connection->SetSynchronousMode(cbSynchronousMode->currentText());
    }
}

// Derives both buttons from the name. An empty name disables both, "music.kxdb" enables OK alone,
// and "music.db" enables OK and the conversion. The suffix is compared in lower case, so
// "MUSIC.KXDB" counts as converted.
void TDBLiteConfigForm::FilenameChanged() {
    const QString name = edFilename->text();
    GetOkButton()->setEnabled(!name.isEmpty());
    btnConvert->setEnabled(!name.isEmpty() && QFileInfo(name).suffix().toLower() != QLatin1String("kxdb"));
}

// The setup login flag is ignored, because the file is opened without a login. The connection uses
// FULL whatever cbSynchronousMode shows; that choice is for the saved connection.
ISQLConnectionPtr TDBLiteConfigForm::OpenDialogConnection(bool) {
    if (edFilename->text().isEmpty())
        throw EMessage(Translate("Please select a database file first."));
    ISQLConnectionPtr connection = TDBConnectionLite::CreateConnection(
        edFilename->text(), QStringLiteral("FULL"), edExtraConnectionOptions->text());
    connection->PrepareStatement(QStringLiteral("PRAGMA foreign_keys=OFF"))->ExecuteUpdatePrepared();
    return connection;
}

// The backend gets a newly opened connection of its own, with foreign keys off as set in
// OpenDialogConnection.
IDBBackendPtr TDBLiteConfigForm::CreateDialogBackend(bool iSetupLogin) {
    return CreateObject<TSQLiteDBBackend>(fInstance, OpenDialogConnection(iSetupLogin));
}

// Sets up the file and takes over the ID that the setup returns. A failure in SetupDatabaseFile
// leaves by exception, so the ID box and the success message are reached after a complete setup.
void TDBLiteConfigForm::CreateNewDatabase(const QString& iFilename) {
    // The file of the connection this dialog edits may be open: it is never replaced.
    QStringList inUse;
    if (const auto connection = std::dynamic_pointer_cast<IDBConnectionLite>(fObject))
        inUse << connection->GetFilename();
    // The name must be in the box first, since WarnIfNetworkShare reads it from there. The warning
    // does not stop the setup.
    edFilename->setText(iFilename);
    WarnIfNetworkShare();
    const QString id = SetupDatabaseFile(iFilename, inUse);
    edDatabaseID->setText(id);
    GetOkButton()->setEnabled(true);
    Inform(this, Translate("Setup completed successfully."));
}

// Reads the ID from the file before any control changes. If the file cannot be opened or has no
// ID, the exception leaves the dialog on its former file and ID.
void TDBLiteConfigForm::OpenExistingDatabase(const QString& iFilename) {
    // OpenDialogConnection would not do here, as it opens the name in the box, which is still the
    // former one.
    const ISQLConnectionPtr connection = TDBConnectionLite::CreateConnection(
        iFilename, QStringLiteral("FULL"), edExtraConnectionOptions->text());
    const ISQLResultSetPtr rows =
        connection->PrepareStatement(QStringLiteral("SELECT value FROM config WHERE name='dbid'"))
            ->ExecuteQueryPrepared();
    // First is false when the query gives no row, so a config table without a dbid entry ends
    // here.
    if (!rows->First())
        throw EMessage(Translate("Database ID not found in config table."));
    // Result columns count from 1.
    edDatabaseID->setText(rows->GetString(1));
    edFilename->setText(iFilename);
    GetOkButton()->setEnabled(true);
    WarnIfNetworkShare();
    WarnIfOldFileFormat();
}

// Tests for "db" in any case. This is narrower than the rule for the convert button: "music.bak"
// enables the button but brings no warning.
void TDBLiteConfigForm::WarnIfOldFileFormat() {
    if (QFileInfo(edFilename->text()).suffix().toLower() == QLatin1String("db"))
        MessageDlgEx(
            Translate("Warning: Please perform a Unicode conversion on the Upgrade tab in order to use this "
                      "database file with this program version."),
            TMsgDlgType::mtWarning, windowTitle(), 0, 0, {Translate("OK")});
}

// Judges by the start of the path alone. The first literal is two backslashes once unescaped, the
// native form of a network path; the second is the form Qt uses. "//server/music.kxdb" brings the
// warning, "C:/music.kxdb" does not.
void TDBLiteConfigForm::WarnIfNetworkShare() {
    const QString name = edFilename->text();
    if (name.startsWith(QLatin1String("\\\\")) || name.startsWith(QLatin1String("//")))
        MessageDlgEx(
            Translate("The database file appears to be located on a network share. This may lead to data "
                      "corruption. It is generally recommended to store the database file on the local "
                      "hard drive."),
            TMsgDlgType::mtWarning, windowTitle(), 0, 0, {Translate("OK")});
}

// The copy has to be made before the base class changes the schema. If it fails, the exception
// skips the upgrade.
void TDBLiteConfigForm::btnUpgradeUpgradeClick() {
    const int answer = MessageDlgEx(Translate("Create a backup copy of the database file before upgrade?"),
                                    TMsgDlgType::mtConfirmation, Translate("Confirmation"), 1, 0,
                                    {Translate("Yes"), Translate("No")});
    // Index 0 is Yes. No means an upgrade without a copy, not a cancel.
    if (answer == 0) {
        const QString backup = BackupDatabaseFile(edFilename->text(), lblUpgradeCurrent->text());
        Inform(this, Translate("Database file backup saved to \"%1\".").arg(backup));
    }
    TBaseLocalDBConfigForm::btnUpgradeUpgradeClick();
}

// SQLite refuses VACUUM inside a transaction, so the task needs a connection that has none open.
void TDBLiteConfigForm::btnVacuumClick() {
    PerformMaintenance([](const ISQLConnectionPtr& iConnection) { VacuumDatabase(iConnection); });
}

// The converter runs modally on the current file. After a cancel the name stays; otherwise setText
// triggers FilenameChanged, which turns the convert button off once the name ends in ".kxdb".
void TDBLiteConfigForm::btnConvertClick() {
    TDBLiteUnicodeConverterForm converter(this);
    converter.SetInputFilename(edFilename->text());
    if (converter.exec() == QDialog::Accepted)
        edFilename->setText(converter.GetOutputFilename());
}
