/*
 * Compares a storage folder with the database's list of its files and lets the user import new
 * files, delete items whose files are gone, or join a renamed file to its item. The scan runs in a
 * thread of its own, started when the window first appears, and reports through calls posted to
 * fCalls, so the widgets are touched only by those calls. Import and deletion run in the window's
 * own thread and call processEvents between files; this is how Escape or closing the window can
 * set fStop. UpdateControls must follow each change of the busy flags or of the lists.
 */
#include "DB/GUI/DBSyncForm.h"

#include "DB/Access/BaseLocalDBConnection.h"
#include "DB/Access/DBTools.h"
#include "DB/GUI/DBItemEdits.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Messaging/QueuedCall.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/PathRoutines.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Forms/MessageDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTime>
#include <QVBoxLayout>

namespace {

const QString cCategory = QStringLiteral("preferences");

// Adds the milliseconds to midnight and prints the time of day: 3725000 gives 01:02:05.
QString Elapsed(qint64 iMilliseconds) {
    return QTime(0, 0).addMSecs(iMilliseconds).toString(QStringLiteral("hh:mm:ss"));
}

} // namespace

TDBSyncForm::TDBSyncForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, IDBConnectionPtr iDatabase,
                         const QString& iStorageID)
    : TBaseDBForm(iOwner, iInstance, std::move(iDatabase)), lbNewFiles(new QListWidget(this)),
      lbMissingFiles(new QListWidget(this)), cbSelectAllNew(new QCheckBox(Translate("Select all"), this)),
      cbSelectAllMissing(new QCheckBox(Translate("Select all"), this)),
      btnImport(new QPushButton(Translate("Import Selected Files"), this)),
      btnDelete(new QPushButton(Translate("Delete Selected Items"), this)),
      btnFix(new QPushButton(Translate("Fix Renamed File"), this)), cbItemType(new QComboBox(this)),
      cbFolder(new QComboBox(this)), cbDisableAutoCue(new QCheckBox(Translate("Disable Auto Cue"), this)),
      cbPreserveFolderStructure(new QCheckBox(Translate("Preserve folder structure"), this)),
      lblStatus(new QLabel(this)), lblCurrent(new QLabel(this)), pbProgress(new QProgressBar(this)),
      fLocalDatabase(std::dynamic_pointer_cast<ILocalDBConnection>(fDatabase)), fStorageID(iStorageID),
      fCalls(new TQueuedCallReceiver(this)) {
    // Only a local connection can list the file names of a storage. Since the exception leaves the
    // constructor, the destructor does not run and no preferences are written.
    if (!fLocalDatabase)
        throw EMessage(
            Translate("Storages can only be synchronized on a database opened from this computer."));
    fStorageDir = IncludeTrailingDelimiter(fDatabase->GetStorageLocation(fStorageID));
    // Preferences are kept apart for each pair of database and storage. The name must be set
    // before the values are read below, and the destructor uses it again.
    fPreferencesSection = QStringLiteral("DBSync %1 %2").arg(fDatabase->GetUniqueID(), fStorageID);
    setWindowTitle(Translate("Synchronize Storage") + QStringLiteral(" - ") +
                   fDatabase->GetStorages()->GetValue(fStorageID));
    lbNewFiles->setObjectName(QStringLiteral("lbNewFiles"));
    lbMissingFiles->setObjectName(QStringLiteral("lbMissingFiles"));
    for (QListWidget* list : {lbNewFiles, lbMissingFiles})
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The third state lets UpdateControls show that only a part of a list is selected.
    for (QCheckBox* box : {cbSelectAllNew, cbSelectAllMissing})
        box->setTristate(true);

    auto* newGroup = new QGroupBox(Translate("New Files"), this);
    auto* newLayout = new QVBoxLayout(newGroup);
    newLayout->addWidget(lbNewFiles, 1);
    auto* newButtons = new QHBoxLayout;
    newButtons->addWidget(cbSelectAllNew);
    newButtons->addStretch(1);
    newButtons->addWidget(btnImport);
    newLayout->addLayout(newButtons);
    auto* optionsGroup = new QGroupBox(Translate("Import Options"), newGroup);
    auto* options = new QFormLayout(optionsGroup);
    options->addRow(Translate("Set type to:"), cbItemType);
    options->addRow(Translate("Add to folder:"), cbFolder);
    options->addRow(cbDisableAutoCue);
    options->addRow(cbPreserveFolderStructure);
    newLayout->addWidget(optionsGroup);

    auto* missingGroup = new QGroupBox(Translate("Missing Files"), this);
    auto* missingLayout = new QVBoxLayout(missingGroup);
    missingLayout->addWidget(lbMissingFiles, 1);
    auto* missingButtons = new QHBoxLayout;
    missingButtons->addWidget(cbSelectAllMissing);
    missingButtons->addStretch(1);
    missingButtons->addWidget(btnDelete);
    missingLayout->addLayout(missingButtons);
    auto* fixGroup = new QGroupBox(Translate("Fix Renamed File"), missingGroup);
    auto* fixLayout = new QVBoxLayout(fixGroup);
    auto* hint =
        new QLabel(Translate("In the lists above, select the old and new file names of a moved/renamed "
                             "file, then click the button below:"),
                   fixGroup);
    hint->setWordWrap(true);
    fixLayout->addWidget(hint);
    fixLayout->addWidget(btnFix, 0, Qt::AlignLeft);
    missingLayout->addWidget(fixGroup);

    auto* lists = new QHBoxLayout;
    lists->addWidget(newGroup, 1);
    lists->addWidget(missingGroup, 1);
    auto* status = new QHBoxLayout;
    status->addWidget(lblStatus, 1);
    status->addWidget(lblCurrent);
    status->addWidget(pbProgress);
    lblCurrent->setFixedWidth(300);
    pbProgress->setFixedWidth(120);
    pbProgress->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(status);

    // Rows follow the enum's numbers, so a row can be cast to TPlaylistItemType and back; the
    // import and the destructor rely on it.
    for (int i = 0; i < EnumCount<TPlaylistItemType>(); ++i)
        cbItemType->addItem(TEnum<TPlaylistItemType>::ToCaption(TPlaylistItemType(i)));
    const IConfigValuesPtr values = fInstance->GetConfig()->ReadSectionValues(cCategory, fPreferencesSection);
    TPlaylistItemType type = TPlaylistItemType::pitUnknown;
    TEnum<TPlaylistItemType>::FromKey(values->ReadString("ItemType", ""), type);
    cbItemType->setCurrentIndex(int(type));
    const IPersistentStoragePtr tree = fDatabase->ProcessRequest(
        QStringLiteral("GET"), QStringLiteral("/folders/"), nullptr, nullptr, nullptr);
    // An answer that is missing or not an array becomes an empty array, so the folder box and
    // TStorageSync both get an array to work with.
    fFoldersArray = tree && tree->GetType() == TPersistentType::ptArray
                        ? tree->AsArray()
                        : std::make_shared<TPersistentArray>();
    FillFolderComboBox(FolderTreeToStrings(fFoldersArray, true), *cbFolder,
                       values->ReadString("DefaultFolder", "0"));
    cbPreserveFolderStructure->setChecked(values->ReadOnOff("PreserveFolderStructure", false));
    // The importer shares the folder array with this form instead of loading the tree a second
    // time.
    fSync = std::make_unique<TStorageSync>(fInstance, fDatabase, fStorageDir, fFoldersArray);

    connect(btnImport, &QPushButton::clicked, this, [this] { ImportSelectedFiles(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { DeleteSelectedItems(); });
    // FixRenamedFile lets its errors out, so the button wraps it; the import and the deletion
    // catch theirs themselves.
    connect(btnFix, &QPushButton::clicked, this, [this] { ReportingErrors([this] { FixRenamedFile(); }); });
    // The clicked signal comes from the user's clicks and not from setCheckState, so the states
    // that UpdateControls sets do not change the selection.
    connect(cbSelectAllNew, &QCheckBox::clicked, this,
            [this] { SelectAllClicked(cbSelectAllNew, lbNewFiles); });
    connect(cbSelectAllMissing, &QCheckBox::clicked, this,
            [this] { SelectAllClicked(cbSelectAllMissing, lbMissingFiles); });
    for (QListWidget* list : {lbNewFiles, lbMissingFiles})
        connect(list, &QListWidget::itemSelectionChanged, this, [this] { UpdateControls(); });
    // A failed import leaves its error text in the entry's user data. An entry without one ignores
    // the double-click.
    connect(lbNewFiles, &QListWidget::itemDoubleClicked, this, [](QListWidgetItem* iItem) {
        const QString error = iItem->data(Qt::UserRole).toString();
        if (!error.isEmpty())
            MessageDlgEx(iItem->text() + QStringLiteral(": ") + error, TMsgDlgType::mtError, QString(), 0, 0,
                         {Translate("OK")});
    });
    UpdateControls();
    resize(1000, 640);
}

// The scan thread uses this object's members and posts to fCalls, so it must have ended before any
// of them is destroyed. Setting fStopScan first lets the scan break off early instead of making
// the join wait for the whole folder.
TDBSyncForm::~TDBSyncForm() {
    fStopScan = true;
    if (fScanThread.joinable())
        fScanThread.join();
    const IConfigurationPtr config = fInstance->GetConfig();
    // The section is read again and then changed, so other values in it are written back along
    // with these three.
    const IConfigValuesPtr values = config->ReadSectionValues(cCategory, fPreferencesSection);
    values->WriteString("ItemType", TEnum<TPlaylistItemType>::ToKey(
                                        TPlaylistItemType(std::max(0, cbItemType->currentIndex()))));
    // With no folder chosen, the stored default folder is left as it is.
    if (cbFolder->currentIndex() >= 0)
        values->WriteString("DefaultFolder", cbFolder->currentData().toString());
    values->WriteOnOff("PreserveFolderStructure", cbPreserveFolderStructure->isChecked());
    config->WriteSectionValues(cCategory, fPreferencesSection, values);
}

QString TDBSyncForm::GetStatusText() const {
    return lblStatus->text();
}

void TDBSyncForm::showEvent(QShowEvent* iEvent) {
    TBaseDBForm::showEvent(iEvent);
    // A window can be shown more than once, for example after being hidden; only the first time
    // starts a scan.
    if (fFirstShow) {
        fFirstShow = false;
        StartScan();
    }
}

void TDBSyncForm::StartScan() {
    lblStatus->setText(Translate("Reading current file names from database..."));
    fScanning = true;
    UpdateControls();
    // The thread touches no widget. Each of its results, a failure included, reaches the window as
    // a posted call, and an exception must not leave the function, as that would end the program.
    fScanThread = std::thread([this] {
        try {
            IStringsPtr names;
            IStringsPtr ids;
            fLocalDatabase->GetFilenamesForStorage(fStorageID, names, ids);
            IFactory& factory = fInstance->GetFactory();
            // Held by a shared pointer because the posted ScanFinished call needs the results
            // after this function has returned.
            auto scan =
                std::make_shared<TStorageScan>(fStorageDir, names, ids, [&factory](const QString& iName) {
                    return factory.IsAudioFile(iName);
                });
            // The first function is asked whether to stop; the second passes on the current folder
            // and the number of new files. The lock covers just the two fields and is released
            // before the call is posted.
            scan->Run([this] { return fStopScan.load(); },
                      [this](const QString& iFolder, int iNewFiles) {
                          {
                              std::lock_guard lock(fMutex);
                              fScanCurrentDir = iFolder;
                              fScanNewFiles = iNewFiles;
                          }
                          TQueuedCallEvent::Post(fCalls, [this] { ShowScanProgress(); });
                      });
            const bool reachable = scan->StorageReachable();
            TQueuedCallEvent::Post(fCalls, [this, scan, reachable] { ScanFinished(scan, reachable); });
        } catch (const std::exception& e) {
            // The text is copied into the call, because the exception object is gone by the time
            // the call runs.
            TQueuedCallEvent::Post(fCalls,
                                   [this, message = QString::fromUtf8(e.what())] { ScanFailed(message); });
        }
    });
}

// Shows the latest values, not those from the time of posting, so several waiting calls may show
// the same folder.
void TDBSyncForm::ShowScanProgress() {
    std::lock_guard lock(fMutex);
    lblStatus->setText(Translate("Scanning...") + QLatin1Char(' ') +
                       Translate("(%1 new files)").arg(fScanNewFiles));
    lblCurrent->setText(fScanCurrentDir);
}

// The scan's last act in its thread was to post this call, so the join waits only for the thread's
// end. It also leaves fScanThread not joinable, which the destructor checks.
void TDBSyncForm::ScanFinished(const std::shared_ptr<TStorageScan>& iScan, bool iReachable) {
    if (fScanThread.joinable())
        fScanThread.join();
    for (const QString& name : iScan->NewFiles())
        lbNewFiles->addItem(name);
    for (const QString& name : iScan->MissingFiles())
        lbMissingFiles->addItem(name);
    // Row n of lbMissingFiles belongs to entry n of this list. Whatever removes a row must remove
    // the same entry here, and the list must not be sorted.
    fMissingIDs = iScan->MissingIDs();
    lbNewFiles->selectAll();
    // An unmounted storage would offer every item for deletion: nothing is preselected then.
    if (iReachable)
        lbMissingFiles->selectAll();
    lblStatus->setText(Translate("Scan complete, %1 files are new, %2 are missing.")
                           .arg(lbNewFiles->count())
                           .arg(lbMissingFiles->count()));
    if (!iReachable)
        lblStatus->setText(
            lblStatus->text() + QLatin1Char(' ') +
            Translate("The storage folder %1 is empty or cannot be reached.").arg(fStorageDir));
    lblCurrent->clear();
    fScanning = false;
    UpdateControls();
}

// The lists are still empty here, since only ScanFinished fills them; the window stays open with
// the reason in its status line.
void TDBSyncForm::ScanFailed(const QString& iMessage) {
    if (fScanThread.joinable())
        fScanThread.join();
    fScanning = false;
    lblStatus->setText(Translate("The scan failed: %1").arg(iMessage));
    lblCurrent->clear();
    UpdateControls();
}

void TDBSyncForm::UpdateControls() {
    // While this flag is set, SelectAllClicked does nothing, so setting the boxes here cannot
    // change the selection they are meant to show.
    fEnableControls = true;
    const bool busy = IsBusy();
    // The test for 0 comes first so that an empty list, where selected and count are both 0, shows
    // an unchecked box. With five entries, three selected give the partial state and five the
    // checked one.
    const auto boxState = [](QCheckBox* iBox, QListWidget* iList) {
        const int selected = int(iList->selectedItems().size());
        iBox->setCheckState(selected == 0                ? Qt::Unchecked
                            : selected == iList->count() ? Qt::Checked
                                                         : Qt::PartiallyChecked);
    };
    boxState(cbSelectAllNew, lbNewFiles);
    boxState(cbSelectAllMissing, lbMissingFiles);
    const int newSelected = int(lbNewFiles->selectedItems().size());
    const int missingSelected = int(lbMissingFiles->selectedItems().size());
    for (QWidget* control :
         std::initializer_list<QWidget*>{cbSelectAllNew, cbSelectAllMissing, lbNewFiles, lbMissingFiles})
        control->setEnabled(!busy);
    btnImport->setEnabled(!busy && newSelected > 0);
    btnDelete->setEnabled(!busy && missingSelected > 0);
    // A renamed file is a pair, so exactly one entry must be selected on each side.
    btnFix->setEnabled(!busy && newSelected == 1 && missingSelected == 1);
    fEnableControls = false;
}

// Qt moves a three-state box from unchecked to partial to checked and round again. A click on an
// unchecked box thus arrives here as partial, selects all, and UpdateControls then shows it as
// checked; the next click clears the selection.
void TDBSyncForm::SelectAllClicked(QCheckBox* iBox, QListWidget* iList) {
    if (fEnableControls)
        return;
    if (iBox->checkState() == Qt::Unchecked)
        iList->clearSelection();
    else
        iList->selectAll();
    UpdateControls();
}

void TDBSyncForm::ImportSelectedFiles() {
    if (IsBusy())
        return;
    TStorageSyncImportOptions options;
    options.Folder = cbFolder->currentData().toString();
    options.PreserveFolderStructure = cbPreserveFolderStructure->isChecked();
    options.ItemType = TPlaylistItemType(std::max(0, cbItemType->currentIndex()));
    options.DisableAutoCue = cbDisableAutoCue->isChecked();
    try {
        // Hands over the options for the whole run. It comes before the flags are set, so a
        // failure here needs nothing undone.
        fSync->BeginImport(options);
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        return;
    }
    fImporting = true;
    // A stop from an earlier run would otherwise end this one before its first file.
    fStop = false;
    UpdateControls();
    QElapsedTimer timer;
    timer.start();
    // The entries are collected first, because each imported one is deleted in the loop and that
    // shifts the rows behind it.
    std::vector<QListWidgetItem*> selected;
    for (int i = 0; i < lbNewFiles->count(); ++i)
        if (lbNewFiles->item(i)->isSelected())
            selected.push_back(lbNewFiles->item(i));
    const int total = int(selected.size());
    pbProgress->setRange(0, total);
    pbProgress->setValue(0);
    pbProgress->show();
    int imported = 0;
    int errors = 0;
    // fStop is looked at between files, so a file that has been started is finished before the
    // import ends.
    for (int j = 1; j <= total && !fStop; ++j) {
        QListWidgetItem* entry = selected[std::size_t(j - 1)];
        const qint64 elapsed = timer.elapsed();
        // The remaining time is the average for the files done so far, multiplied by those left,
        // the present one included. At file 3 of 10 after 4000 ms that is 4000 / 2 * 8 = 16000 ms,
        // shown as 00:00:16. File 1 has no average yet and shows zero, which also avoids dividing
        // by 0.
        lblStatus->setText(Translate("Importing file %1 of %2 (%3 errors). Estimated time remaining: %4")
                               .arg(j)
                               .arg(total)
                               .arg(errors)
                               .arg(Elapsed(j > 1 ? elapsed / (j - 1) * (total - j + 1) : 0)));
        lblCurrent->setText(QFileInfo(entry->text()).fileName());
        QApplication::processEvents();
        try {
            fSync->ImportFile(entry->text());
            // Deleting an entry also takes it out of its list widget, so an imported file
            // disappears from the new files.
            delete entry;
            ++imported;
        } catch (const std::exception& e) {
            // A file that fails stays in the list with an icon and its error text, and the loop
            // goes on with the next one.
            entry->setData(Qt::UserRole, QString::fromUtf8(e.what()));
            entry->setIcon(style()->standardIcon(QStyle::SP_MessageBoxCritical));
            ++errors;
        }
        pbProgress->setValue(j);
        QApplication::processEvents();
    }
    // The flag must be cleared before UpdateControls, which otherwise still sees a running import.
    fImporting = false;
    UpdateControls();
    const QString format = fStop ? Translate("Import canceled. %1 files were imported (%2 errors) in %3.")
                                 : Translate("Import complete. %1 files were imported (%2 errors) in %3.");
    lblStatus->setText(format.arg(imported).arg(errors).arg(Elapsed(timer.elapsed())));
    lblCurrent->clear();
    pbProgress->hide();
    if (errors > 0)
        MessageDlgEx(
            Translate("%1 errors were found during import. Double-click a file which caused errors to see "
                      "the error message.")
                .arg(errors),
            TMsgDlgType::mtWarning, QString(), 0, 0, {Translate("OK")});
}

// Deletes the items row by row and keeps the list and fMissingIDs in step. The question is skipped
// when iAsk is false. Unlike the import, the first error ends the whole run; the rows not reached
// stay listed.
void TDBSyncForm::DeleteSelectedItems(bool iAsk) {
    if (IsBusy())
        return;
    if (iAsk && !ConfirmDlg(Translate("Delete selected items? This cannot be undone."), false))
        return;
    fDeleting = true;
    fStop = false;
    UpdateControls();
    lblStatus->setText(Translate("Deleting..."));
    pbProgress->setRange(0, int(lbMissingFiles->selectedItems().size()));
    pbProgress->setValue(0);
    pbProgress->show();
    int count = 0;
    try {
        // The index moves on only past rows that are not selected, because a deletion brings the
        // next row to the same place. With rows 0 and 2 of three selected, row 0 goes, the old row
        // 1 is passed at index 0, and the old row 2 is deleted at index 1.
        for (int i = 0; i < lbMissingFiles->count() && !fStop;) {
            if (!lbMissingFiles->item(i)->isSelected()) {
                ++i;
                continue;
            }
            // The database comes first: if it throws, the row and its ID are both still there and
            // still match.
            fDatabase->DeleteItemByID(fMissingIDs.at(i));
            delete lbMissingFiles->takeItem(i);
            fMissingIDs.removeAt(i);
            pbProgress->setValue(++count);
            QApplication::processEvents();
        }
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
    }
    fDeleting = false;
    UpdateControls();
    // The count holds for a stopped or failed run too, as it rises only after an item has been
    // deleted.
    lblStatus->setText(Translate("%1 items deleted").arg(count));
    pbProgress->hide();
}

// Gives the missing item the new file's name, so the item itself is kept. It takes the first
// selected entry of each list and does nothing if either has none.
void TDBSyncForm::FixRenamedFile() {
    const QList<QListWidgetItem*> newSelected = lbNewFiles->selectedItems();
    const QList<QListWidgetItem*> missingSelected = lbMissingFiles->selectedItems();
    if (IsBusy() || newSelected.isEmpty() || missingSelected.isEmpty())
        return;
    const int missingRow = lbMissingFiles->row(missingSelected.first());
    // The lists change only after this call has succeeded; an error leaves both entries in place
    // for another try.
    fSync->FixRenamedFile(fMissingIDs.at(missingRow), newSelected.first()->text());
    delete newSelected.first();
    delete lbMissingFiles->takeItem(missingRow);
    fMissingIDs.removeAt(missingRow);
    UpdateControls();
}

void TDBSyncForm::closeEvent(QCloseEvent* iEvent) {
    // The import and deletion loops hold the window's lists.
    if (fImporting || fDeleting) {
        // Closing is refused and taken as a wish to stop. The loop ends after its present file,
        // and the window has to be closed again. A running scan does not hold up the closing; the
        // destructor ends it.
        fStop = true;
        iEvent->ignore();
        return;
    }
    TBaseDBForm::closeEvent(iEvent);
    // Called as the last step, so nothing here uses the form after it.
    if (fOnRelease)
        fOnRelease();
}

// Escape is handled here and not left to the base class, so that it goes through close and thus
// closeEvent. During an import or a deletion it only asks the loop to stop and leaves the window
// open.
void TDBSyncForm::keyPressEvent(QKeyEvent* iEvent) {
    if (iEvent->key() == Qt::Key_Escape) {
        if (fImporting || fDeleting)
            fStop = true;
        else
            close();
        return;
    }
    TBaseDBForm::keyPressEvent(iEvent);
}
