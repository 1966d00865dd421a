#pragma once

#include "DB/Access/DBAdminConfig.h"
#include "DB/GUI/BaseDBForm.h"

#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QTreeWidget;
class TEditStandardAttributesForm;

// "Database Configuration": the administrator's settings that the database keeps for
// every computer that uses it. Storage and station edits go to the database at once; the
// separation rules, artist groups, attributes, sub-playlists and import settings only with
// OK. Below the administrator's level everything is shown and nothing can be changed.
class TDBAdminConfigForm : public TBaseDBForm {
    ONDALIS_FORM(TDBAdminConfigForm, TBaseDBForm)
public:
    TDBAdminConfigForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, IDBConnectionPtr iDatabase);
    ~TDBAdminConfigForm() override;

    TDBAdminConfig& GetConfig() { return *fConfig; }
    // What OK does; false, with the dialog left open, when something stops it.
    bool Apply();
    void UpdateStationButtons();
    void ReloadStorages();

    QTabWidget* pcPages;
    QTreeWidget* tvStorages;
    QPushButton* btnAddStorage;
    QPushButton* btnRemoveStorage;
    QPushButton* btnEditStorage;
    QTableWidget* tvStations;
    QPushButton* btnAddStation;
    QPushButton* btnRemoveStation;
    QPushButton* btnRenameStation;
    QTableWidget* tvSubPlaylists;
    std::array<QSpinBox*, 6> seSeparation{};
    QListWidget* lbArtistGroups;
    QPushButton* btnAddGroup;
    QPushButton* btnEditGroup;
    QPushButton* btnDeleteGroup;
    TEditStandardAttributesForm* fStandardAttributesForm = nullptr;
    TEditStandardAttributesForm* fPlaylistAttributesForm = nullptr;
    QComboBox* cbArchivedFilenamesAttribute;
    QCheckBox* cbAutoCreateErrorItem;
    QComboBox* cbeAutoCreateErrorItemFolder;

private:
    void FillStations();
    void FillSubPlaylists();
    void FillArtistGroups();
    void StationEdited(int iRow, int iColumn);
    void SubPlaylistEdited(int iRow, int iColumn);
    bool EditArtistGroup(const IPersistentArrayPtr& iGroup);
    // "Edit Storage" on the object; iStorageID names a stored storage, empty for a new one.
    bool EditStorage(const IPersistentObjectPtr& iStorage, const QString& iStorageID);
    // "Edit..." and a double click: the focused storage, sent back once confirmed.
    void EditFocusedStorage();
    // The object of the last storage list that has the ID; none when there is none.
    IPersistentObjectPtr StorageObject(const QString& iStorageID) const;

    std::unique_ptr<TDBAdminConfig> fConfig;
    IPersistentArrayPtr fStorages;
    bool fFilling = false;
};
