#pragma once

#include "DB/Access/BaseLocalDBConnection.h"
#include "DB/Access/StorageSync.h"
#include "DB/GUI/BaseDBForm.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class TQueuedCallReceiver;

// "Synchronize Storage": compares one storage's folder tree with the file names of its
// items, lists the new files and the missing items, and imports, deletes or ties them
// together. The scan runs on a thread of its own from the first showing; imports and
// deletions run on the GUI thread, one file at a time, handling pending events between
// files, so that Escape stops them after the current one. The window does not close while
// they run.
class TDBSyncForm : public TBaseDBForm {
    ONDALIS_FORM(TDBSyncForm, TBaseDBForm)
public:
    // The connection must open the database from this computer (ILocalDBConnection).
    TDBSyncForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, IDBConnectionPtr iDatabase,
                const QString& iStorageID);
    ~TDBSyncForm() override;

    std::function<void()> fOnRelease;

    bool IsBusy() const { return fScanning || fImporting || fDeleting; }
    QString GetStatusText() const;
    void ImportSelectedFiles();
    void DeleteSelectedItems(bool iAsk = true);
    void FixRenamedFile();
    void UpdateControls();

    QListWidget* lbNewFiles;
    QListWidget* lbMissingFiles;
    QCheckBox* cbSelectAllNew;
    QCheckBox* cbSelectAllMissing;
    QPushButton* btnImport;
    QPushButton* btnDelete;
    QPushButton* btnFix;
    QComboBox* cbItemType;
    QComboBox* cbFolder;
    QCheckBox* cbDisableAutoCue;
    QCheckBox* cbPreserveFolderStructure;
    QLabel* lblStatus;
    QLabel* lblCurrent;
    QProgressBar* pbProgress;

protected:
    void showEvent(QShowEvent* iEvent) override;
    void closeEvent(QCloseEvent* iEvent) override;
    void keyPressEvent(QKeyEvent* iEvent) override;

private:
    void StartScan();
    void ShowScanProgress();
    void ScanFinished(const std::shared_ptr<TStorageScan>& iScan, bool iReachable);
    void ScanFailed(const QString& iMessage);
    void SelectAllClicked(QCheckBox* iBox, QListWidget* iList);

    ILocalDBConnectionPtr fLocalDatabase;
    QString fStorageID;
    QString fStorageDir;
    QString fPreferencesSection;
    bool fFirstShow = true;
    IPersistentArrayPtr fFoldersArray;
    std::unique_ptr<TStorageSync> fSync;
    QStringList fMissingIDs;
    std::mutex fMutex;
    QString fScanCurrentDir;
    int fScanNewFiles = 0;
    std::thread fScanThread;
    std::atomic<bool> fStopScan = false;
    bool fScanning = false;
    bool fImporting = false;
    bool fDeleting = false;
    bool fStop = false;
    bool fEnableControls = false;
    TQueuedCallReceiver* fCalls;
};
