/*
 * Builds and runs the dialog that edits one monitored folder. The constructor creates the widgets
 * and fills the folder and storage boxes from the connection, DoLoad shows the folder's values,
 * and DoSave writes them back. Several boxes and the task list use the row number as the enum
 * value, so the order of their rows is part of the data. Selecting a storage looks up its
 * location, which decides whether a subfolder can be browsed for and what counts as being inside
 * the storage. Encoder settings are changed on a clone that reaches the folder on saving.
 */
#include "modules/DBImporter/DBImporterFolderConfigForm.h"

#include "DB/Access/DBConnection.h"
#include "DB/GUI/DBItemEdits.h"

#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/PathRoutines.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Forms/MessageDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Puts the widgets side by side without margins, so that they fit into one form row. The row
// becomes their parent and deletes them, which is why callers may create them without one.
QWidget* Row(QWidget* iParent, std::initializer_list<QWidget*> iWidgets) {
    auto* row = new QWidget(iParent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* widget : iWidgets) {
        widget->setParent(row);
        layout->addWidget(widget);
    }
    return row;
}

// The button has no parent yet; Row gives it one.
QPushButton* BrowseButton(const char* iName) {
    auto* button = new QPushButton(QStringLiteral("..."));
    button->setObjectName(QString::fromLatin1(iName));
    button->setFixedWidth(28);
    return button;
}

// Locations the storage reaches over a network or the server: no directory to browse.
bool IsPlainFilePath(const QString& iLocation) {
    for (const char* prefix : {"http:", "https:", "ftp:", "ram:", "dbserver:"})
        if (iLocation.startsWith(QLatin1String(prefix), Qt::CaseInsensitive))
            return false;
    return !iLocation.isEmpty();
}

} // namespace

// The untyped data pointer is cast back without a check, so the caller must pass exactly an
// IDBConnection pointer. Null is allowed and leaves the folder and storage boxes empty. The dialog
// does not own the connection, which must outlive it.
TDBImporterFolderConfigForm::TDBImporterFolderConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                                         void* iData, IInterfacePtr iObject)
    : TBaseConfigForm(iOwner, iInstance, iData, std::move(iObject)),
      fConnection(static_cast<IDBConnection*>(iData)) {
    setWindowTitle(Translate("Configure Monitored Folder"));
    auto* layout = new QVBoxLayout(pnlMain);
    auto* gbFolder = new QGroupBox(Translate("Monitored Folder"), pnlMain);
    edFolder = new QLineEdit;
    edFolder->setObjectName(QStringLiteral("edFolder"));
    QPushButton* btnFolder = BrowseButton("btnFolder");
    (new QVBoxLayout(gbFolder))->addWidget(Row(gbFolder, {edFolder, btnFolder}));
    layout->addWidget(gbFolder);

    auto* gbOptions = new QGroupBox(Translate("Import Options"), pnlMain);
    auto* options = new QFormLayout(gbOptions);
    cbItemType = new QComboBox(gbOptions);
    cbItemType->setObjectName(QStringLiteral("cbItemType"));
    // Entries are added in enum order, so the row number is the enum value. DoLoad and DoSave cast
    // between the two directly; sorting or leaving out an entry would store wrong types.
    for (int i = 0; i < EnumCount<TPlaylistItemType>(); ++i)
        cbItemType->addItem(Translate(TEnum<TPlaylistItemType>::ToCaption(TPlaylistItemType(i))));
    options->addRow(Translate("Set type to:"), cbItemType);
    cbDBFolder = new QComboBox(gbOptions);
    cbDBFolder->setObjectName(QStringLiteral("cbDBFolder"));
    options->addRow(Translate("Add to folder:"), cbDBFolder);
    cbStorage = new QComboBox(gbOptions);
    cbStorage->setObjectName(QStringLiteral("cbStorage"));
    options->addRow(Translate("Copy into storage:"), cbStorage);
    edSubfolder = new QLineEdit;
    edSubfolder->setObjectName(QStringLiteral("edSubfolder"));
    btnSubfolder = BrowseButton("btnSubfolder");
    options->addRow(Translate("Storage subfolder:"), Row(gbOptions, {edSubfolder, btnSubfolder}));
    // The box has no caption of its own, because the label next to it names the chosen format.
    cbConvert = new QCheckBox;
    cbConvert->setObjectName(QStringLiteral("cbConvert"));
    lblFormat = new QLabel;
    lblFormat->setObjectName(QStringLiteral("lblFormat"));
    auto* btnFormat = new QPushButton(Translate("Change..."));
    btnFormat->setObjectName(QStringLiteral("btnFormat"));
    options->addRow(Translate("Convert to:"), Row(gbOptions, {cbConvert, lblFormat, btnFormat}));
    cbPolicy = new QComboBox(gbOptions);
    cbPolicy->setObjectName(QStringLiteral("cbPolicy"));
    // The row number is cast to TDBOverwritePolicy, so these texts must stay in the order of that
    // enum.
    cbPolicy->addItems({Translate("Rename new file"), Translate("Replace old file"), Translate("Skip")});
    options->addRow(Translate("If target file exists:"), cbPolicy);
    lbTasks = new QListWidget(gbOptions);
    lbTasks->setObjectName(QStringLiteral("lbTasks"));
    for (int i = 0; i < EnumCount<TFileImportTask>(); ++i) {
        // Passing the list as parent adds the item to it. Row i therefore stands for task i, which
        // loading and saving rely on.
        auto* task =
            new QListWidgetItem(Translate(TEnum<TFileImportTask>::ToCaption(TFileImportTask(i))), lbTasks);
        task->setFlags(task->flags() | Qt::ItemIsUserCheckable);
        // A list item shows a check box only once it has a check state, so one is set here even
        // though DoLoad replaces it.
        task->setCheckState(Qt::Unchecked);
    }
    options->addRow(Translate("Import tasks:"), lbTasks);
    layout->addWidget(gbOptions);

    // The storage box shows the value and keeps the name as item data. The name is what the folder
    // stores and what the location lookup takes.
    if (fConnection) {
        FillFolderComboBox(fConnection->GetFolders(true), *cbDBFolder, QString());
        const IStringsPtr storages = fConnection->GetStorages();
        for (int i = 0; i < storages->GetCount(); ++i)
            cbStorage->addItem(storages->GetValueFromIndex(i), storages->GetName(i));
    }

    // Cancelling the selection gives an empty path and leaves the edit as it was.
    connect(btnFolder, &QPushButton::clicked, this, [this] {
        const QString chosen =
            QFileDialog::getExistingDirectory(this, Translate("Select directory"), edFolder->text());
        if (!chosen.isEmpty())
            edFolder->setText(chosen);
    });
    // Connected after the box is filled, because adding the first entry already selects it and
    // would trigger a lookup in the middle of construction. The call at the end of the constructor
    // does that lookup once.
    connect(cbStorage, &QComboBox::currentIndexChanged, this, [this] { StorageChanged(); });
    connect(btnSubfolder, &QPushButton::clicked, this, [this] { ChooseSubfolder(); });
    connect(btnFormat, &QPushButton::clicked, this, [this] {
        if (!fEncoderSettings)
            return;
        // The settings dialog works on the clone held by this form, and the label changes only
        // when that dialog reports success.
        ReportingErrors([&] {
            if (const IConfigFormAdapterPtr adapter = FindConfigFormAdapter(fInstance, fEncoderSettings))
                if (adapter->ConfigureObject(fInstance, fEncoderSettings, nullptr))
                    lblFormat->setText(fEncoderSettings->GetSummary());
        });
    });
    StorageChanged();
}

// Throws instead of returning an empty pointer, so DoLoad and DoSave can use the result without a
// test.
IDBImporterFolderPtr TDBImporterFolderConfigForm::Folder() const {
    auto folder = std::dynamic_pointer_cast<IDBImporterFolder>(fObject);
    if (!folder)
        throw EIntfCastError();
    return folder;
}

// Returning true lets the configuration go on, also for an object that is not a monitored folder,
// for which nothing is asked.
bool TDBImporterFolderConfigForm::PreConfigureObject(const IInstanceDataPtr&, const IInterfacePtr& iObject,
                                                     void*) {
    const auto folder = std::dynamic_pointer_cast<IDBImporterFolder>(iObject);
    if (!folder)
        return true;
    const QString chosen =
        QFileDialog::getExistingDirectory(nullptr, Translate("Select directory"), QString());
    if (chosen.isEmpty())
        return false;
    folder->SetFolder(chosen);
    return true;
}

// Keeps the location and the browse button in step with the selected storage. It runs on a change
// of selection, and also directly from the constructor and DoLoad.
void TDBImporterFolderConfigForm::StorageChanged() {
    fStorageLocation.clear();
    if (cbStorage->currentIndex() >= 0 && fConnection) {
        try {
            // The trailing delimiter matters to ChooseSubfolder: with "/music/" as the prefix,
            // "/music2/Rock" does not pass as a folder inside "/music".
            fStorageLocation = IncludeTrailingDelimiter(
                fConnection->GetStorageLocation(cbStorage->currentData().toString()));
        } catch (const std::exception&) {
            // A failed lookup counts as no location: the browse button is disabled and the dialog
            // stays usable, with the subfolder still open to typing.
            fStorageLocation.clear();
        }
    }
    btnSubfolder->setEnabled(IsPlainFilePath(fStorageLocation));
}

void TDBImporterFolderConfigForm::ChooseSubfolder() {
    // Starts in the subfolder already entered, for example "/music/" and "Jazz" give
    // "/music/Jazz".
    const QString chosen = QFileDialog::getExistingDirectory(this, Translate("Select target directory"),
                                                             fStorageLocation + edSubfolder->text());
    if (chosen.isEmpty())
        return;
    // Only a folder inside the storage can be its subfolder.
    const QString inside = IncludeTrailingDelimiter(chosen);
    // The test uses the path with its delimiter, so the storage's root itself is accepted. With
    // location "/music/", choosing "/music/Jazz" gives "Jazz", and choosing "/music" gives an
    // empty subfolder. A choice outside the storage is dropped without a message.
    if (inside.startsWith(fStorageLocation))
        edSubfolder->setText(chosen.mid(fStorageLocation.size()));
}

void TDBImporterFolderConfigForm::DoLoad() {
    TBaseConfigForm::DoLoad();
    setWindowTitle(Translate("Configure Monitored Folder"));
    const IDBImporterFolderPtr folder = Folder();
    edFolder->setText(folder->GetFolder());
    cbItemType->setCurrentIndex(int(folder->GetItemType()));
    // A stored folder that the box does not offer is found at -1, which selects the first entry.
    cbDBFolder->setCurrentIndex(std::max(0, cbDBFolder->findData(folder->GetDBFolder())));
    const int storage = cbStorage->findData(folder->GetDBStorage());
    // An unknown storage also falls back to the first entry, or to no selection when the box is
    // empty.
    cbStorage->setCurrentIndex(storage >= 0 ? storage : (cbStorage->count() > 0 ? 0 : -1));
    // Setting the index sends no signal when the index stays the same, so the location is
    // refreshed explicitly.
    StorageChanged();
    edSubfolder->setText(folder->GetStorageSubfolder());
    cbConvert->setChecked(folder->GetConvert());
    if (const IFileEncoderSettingsPtr settings = folder->GetEncoderSettings()) {
        // Editing a clone lets the user cancel the dialog without having changed the folder's
        // encoder settings.
        fEncoderSettings = std::dynamic_pointer_cast<IFileEncoderSettings>(settings->Clone());
        lblFormat->setText(fEncoderSettings ? fEncoderSettings->GetSummary() : QString());
    }
    cbPolicy->setCurrentIndex(int(folder->GetOverwritePolicy()));
    const TFileImportTasks tasks = folder->GetImportTasks();
    for (int i = 0; i < lbTasks->count(); ++i)
        lbTasks->item(i)->setCheckState(tasks.Contains(TFileImportTask(i)) ? Qt::Checked : Qt::Unchecked);
}

void TDBImporterFolderConfigForm::DoSave() {
    TBaseConfigForm::DoSave();
    const IDBImporterFolderPtr folder = Folder();
    folder->SetFolder(edFolder->text());
    // A box without a selection reports -1, which is no valid enum value; it is saved as the first
    // one.
    folder->SetItemType(TPlaylistItemType(std::max(0, cbItemType->currentIndex())));
    folder->SetDBFolder(cbDBFolder->currentIndex() >= 0 ? cbDBFolder->currentData().toString() : QString());
    folder->SetDBStorage(cbStorage->currentIndex() >= 0 ? cbStorage->currentData().toString() : QString());
    folder->SetStorageSubfolder(edSubfolder->text());
    folder->SetConvert(cbConvert->isChecked());
    // Copies the values into the folder's own object rather than handing over the clone, since the
    // folder has no way to replace that object.
    if (fEncoderSettings && folder->GetEncoderSettings())
        folder->GetEncoderSettings()->SetConfig(fEncoderSettings->GetConfig());
    folder->SetOverwritePolicy(TDBOverwritePolicy(std::max(0, cbPolicy->currentIndex())));
    // Starts from an empty set, so a task that is not checked is removed from the folder.
    TFileImportTasks tasks;
    for (int i = 0; i < lbTasks->count(); ++i)
        if (lbTasks->item(i)->checkState() == Qt::Checked)
            tasks.Include(TFileImportTask(i));
    folder->SetImportTasks(tasks);
}
