/*
 * Builds the dialog that copies the open database into an SQLite file or a PostgreSQL or SQL
 * Server database, and runs that copy. The constructor lays out the controls and wires them so
 * that touching a detail also selects the option it belongs to. btnOkClick turns the controls into
 * a TDBCopyOptions, takes the source connection from the SQL backend of fDatabase and hands both
 * to the copy routine with a progress callback. The callback's result carries a cancel back to the
 * copy, and an EAbort ends the operation silently, while other standard exceptions are shown.
 */
#include "DB/GUI/Admin/DBAdminDumpForm.h"

#include "DB/Access/DBConnectionPro.h"
#include "DB/Backend/SQLDBBackend.h"
#include "DB/Schema/DBSchema.h"

#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/TextRoutines.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Forms/MessageDialog.h"
#include "GUI/Forms/ProgressFormWrapper.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The start value lies 30 days before the day the dialog is built: opened on 31 March, the box
// shows 1 March.
QDateEdit* DateBox(QWidget* iParent) {
    auto* box = new QDateEdit(QDate::currentDate().addDays(-30), iParent);
    box->setCalendarPopup(true);
    return box;
}

} // namespace

// Start values are set before the signals are connected, so building the dialog runs none of the
// handlers below, and the limits and the new database ID stay unticked until the user touches
// them.
TDBAdminDumpForm::TDBAdminDumpForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                   IDBConnectionPtr iDatabase)
    : TBaseDBForm(iOwner, iInstance, std::move(iDatabase)) {
    setWindowTitle(Translate("Clone Database"));
    auto* layout = new QVBoxLayout(this);
    auto* gbTarget = new QGroupBox(Translate("Target"), this);
    auto* target = new QVBoxLayout(gbTarget);
    // The three target buttons share gbTarget as their parent, which makes Qt treat them as
    // exclusive. btnOkClick relies on this when it tests them one after another.
    rbSQLite = new QRadioButton(Translate("Local database file (SQLite):"), gbTarget);
    rbSQLite->setChecked(true);
    target->addWidget(rbSQLite);
    auto* file = new QHBoxLayout;
    edFilename = new QLineEdit(gbTarget);
    btnBrowse = new QPushButton(QStringLiteral("..."), gbTarget);
    file->addWidget(edFilename);
    file->addWidget(btnBrowse);
    target->addLayout(file);
    rbPostgresql = new QRadioButton(Translate("Network database (PostgreSQL)"), gbTarget);
    rbMSSQL = new QRadioButton(Translate("Network database (Microsoft SQL Server)"), gbTarget);
    target->addWidget(rbPostgresql);
    target->addWidget(rbMSSQL);
    auto* server = new QFormLayout;
    edHost = new QLineEdit(gbTarget);
    edDatabase = new QLineEdit(gbTarget);
    edUser = new QLineEdit(gbTarget);
    edPassword = new QLineEdit(gbTarget);
    edPassword->setEchoMode(QLineEdit::Password);
    server->addRow(Translate("Hostname:"), edHost);
    server->addRow(Translate("Database:"), edDatabase);
    server->addRow(Translate("User:"), edUser);
    server->addRow(Translate("Password:"), edPassword);
    target->addLayout(server);
    layout->addWidget(gbTarget);

    auto* gbContent = new QGroupBox(Translate("Content"), this);
    auto* content = new QFormLayout(gbContent);
    cbIncludePlaylists = new QCheckBox(Translate("Include playlists"), gbContent);
    cbIncludePlaylists->setChecked(true);
    cbLimitPlaylists = new QCheckBox(Translate("But not older than"), gbContent);
    dtpPlaylistsLimit = DateBox(gbContent);
    content->addRow(cbIncludePlaylists);
    content->addRow(cbLimitPlaylists, dtpPlaylistsLimit);
    cbIncludeHistory = new QCheckBox(Translate("Include playback history"), gbContent);
    cbIncludeHistory->setChecked(true);
    cbLimitHistory = new QCheckBox(Translate("But not older than"), gbContent);
    dtpHistoryLimit = DateBox(gbContent);
    content->addRow(cbIncludeHistory);
    content->addRow(cbLimitHistory, dtpHistoryLimit);
    cbIncludeIcons = new QCheckBox(Translate("Include icons"), gbContent);
    cbIncludeIcons->setChecked(true);
    content->addRow(cbIncludeIcons);
    cbChangeDatabaseID = new QCheckBox(Translate("Change Database ID to"), gbContent);
    auto* id = new QHBoxLayout;
    // A fresh ID is ready from the start, but it has no effect until cbChangeDatabaseID is ticked.
    edDatabaseID = new QLineEdit(NewGUIDString(), gbContent);
    // The width is measured from the GUID itself in the current font, plus 16 pixels for the frame
    // and margins, so that the ID can be read without scrolling.
    edDatabaseID->setMinimumWidth(edDatabaseID->fontMetrics().horizontalAdvance(edDatabaseID->text()) + 16);
    btnNewDatabaseID = new QPushButton(Translate("New"), gbContent);
    id->addWidget(edDatabaseID);
    id->addWidget(btnNewDatabaseID);
    content->addRow(cbChangeDatabaseID, id);
    layout->addWidget(gbContent);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnOk = new QPushButton(Translate("OK"), this);
    btnOk->setDefault(true);
    btnCancel = new QPushButton(Translate("Cancel"), this);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);

    // A day limit is a choice only for content that is copied.
    const auto limitWith = [this](QCheckBox* iInclude, QCheckBox* iLimit, QDateEdit* iDate) {
        // toggled fires on a change, not on connecting. The limit controls start enabled, which
        // fits the include boxes that are already ticked. Disabling a limit keeps its tick, so the
        // options can carry a date although the content itself is left out.
        connect(iInclude, &QCheckBox::toggled, this, [iLimit, iDate](bool iOn) {
            iLimit->setEnabled(iOn);
            iDate->setEnabled(iOn);
        });
    };
    limitWith(cbIncludePlaylists, cbLimitPlaylists, dtpPlaylistsLimit);
    limitWith(cbIncludeHistory, cbLimitHistory, dtpHistoryLimit);
    // textEdited reports typing but not setText, so the handlers that fill a box from code, for
    // the file name and for the ID, must set the matching choice themselves.
    connect(edFilename, &QLineEdit::textEdited, this, [this] { rbSQLite->setChecked(true); });
    connect(dtpPlaylistsLimit, &QDateEdit::dateChanged, this, [this] { cbLimitPlaylists->setChecked(true); });
    connect(dtpHistoryLimit, &QDateEdit::dateChanged, this, [this] { cbLimitHistory->setChecked(true); });
    connect(edDatabaseID, &QLineEdit::textEdited, this, [this] { cbChangeDatabaseID->setChecked(true); });
    connect(btnNewDatabaseID, &QPushButton::clicked, this, [this] {
        edDatabaseID->setText(NewGUIDString());
        cbChangeDatabaseID->setChecked(true);
    });
    connect(btnBrowse, &QPushButton::clicked, this, [this] {
        const QString name = QFileDialog::getSaveFileName(
            this, Translate("Dump Database to Local Database File"), edFilename->text(),
            Translate("Database Files (*.kxdb)") + QStringLiteral(" (*.kxdb)"));
        if (!name.isEmpty()) {
            // The extension is added unless the name already ends in it: "copy" becomes
            // "copy.kxdb" and "copy.db" becomes "copy.db.kxdb".
            edFilename->setText(name.endsWith(QLatin1String(".kxdb")) ? name
                                                                      : name + QStringLiteral(".kxdb"));
            rbSQLite->setChecked(true);
        }
    });
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Reads the controls once into the options before the copy starts. Both early returns come before
// the source connection is fetched, so they leave the dialog as it was.
void TDBAdminDumpForm::btnOkClick() {
    const int answer = MessageDlgEx(
        Translate("This will override all data in the target database. Do you really want to continue?"),
        TMsgDlgType::mtConfirmation, Translate("Confirmation"), 1, 1, {Translate("Yes"), Translate("No")});
    // The answer is the index in the button list, 0 for Yes. Whatever else comes back ends here
    // without copying.
    if (answer != 0)
        return;
    // This applies to the file target alone; the server fields go to the connection as they were
    // typed.
    if (rbSQLite->isChecked() && edFilename->text().isEmpty()) {
        MessageDlgEx(Translate("Please select an output file first."), TMsgDlgType::mtError, windowTitle(), 0,
                     0, {Translate("OK")});
        return;
    }
    TDBCopyOptions options;
    options.IncludePlaylists = cbIncludePlaylists->isChecked();
    // Without the tick a null QDate is passed, so the date that the box still shows does not reach
    // the copy.
    options.PlaylistsSince = cbLimitPlaylists->isChecked() ? dtpPlaylistsLimit->date() : QDate();
    options.IncludeHistory = cbIncludeHistory->isChecked();
    options.HistorySince = cbLimitHistory->isChecked() ? dtpHistoryLimit->date() : QDate();
    options.IncludeIcons = cbIncludeIcons->isChecked();
    // The box holds a generated ID even when the choice is off, hence the empty string in that
    // case.
    options.DatabaseID = cbChangeDatabaseID->isChecked() ? edDatabaseID->text() : QString();
    try {
        // The copy reads through an SQL connection, which a backend has to offer as ISQLDBBackend.
        // For other kinds the cast gives null and the operation stops before a progress window
        // exists.
        const auto backend = std::dynamic_pointer_cast<ISQLDBBackend>(fDatabase->GetBackend());
        if (!backend)
            throw EMessage(Translate("Only a database that this computer opens itself can be cloned."));
        const ISQLConnectionPtr source = backend->GetConnection();
        auto progress = std::make_shared<TProgressFormWrapper>(fInstance, windowTitle(), 0, true);
        QString table;
        // The lambda captures progress and table by reference, so both must outlive the copy. Its
        // result is false once the user has cancelled, and the copy has to check it to stop.
        const TDBCopyProgress step = [&](const QString& iTable, qint64 iDone, qint64 iTotal) {
            // The total is known with the first report: a call with iDone 1 and iTotal 500 sets
            // the maximum to 500 before the position moves to 1.
            if (iDone == 1)
                progress->SetMax(iTotal);
            // The caption changes when the table does, not with each report.
            if (iTable != table) {
                table = iTable;
                progress->SetCurrentItem(iTable);
            }
            progress->SetPosition(iDone);
            return !progress->WasCanceled();
        };
        qint64 rows = 0;
        try {
            // A server connection is made as an argument of the copy call, inside this inner try,
            // so a failed login also takes down the progress window.
            if (rbSQLite->isChecked())
                rows = CopyDatabaseToFile(source, edFilename->text(), options, step);
            else if (rbPostgresql->isChecked())
                rows = CopyDatabase(source,
                                    TDBConnectionProPG::CreateConnection(edHost->text(), edDatabase->text(),
                                                                         edUser->text(), edPassword->text(),
                                                                         QString()),
                                    TDBDialect::ddProPG, options, step);
            else if (rbMSSQL->isChecked())
                rows = CopyDatabase(
                    source,
                    TDBConnectionProMSSQL::CreateConnection(edHost->text(), edDatabase->text(),
                                                            edUser->text(), edPassword->text(), QString()),
                    TDBDialect::ddProMSSQL, options, step);
            else
                return;
        } catch (...) {
            // The progress window has to go before the outer handlers run, or the error message
            // would appear while it is still up.
            progress->StopProgress();
            // Rethrowing keeps the exception's type, by which the outer handlers tell a cancel
            // from a failure.
            throw;
        }
        progress->StopProgress();
        progress.reset();
        MessageDlgEx(Translate("Dump successful, %1 rows exported").arg(rows), TMsgDlgType::mtInformation,
                     windowTitle(), 0, 0, {Translate("OK")});
        accept();
    } catch (const EAbort&) {
        // Cancelled in the progress window: nothing was committed and nothing is said.
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
}
