/*
 * Common part of the settings dialogs for database connections. DoLoad copies the connection's
 * settings into the controls and into the dialog's own redirect and backup lists, and DoSave
 * writes them back, so the connection stays unchanged while the user edits. Whatever needs the
 * database goes through a backend made by the virtual CreateDialogBackend from the values on the
 * screen. The storage page works with or without a retrieved list: fStorages holds the database's
 * answer, and while it is null the rows come from the redirects already known.
 */
#include "DB/GUI/BaseDBConfigForm.h"

#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Object/UpdateObject.h"
#include "Classes/Routines/Translation.h"
#include "Classes/Storage/PersistentStorage.h"
#include "DB/Access/DBUserLevel.h"
#include "DB/GUI/DBDBStorageOverrideEditForm.h"
#include "DB/GUI/SelectSingleItemForm.h"
#include "GUI/Forms/MessageDialog.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Gives null for an object of another kind as well as for null; DoLoad and DoSave then stop after
// the base class's part.
IDBConnectionPtr ConnectionOf(const IInterfacePtr& iObject) {
    return std::dynamic_pointer_cast<IDBConnection>(iObject);
}

// Numbers become decimal text, so an "_id" stored as the number 7 and one stored as the string "7"
// both give "7" and can be compared with the text of a field. A null object, a missing value or
// another type gives an empty text.
QString TextOf(const IPersistentObjectPtr& iObject, const QString& iName) {
    const IPersistentStoragePtr value = iObject ? iObject->FindValue(iName) : nullptr;
    if (!value)
        return QString();
    if (value->GetType() == TPersistentType::ptNumber)
        return QString::number(value->AsNumber()->GetIntValue());
    return value->GetType() == TPersistentType::ptString ? value->AsString()->GetValue() : QString();
}

QLabel* Note(const QString& iText, QWidget* iParent) {
    auto* label = new QLabel(iText, iParent);
    label->setWordWrap(true);
    return label;
}

} // namespace

TBaseDBConfigForm::TBaseDBConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, void* iData,
                                     IInterfacePtr iObject)
    : TBaseDatabaseConfigForm(iOwner, iInstance, iData, std::move(iObject)),
      fOverrideLocations(std::make_shared<TStringsAdapter>()),
      fBackupLocations(std::make_shared<TStringsAdapter>()) {
    auto* tsConnection = new QWidget(pcMain);
    // The three pages are inserted at 0, 1 and 2, which moves the pages of the base class behind
    // them. The position matters beyond this class: TDBProConfigForm takes page 0 and expects a
    // QVBoxLayout there for its server box.
    pcMain->insertTab(0, tsConnection, Translate("Connection"));
    auto* connection = new QVBoxLayout(tsConnection);
    gbDefaultLogin = new QGroupBox(Translate("Default Login"), tsConnection);
    auto* login = new QFormLayout(gbDefaultLogin);
    edUser = new QLineEdit(gbDefaultLogin);
    edPassword = new QLineEdit(gbDefaultLogin);
    edPassword->setEchoMode(QLineEdit::Password);
    btnTestLogin = new QPushButton(Translate("Test login"), gbDefaultLogin);
    login->addRow(Translate("User:"), edUser);
    login->addRow(Translate("Password:"), edPassword);
    login->addRow(QString(), btnTestLogin);
    connection->addWidget(gbDefaultLogin);
    connection->addStretch();

    auto* tsSettings = new QWidget(pcMain);
    pcMain->insertTab(1, tsSettings, Translate("Settings"));
    auto* settings = new QVBoxLayout(tsSettings);
    gbPlaylistCache = new QGroupBox(Translate("Playlist Cache"), tsSettings);
    auto* cache = new QFormLayout(gbPlaylistCache);
    edCacheHours = new QSpinBox(gbPlaylistCache);
    edCacheHours->setRange(0, 32767);
    edCacheInterval = new QSpinBox(gbPlaylistCache);
    // A spin box forces values into its range, so a stored interval of 0 is shown as 1 and saved
    // as 1. The number of playlists may be 0.
    edCacheInterval->setRange(1, 32767);
    cache->addRow(Translate("Number of future playlists to keep in local cache:"), edCacheHours);
    cache->addRow(Translate("Playlist cache update interval (minutes):"), edCacheInterval);
    settings->addWidget(gbPlaylistCache);
    auto* gbDatabaseID = new QGroupBox(Translate("Database ID"), tsSettings);
    auto* databaseID = new QFormLayout(gbDatabaseID);
    edDatabaseID = new QLineEdit(gbDatabaseID);
    databaseID->addRow(Translate("Database ID:"), edDatabaseID);
    databaseID->addRow(
        Note(Translate("The database ID is created automatically when you set up the database. It should "
                       "not be changed manually."),
             gbDatabaseID));
    settings->addWidget(gbDatabaseID);
    auto* gbOptions = new QGroupBox(Translate("Options"), tsSettings);
    auto* options = new QVBoxLayout(gbOptions);
    clbOptions = new QListWidget(gbOptions);
    options->addWidget(clbOptions);
    settings->addWidget(gbOptions);
    auto* gbStation = new QGroupBox(Translate("Default Station"), tsSettings);
    auto* station = new QFormLayout(gbStation);
    edStation = new QLineEdit(gbStation);
    btnSelectStation = new QPushButton(Translate("Select..."), gbStation);
    station->addRow(Translate("Station ID:"), edStation);
    station->addRow(QString(), btnSelectStation);
    station->addRow(
        Note(Translate("If you have configured multiple stations, enter the ID of the station that should "
                       "be the default station. The default station will also be used by the playout "
                       "module when loading playlists etc."),
             gbStation));
    settings->addWidget(gbStation);

    tsStorageRedirection = new QWidget(pcMain);
    pcMain->insertTab(2, tsStorageRedirection, Translate("Storage Redirection"));
    auto* redirection = new QVBoxLayout(tsStorageRedirection);
    redirection->addWidget(
        Note(Translate("Storages can be found at another place on this computer than the database "
                       "says. Double-click a storage to redirect it."),
             tsStorageRedirection));
    btnStorageRetrieve = new QPushButton(Translate("Retrieve storage names"), tsStorageRedirection);
    redirection->addWidget(btnStorageRetrieve, 0, Qt::AlignLeft);
    vstStorages = new QTreeWidget(tsStorageRedirection);
    vstStorages->setHeaderLabels({Translate("Storage"), Translate("Redirect to")});
    vstStorages->setRootIsDecorated(false);
    redirection->addWidget(vstStorages);

    connect(btnTestLogin, &QPushButton::clicked, this,
            [this] { ReportingErrors([this] { btnTestLoginClick(); }); });
    connect(btnSelectStation, &QPushButton::clicked, this,
            [this] { ReportingErrors([this] { btnSelectStationClick(); }); });
    // Connected without ReportingErrors because the handler catches its exceptions itself: it has
    // to refresh the list before it shows the error.
    connect(btnStorageRetrieve, &QPushButton::clicked, this, [this] { btnStorageRetrieveClick(); });
    connect(vstStorages, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* iItem) {
        // The position in the tree serves as the row number for fStorages or fOverrideLocations.
        // This holds because RefreshStorageList adds the items in row order; sorting the tree
        // would make a double-click edit the wrong storage.
        vstStoragesColumnDblClick(vstStorages->indexOfTopLevelItem(iItem));
    });
    // A tab widget keeps its current page when others are inserted before it, so the Connection
    // page has to be selected explicitly.
    pcMain->setCurrentIndex(0);
}

// Default for kinds of database without a backend for the dialog. It throws, so the buttons that
// need the database report an error instead of working with null.
IDBBackendPtr TBaseDBConfigForm::CreateDialogBackend(bool) {
    throw EMessage(QStringLiteral("This kind of database cannot be reached from its settings"));
}

// Each request gets a new backend, so changes to login or server made since the last one count at
// once. An empty iStation stands for the station in the field, which means that a request without
// any station cannot be sent this way. Errors reach the caller as exceptions.
IPersistentStoragePtr TBaseDBConfigForm::DialogRequest(const QString& iMethod, const QString& iURL,
                                                       const IPersistentStoragePtr& iDocument,
                                                       const QString& iStation) {
    const IDBBackendPtr backend = CreateDialogBackend(false);
    if (!backend)
        throw EMessage(QStringLiteral("No database backend"));
    return backend->ProcessRequest(iMethod, iURL, iStation.isEmpty() ? edStation->text() : iStation,
                                   TDBUserLevel::ulAdmin, nullptr, iDocument, nullptr, nullptr);
}

void TBaseDBConfigForm::DoLoad() {
    TBaseDatabaseConfigForm::DoLoad();
    const IDBConnectionPtr connection = ConnectionOf(fObject);
    if (!connection)
        return;
    if (const auto object = std::dynamic_pointer_cast<IUpdateObject>(fObject))
        setWindowTitle(
            QStringLiteral("%1 %2").arg(object->GetObjectClassDescription(), Translate("Configuration")));
    edUser->setText(connection->GetUser());
    edPassword->setText(connection->GetPassword());
    edDatabaseID->setText(connection->GetDatabaseID());
    edStation->setText(connection->GetStation());
    // The station can be changed only while the connection is closed; the button is locked too, as
    // it would write into the same field.
    const bool disconnected = connection->GetState() == TDatabaseState::dsDisconnected;
    edStation->setEnabled(disconnected);
    btnSelectStation->setEnabled(disconnected);
    edCacheHours->setValue(connection->GetPlaylistCacheHours());
    edCacheInterval->setValue(connection->GetPlaylistCacheInterval());
    // Filled only on the first load, so loading again does not add the options twice. Item i
    // stands for the enum value i, and both the loop below and DoSave rely on that, so the list
    // must not be sorted or filtered.
    if (clbOptions->count() == 0)
        for (int i = 0; i < EnumCount<TDBOption>(); ++i) {
            auto* item = new QListWidgetItem(TEnum<TDBOption>::ToCaption(TDBOption(i)), clbOptions);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        }
    const TDBOptions set = connection->GetOptions();
    for (int i = 0; i < clbOptions->count(); ++i)
        clbOptions->item(i)->setCheckState(set.Contains(TDBOption(i)) ? Qt::Checked : Qt::Unchecked);
    // Groups and the page for things this database cannot do are hidden, not removed. Their
    // controls are still loaded above and saved in DoSave, so the stored values survive.
    const TDBCapabilities capabilities = connection->GetDBCapabilities();
    gbDefaultLogin->setVisible(capabilities.Contains(TDBCapability::dbcLoginCredentials));
    gbPlaylistCache->setVisible(capabilities.Contains(TDBCapability::dbcPlaylistCaching));
    const int redirectionTab = pcMain->indexOf(tsStorageRedirection);
    pcMain->setTabVisible(redirectionTab, capabilities.Contains(TDBCapability::dbcStorageRedirection));
    // The redirect dialog changes these lists of the form, and the connection gets them only in
    // DoSave, so cancelling the settings drops the changes.
    fOverrideLocations->Assign(connection->GetOverrideLocations());
    fBackupLocations->Assign(connection->GetBackupLocations());
    // A storage list retrieved earlier may belong to other settings, so the page starts again with
    // just the redirects known on this computer.
    fStorages.reset();
    RefreshStorageList();
}

void TBaseDBConfigForm::DoSave() {
    TBaseDatabaseConfigForm::DoSave();
    const IDBConnectionPtr connection = ConnectionOf(fObject);
    if (!connection)
        return;
    connection->SetUser(edUser->text());
    connection->SetPassword(edPassword->text());
    connection->SetDatabaseID(edDatabaseID->text());
    connection->SetStation(edStation->text());
    connection->SetPlaylistCacheHours(edCacheHours->value());
    connection->SetPlaylistCacheInterval(edCacheInterval->value());
    // Starts empty and takes in the checked items, so an option whose mark was removed is really
    // switched off.
    TDBOptions options;
    for (int i = 0; i < clbOptions->count(); ++i)
        if (clbOptions->item(i)->checkState() == Qt::Checked)
            options.Include(TDBOption(i));
    connection->SetOptions(options);
    // The connection gets copies, so later changes to the form's lists do not reach it before the
    // next save.
    connection->SetOverrideLocations(fOverrideLocations->Clone());
    connection->SetBackupLocations(fBackupLocations->Clone());
}

// Supplies retrieval through the backend, for which the default login is enough. An answer that is
// not a string leaves the field empty without an error.
void TBaseDBConfigForm::CanSave(bool& ioCanSave) {
    TBaseDatabaseConfigForm::CanSave(ioCanSave);
    AskToRetrieveDatabaseID(ioCanSave, [this] {
        const IPersistentStoragePtr id = DialogRequest(QStringLiteral("GET"), QStringLiteral("/config/dbid"));
        edDatabaseID->setText(id && id->GetType() == TPersistentType::ptString ? id->AsString()->GetValue()
                                                                               : QString());
    });
}

// Shared by the classes that retrieve the ID in different ways: iRetrieve does the work and
// signals failure by throwing. There is no question if saving was already refused or an ID is
// present.
void TBaseDBConfigForm::AskToRetrieveDatabaseID(bool& ioCanSave, const std::function<void()>& iRetrieve) {
    if (!ioCanSave || !edDatabaseID->text().isEmpty())
        return;
    const int answer =
        MessageDlgEx(Translate("Database ID has not yet been retrieved. Do you want to retrieve it now?"),
                     TMsgDlgType::mtConfirmation, Translate("Confirmation"), 2, 0,
                     {Translate("Yes"), Translate("No"), Translate("Cancel")});
    // The answer is the position of the button: 0 is Yes, 1 is No and 2 is Cancel. No lets the
    // save go on without an ID, and anything else but Yes refuses it.
    if (answer == 1)
        return;
    if (answer != 0) {
        ioCanSave = false;
        return;
    }
    // The exception is handled here because the caller only looks at ioCanSave. The error is shown
    // and the dialog stays open for another try.
    try {
        iRetrieve();
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        ioCanSave = false;
    }
}

void TBaseDBConfigForm::btnTestLoginClick() {
    // The answer is not looked at; a login that fails throws and skips the message. The fixed
    // station "1" keeps the test independent of the station field, which may still be empty.
    DialogRequest(QStringLiteral("GET"), QStringLiteral("/ping"), nullptr, QStringLiteral("1"));
    MessageDlgEx(Translate("Login OK."), TMsgDlgType::mtInformation, windowTitle(), 0, 0, {Translate("OK")});
}

void TBaseDBConfigForm::btnSelectStationClick() {
    // Runs again only after a station was created, so that the new one is read back from the
    // database with its ID and offered for selection. Choosing, cancelling, declining to create
    // one or an exception ends it.
    for (;;) {
        const IPersistentStoragePtr answer =
            DialogRequest(QStringLiteral("GET"), QStringLiteral("/stations/"));
        // An answer that is not an array is treated like an empty list and leads to the offer to
        // create a station.
        const IPersistentArrayPtr stations =
            answer && answer->GetType() == TPersistentType::ptArray ? answer->AsArray() : nullptr;
        auto entries = std::make_shared<TStringsAdapter>();
        int selected = 0;
        for (int i = 0; stations && i < stations->GetCount(); ++i) {
            const IPersistentStoragePtr station = stations->GetItem(i);
            const IPersistentObjectPtr object =
                station && station->GetType() == TPersistentType::ptObject ? station->AsObject() : nullptr;
            const QString id = TextOf(object, QStringLiteral("_id"));
            // Checked before the entry is added, so the count is the index the entry is about to
            // get: for the third station it is 2. Without a match the first entry stays selected.
            if (id == edStation->text())
                selected = entries->GetCount();
            // Entries have the form "id=name", which lets GetName give back the ID after the
            // selection: "3=Studio B" gives "3".
            entries->Add(QStringLiteral("%1=%2").arg(id, TextOf(object, QStringLiteral("Name"))));
        }
        if (entries->GetCount() > 0) {
            TSelectSingleItemForm form(this);
            form.setWindowTitle(Translate("Select Station"));
            form.SetItems(entries);
            form.SetItemIndex(selected);
            if (form.exec() == QDialog::Accepted && form.GetItemIndex() >= 0)
                edStation->setText(entries->GetName(form.GetItemIndex()));
            return;
        }
        if (!ConfirmDlg(Translate("There are currently no stations defined. Do you want to create one?"),
                        true))
            return;
        auto document = std::make_shared<TPersistentObject>();
        document->SetString(QStringLiteral("Name"), Translate("Default"));
        const IDBBackendPtr backend = CreateDialogBackend(false);
        // Sent directly to the backend because the station has to stay empty here; DialogRequest
        // would put the text of the field in its place.
        backend->ProcessRequest(QStringLiteral("POST"), QStringLiteral("/stations/"), QString(),
                                TDBUserLevel::ulAdmin, nullptr, document, nullptr, nullptr);
    }
}

void TBaseDBConfigForm::btnStorageRetrieveClick() {
    // Dropped before the request, so that after a failure the page shows the known redirects and
    // not an outdated answer.
    fStorages.reset();
    try {
        const IPersistentStoragePtr answer =
            DialogRequest(QStringLiteral("GET"), QStringLiteral("/storages/"));
        if (!answer || answer->GetType() != TPersistentType::ptArray)
            throw EMessage(QStringLiteral("Invalid answer to GET /storages/"));
        fStorages = answer->AsArray();
    } catch (const std::exception& e) {
        // The list is brought in line with the emptied fStorages before the message opens, so no
        // old rows stand behind it.
        RefreshStorageList();
        ShowErrorMessage(e);
        return;
    }
    RefreshStorageList();
}

// The two sources of rows must not be mixed: StorageIDOfRow and vstStoragesGetText choose by the
// same test on fStorages.
int TBaseDBConfigForm::StorageRowCount() const {
    return fStorages ? fStorages->GetCount() : fOverrideLocations->GetCount();
}

// Expects a row in range, which the callers check first. A retrieved item that is not an object
// gives an empty ID.
QString TBaseDBConfigForm::StorageIDOfRow(int iRow) const {
    if (!fStorages)
        return fOverrideLocations->GetName(iRow);
    const IPersistentStoragePtr storage = fStorages->GetItem(iRow);
    return TextOf(storage && storage->GetType() == TPersistentType::ptObject ? storage->AsObject() : nullptr,
                  QStringLiteral("_id"));
}

// The redirect is looked up by storage ID and not by row, since the order of the retrieved
// storages has nothing to do with that of the redirects. The first column shows the name, or the
// ID while no names have been retrieved.
QString TBaseDBConfigForm::vstStoragesGetText(int iRow, int iColumn) const {
    if (iRow < 0 || iRow >= StorageRowCount())
        return QString();
    QString id = StorageIDOfRow(iRow);
    if (iColumn == 1)
        return fOverrideLocations->GetValue(id);
    if (!fStorages)
        return id;
    const IPersistentStoragePtr storage = fStorages->GetItem(iRow);
    return TextOf(storage->GetType() == TPersistentType::ptObject ? storage->AsObject() : nullptr,
                  QStringLiteral("Name"));
}

// Builds all rows anew, as their number can change as well as their texts. The tree owns the new
// items, and clear() deletes the old ones.
void TBaseDBConfigForm::RefreshStorageList() {
    vstStorages->clear();
    for (int i = 0; i < StorageRowCount(); ++i)
        new QTreeWidgetItem(vstStorages, {vstStoragesGetText(i, 0), vstStoragesGetText(i, 1)});
}

void TBaseDBConfigForm::vstStoragesColumnDblClick(int iRow) {
    if (iRow < 0 || iRow >= StorageRowCount())
        return;
    // Taken before the dialog opens, because the lists are changed under this ID afterwards and
    // the row numbers may then shift.
    const QString id = StorageIDOfRow(iRow);
    IPersistentObjectPtr storage;
    if (fStorages && fStorages->GetItem(iRow)->GetType() == TPersistentType::ptObject)
        storage = fStorages->GetItem(iRow)->AsObject();
    if (!storage) {
        // Without a retrieved object the dialog gets a new one that carries just the ID, so a
        // known redirect can be edited even when the database cannot be reached.
        storage = std::make_shared<TPersistentObject>();
        storage->SetString(QStringLiteral("_id"), id);
    }
    TDBDBStorageOverrideEditForm form(this, storage);
    form.SetOverrideLocation(fOverrideLocations->GetValue(id));
    form.SetBackupLocation(fBackupLocations->GetValue(id));
    if (form.exec() != QDialog::Accepted)
        return;
    // An empty value removes the entry.
    fOverrideLocations->SetValue(id, form.GetOverrideLocation());
    fBackupLocations->SetValue(id, form.GetBackupLocation());
    // Needed for more than the text of the row: while no list is retrieved, clearing the only
    // redirect takes the count from 1 to 0 and the row disappears.
    RefreshStorageList();
}
