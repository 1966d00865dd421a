#pragma once

#include "Classes/Instance/InstanceDataPtr.h"
#include "Classes/Instance/Module.h"
#include "Classes/Instance/StandardAttribute.h"
#include "Classes/Messaging/BaseMessage.h"
#include "Classes/Object/Types.h"
#include "DB/Access/DatabasePlaylist.h"
#include "DB/Access/DBConnection.h"
#include "DB/GUI/DBMainActionStates.h"

#include <QMainWindow>
#include <QPointer>

#include <memory>
#include <optional>
#include <vector>

class QAction;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QSlider;
class QSplitter;
class QTabBar;
class QTabWidget;
class QTimer;
class QToolButton;
class TDBBrowserTreeView;
class TDBImportFilesForm;
class TDBItemTreeView;
class TDBMainProgressIndicator;
class TDBMainTextPlaylistTreeView;
class TBackgroundLoader;
class TDBSyncForm;
class TEditPlaylistItemForm;
class TMessageQueue;
class TMixEditorForm;
class TPlaylistDropTarget;

class IDBExporter;
class IDBImporter;
class IFactoryClass;
class IPersistentArray;
class IPlaylist;
class IPlaylistItem;
class ISourceControl;

// The administration window of the music and advertising database: the main window of the
// run mode "db", or a window of its own that the playout opens for its database. The
// Library tab holds the folder tree, the item list, the search box and the pre-listen bar;
// the Playlist tab holds the hour playlists of one station.
class TDBMainForm : public QMainWindow {
public:
    // iSubWindow: opened by the playout for its database (no station choice here).
    TDBMainForm(IInstanceDataPtr iInstance, IDBConnectionPtr iDatabase, bool iSubWindow = false,
                QWidget* iParent = nullptr);
    ~TDBMainForm() override;

    // The item ID of a "DB EDIT <ID>" command; none when the text is no such command or
    // the ID is not a plain one (it goes into request paths).
    static std::optional<QString> ParseEditCommand(const QString& iCommand);
    // An "EXECUTE" command of the remote controller; true when the window acted on it.
    bool ExecuteCommand(const QString& iCommand);
    // The editor of the database item: brought to the front when one is open for it.
    void OpenItemEditor(const QString& iID);
    std::vector<TEditPlaylistItemForm*> GetItemEditors() const;

    // Gathers what the controls depend on and sets their states.
    TDBMainActionStates UpdateActions();
    void UpdateStatusText();
    void UpdateWindowTitle();
    // Choosing a station by its index in the station list.
    void SwitchStation(int iIndex);

    // Library operations.
    void Search(const QString& iText);
    void NewFolder();
    void DeleteFolder();
    void DeleteSelectedItems();
    void NewLibraryItem(int iClassIndex);
    void ImportFilesIntoFolder(const QStringList& iFiles, const QString& iFolderID);
    void SynchronizeStorage(const QString& iStorageID);
    void CloneDatabase();
    // The item's file goes, after a copy was saved or its loss confirmed; a placeholder
    // with the item's properties takes its place. False when the user stopped.
    bool ReplaceFileByDummy(const std::shared_ptr<IPlaylistItem>& iItem);
    // A copy of the item's local file where the user chooses, its name recorded in the
    // attribute that the database configuration names for archived files.
    bool SaveCopyOfFile(const std::shared_ptr<IPlaylistItem>& iItem);
    // A file the user picks replaces the item's audio; false when nothing was replaced.
    bool ReplaceByFile(const std::shared_ptr<IPlaylistItem>& iOldItem);
    void ExportLibrary();
    void ExportCurrentView();
    void ExportSelection();
    // Import...: a file read by the importer the user picks, previewed and then saved.
    void ImportLibrary();
    // The importer reads the file; after the preview's OK the changed items are saved and,
    // when chosen, the new ones added into the chosen folder as the chosen type.
    void ImportLibraryFile(const std::shared_ptr<IDBImporter>& iImporter, const QString& iFilename);

    // Pre-listen.
    void StartPFL(const std::shared_ptr<IPlaylistItem>& iItem);
    // Entries dropped on the pre-listen bar: with iHook as a hook container, one as a copy,
    // several in a new container.
    void DropOnPreListen(const std::shared_ptr<IPlaylist>& iItems, bool iHook);
    void StopPFL();
    void UpdatePFLControls();
    void PFLTimer();
    // Moving the pre-listen bar (0 to 1000; more counts as 1000).
    void PFLPositionMoved(int iValue);
    const std::shared_ptr<ISourceControl>& GetPFLSourceControl() const { return fPFLSourceControl; }

    // The playlist tab: the playlists of one hour (the slot), one per sub-playlist, and the
    // hour's attributes. What was loaded or saved last is kept as fingerprints, so that
    // nothing the user did is dropped without a question.
    void SetupSubPlaylists();
    // Loads the slot's playlists and attributes; without iForce nothing happens for the slot
    // already shown or when the user keeps unsaved changes.
    void GoToSlot(bool iForce, TDateTime iSlot);
    // Go To...: the playlist calendar on the hour shown; its choice is loaded.
    void AskGoTo();
    void ShowSlot();
    bool PlaylistModified();
    // Asks to save unsaved changes; false when the caller must not go on.
    bool ConfirmSavePlaylist();
    // Writes every sub-playlist and the attributes, changed or not.
    void SavePlaylist();
    void ClearPlaylist();
    // Previous and Next: one hour back or on.
    void StepSlot(int iHours);
    // The date picker's day and the hour list's hour.
    void SlotControlsChanged();
    void SetSubPlaylist(int iIndex);
    void ApplyBacktimingOptions(TBacktimingOptions iOptions);
    void UpdatePlaylistAttributesText();
    void EditPlaylistAttributes();
    void PlaylistColumnDoubleClick(int iColumn);
    // An item of the Insert menu's class iClassIndex, edited first, at the view's insertion
    // point.
    void InsertItemOfClass(int iClassIndex);
    void RunScriptFile(const QString& iFilename);
    void OpenMixEditor(const IPlaylistPtr& iItems, bool iZoomToFirstMixpoint);
    // The Generate menu: the hour templates with the music templates under each, the ones
    // assigned to the slot in bold.
    void FillGenerateMenu();
    // iMusicTemplate -1: no music template. The hour is made on a thread of the window's
    // own; it replaces the sub-playlist shown when it was asked for once it arrives, unless
    // the window moved to another hour or read its hour again meanwhile (the answer is
    // dropped then). Refused while another generation runs.
    void GeneratePlaylistFromMenu(int iTemplate, int iMusicTemplate);
    // A generation of the Generate menu was started whose answer has not arrived yet.
    bool IsGenerating() const;
    void MiniScheduler();
    void UpdateAdvertising();
    // The files are read into the shown sub-playlist; false when nothing was loaded.
    bool ImportPlaylistFiles(const QStringList& iFiles);
    void ImportMultiplePlaylists(const QStringList& iFiles);
    void ExportPlaylistTo(const QString& iFilename);
    void ExportMultiplePlaylists();
    // "yyyy-mm-dd-hh" of the slot: the name proposed for an exported hour.
    QString ProposedExportName() const;
    TDateTime GetPlaylistSlot() const { return fPlaylistSlot; }
    int GetSubPlaylist() const { return fSubPlaylist; }
    const IStringsPtr& GetSubPlaylists() const { return fSubPlaylists; }
    const std::vector<IDatabasePlaylistPtr>& GetPlaylistContent() const { return fPlaylistContent; }
    const IStringsPtr& GetPlaylistAttributes() const { return fPlaylistAttributes; }
    TBacktimingOptions GetBacktimingOptions() const { return fBacktimingOptions; }
    TMixEditorForm* GetMixEditor() const;

    const IDBConnectionPtr& GetDatabase() const { return fDatabase; }
    const std::shared_ptr<TDBMainProgressIndicator>& GetProgress() const { return fProgress; }
    const QString& GetSettingsSection() const { return fSettingsSection; }
    QString GetStatusText() const;
    const IStringsPtr& GetStations() const { return fStations; }
    const std::vector<QPointer<TDBImportFilesForm>>& GetImportFilesForms() const { return fImportFilesForms; }
    const std::vector<QPointer<TDBSyncForm>>& GetSyncForms() const { return fDBSyncForms; }

    QTabWidget* pcMain;
    QWidget* tsLibrary;
    QWidget* tsPlaylist;
    QWidget* pnlLibrary;
    QWidget* pnlPlaylistFrame;
    TDBBrowserTreeView* fLibraryBrowserTree = nullptr;
    TDBItemTreeView* fLibraryItemTreeView = nullptr;
    QLineEdit* edSearch;
    QMenu* mnuStation;
    QMenu* mnuNewItem;
    QMenu* mnuSynchronize;
    QMenu* mnuSearchFields;
    QMenu* mnuLibraryColumns;
    QTabBar* tsStations;
    QProgressBar* pbProgress;
    QLabel* lblStatus;
    // Library.
    QAction* acNewFolder;
    QAction* acDeleteFolder;
    QAction* acDeleteItem;
    QToolButton* btnNewItem;
    QToolButton* btnSynchronize;
    QAction* acExportLibrary;
    QAction* acExportView;
    QAction* acExportSelection;
    QAction* acClone;
    QAction* acImportLibrary;
    QAction* acImportFiles;
    QAction* acRunScript;
    QAction* acExit;
    // Playlist.
    TDBMainTextPlaylistTreeView* fPlaylistTreeView = nullptr;
    QTabBar* tcSubPlaylists;
    QDateEdit* dtpPlaylistDate;
    QComboBox* cbPlaylistHour;
    QLineEdit* edPlaylistAttributes;
    QMenu* mnuInsert;
    QMenu* mnuGenerate;
    QMenu* mnuPlaylistImport;
    QMenu* mnuPlaylistExport;
    QMenu* mnuPlaylistColumns;
    QAction* acMiniScheduler;
    QAction* acUpdateAdvertising;
    QAction* acImportSingle;
    QAction* acImportMultiple;
    QAction* acImportContents;
    QAction* acExportThis;
    QAction* acExportMultiple;
    QAction* acPrevious;
    QAction* acNext;
    QAction* acGoTo;
    QAction* acSave;
    QAction* acClear;
    QAction* acMixEditor;
    QAction* acVT;
    QAction* acInsert;
    QAction* acGenerate;
    QAction* acImport;
    QAction* acPlaylistExport;
    QAction* acEditAttributes;
    // Administration and help.
    QAction* acManageTemplates;
    QAction* acTemplateAssignments;
    QAction* acAdvertisingSettings;
    QAction* acConfiguration;
    QAction* acSystemLog;
    QAction* acAbout;
    // View.
    QAction* acItemColorsRow;
    QAction* acItemColorsFirstColumn;
    QAction* acItemColorsOff;
    QAction* acFixedTimeHardWait;
    QAction* acFixedTimeSoftWait;
    // Pre-listen bar.
    QToolButton* btnListen;
    QToolButton* btnStop;
    QToolButton* btnJumpToEnd;
    QToolButton* btnDoubleClickEdits;
    QWidget* pnlPFL;
    QSlider* tbPFLPosition;
    QLabel* lblPFLTime;
    QTimer* timPFL;

protected:
    bool eventFilter(QObject* iWatched, QEvent* iEvent) override;
    void closeEvent(QCloseEvent* iEvent) override;
    void hideEvent(QHideEvent* iEvent) override;
    void showEvent(QShowEvent* iEvent) override;

private:
    void BuildMenus();
    void BuildLibrary();
    void BuildPlaylistTab();
    void BuildStatusBar();
    void SetupStations();
    void SetupStorages();
    void LoadSettings();
    void SaveSettings();
    QString LibraryColumnSection() const;
    void ProcessQueueMessage(const IBaseMessagePtr& iMessage);
    void ItemDoubleClick();
    void Listen();
    void EditFocusedItem();
    // The file names that DeleteItemsByID gave back: only files inside the storages are
    // offered for deletion.
    void DeleteFilesOfItems(const IStringsPtr& iFilenames);
    void LoadEditorNeighbour(TEditPlaylistItemForm& ioForm, int iStep);
    void ExportIDs(const IStringsPtr& iIDs, const QString& iTitle);
    // The exporter the user picks in a save dialog and the file it writes; none when cancelled.
    std::shared_ptr<IDBExporter> ChooseExporter(const QString& iTitle, QString& oFilename);
    void SaveImportedItems(const std::shared_ptr<IPlaylist>& iModified,
                           const std::shared_ptr<IPlaylist>& iNew, const QString& iFolderID, int iItemType);
    void RunAdminDialog(QDialog* iDialog);
    void BuildPlaylistMenus();
    void BuildPlaylistView(QWidget* iParent);
    QString PlaylistColumnSection() const;
    // The shown sub-playlist.
    IDatabasePlaylistPtr ShownPlaylist() const;
    // The template assigned to the slot's weekday and hour for the shown sub-playlist.
    QString AssignedTemplate(const QString& iPath);
    void AskRunScript();
    // The playlist files read with this connection as their reference database; EAbort when
    // the user cancels.
    std::vector<IPlaylistPtr> ReadPlaylistFiles(const QStringList& iFiles);
    QStringList AskPlaylistFiles(const char* iName, const QString& iTitle);
    void AskImportSinglePlaylist();
    void AskImportMultiplePlaylists();
    void AskExportThisPlaylist();
    // The Playlist tab's status text; false where the library's counts are shown.
    bool UpdatePlaylistStatusText();

    IInstanceDataPtr fInstance;
    IDBConnectionPtr fDatabase;
    bool fSubWindow;
    bool fFirstShow = true;
    bool fCloseAccepted = false;
    QString fSettingsSection;
    IStringsPtr fStations;
    IStringsPtr fStorages;
    std::shared_ptr<TDBMainProgressIndicator> fProgress;
    std::unique_ptr<TMessageQueue> fMessageQueue;
    std::vector<QPointer<TDBImportFilesForm>> fImportFilesForms;
    std::vector<QPointer<TDBSyncForm>> fDBSyncForms;
    std::vector<QPointer<TEditPlaylistItemForm>> fEditItemForms;
    std::vector<std::shared_ptr<IFactoryClass>> fDBAddableItemClasses;
    std::shared_ptr<ISourceControl> fPFLSourceControl;
    std::unique_ptr<TPlaylistDropTarget> fPFLDropTarget;
    bool fDontSeek = false;
    QTimer* fActionTimer;
    IStandardAttributeListPtr fPlaylistStandardAttributes;
    std::vector<std::shared_ptr<IFactoryClass>> fAddableItemClasses;
    IModulePtr fMixEditorModule;
    IModulePtr fScriptingModule;
    QPointer<TMixEditorForm> fMixEditor;
    // The playlists of the shown hour.
    TDateTime fPlaylistSlot = 0;
    IStringsPtr fSubPlaylists;
    int fSubPlaylist = 0;
    std::vector<IDatabasePlaylistPtr> fPlaylistContent;
    std::vector<QString> fPlaylistContentHash;
    std::vector<bool> fPlaylistContentHashDiffers;
    // Read from the database for the slot shown; a sub-playlist that failed is not.
    std::vector<bool> fPlaylistLoaded;
    IStringsPtr fPlaylistAttributes;
    bool fPlaylistAttributeChanged = false;
    bool fPlaylistAttributesLoaded = false;
    TBacktimingOptions fBacktimingOptions;
    std::shared_ptr<IPersistentArray> fTemplates;
    std::shared_ptr<IPersistentArray> fMusicTemplates;
    std::vector<QObject*> fGenerateEntries;
    // Set while the slot controls are filled, so that their change signals load nothing.
    bool fShowingSlot = false;
    // The Generate menu's generation; made at its first use.
    std::unique_ptr<TBackgroundLoader> fGeneration;
};
