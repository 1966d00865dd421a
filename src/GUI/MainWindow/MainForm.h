#pragma once

#include "Classes/Interfaces/Playout/ActionInterfaces.h"
#include "Classes/Interfaces/Playout/EngineInterface.h"
#include "Classes/Logging/LogCategory.h"
#include "Classes/Object/InterfaceID.h"
#include "GUI/Browsers/BrowserOption.h"
#include "GUI/Cartwall/CartwallWindowOption.h"
#include "GUI/Forms/BaseInstanceForm.h"
#include "GUI/MainWindow/MainFormOption.h"
#include "GUI/SystemLog/SystemLogViewerForm.h"
#include "GUI/ToolWindows/Base/ToolWindowInterfaces.h"

#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QFileDialog;
class QLabel;
class QMenu;
class QStatusBar;
class QTimer;
class QToolBar;
class QToolButton;
class QVBoxLayout;
class IDBConnection;
class IFactoryClass;
class IPlaylist;
class IPlaylistItem;
using IPlaylistItemPtr = std::shared_ptr<IPlaylistItem>;
class TBaseBrowserHostForm;
class TBaseToolWindowForm;
class TCartwallForm;
class TMessageForm;
class TMixEditorForm;
class TOrdinaryPlayerForm;
class TPlaybackForm;
class TPlaybackTreeView;
class TProgressPanel;
class TRemoteControlConsoleForm;
class TToolWindowList;

// The on-air window of the playout modes. It makes the playback engine and, around it, a
// window per playlist, a panel per player, the cartwall window, the progress panel and the
// configured screen objects; where each goes is left to the six placement operations of the
// layouts that derive from it. It carries the toolbar, menus and shortcuts of the desktop
// and of the focused playlist, the main window's own text commands, and the start and the
// shutdown of the playout in their fixed order.
class TMainForm : public TBaseInstanceForm {
    ONDALIS_FORM(TMainForm, TBaseInstanceForm)
public:
    // Makes the engine of the window; the playout's engine unless a caller (a test) gives
    // another.
    using TEngineMaker = std::function<IEnginePtr(const IInstanceDataPtr& iInstance)>;
    // The images of the toolbar, in the order of their indexes.
    static const QStringList& ToolbarImageNames();

    TMainForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, TEngineMaker iEngineMaker = {});
    ~TMainForm() override;

    const IEnginePtr& GetEngine() const { return fEngine; }
    TMainFormOptions GetOptions() const { return fOptions; }
    int GetPlayerCount() const { return fPlayerCount; }
    int PlaybackFormCount() const { return int(fPlaybackForm.size()); }
    TPlaybackForm* GetPlaybackForm(int iIndex) const { return fPlaybackForm.at(std::size_t(iIndex)); }
    TOrdinaryPlayerForm* GetPlayerForm(int iPlaylist, int iPlayer) const {
        return fPlayer.at(std::size_t(iPlaylist)).at(std::size_t(iPlayer));
    }
    TCartwallForm* GetCartwallForm() const { return fCartWallForm; }
    bool GetCartwallOwnWindow() const { return fCartWallWindow; }
    TProgressPanel* GetProgressPanel() const { return fProgressPanel; }
    const std::shared_ptr<TToolWindowList>& GetToolWindows() const { return fToolWindows; }
    QWidget* GetBrowserShowHideControl() const { return fBrowserShowHideControl; }
    TBaseBrowserHostForm* GetBrowserForm() const { return fBrowserForm; }
    QToolBar* GetToolbar() const { return tbMain; }
    QStatusBar* GetStatusBar() const { return sbStatus; }
    QMenu* GetOpenMenu() const { return mnuOpen; }
    QMenu* GetSaveMenu() const { return mnuSave; }
    QMenu* GetAboutMenu() const { return mnuAbout; }
    QMenu* GetActionsMenu() const { return mnuActions; }
    QMenu* GetEventsMenu() const { return mnuEvents; }
    // The event scheduler on the event list of playlist iPlaylist, modally; nothing when the
    // playlist has none.
    void ShowEvents(int iPlaylist);
    // The mix editor on iPlaylist, shown; with iZoom at the first transition. Made on the
    // first call and kept; nothing without the mix editor module.
    void ShowMixEditor(const std::shared_ptr<IPlaylist>& iPlaylist, bool iZoom);
    // "Edit": the item properties of the focused item of the focused playlist, modally.
    void EditFocusedItem();
    // The item properties of one item of a playlist view, modally; false when it was cancelled.
    bool EditItem(TPlaybackTreeView& iView, const IPlaylistItemPtr& iItem);
    // The mass edit of the view's selected items, modally; false when it was cancelled.
    bool MassEditSelection(TPlaybackTreeView& iView);
    TMixEditorForm* GetMixEditor() const { return fMixEditor; }
    // The action of alMain by its name ("acSaveDesktop"), or none.
    QAction* FindAction(const QString& iName) const;
    // The toolbar button by its name ("tbOpen"), or none.
    QToolButton* FindToolButton(const QString& iName) const;
    bool GetControlPanelLocked() const { return fControlPanelLocked; }
    bool GetLameNotified() const { return fLameNotified; }
    // The message windows that commands opened and that are still open.
    std::vector<TMessageForm*> OpenMessages() const;
    // The system log viewer, one at a time, brought to the front when it is open already.
    void ShowSystemLog();
    // The about box, modal.
    void ShowAbout();
    TSystemLogViewerForm* GetSystemLogViewer() const { return fSystemLogViewer; }
    // What panel 0 of the status bar shows.
    QString GetStatusText() const;
    QString GetClockText() const;

    // The tree view of the playlist window with the keyboard focus, or none.
    TPlaybackTreeView* GetFocusedPlaylistView() const;
    // Enables the actions on the focused playlist view.
    void UpdateItemActions();
    void UpdateCaption();

    // Desktop operations: the engine's, with the operator's questions.
    void OpenDesktopFile(const QString& iFilename);
    bool SaveDesktopFile();
    bool SaveDesktopAs();
    // False when the operator cancels; true once the desktop may be replaced.
    bool SaveConfirmation();
    void SaveDesktopAsDefault();
    void NewDesktop();
    // The file dialog of the desktop; the chosen file, or empty when cancelled.
    virtual QString AskDesktopFilename(bool iSave);

    // The settings window at the page, after the password when the panel is locked.
    void RunControlPanel(const TInterfaceID& iPage);
    void LockControlPanel();
    // Writes a report of the program's state to the report file; the configuration's
    // passwords never go into it. The report file, or empty when it could not be written.
    QString GenerateBugReport();
    // Items of a browser into playlist 1, at the place that iPosition names (the keys held
    // decide ipAuto: Shift the top, Ctrl the end, else the cursor).
    void BrowserInsert(const std::shared_ptr<IPlaylist>& iItems, TInsertPosition iPosition);
    // Playlist n: the chosen files' items (the first replaces the content, the others are
    // appended), or the playlist into the chosen file.
    void OpenPlaylist(int iIndex);
    void SavePlaylist(int iIndex);
    // The chosen files of the focused playlist view's insertion point, with every import step.
    void InsertFiles();
    void InsertPlaylist();
    // A URL asked for becomes a file item, inserted through the item's dialog.
    void InsertRemoteFile();
    // The chosen files in a new container, inserted through the container's dialog.
    void InsertContainer();
    // A new item of the insertable class of that index (a stream asks for its URL first).
    void InsertItemClass(int iIndex);
    // The item's dialog on the new item; with OK it goes in at the insertion point of iView,
    // or of the focused view. False when nothing went in.
    bool InsertNewItem(const IPlaylistItemPtr& iItem, TPlaybackTreeView* iView = nullptr);
    void RunScript();
    void ShowRemoteControlConsole();
    TRemoteControlConsoleForm* GetRemoteControlConsole() const { return fRemoteControlConsoleForm; }

    // The databases that offer their window here: enabled database connections with the
    // option of the playout's button, in list order.
    void UpdateDatabases();
    const std::vector<std::shared_ptr<IDBConnection>>& GetActiveDatabases() const { return fActiveDatabases; }
    // The window of the active database of that index, opened on first use.
    void OpenDatabaseWindow(int iIndex);
    // The open window of the database; none when there is none.
    QWidget* FindDBMainForm(const std::shared_ptr<IDBConnection>& iDatabase) const;
    // The file dialogs of the playlists and of inserted files; the chosen files, or none when
    // cancelled.
    virtual QStringList AskPlaylistFiles(bool iSave, int iIndex);
    // The script file to run; empty when cancelled.
    virtual QString AskScriptFile();
    virtual QStringList AskInsertFiles();
    // The dialog of inserted files, made on first use: the registered audio file types, and
    // it keeps the folder of its last use.
    QFileDialog* GetInsertFilesDialog();
    // The main window's own commands; true for one it knows.
    bool ExecuteCommand(const QString& iCommand);
    // "VT OPEN": the voice-track recorder for the focused item and the one after it.
    void OpenVoiceTrackRecorder();
    // The notice that the MP3 encoder is missing.
    static QString LameMissingText();

    // Whether the window may close: the close question while a player plays or fades, the
    // save question, the shutdown password.
    bool QueryClose();
    // The application quits without this window's close (a termination signal): nothing
    // asks, and the desktop's changes go to its file as the save question's default would
    // have saved them.
    void CloseUnattended();

protected:
    void FormCreate() override;
    void DoProcessMessage(const IBaseMessagePtr& iMessage) override;
    void showEvent(QShowEvent* iEvent) override;
    void closeEvent(QCloseEvent* iEvent) override;
    void resizeEvent(QResizeEvent* iEvent) override;

    // Where the parts go; each layout places them in its own way.
    virtual void PlacePlaybackForm(int iIndex) = 0;
    virtual void PlacePlayerForm(int iPlaylist, int iPlayer) = 0;
    virtual void PlaceCartwallForm() = 0;
    virtual void PlaceProgressPanel() = 0;
    // Must set fBrowserShowHideControl.
    virtual void PlaceBrowserForm() = 0;
    virtual void PlaceToolWindow(TBaseToolWindowForm* iForm) = 0;

    // The area below the toolbar and above the status bar, where the layouts place the parts.
    QWidget* GetClientArea() const { return pnlClient; }
    // The first showing: desktop, position, instance start, start-up actions.
    virtual void FirstShow();

    IEnginePtr fEngine;
    TMainFormOptions fOptions = cDefaultMainFormOptions;
    std::shared_ptr<TToolWindowList> fToolWindows;
    int fPlayerCount = 0;
    std::vector<TPlaybackForm*> fPlaybackForm;
    std::vector<std::vector<TOrdinaryPlayerForm*>> fPlayer;
    QWidget* fBrowserShowHideControl = nullptr;
    TBaseBrowserHostForm* fBrowserForm = nullptr;
    TBrowserOptions fBrowserOptions;
    TProgressPanel* fProgressPanel = nullptr;
    TCartwallForm* fCartWallForm = nullptr;
    bool fCartWallWindow = false;
    QFileDialog* odInsertFiles = nullptr;
    TCartwallWindowOptions fCartwallWindowOptions = cDefaultCartwallWindowOptions;

private:
    void CreateActions();
    void CreateToolbar();
    void CreateMenus();
    void LoadMenuActions();
    void CreatePlaylistWindows();
    void CreateCartwall();
    void CreateToolWindows();
    void CreateBrowserHost();
    void DestroyBrowserHost();
    void ApplyToolbarSkin();
    void ApplyEnableStates();
    void Observe(bool iOn);
    void RunStandardActions(int iList);
    TMessageForm* ShowNonModalMessage(const QString& iText, const QString& iTitle);
    // The count of the errors logged during the start, then, once the operator has read it, a
    // new system log viewer of its own as a modal dialog, freed when it closes.
    void AnnounceStartupErrors();
    void StatusLogLine(TLogCategory iCategory, const QString& iText);
    void ClockTick();
    void ToggleBrowser();
    void CartwallClick();
    void DeleteItems();
    void OpenClick();
    void SaveClick();
    void AddAction(const QString& iName, const QString& iCaption, int iImage, const QKeySequence& iShortcut,
                   std::function<void()> iTrigger);
    QIcon ToolbarIcon(int iIndex) const;

    TEngineMaker fEngineMaker;
    IActionListPtr fMenuActions;
    bool fFirstShow = true;
    bool fCloseAccepted = false;
    bool fObserving = false;
    bool fToolbarList = false;
    bool fToolbarAutoSize = false;
    bool fToolbarCaptions = true;
    QString fClockFormat = QStringLiteral("tt");
    TLogCategories fLogCategories;
    QString fConfigPassword;
    QString fShutdownPassword;
    QString fFullCaption;
    bool fControlPanelLocked = false;
    bool fLameNotified = false;
    // The windows that commands opened; each goes when it is closed.
    std::vector<QPointer<TMessageForm>> fMessages;
    QPointer<TSystemLogViewerForm> fSystemLogViewer;
    // Owned by the window.
    TMixEditorForm* fMixEditor = nullptr;
    TRemoteControlConsoleForm* fRemoteControlConsoleForm = nullptr;
    std::vector<std::shared_ptr<IFactoryClass>> fAddableItemClasses;
    std::vector<std::shared_ptr<IDBConnection>> fActiveDatabases;
    struct TDatabaseWindow {
        std::shared_ptr<IDBConnection> Database;
        QPointer<QWidget> Window;
    };
    std::vector<TDatabaseWindow> fDatabaseWindows;
    QMetaObject::Connection fFocusConnection;

    QVBoxLayout* fLayout;
    QToolBar* tbMain;
    QWidget* pnlClient;
    QStatusBar* sbStatus;
    QLabel* fStatusPanel0;
    QLabel* fStatusPanel1;
    QTimer* tiClock;
    QMenu* mnuOpen;
    QMenu* mnuSave;
    QMenu* mnuInsert;
    QMenu* mnuAbout;
    QMenu* mnuActions;
    QMenu* mnuEvents = nullptr;
    QMenu* mnuDatabases;
    std::vector<QAction*> fActions;
};
