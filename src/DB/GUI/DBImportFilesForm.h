#pragma once

#include "DB/Access/DBImportFiles.h"
#include "DB/GUI/BaseDBForm.h"

#include <functional>
#include <memory>
#include <thread>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TDBImportFilesTextPlaylistTreeView;
class TQueuedCallReceiver;

// "Import Files": brings a list of items into the music database, each file copied into a
// storage (converted first when asked) and registered in a folder. The run goes on a
// thread of its own, so that the window stays responsive; "Stop import" ends it after the
// file being imported, and the window does not close while a run goes on. Its settings are
// kept per database and per use (the suffix: "" for files, "Replace", "VT").
class TDBImportFilesForm : public TBaseDBForm {
    ONDALIS_FORM(TDBImportFilesForm, TBaseDBForm)
public:
    TDBImportFilesForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, IDBConnectionPtr iDatabase,
                       const QString& iConfigSuffix, const QString& iDefaultFolder, bool iReplaceMode,
                       const IPlaylistPtr& iItems);
    ~TDBImportFilesForm() override;

    TDBFileImport& GetImport() { return *fImport; }
    bool IsRunning() const { return fImport->IsRunning() || fWorker.joinable(); }
    bool GetDidAddSomething() const { return fImport->DidAddSomething(); }
    QString GetPreferencesSection() const { return fPreferencesSection; }
    // Called when the window closes.
    std::function<void()> fOnRelease;

    // "Start import" while idle, "Stop import" while running.
    void StartStopClicked();
    // The options the controls give a run.
    TDBImportFilesOptions GetOptions() const;

    TDBImportFilesTextPlaylistTreeView* tvFiles;
    QComboBox* cbItemType;
    QComboBox* cbeFolder;
    QComboBox* cbStorage;
    QLineEdit* edStorageSubfolder;
    QPushButton* btnSelectStorageSubfolder;
    QCheckBox* cbConvert;
    QLabel* lblConvertFormat;
    QPushButton* btnConvertChange;
    QComboBox* cbOverwritePolicy;
    QPushButton* btnStartStop;
    QPushButton* btnClose;

protected:
    void closeEvent(QCloseEvent* iEvent) override;
    void showEvent(QShowEvent* iEvent) override;

private:
    void LoadSettings();
    void SaveSettings();
    void StorageChanged();
    void UpdateRow(int iIndex);
    void RunFinished();
    // "Change...": the converter's settings in their own dialog.
    void ChangeConvertFormat();

    std::unique_ptr<TDBFileImport> fImport;
    bool fReplaceMode;
    QString fDefaultFolder;
    QString fPreferencesSection;
    IFileEncoderSettingsPtr fFileEncoderSettings;
    IPersistentArrayPtr fStorages;
    QString fCurrentStorageLocation;
    bool fFirstShow = true;
    TQueuedCallReceiver* fCalls;
    std::thread fWorker;
};
