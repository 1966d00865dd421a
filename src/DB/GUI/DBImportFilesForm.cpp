/*
 * Imports a list of files into the database on a worker thread while the form shows the progress.
 * Choices come from a configuration section of their own, the folder's configuration and the
 * database's storages; GetOptions gathers them into one value when the import starts. The worker
 * runs fImport and never touches a widget: it posts calls through fCalls, which update rows and
 * finally run RunFinished. That joins the thread and unlocks the controls. Closing is refused
 * during a run, and the destructor cancels, joins and then saves the choices.
 */
#include "DB/GUI/DBImportFilesForm.h"

#include "DB/GUI/DBItemEdits.h"
#include "DB/GUI/TreeViews/DBImportFilesTextPlaylistTreeView.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Messaging/QueuedCall.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/PathRoutines.h"
#include "Classes/Routines/TimeTexts.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Forms/ConfigFormAdapter.h"
#include "GUI/Forms/MessageDialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString cCategory = QStringLiteral("preferences");

// Gives an empty string for a missing list, an element that is not an object and an index out of
// range, including the -1 of a box without rows. Callers can pass currentIndex() unchecked.
QString StorageID(const IPersistentArrayPtr& iStorages, int iIndex) {
    if (!iStorages || iIndex < 0 || iIndex >= iStorages->GetCount())
        return QString();
    const IPersistentStoragePtr element = iStorages->GetItem(iIndex);
    return element && element->GetType() == TPersistentType::ptObject
               ? element->AsObject()->FindString(QStringLiteral("_id"), QString())
               : QString();
}

} // namespace

// iDatabase has already been moved into the base class when the members are built, so fImport is
// made from fDatabase. The view starts as null and is created in the body, because it needs the
// finished fImport.
TDBImportFilesForm::TDBImportFilesForm(QWidget* iOwner, const IInstanceDataPtr& iInstance,
                                       IDBConnectionPtr iDatabase, const QString& iConfigSuffix,
                                       const QString& iDefaultFolder, bool iReplaceMode,
                                       const IPlaylistPtr& iItems)
    : TBaseDBForm(iOwner, iInstance, std::move(iDatabase)), tvFiles(nullptr), cbItemType(new QComboBox(this)),
      cbeFolder(new QComboBox(this)), cbStorage(new QComboBox(this)), edStorageSubfolder(new QLineEdit(this)),
      btnSelectStorageSubfolder(new QPushButton(QStringLiteral("..."), this)),
      cbConvert(new QCheckBox(Translate("Convert to:"), this)), lblConvertFormat(new QLabel(this)),
      btnConvertChange(new QPushButton(Translate("Change..."), this)), cbOverwritePolicy(new QComboBox(this)),
      btnStartStop(new QPushButton(Translate("Start import"), this)),
      btnClose(new QPushButton(Translate("Close"), this)),
      fImport(std::make_unique<TDBFileImport>(iInstance, fDatabase, iItems)), fReplaceMode(iReplaceMode),
      fDefaultFolder(iDefaultFolder), fCalls(new TQueuedCallReceiver(this)) {
    setWindowTitle(Translate("Import Files"));
    tvFiles = new TDBImportFilesTextPlaylistTreeView(this, *fImport, iInstance);
    // The choices are remembered per database, and the suffix separates different uses of the form
    // on the same one: a suffix "News" adds " News" to the section name.
    fPreferencesSection = QStringLiteral("DBImportFiles %1").arg(fDatabase->GetUniqueID());
    if (!iConfigSuffix.isEmpty())
        fPreferencesSection += QLatin1Char(' ') + iConfigSuffix;
    tvFiles->setObjectName(QStringLiteral("tvFiles"));
    cbItemType->setObjectName(QStringLiteral("cbItemType"));
    cbeFolder->setObjectName(QStringLiteral("cbeFolder"));
    cbStorage->setObjectName(QStringLiteral("cbStorage"));
    edStorageSubfolder->setObjectName(QStringLiteral("edStorageSubfolder"));
    cbConvert->setObjectName(QStringLiteral("cbConvert"));
    cbOverwritePolicy->setObjectName(QStringLiteral("cbOverwritePolicy"));
    btnStartStop->setObjectName(QStringLiteral("btnStartStop"));

    auto* filesGroup = new QGroupBox(Translate("Files to import"), this);
    auto* filesLayout = new QVBoxLayout(filesGroup);
    filesLayout->addWidget(tvFiles);

    auto* options = new QFormLayout;
    options->addRow(Translate("Set type to:"), cbItemType);
    options->addRow(Translate("Add to folder:"), cbeFolder);
    options->addRow(Translate("Copy into storage:"), cbStorage);
    auto* subfolder = new QHBoxLayout;
    subfolder->addWidget(edStorageSubfolder, 1);
    subfolder->addWidget(btnSelectStorageSubfolder);
    options->addRow(Translate("Storage subfolder:"), subfolder);
    auto* convert = new QHBoxLayout;
    convert->addWidget(lblConvertFormat, 1);
    convert->addWidget(btnConvertChange);
    options->addRow(cbConvert, convert);
    options->addRow(Translate("If target file exists:"), cbOverwritePolicy);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnStartStop);
    buttons->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(filesGroup, 1);
    layout->addLayout(options);
    layout->addLayout(buttons);

    // The row index is cast to TDBOverwritePolicy and back, so these captions must keep the order
    // of that enum's values.
    for (const char* caption : {"Rename new file", "Replace old file", "Skip"})
        cbOverwritePolicy->addItem(Translate(caption));
    cbItemType->addItem(Translate("(not set)"));
    // Starts at 1 because "(not set)" already holds row 0; each row index thus equals the value of
    // its item type.
    for (int i = 1; i < EnumCount<TPlaylistItemType>(); ++i)
        cbItemType->addItem(TEnum<TPlaylistItemType>::ToCaption(TPlaylistItemType(i)));
    // Runs before the storage box is connected, so filling the box does not trigger
    // StorageChanged; LoadSettings calls it once itself when the list is complete.
    LoadSettings();
    connect(cbStorage, &QComboBox::currentIndexChanged, this, [this] { StorageChanged(); });
    connect(btnSelectStorageSubfolder, &QPushButton::clicked, this, [this] {
        const QString chosen = QFileDialog::getExistingDirectory(
            this, Translate("Select target directory"), fCurrentStorageLocation + edStorageSubfolder->text());
        // Only a folder inside the storage is taken. For a storage at /srv/audio/, choosing
        // /srv/audio/news gives "news/", and /srv/audio2 fails because of the delimiter. The
        // delimiter added to the choice also lets the storage's own folder match, which gives an
        // empty subfolder.
        if (!chosen.isEmpty() && IncludeTrailingDelimiter(chosen).startsWith(fCurrentStorageLocation))
            edStorageSubfolder->setText(IncludeTrailingDelimiter(chosen).mid(fCurrentStorageLocation.size()));
    });
    connect(btnConvertChange, &QPushButton::clicked, this, [this] { ChangeConvertFormat(); });
    connect(btnStartStop, &QPushButton::clicked, this, [this] { StartStopClicked(); });
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
    resize(900, 560);
}

// The order matters. The worker uses fImport and this form, so it is cancelled and joined before
// anything else goes. SaveSettings reads the controls, which still exist here. The view is deleted
// by hand because the base class would delete its children only after fImport has been destroyed.
TDBImportFilesForm::~TDBImportFilesForm() {
    fImport->Cancel();
    if (fWorker.joinable())
        fWorker.join();
    SaveSettings();
    // The view reads the import's entries while it lives.
    delete tvFiles;
    tvFiles = nullptr;
}

void TDBImportFilesForm::LoadSettings() {
    const IConfigValuesPtr values = fInstance->GetConfig()->ReadSectionValues(cCategory, fPreferencesSection);
    TDBOverwritePolicy policy = TDBOverwritePolicy::opRename;
    // Replace mode ignores the remembered policy, and a missing or unknown key falls back to
    // renaming as well.
    if (fReplaceMode ||
        !TEnum<TDBOverwritePolicy>::FromKey(values->ReadString("OverwritePolicy", ""), policy))
        policy = TDBOverwritePolicy::opRename;
    cbOverwritePolicy->setCurrentIndex(int(policy));
    TPlaylistItemType type = TPlaylistItemType::pitUnknown;
    TEnum<TPlaylistItemType>::FromKey(values->ReadString("ItemType", ""), type);
    cbItemType->setCurrentIndex(int(type));
    // A folder handed to the constructor takes precedence over the remembered one.
    if (fDefaultFolder.isEmpty())
        fDefaultFolder = values->ReadString("DefaultFolder", "");
    QString defaultStorage = values->ReadString("DefaultStorage", "");
    IFactory& factory = fInstance->GetFactory();
    // Without a registered class of encoder settings fFileEncoderSettings stays null, and every
    // later use of it tests for that.
    if (!factory.GetClasses<IFileEncoderSettings>().empty()) {
        fFileEncoderSettings = factory.CreateObject<IFileEncoderSettings>(0);
        fFileEncoderSettings->SetConfig(values);
        lblConvertFormat->setText(fFileEncoderSettings->GetSummary());
    }
    btnConvertChange->setEnabled(fFileEncoderSettings != nullptr);
    // Converting needs both settings and an encoder class. A remembered "Convert" is ticked only
    // if the box is enabled, so GetOptions cannot ask for an encoder that does not exist.
    cbConvert->setEnabled(fFileEncoderSettings && !factory.GetClasses<IFileEncoder>().empty());
    cbConvert->setChecked(cbConvert->isEnabled() && values->ReadOnOff("Convert", false));

    FillFolderComboBox(fDatabase->GetFolders(true), *cbeFolder, fDefaultFolder);
    QString folderSubfolder;
    // The folder's own default storage goes before the remembered one, which serves as the
    // fallback when the folder's configuration has no such entry.
    if (!fDefaultFolder.isEmpty()) {
        ReportingErrors([&] {
            const IPersistentStoragePtr answer = fDatabase->ProcessRequest(
                QStringLiteral("GET"), QStringLiteral("/folders/%1/config/").arg(fDefaultFolder), nullptr,
                nullptr, nullptr);
            if (answer && answer->GetType() == TPersistentType::ptObject) {
                defaultStorage =
                    answer->AsObject()->FindString(QStringLiteral("DefaultStorage"), defaultStorage);
                folderSubfolder =
                    answer->AsObject()->FindString(QStringLiteral("DefaultStorageSubfolder"), "");
            }
        });
    }
    const IPersistentStoragePtr storages = fDatabase->ProcessRequest(
        QStringLiteral("GET"), QStringLiteral("/storages/"), nullptr, nullptr, nullptr);
    fStorages = storages && storages->GetType() == TPersistentType::ptArray
                    ? storages->AsArray()
                    : std::make_shared<TPersistentArray>();
    int selected = -1;
    for (int i = 0; i < fStorages->GetCount(); ++i) {
        const IPersistentStoragePtr element = fStorages->GetItem(i);
        // An element that is not an object still gets a row, with an empty name, so that row
        // numbers and positions in fStorages agree; StorageID relies on this.
        cbStorage->addItem(element && element->GetType() == TPersistentType::ptObject
                               ? element->AsObject()->FindString(QStringLiteral("Name"), QString())
                               : QString());
        if (StorageID(fStorages, i) == defaultStorage)
            selected = i;
    }
    const bool found = selected >= 0;
    // When the wanted storage is not in the list the first one is chosen, and -1 is set when there
    // are none.
    cbStorage->setCurrentIndex(found ? selected : (cbStorage->count() > 0 ? 0 : -1));
    if (fReplaceMode) {
        cbeFolder->setEnabled(false);
        cbItemType->setEnabled(false);
    }
    // StorageChanged writes the remembered subfolder into the field, so the folder's own subfolder
    // has to be set after it. That is done only if the wanted storage was found, since the
    // subfolder would not belong to the first storage chosen in its place.
    StorageChanged();
    if (found && !folderSubfolder.isEmpty())
        edStorageSubfolder->setText(folderSubfolder);
}

void TDBImportFilesForm::SaveSettings() {
    const IConfigurationPtr config = fInstance->GetConfig();
    // Starts from the stored section and not from an empty one, so entries not written below, such
    // as the subfolders of other storages, survive.
    const IConfigValuesPtr values = config->ReadSectionValues(cCategory, fPreferencesSection);
    if (fFileEncoderSettings)
        values->AddStrings(fFileEncoderSettings->GetConfig());
    // A box without a selection reports -1, which max turns into the first value before the cast.
    values->WriteString("OverwritePolicy", TEnum<TDBOverwritePolicy>::ToKey(TDBOverwritePolicy(
                                               std::max(0, cbOverwritePolicy->currentIndex()))));
    values->WriteString("ItemType", TEnum<TPlaylistItemType>::ToKey(
                                        TPlaylistItemType(std::max(0, cbItemType->currentIndex()))));
    values->WriteString("DefaultFolder", cbeFolder->currentData().toString());
    // With no storages to choose from, the remembered storage is left as it was.
    if (cbStorage->count() > 0) {
        const QString storage = StorageID(fStorages, cbStorage->currentIndex());
        values->WriteString("DefaultStorage", storage);
        // Each storage keeps its own subfolder under a key ending in its ID: storage "7" uses
        // "StorageSubfolder7". StorageChanged reads the same key.
        values->WriteString("StorageSubfolder" + storage, edStorageSubfolder->text());
    }
    values->WriteOnOff("Convert", cbConvert->isChecked());
    config->WriteSectionValues(cCategory, fPreferencesSection, values);
}

void TDBImportFilesForm::StorageChanged() {
    const QString storage = StorageID(fStorages, cbStorage->currentIndex());
    if (storage.isEmpty()) {
        btnSelectStorageSubfolder->setEnabled(false);
        return;
    }
    QString location;
    try {
        location = fDatabase->GetStorageLocation(storage);
    } catch (const std::exception&) {
        // A storage this computer cannot reach still takes a typed subfolder.
    }
    fCurrentStorageLocation = IncludeTrailingDelimiterIfAny(location);
    edStorageSubfolder->setText(
        fInstance->GetConfig()->ReadString(cCategory, fPreferencesSection, "StorageSubfolder" + storage, ""));
    // The button opens a folder dialog, so it needs a storage that is a local folder; for other
    // kinds the subfolder is typed.
    btnSelectStorageSubfolder->setEnabled(GetLocationKind(location) == TLocationKind::lkLocalFile);
}

// Reads the controls, so it belongs on the form's thread. The encoder is created anew for each
// run, and without converting the encoder fields keep their defaults.
TDBImportFilesOptions TDBImportFilesForm::GetOptions() const {
    TDBImportFilesOptions options;
    options.Storage = StorageID(fStorages, cbStorage->currentIndex());
    options.StorageSubfolder = edStorageSubfolder->text();
    options.Folder = cbeFolder->currentData().toString();
    options.ItemType = TPlaylistItemType(std::max(0, cbItemType->currentIndex()));
    options.ReplaceMode = fReplaceMode;
    options.Policy = TDBOverwritePolicy(std::max(0, cbOverwritePolicy->currentIndex()));
    if (cbConvert->isChecked() && fFileEncoderSettings) {
        options.Encoder = fInstance->GetFactory().CreateObject<IFileEncoder>(0);
        options.EncoderSettings = fFileEncoderSettings;
    }
    return options;
}

void TDBImportFilesForm::ChangeConvertFormat() {
    if (!fFileEncoderSettings)
        return;
    ReportingErrors([&] {
        // The summary changes only when an adapter for the settings exists and its dialog reports
        // success; otherwise the label still describes the settings in use.
        if (const IConfigFormAdapterPtr adapter = FindConfigFormAdapter(fInstance, fFileEncoderSettings))
            if (adapter->ConfigureObject(fInstance, fFileEncoderSettings, nullptr))
                lblConvertFormat->setText(fFileEncoderSettings->GetSummary());
    });
}

// One button starts and stops. A click during a run only asks for the cancel and disables the
// button; the controls come back in RunFinished, once the worker has really ended.
void TDBImportFilesForm::StartStopClicked() {
    if (IsRunning()) {
        fImport->Cancel();
        btnStartStop->setEnabled(false);
        return;
    }
    // Taken before the thread starts and copied into it, because the worker may not read widgets.
    const TDBImportFilesOptions options = GetOptions();
    btnStartStop->setText(Translate("Stop import"));
    // The run reads the items on its own thread.
    tvFiles->SetReadOnly(true);
    // Whatever is disabled here has to be enabled again in RunFinished. The change button is among
    // them because the worker shares fFileEncoderSettings with the form.
    for (QWidget* control : std::initializer_list<QWidget*>{
             cbItemType, cbeFolder, cbStorage, edStorageSubfolder, btnSelectStorageSubfolder, cbConvert,
             btnConvertChange, cbOverwritePolicy, btnClose})
        control->setEnabled(false);
    // Both callbacks post to fCalls and so leave the widgets to the form's thread. RunFinished is
    // posted after Run has returned, behind the row updates Run has posted.
    fWorker = std::thread([this, options] {
        fImport->Run(options, [this](int iIndex) {
            TQueuedCallEvent::Post(fCalls, [this, iIndex] { UpdateRow(iIndex); });
        });
        TQueuedCallEvent::Post(fCalls, [this] { RunFinished(); });
    });
}

void TDBImportFilesForm::UpdateRow(int iIndex) {
    tvFiles->EntryChanged(iIndex);
}

// Posting this call is the last thing the worker does, so the join hardly waits. It is required:
// assigning a new thread to fWorker while the old one is still joinable would terminate the
// program.
void TDBImportFilesForm::RunFinished() {
    if (fWorker.joinable())
        fWorker.join();
    tvFiles->viewport()->update();
    tvFiles->SetReadOnly(false);
    btnStartStop->setText(Translate("Start import"));
    btnStartStop->setEnabled(true);
    for (QWidget* control :
         std::initializer_list<QWidget*>{cbStorage, edStorageSubfolder, cbOverwritePolicy, btnClose})
        control->setEnabled(true);
    // These controls are not simply switched on: each gets the condition it had before the run, so
    // one that was unavailable then, or is locked by replace mode, stays disabled.
    cbConvert->setEnabled(fFileEncoderSettings &&
                          !fInstance->GetFactory().GetClasses<IFileEncoder>().empty());
    btnConvertChange->setEnabled(fFileEncoderSettings != nullptr);
    cbeFolder->setEnabled(!fReplaceMode);
    cbItemType->setEnabled(!fReplaceMode);
    btnSelectStorageSubfolder->setEnabled(!fCurrentStorageLocation.isEmpty() &&
                                          GetLocationKind(fCurrentStorageLocation) ==
                                              TLocationKind::lkLocalFile);
}

// The Close button is disabled during a run, but the window frame can still ask to close, so the
// request is refused here too. fOnRelease is optional and comes last; nothing here touches the
// form after it.
void TDBImportFilesForm::closeEvent(QCloseEvent* iEvent) {
    if (IsRunning()) {
        iEvent->ignore();
        return;
    }
    TBaseDBForm::closeEvent(iEvent);
    if (fOnRelease)
        fOnRelease();
}

void TDBImportFilesForm::showEvent(QShowEvent* iEvent) {
    TBaseDBForm::showEvent(iEvent);
    // A form can be shown several times, for instance after being hidden; the warning about
    // missing storages is given only the first time.
    if (fFirstShow) {
        fFirstShow = false;
        if (cbStorage->count() == 0)
            QTimer::singleShot(0, this, [] {
                MessageDlgEx(Translate("There aren't any storages available for import."),
                             TMsgDlgType::mtWarning, QString(), 0, 0, {Translate("OK")});
            });
    }
}
