#pragma once

#include "DB/Access/DBConnection.h"
#include "DB/Scheduling/DBAdvertisingConfig.h"
#include "DB/Scheduling/DBCampaign.h"
#include "GUI/Editors/BaseEditPlaylistItemPageForm.h"

#include "Classes/Routines/TextRoutines.h"

#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QTimeEdit;
class QTreeWidget;
class QTreeWidgetItem;
class TButtonedEdit;

// The number of plays of a campaign's week grid between two moments: for every hour from the
// start of the hour that holds iStart up to iEnd, the blocks (1 to iBlockCount) booked for
// that hour's weekday and hour. Whole weeks count at once.
qint64 CountCampaignPlays(const TDBCampaign& iCampaign, int iBlockCount, TDateTime iStart, TDateTime iEnd);

// The tab "Database" of a database item: the folders that hold it, the hours and dates in
// which the generator may place it and, with the advertising module, its campaigns and their
// bookings. What changed is written back part by part when the dialog saves.
class TDBEditPlaylistItemPageForm : public TBaseEditPlaylistItemPageForm {
    ONDALIS_FORM(TDBEditPlaylistItemPageForm, TBaseEditPlaylistItemPageForm, ClassIDAttribute("DB"),
                 ClassDescriptionAttribute("Database"), ClassPriorityAttribute(98))
public:
    TDBEditPlaylistItemPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance);
    ~TDBEditPlaylistItemPageForm() override;

    bool SupportsItem(const IPlaylistItemPtr& iItem, const ISerializablePtr& iMetadata) override;

    // The grid's clicks: a weekday cell (column 1 to 7), the hour cell (column 0, iShift
    // allows only this hour), a header (column 0: the whole week).
    void RestrictionCellClick(int iHour, int iColumn, bool iShift);
    void RestrictionHeaderClick(int iColumn);
    bool IsHourAllowed(int iWeekday, int iHour) const { return fRestrictionHours[iWeekday - 1][iHour]; }
    // The booking grid's clicks by row (hour and block) and column, as the restriction grid.
    void CampaignEntryCellClick(int iRow, int iColumn, bool iShift);
    void CampaignEntryHeaderClick(int iColumn);
    // Loads the advertising data the first time its tab is shown for the item.
    void ShowAdvertisingPage();
    void AddCampaign();
    void CopyCampaign();
    // After the confirmation.
    void DeleteCampaigns();
    const std::vector<std::unique_ptr<TDBCampaign>>& GetCampaigns() const { return fCampaigns; }
    TDBCampaign* GetCurrentCampaign() const { return fCurrentCampaign; }

    QTabWidget* pcPages;
    QTreeWidget* vstFolders;
    QCheckBox* cbNotBefore;
    QDateEdit* dtpNotBeforeDate;
    QTimeEdit* dtpNotBeforeTime;
    QCheckBox* cbNotAfter;
    QDateEdit* dtpNotAfterDate;
    QTimeEdit* dtpNotAfterTime;
    QTableWidget* vstRestrictions;
    QListWidget* vstCampaign;
    QPushButton* btnAddCampaign;
    QPushButton* btnCopyCampaign;
    QPushButton* btnDeleteCampaign;
    QTableWidget* vstCampaignEntries;
    QLabel* lblAdStats;
    QLabel* lblNoBlocks;
    QLineEdit* edCampaignDescription;
    QCheckBox* cbCampaignStart;
    QDateEdit* dtpCampaignStartDate;
    QTimeEdit* dtpCampaignStartTime;
    QCheckBox* cbCampaignEnd;
    QDateEdit* dtpCampaignEndDate;
    QTimeEdit* dtpCampaignEndTime;
    QComboBox* cbCampaignPosition;
    QSpinBox* udCampaignPriority;
    TButtonedEdit* edCampaignReminder;
    QCheckBox* cbCampaignEnabled;
    QListWidget* clbCampaignStations;
    QListWidget* clbCampaignRegions;

protected:
    void DoLoadItem() override;
    void DoSaveItem() override;
    void DoReleaseItem() override;

private:
    void LoadFolders();
    void LoadRestrictions();
    void FolderChanged(QTreeWidgetItem* iNode);
    void UpdateRestrictionCells();
    void UpdateRestrictionEnabling();
    void RestrictionsEdited();
    int RowBlock(int iRow) const { return iRow % fAdBlockCount + 1; }
    int RowHour(int iRow) const { return iRow / fAdBlockCount; }
    bool BlockIsInternal(int iBlock) const;
    QString CampaignCaption(int iIndex) const;
    void UpdateCampaignRow(int iIndex);
    void CampaignSelectionChanged();
    void FillCampaignControls();
    void CampaignControlChanged();
    void UpdateCampaignEnabling();
    void UpdateCampaignEntries();
    void UpdateAdStats();
    void CampaignsEdited();
    TDBCampaign& AppendCampaign();
    // The last campaign's new row, the only one selected.
    void ShowAppendedCampaign();

    IDBConnectionPtr fDatabase;
    QString fDatabaseID;
    bool fCanEdit = false;
    IStringsPtr fFolders;
    IStringsPtr fStations;
    TWeekHourGrid fRestrictionHours{};
    std::vector<std::unique_ptr<TDBCampaign>> fCampaigns;
    TDBCampaign* fCurrentCampaign = nullptr;
    QString fCampaignReminder;
    std::unique_ptr<TDBAdvertisingConfig> fAdConfig;
    int fAdBlockCount = 0;
    int fTotalAdBlocks = 0;
    QString fAdBlockFormat;
    bool fFoldersChanged = false;
    bool fRestrictionsChanged = false;
    bool fCampaignsChanged = false;
    bool fDontUpdate = false;
    bool fAdvertisingPageWasShown = false;
};
