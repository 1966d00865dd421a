/*
 * Carries the on-air window from an empty shell to an ordered shutdown. The constructor makes bare
 * widgets; FormCreate reads the configuration, creates the actions and the engine, and has the
 * derived window place the sub-forms through the Place methods, before toolbar, menus and enable
 * states are derived from what exists. The first show loads the desktop, positions the windows and
 * starts the instance. From then on actions, observed messages and a clock timer drive the window.
 * The destructor dismantles it by hand, with the users of the engine going before the engine.
 */
#include "GUI/MainWindow/MainForm.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Config/GlobalOptions.h"
#include "Classes/Config/GuardPassword.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/InstanceRoutines.h"
#include "Classes/Instance/Module.h"
#include "Classes/Instance/OndalisInstance.h"
#include "Classes/Instance/RemoteController.h"
#include "Classes/Interfaces/Modules/ScriptingModuleInterface.h"
#include "Classes/Interfaces/Playout/PlayerControlInterface.h"
#include "Classes/Lists/DatabaseList.h"
#include "Classes/Logging/LogEntry.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Messaging/MessageQueue.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Object/Observable.h"
#include "Classes/Routines/DateTime.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Cartwall/CartwallForm.h"
#include "GUI/Controls/ColorBox.h"
#include "GUI/Controls/SkinCategory.h"
#include "GUI/Editors/EditEventListForm.h"
#include "GUI/Editors/EditPlaylistItemForm.h"
#include "GUI/Editors/MassEditItemForm.h"
#include "GUI/Forms/FormPosition.h"
#include "GUI/Forms/GUIContext.h"
#include "GUI/Forms/MessageDialog.h"
#include "GUI/Forms/PasswordCheckForm.h"
#include "GUI/Forms/PNGStore.h"
#include "GUI/MainWindow/AboutForm.h"
#include "GUI/MainWindow/RemoteControlConsoleForm.h"
#include "GUI/MixEditor/MixEditorForm.h"
#include "GUI/Players/OrdinaryPlayerForm.h"
#include "GUI/Players/PlaybackForm.h"
#include "GUI/Players/ProgressPanel.h"
#include "GUI/PlaylistView/PlaybackTreeView.h"
#include "GUI/Settings/Window/ConfigPage.h"
#include "GUI/ToolWindows/Base/BaseToolWindowForm.h"
#include "GUI/ToolWindows/Base/ToolWindowList.h"
#include "GUI/VoiceTracking/VTModuleInterface.h"
#include "Playlist/Actions/StandardActionList.h"
#include "Playlist/Items/AddablePlaylistItem.h"
#include "Playlist/Model/ActivePlaylist.h"
#include "Playlist/Model/PlaylistItemMetadata.h"
#include "Playout/Engine/PlaybackEngine.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The product's name as its instance gives it, in the title and the about entries.
QString ProductTitle(const IInstanceDataPtr& iInstance) {
    // An instance of another type yields an empty name instead of an error.
    const auto instance = std::dynamic_pointer_cast<TInstanceData>(iInstance);
    return instance ? instance->GetProductName() : QString();
}

// FirstShow restores window positions from the same sections the destructor saves them to, so both
// use these constants.
const QString cGUICategory = QStringLiteral("gui");
const QString cMainWindowSection = QStringLiteral("MainWindow");
const QString cCartwallSection = QStringLiteral("Cartwall");
const QString cToolbarSection = QStringLiteral("Toolbar");

// Tells whenever the watched window is shown or hidden, however that came about (its own
// buttons, its close box, a command).
class TVisibilityWatcher : public QObject {
public:
    // The watched window owns the watcher, which therefore needs no cleanup and cannot outlive it.
    TVisibilityWatcher(QWidget* iWindow, std::function<void(bool)> iOnChange)
        : QObject(iWindow), fOnChange(std::move(iOnChange)) {
        iWindow->installEventFilter(this);
    }

protected:
    // The handler gets true for a show and false for a hide; the window still receives the event
    // itself.
    bool eventFilter(QObject* iWatched, QEvent* iEvent) override {
        if (iEvent->type() == QEvent::Show || iEvent->type() == QEvent::Hide)
            fOnChange(iEvent->type() == QEvent::Show);
        return QObject::eventFilter(iWatched, iEvent);
    }

private:
    std::function<void(bool)> fOnChange;
};

} // namespace

// An image's position in this list is the index that CreateActions passes on: 0 is the icon of
// acNew, 13 that of acBrowser. Add new names at the end, or the icons of the later actions shift.
// The size within the name is what ToolbarIcon rewrites for small icons.
const QStringList& TMainForm::ToolbarImageNames() {
    static const QStringList sNames{
        QStringLiteral("nuvola__22x22__actions__filenew"),
        QStringLiteral("nuvola__22x22__actions__fileopen"),
        QStringLiteral("nuvola__22x22__actions__filesave"),
        QStringLiteral("nuvola__22x22__filesystems__trashcan_full"),
        QStringLiteral("nuvola__22x22__actions__edit_add"),
        QStringLiteral("nuvola__22x22__apps__kate"),
        QStringLiteral("nuvola__22x22__apps__ktimer"),
        QStringLiteral("nuvola__22x22__apps__kdat"),
        QStringLiteral("nuvola__22x22__apps__package_development"),
        QStringLiteral("other__ondalis_logo22"),
        QStringLiteral("other__ondalisdb_logo22"),
        QStringLiteral("other__mixeditor22"),
        QStringLiteral("other__vudur_microphone22"),
        QStringLiteral("nuvola__22x22__filesystems__folder_orange_open"),
    };
    return sNames;
}

// Stores the engine maker without calling it: options, engine and sub-forms wait for FormCreate,
// so a derived constructor can first build the panels they go into.
TMainForm::TMainForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, TEngineMaker iEngineMaker)
    : TBaseInstanceForm(iOwner, iInstance), fEngineMaker(std::move(iEngineMaker)) {
    // Makes this a normal top-level window, although its base is a dialog and it may have an
    // owner.
    setWindowFlags(Qt::Window);
    fLayout = new QVBoxLayout(this);
    fLayout->setContentsMargins(0, 0, 0, 0);
    fLayout->setSpacing(0);
    tbMain = new QToolBar(this);
    tbMain->setObjectName(QStringLiteral("tbMain"));
    pnlClient = new QWidget(this);
    pnlClient->setObjectName(QStringLiteral("pnlClient"));
    sbStatus = new QStatusBar(this);
    sbStatus->setSizeGripEnabled(false);
    fStatusPanel0 = new QLabel(sbStatus);
    fStatusPanel1 = new QLabel(sbStatus);
    fStatusPanel1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    sbStatus->addWidget(fStatusPanel0, 1);
    sbStatus->addPermanentWidget(fStatusPanel1);
    fLayout->addWidget(tbMain);
    fLayout->addWidget(pnlClient, 1);
    fLayout->addWidget(sbStatus);
    tiClock = new QTimer(this);
    // The clock text is renewed ten times a second, so a displayed second lags by about a tenth at
    // most. The timer starts in FormCreate, once the clock format is known.
    tiClock->setInterval(100);
    // The menus are made empty here so that CreateToolbar can attach them to buttons before
    // CreateMenus fills them.
    mnuOpen = new QMenu(this);
    mnuSave = new QMenu(this);
    mnuInsert = new QMenu(this);
    mnuAbout = new QMenu(this);
    mnuActions = new QMenu(this);
    mnuDatabases = new QMenu(this);
}

// The derived window's part is already gone when this runs, so a virtual call from here no longer
// reaches its overrides.
TMainForm::~TMainForm() {
    // The shutdown in its order: nothing of it may wait for the base's destructor.
    QObject::disconnect(fFocusConnection);
    tiClock->stop();
    // Must come before the queue is dropped: Observe does nothing without a queue, and the
    // observed objects would keep this window's registration.
    Observe(false);
    fMessageQueue.reset();
    // Messages that are already deleted read as null here, and deleting null does nothing.
    for (const QPointer<TMessageForm>& message : fMessages)
        delete message.data();
    fMessages.clear();
    // The database windows end with their connections still up.
    for (const TDatabaseWindow& window : fDatabaseWindows)
        delete window.Window.data();
    fDatabaseWindows.clear();
    delete fRemoteControlConsoleForm;
    fRemoteControlConsoleForm = nullptr;
    // The shutdown actions run while engine, playlists and players still exist. Their exceptions
    // are logged by RunStandardActions and do not escape the destructor.
    RunStandardActions(int(TStandardActionList::salShutdown));
    fInstance->Shutdown();
    // Positions are read from the live windows, so this has to happen before the cartwall form is
    // deleted below.
    if (fOptions.Contains(TMainFormOption::mfoRememberPosition))
        SaveFormPosition(fInstance, cMainWindowSection, *this);
    // An embedded cartwall has no position of its own to remember.
    if (fCartWallForm && fCartWallWindow &&
        fCartwallWindowOptions.Contains(TCartwallWindowOption::cwwoRememberPosition))
        SaveFormPosition(fInstance, cCartwallSection, *fCartWallForm);
    // The panel was given the engine, so it goes before the engine is finalized.
    delete fProgressPanel;
    fProgressPanel = nullptr;
    delete fCartWallForm;
    fCartWallForm = nullptr;
    // The screen objects go with their list, before the areas the layouts put them in.
    fToolWindows.reset();
    DestroyBrowserHost();
    // Both lists share the playlist index. The player panels were created with their playlist's
    // control and go before the form of that playlist.
    for (std::size_t i = 0; i < fPlaybackForm.size(); ++i) {
        for (TOrdinaryPlayerForm* player : fPlayer[i])
            delete player;
        fPlayer[i].clear();
        delete fPlaybackForm[i];
    }
    fPlaybackForm.clear();
    fPlayer.clear();
    fPlayerCount = 0;
    // The engine is missing if the window is destroyed without having got as far as creating it in
    // FormCreate.
    if (fEngine) {
        fEngine->Finalize();
        fEngine.reset();
    }
    fMenuActions.reset();
    FormDestroy();
}

// Looks an action up by the name given in CreateActions; null when there is none. Several callers
// use the result without a check, so renaming an action means changing its lookups too.
QAction* TMainForm::FindAction(const QString& iName) const {
    for (QAction* action : fActions)
        if (action->objectName() == iName)
            return action;
    return nullptr;
}

// Finds the button itself, such as "tbDatabase". The toolbar entry that wraps it carries the same
// name with "Action" appended.
QToolButton* TMainForm::FindToolButton(const QString& iName) const {
    return tbMain->findChild<QToolButton*>(iName);
}

// Leaves out messages that were deleted as well as those that still exist but are hidden.
std::vector<TMessageForm*> TMainForm::OpenMessages() const {
    std::vector<TMessageForm*> result;
    for (const QPointer<TMessageForm>& message : fMessages)
        if (message && message->isVisible())
            result.push_back(message.data());
    return result;
}

QString TMainForm::GetStatusText() const {
    return fStatusPanel0->text();
}

QString TMainForm::GetClockText() const {
    return fStatusPanel1->text();
}

// Creates an action and registers it for FindAction. A negative image index means no icon, an
// empty key sequence no shortcut.
void TMainForm::AddAction(const QString& iName, const QString& iCaption, int iImage,
                          const QKeySequence& iShortcut, std::function<void()> iTrigger) {
    auto* action = new QAction(iCaption, this);
    action->setObjectName(iName);
    if (iImage >= 0)
        action->setIcon(ToolbarIcon(iImage));
    if (!iShortcut.isEmpty()) {
        action->setShortcut(iShortcut);
        // The shortcut works wherever the focus is within this window.
        action->setShortcutContext(Qt::WindowShortcut);
    }
    // The signal's checked flag is dropped here, so handlers need no parameter.
    QObject::connect(action, &QAction::triggered, this, [trigger = std::move(iTrigger)] { trigger(); });
    // Adding the action to the window itself keeps its shortcut alive even if no menu or toolbar
    // shows it.
    addAction(action);
    fActions.push_back(action);
}

// Reads the small-icon option, so fOptions must be loaded before the first action is created.
QIcon TMainForm::ToolbarIcon(int iIndex) const {
    const bool small = fOptions.Contains(TMainFormOption::mfoSmallIcons);
    QString name = ToolbarImageNames().at(iIndex);
    // "nuvola__22x22__actions__filenew" becomes "nuvola__16x16__actions__filenew", and
    // "other__mixeditor22", which has its size at the end, becomes "other__mixeditor16".
    if (small) {
        name.replace(QStringLiteral("22x22"), QStringLiteral("16x16"));
        if (name.endsWith(QLatin1String("22")))
            name = name.chopped(2) + QStringLiteral("16");
    }
    const IPngImagePtr image = TGUIContext::Get().Store().GetPNG(name, small ? 16 : 22);
    // A missing picture gives an empty icon; the action still works with its caption.
    return image ? QIcon(QPixmap::fromImage(image->GetImage())) : QIcon();
}

// The order of the steps matters, since each builds on results of earlier ones: options before
// icons, engine before playlist forms, forms before the toolbar and the enable states.
void TMainForm::FormCreate() {
    TBaseInstanceForm::FormCreate();
    IConfiguration& config = *fInstance->GetConfig();
    fOptions = ReadOnOffSet(config, cGUICategory, cMainWindowSection, cDefaultMainFormOptions);
    fConfigPassword = ReadGuardPassword(config, cConfigPasswordKey);
    fShutdownPassword = ReadGuardPassword(config, cShutdownPasswordKey);
    // The control panel starts out locked as soon as a configuration password exists.
    fControlPanelLocked = !fConfigPassword.isEmpty();
    fClockFormat = config.ReadString(cGUICategory, QStringLiteral("General"), QStringLiteral("ClockFormat"),
                                     QStringLiteral("tt"));
    // These three categories are the default; StatusLogLine drops lines of categories outside the
    // set.
    fLogCategories =
        ReadOnOffSet(config, cGUICategory, QStringLiteral("LogStatusbar"),
                     TLogCategories{TLogCategory::lcInfo, TLogCategory::lcError, TLogCategory::lcWarning});
    fFullCaption =
        config.ReadString(cGUICategory, cMainWindowSection, QStringLiteral("FullCaption"), QString());

    // The actions can be made before the engine because their handlers look at fEngine when they
    // are triggered, not now.
    CreateActions();
    // A maker passed to the constructor replaces the standard playback engine.
    fEngine = fEngineMaker
                  ? fEngineMaker(fInstance)
                  : std::static_pointer_cast<IEngine>(CreateObject<TPlaybackEngine>(fInstance, false));
    fEngine->Initialize();
    fToolWindows = CreateObject<TToolWindowList>(fInstance);

    // The total must be known before the panels are laid out: the automatic layout does not resize
    // its player row while the count is zero.
    for (int i = 0; i < fEngine->GetPlaybackControlCount(); ++i)
        fPlayerCount += fEngine->GetPlaybackControl(i)->GetPlayerCount();
    // Without a configured colour the window keeps the one of its current palette.
    const TColor color = config.ReadColor(cSkinCategory, cMainWindowSection, QStringLiteral("Color"),
                                          TColorOfColor(palette().color(QPalette::Window)));
    QPalette windowPalette = palette();
    windowPalette.setColor(QPalette::Window, ColorOfTColor(color));
    setPalette(windowPalette);
    setAutoFillBackground(true);

    // Fills mnuActions early, as ApplyEnableStates hides the Actions button when that menu is
    // empty.
    LoadMenuActions();
    // The playlists come before the cartwall, whose placement depends on whether there are any.
    CreatePlaylistWindows();
    CreateCartwall();
    // The default set lacks pboEnabled, so the panel appears when the configuration turns it on.
    if (ReadOnOffSet(config, cGUICategory, TProgressPanel::cSection,
                     TProgressBarOptions{TProgressBarOption::pboRamp, TProgressBarOption::pboSplit})
            .Contains(TProgressBarOption::pboEnabled)) {
        fProgressPanel = new TProgressPanel(this, fEngine, fInstance);
        PlaceProgressPanel();
    }
    CreateBrowserHost();
    // The browser is placed before the screen objects, because the right panel arranges those
    // around it.
    PlaceBrowserForm();
    CreateToolWindows();
    // Runs after CreatePlaylistWindows, which makes the events menu that one of the buttons takes.
    CreateToolbar();
    CreateMenus();
    // Enable states first: the skin step combines each button's switch with the visibility set
    // here.
    ApplyEnableStates();
    ApplyToolbarSkin();
    sbStatus->setVisible(fOptions.Contains(TMainFormOption::mfoStatusBar));
    QObject::connect(tiClock, &QTimer::timeout, this, [this] { ClockTick(); });
    tiClock->start();
    // One tick by hand, so the clock is not blank until the timer fires.
    ClockTick();
    fRemoteControlConsoleForm = CreateInstanceForm<TRemoteControlConsoleForm>(this, fInstance);
    // Observing starts near the end, when the forms and actions that a message may touch exist.
    Observe(true);
    UpdateDatabases();
}

// Registers or unregisters this window with engine, remote controller, logger and database list in
// one go. Repeating a call with the same value does nothing, so a double registration cannot arise
// here.
void TMainForm::Observe(bool iOn) {
    if (iOn == fObserving || !fMessageQueue)
        return;
    fObserving = iOn;
    // The local pointers keep these objects alive while their raw addresses are in use below.
    const IRemoteControllerPtr remote = fInstance->GetRemoteController();
    const ILoggerPtr logger = fInstance->GetLogger();
    const IDatabaseListPtr databases = fInstance->GetDatabases();
    SetObserving({fEngine.get(), remote.get(), logger.get(), databases.get()}, GetMessageHandle(), iOn);
}

// Turns the configured action list into menu entries.
void TMainForm::LoadMenuActions() {
    fMenuActions = LoadStandardActionList(fInstance, TStandardActionList::salMenu);
    for (int i = 0; i < fMenuActions->GetCount(); ++i) {
        const IActionPtr action = fMenuActions->GetItem(i);
        // An entry of class "Dummy" stands for a separator. It still occupies its index in the
        // list, which the handlers below count on.
        if (action->GetObjectClassID() == QLatin1String("Dummy")) {
            mnuActions->addSeparator();
            continue;
        }
        const QString title = action->GetTitle();
        QAction* item = mnuActions->addAction(title.isEmpty() ? action->GetCaption() : title);
        // The handler keeps the index and fetches the action at click time, so fMenuActions must
        // keep its order as long as the menu exists.
        QObject::connect(item, &QAction::triggered, this, [this, i] {
            try {
                fMenuActions->GetItem(i)->ExecuteAsync(0, 0);
            } catch (const std::exception& e) {
                // An action that fails to start is reported to the operator; the exception must
                // not run into Qt's event loop.
                MessageDlgEx(Translate("Error executing action: %1").arg(ExceptionMessage(e)),
                             TMsgDlgType::mtError, Translate("Error"), 0, 0, {Translate("OK")});
            }
        });
    }
}

// Makes one form per playback control and one panel per player, and hands each to the derived
// window for placing.
void TMainForm::CreatePlaylistWindows() {
    const int count = fEngine->GetPlaybackControlCount();
    // Sized up front, because placing a player reads fPlayer at the playlist's index.
    fPlayer.resize(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        const IPlaybackControlPtr control = fEngine->GetPlaybackControl(i);
        TPlaybackForm* form = CreateInstanceForm<TPlaybackForm>(nullptr, fInstance, control);
        // Stored before it is placed: PlacePlaybackForm gets just the index and fetches the form
        // from this list.
        fPlaybackForm.push_back(form);
        PlacePlaybackForm(i);
        // Mode 1 asks the editor to zoom to the first mix point; other modes open it without
        // zooming.
        form->GetTreeView()->OnMixEditor = [this](TPlaybackTreeView&, const IPlaylistPtr& iPlaylist,
                                                  int iMode) { ShowMixEditor(iPlaylist, iMode == 1); };
        // Goes through the action instead of calling EditFocusedItem, so a disabled Edit action
        // also blocks editing from the tree.
        form->GetTreeView()->OnEditItem = [this] {
            if (QAction* edit = FindAction(QStringLiteral("acProperties")); edit && edit->isEnabled())
                edit->trigger();
        };
        form->GetTreeView()->OnMassEdit = [this, form] { MassEditSelection(*form->GetTreeView()); };
        // Shown after placing, because changing a widget's parent hides it.
        form->show();
        for (int p = 0; p < control->GetPlayerCount(); ++p) {
            TOrdinaryPlayerForm* player =
                CreateInstanceForm<TOrdinaryPlayerForm>(nullptr, fInstance, control, control->GetPlayer(p));
            fPlayer[std::size_t(i)].push_back(player);
            PlacePlayerForm(i, p);
            player->show();
        }
    }
    // With one playlist the Events button opens that playlist's scheduler directly. With several,
    // each menu entry carries its zero-based index as data while its caption counts from 1.
    if (count > 1) {
        mnuEvents = new QMenu(this);
        for (int i = 0; i < count; ++i)
            mnuEvents->addAction(Translate("Playlist %1").arg(i + 1))->setData(i);
        connect(mnuEvents, &QMenu::triggered, this,
                [this](QAction* iAction) { ShowEvents(iAction->data().toInt()); });
    }
}

// Ignores an index outside the existing playlists. A form without a control opens the scheduler
// with no event list.
void TMainForm::ShowEvents(int iPlaylist) {
    if (iPlaylist < 0 || iPlaylist >= int(fPlaybackForm.size()))
        return;
    const IPlaybackControlPtr control = fPlaybackForm[std::size_t(iPlaylist)]->GetPlaybackControl();
    ShowEventScheduler(this, fInstance, control ? control->GetEventList() : nullptr, iPlaylist);
}

// Works on the playlist view that has the keyboard focus, and does nothing without one or without
// a focused item in it.
void TMainForm::EditFocusedItem() {
    TPlaybackTreeView* view = GetFocusedPlaylistView();
    if (!view)
        return;
    if (const IPlaylistItemPtr item = view->GetFocusedItem())
        EditItem(*view, item);
}

// Runs the editor modally and returns true when the operator accepted it.
bool TMainForm::EditItem(TPlaybackTreeView& iView, const IPlaylistItemPtr& iItem) {
    const IPlaylistItemMetadataPtr metadata = iView.GetPlaylist()->GetMetadataOfItem(iItem);
    // The main window is the dialog's owner and would keep it until the program ends; the unique
    // pointer frees it after each use.
    std::unique_ptr<TEditPlaylistItemForm> dialog(
        CreateInstanceForm<TEditPlaylistItemForm>(this, fInstance, iItem, metadata));
    return dialog->exec() == QDialog::Accepted;
}

// With nothing selected no dialog opens and the result is false, the same as after a cancel.
bool TMainForm::MassEditSelection(TPlaybackTreeView& iView) {
    std::vector<IPlaylistItemPtr> items = iView.SelectedItems();
    if (items.empty())
        return false;
    TMassEditItemForm dialog(this, fInstance, std::move(items), iView.GetPlaylist(), true);
    return dialog.exec() == QDialog::Accepted;
}

// Opens the one mix editor, creating it on first use and reusing it later. Without the mix editor
// module nothing happens.
void TMainForm::ShowMixEditor(const IPlaylistPtr& iPlaylist, bool iZoom) {
    if (!FindModule<IMixEditorModule>(fInstance))
        return;
    if (!fMixEditor) {
        fMixEditor = CreateInstanceForm<TMixEditorForm>(this, fInstance);
        // The button shows pressed while the editor is open.
        new TVisibilityWatcher(fMixEditor, [this](bool iVisible) {
            if (QAction* action = FindAction(QStringLiteral("acMixEditor")))
                action->setChecked(iVisible);
        });
    }
    // Changing window flags can hide a widget, so show() has to follow this line.
    fMixEditor->setWindowFlag(Qt::Window);
    fMixEditor->show();
    try {
        // If the playlist cannot be loaded, the error is shown, the editor stays open and the zoom
        // is skipped.
        fMixEditor->SetPlaylist(iPlaylist);
    } catch (const std::exception& e) {
        ShowErrorMessage(e);
        return;
    }
    if (iZoom)
        fMixEditor->ZoomToFirstMixPoint();
}

// An engine without a cartwall control leaves fCartWallForm null, which the other methods here
// test for.
void TMainForm::CreateCartwall() {
    const ICartwallControlPtr control = fEngine->GetCartwallControl();
    if (!control)
        return;
    IConfiguration& config = *fInstance->GetConfig();
    fCartWallWindow = config.ReadOnOff(cGUICategory, cCartwallSection, QStringLiteral("OwnWindow"), false);
    // A cartwall in its own window gets no parent, so it does not depend on the main window's
    // stacking; the destructor deletes it explicitly.
    fCartWallForm = CreateInstanceForm<TCartwallForm>(fCartWallWindow ? nullptr : this, fInstance,
                                                      fCartWallWindow, control);
    fCartwallWindowOptions =
        ReadOnOffSet(config, cGUICategory, cCartwallSection, cDefaultCartwallWindowOptions);
    if (fCartWallWindow) {
        if (fCartwallWindowOptions.Contains(TCartwallWindowOption::cwwoAlwaysOnTop))
            fCartWallForm->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    } else {
        // Makes the form an embeddable child instead of a window before the derived layout takes
        // it.
        fCartWallForm->setWindowFlags(Qt::Widget);
        PlaceCartwallForm();
    }
}

void TMainForm::CreateToolWindows() {
    fToolWindows->LoadFromConfiguration();
    // Goes from the last to the first, the order PlaceToolWindow expects for putting each object
    // above its predecessors.
    for (int i = fToolWindows->GetCount() - 1; i >= 0; --i) {
        const IToolWindowPtr window = fToolWindows->GetToolWindow(i);
        if (!window->GetEnabled())
            continue;
        TBaseToolWindowForm* form = window->GetToolWindowForm();
        // The tag is the index in the full list, disabled entries included, not the count of
        // placed forms.
        form->SetTag(i);
        PlaceToolWindow(form);
        form->SetOnRunControlPanel(
            [this](TBaseToolWindowForm&, const TInterfaceID& iPage) { RunControlPanel(iPage); });
        form->SetActive(true);
        form->show();
    }
}

// Needs the actions and the menu objects, not the menus' contents. Every button is made here, and
// ApplyToolbarSkin later hides those not wanted.
void TMainForm::CreateToolbar() {
    tbMain->setIconSize(fOptions.Contains(TMainFormOption::mfoSmallIcons) ? QSize(16, 16) : QSize(22, 22));
    // Adds a button that takes caption, icon and state from its action. With a menu, the default
    // mode gives it a separate arrow, so a click on the button itself still triggers the action.
    auto button = [this](const QString& iName, QAction* iAction, QMenu* iMenu = nullptr,
                         QToolButton::ToolButtonPopupMode iMode = QToolButton::MenuButtonPopup) {
        auto* tool = new QToolButton(tbMain);
        tool->setObjectName(iName);
        tool->setDefaultAction(iAction);
        tool->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        tool->setMinimumSize(60, 29);
        if (iMenu) {
            tool->setMenu(iMenu);
            tool->setPopupMode(iMode);
        }
        // A toolbar shows and hides its widgets through the action returned here, not through the
        // widget. The name, for example "tbNewAction", is how ApplyToolbarSkin finds it.
        tbMain->addWidget(tool)->setObjectName(iName + QStringLiteral("Action"));
        return tool;
    };
    // Separators carry their bare name, without the "Action" suffix.
    auto separator = [this](const QString& iName) { tbMain->addSeparator()->setObjectName(iName); };
    button(QStringLiteral("tbNew"), FindAction(QStringLiteral("acNew")));
    button(QStringLiteral("tbOpen"), FindAction(QStringLiteral("acOpen")), mnuOpen);
    button(QStringLiteral("tbSave"), FindAction(QStringLiteral("acSave")), mnuSave);
    separator(QStringLiteral("tbSeparator0"));
    button(QStringLiteral("tbInsert"), FindAction(QStringLiteral("acInsert")), mnuInsert);
    button(QStringLiteral("tbProperties"), FindAction(QStringLiteral("acProperties")));
    button(QStringLiteral("tbDelete"), FindAction(QStringLiteral("acDeleteItem")));
    separator(QStringLiteral("tbSeparator1"));
    button(QStringLiteral("tbEvents"), FindAction(QStringLiteral("acEvents")), mnuEvents);
    // The whole button opens the menu, which is why the handler of acActions is empty.
    button(QStringLiteral("tbActions"), FindAction(QStringLiteral("acActions")), mnuActions,
           QToolButton::InstantPopup);
    button(QStringLiteral("tbCartwall"), FindAction(QStringLiteral("acCartWall")));
    button(QStringLiteral("tbMixEditor"), FindAction(QStringLiteral("acMixEditor")));
    button(QStringLiteral("tbVoiceTracking"), FindAction(QStringLiteral("acVoiceTracking")));
    button(QStringLiteral("tbBrowser"), FindAction(QStringLiteral("acBrowser")));
    // With one database a plain button, with several its menu (UpdateDatabases).
    button(QStringLiteral("tbDatabase"), FindAction(QStringLiteral("acDatabase")));
    separator(QStringLiteral("tbSeparator2"));
    button(QStringLiteral("tbAbout"), FindAction(QStringLiteral("acAboutButton")), mnuAbout);
}

// Fills the menus already attached to the toolbar buttons, after the playlist forms exist, since
// their number decides the entries.
void TMainForm::CreateMenus() {
    mnuOpen->addAction(FindAction(QStringLiteral("acOpenDesktop")));
    mnuOpen->addSeparator();
    // Each playlist's item goes in at position 2, after the one before it.
    const int count = int(fPlaybackForm.size());
    for (int i = 0; i < count; ++i) {
        // A single playlist needs no number in its caption; with several, the first reads as
        // playlist 1 although its index is 0.
        auto* item = new QAction(count == 1 ? Translate("Open playlist...")
                                            : Translate("Open playlist %1...").arg(i + 1),
                                 mnuOpen);
        item->setData(i);
        QObject::connect(item, &QAction::triggered, this, [this, i] { OpenPlaylist(i); });
        mnuOpen->addAction(item);
    }
    mnuOpen->addSeparator();
    mnuOpen->addAction(FindAction(QStringLiteral("acRunScript")));
    mnuSave->addAction(FindAction(QStringLiteral("acSaveDesktop")));
    mnuSave->addAction(FindAction(QStringLiteral("acSaveAs")));
    mnuSave->addAction(FindAction(QStringLiteral("acSaveDesktopDefault")));
    mnuSave->addSeparator();
    for (int i = count - 1; i >= 0; --i) {
        auto* item = new QAction(count == 1 ? Translate("Save playlist...")
                                            : Translate("Save playlist %1...").arg(i + 1),
                                 mnuSave);
        item->setData(i);
        QObject::connect(item, &QAction::triggered, this, [this, i] { SavePlaylist(i); });
        mnuSave->addAction(item);
    }
    for (const char* name : {"acInsertFiles", "acInsertRemoteFile", "acInsertPlaylist", "acInsertContainer"})
        mnuInsert->addAction(FindAction(QString::fromLatin1(name)));
    mnuInsert->addSeparator();
    // The class list is kept in a member because the entries refer to it by index, in their data
    // as well as in their handlers.
    fAddableItemClasses = fInstance->GetFactory().GetClasses<IAddablePlaylistItem>();
    for (std::size_t i = 0; i < fAddableItemClasses.size(); ++i) {
        QAction* item = mnuInsert->addAction(fAddableItemClasses[i]->GetClassDescription());
        // All these entries share one name, by which UpdateItemActions recognises them to enable
        // or disable them together.
        item->setObjectName(QStringLiteral("InsertItemClass"));
        item->setData(int(i));
        QObject::connect(item, &QAction::triggered, this, [this, i] { InsertItemClass(int(i)); });
    }
    for (const char* name :
         {"acControlPanel", "acLockControlPanel", "acSystemLog", "acRemoteControlConsole", "acBugReport"})
        mnuAbout->addAction(FindAction(QString::fromLatin1(name)));
    mnuAbout->addSeparator();
    mnuAbout->addAction(FindAction(QStringLiteral("acAbout")));
}

// Creates the actions that toolbar, menus and shortcuts share. The names are the keys for
// FindAction, so they must be unique.
void TMainForm::CreateActions() {
    using K = QKeySequence;
    AddAction(QStringLiteral("acNew"), Translate("New"), 0, {}, [this] { NewDesktop(); });
    AddAction(QStringLiteral("acOpen"), Translate("Open"), 1, {}, [this] { OpenClick(); });
    AddAction(QStringLiteral("acSave"), Translate("Save"), 2, {}, [this] { SaveClick(); });
    // A desktop that has no file yet is sent through the file dialog; one with a file is saved
    // without asking.
    AddAction(QStringLiteral("acSaveDesktop"), Translate("Save desktop"), 2, K(Qt::CTRL | Qt::Key_S), [this] {
        if (fEngine->GetDesktopFilename().isEmpty())
            SaveDesktopAs();
        else
            SaveDesktopFile();
    });
    AddAction(QStringLiteral("acSaveDesktopDefault"), Translate("Save desktop as default template"), -1, {},
              [this] { SaveDesktopAsDefault(); });
    AddAction(QStringLiteral("acSaveAs"), Translate("Save desktop as..."), 2, K(Qt::CTRL | Qt::Key_T),
              [this] { SaveDesktopAs(); });
    AddAction(QStringLiteral("acDeleteItem"), Translate("Delete"), 3, K(Qt::SHIFT | Qt::Key_Delete),
              [this] { DeleteItems(); });
    AddAction(QStringLiteral("acProperties"), Translate("Edit"), 5, {}, [this] { EditFocusedItem(); });
    // Opening replaces the current desktop, so unsaved changes are settled first. Refusing there,
    // or leaving the file name empty, keeps the present desktop.
    AddAction(QStringLiteral("acOpenDesktop"), Translate("Open desktop"), 1, K(Qt::CTRL | Qt::Key_O), [this] {
        if (!SaveConfirmation())
            return;
        const QString file = AskDesktopFilename(false);
        if (!file.isEmpty())
            OpenDesktopFile(file);
    });
    AddAction(QStringLiteral("acCartWall"), Translate("Cartwall"), 7, {}, [this] { CartwallClick(); });
    AddAction(QStringLiteral("acInsert"), Translate("Insert"), 4, {}, [this] { InsertFiles(); });
    AddAction(QStringLiteral("acInsertFiles"), Translate("File(s)..."), 4, {}, [this] { InsertFiles(); });
    AddAction(QStringLiteral("acInsertPlaylist"), Translate("Playlist..."), -1, {},
              [this] { InsertPlaylist(); });
    AddAction(QStringLiteral("acInsertRemoteFile"), Translate("File on HTTP/FTP server..."), -1, {},
              [this] { InsertRemoteFile(); });
    AddAction(QStringLiteral("acInsertContainer"), Translate("Files as Container..."), -1, {},
              [this] { InsertContainer(); });
    AddAction(QStringLiteral("acRunScript"), Translate("Run Script..."), -1, {}, [this] { RunScript(); });
    AddAction(QStringLiteral("acRemoteControlConsole"), Translate("Remote Control Console"), -1, {},
              [this] { ShowRemoteControlConsole(); });
    AddAction(QStringLiteral("acMixEditor"), Translate("Mix Editor"), 11, {}, [this] {
        TPlaybackTreeView* view = GetFocusedPlaylistView();
        const IPlaylistPtr selection = view ? view->GetSelection() : nullptr;
        const bool hasSelection = selection && selection->GetCount() > 0;
        // A visible editor is hidden. A hidden one comes back with the playlist it had, unless a
        // new selection is there to be loaded into it.
        if (fMixEditor && fMixEditor->isVisible())
            fMixEditor->hide();
        else if (!fMixEditor || hasSelection)
            ShowMixEditor(selection, false);
        else
            fMixEditor->show();
        // A click flips a checkable action by itself, even if no editor opened, so the mark is set
        // again from the real state.
        if (QAction* action = FindAction(QStringLiteral("acMixEditor")))
            action->setChecked(fMixEditor && fMixEditor->isVisible());
    });
    FindAction(QStringLiteral("acMixEditor"))->setCheckable(true);
    AddAction(QStringLiteral("acVoiceTracking"), Translate("VT"), 12, {},
              [this] { OpenVoiceTrackRecorder(); });
    AddAction(QStringLiteral("acDatabase"), Translate("Database"), 10, {}, [this] {
        // With exactly one active database the button opens its window; otherwise it drops down
        // its menu.
        if (fActiveDatabases.size() == 1)
            OpenDatabaseWindow(0);
        else if (QToolButton* tool = FindToolButton(QStringLiteral("tbDatabase")))
            tool->showMenu();
    });
    AddAction(QStringLiteral("acControlPanel"), Translate("Control Panel"), -1,
              K(Qt::CTRL | Qt::ALT | Qt::Key_X), [this] { RunControlPanel(InterfaceID<ILastActivePage>()); });
    // With several playlists the button's menu names the playlist.
    AddAction(QStringLiteral("acEvents"), Translate("Events"), 6, {}, [this] {
        if (fPlaybackForm.size() == 1)
            ShowEvents(0);
    });
    AddAction(QStringLiteral("acActions"), Translate("Actions"), 8, {}, [] {});
    // Qt reads a single ampersand in a caption as a keyboard mnemonic; doubled, it is shown as a
    // character: "A & B" becomes "A && B".
    const QString about =
        Translate("About %1...").arg(ProductTitle(fInstance)).replace(QLatin1Char('&'), QStringLiteral("&&"));
    AddAction(QStringLiteral("acAbout"), about, 9, {}, [this] { ShowAbout(); });
    // The toolbar's buttons are narrow: the short name.
    AddAction(QStringLiteral("acAboutButton"), QStringLiteral("CORAVEL"), 9, {}, [this] { ShowAbout(); });
    AddAction(QStringLiteral("acLockControlPanel"), Translate("Lock Control Panel"), -1, {},
              [this] { LockControlPanel(); });
    AddAction(QStringLiteral("acSystemLog"), Translate("System Log"), -1, {}, [this] { ShowSystemLog(); });
    AddAction(QStringLiteral("acBugReport"), Translate("Generate Bug Report"), -1, {}, [this] {
        // An empty file name means that the report could not be written. Either result appears in
        // a message that does not block the window.
        const QString file = GenerateBugReport();
        ShowNonModalMessage(file.isEmpty()
                                ? Translate("The bug report could not be written.")
                                : Translate("A bug report containing details about the current system "
                                            "state has been saved as %1. Use this function only if "
                                            "instructed by the support team.")
                                      .arg(file),
                            Translate("Bug report"));
    });
    AddAction(QStringLiteral("acBrowser"), Translate("Browser"), 13, {}, [this] { ToggleBrowser(); });
    FindAction(QStringLiteral("acBrowser"))->setCheckable(true);
    FindAction(QStringLiteral("acCartWall"))->setCheckable(true);
}

// Decides which actions exist for the operator, from features, modules, options and the forms that
// were created. It needs the toolbar to be built, because it also sets the last separator.
void TMainForm::ApplyEnableStates() {
    const bool cartwall =
        fCartWallForm && fCartwallWindowOptions.Contains(TCartwallWindowOption::cwwoAlwaysShowButton);
    QAction* acCartWall = FindAction(QStringLiteral("acCartWall"));
    acCartWall->setEnabled(cartwall);
    acCartWall->setVisible(cartwall);
    FindAction(QStringLiteral("acSaveDesktopDefault"))
        ->setVisible(fInstance->GetFeatures().Contains(TOndalisFeature::mfSaveDefaultDesktop));
    FindAction(QStringLiteral("acProperties"))
        ->setVisible(fInstance->GetFeatures().Contains(TOndalisFeature::mfProperties));
    const bool events = !fPlaybackForm.empty();
    QAction* acEvents = FindAction(QStringLiteral("acEvents"));
    acEvents->setEnabled(events);
    acEvents->setVisible(events);
    QAction* acActions = FindAction(QStringLiteral("acActions"));
    acActions->setVisible(!mnuActions->isEmpty());
    acActions->setEnabled(!mnuActions->isEmpty());
    // Without a browser host there is nothing to show or hide; the button is the operator's
    // only by option, and without it there is no button (rather than one that never works).
    QAction* acBrowser = FindAction(QStringLiteral("acBrowser"));
    const bool browserButton =
        fBrowserShowHideControl != nullptr && fBrowserOptions.Contains(TBrowserOption::boToolbarButton);
    acBrowser->setEnabled(browserButton);
    acBrowser->setVisible(browserButton);
    // isHidden() is used because isVisible() is false for any child as long as the main window
    // itself is not shown, which is the case while FormCreate runs.
    acBrowser->setChecked(fBrowserShowHideControl && !fBrowserShowHideControl->isHidden());
    // Locking is offered when there is a password and the panel is unlocked at the moment.
    FindAction(QStringLiteral("acLockControlPanel"))
        ->setVisible(!fConfigPassword.isEmpty() && !fControlPanelLocked);
    // Features that need a module disappear when the instance does not have it.
    FindAction(QStringLiteral("acRunScript"))->setVisible(FindModule<IScriptingModule>(fInstance) != nullptr);
    FindAction(QStringLiteral("acInsertContainer"))
        ->setVisible(FindModule<IAdvancedCoreModule>(fInstance) != nullptr);
    FindAction(QStringLiteral("acMixEditor"))->setVisible(FindModule<IMixEditorModule>(fInstance) != nullptr);
    FindAction(QStringLiteral("acVoiceTracking"))->setVisible(FindModule<IVTModule>(fInstance) != nullptr);
    // The separator would stand alone if actions, cartwall and events were all hidden, so it goes
    // with them.
    const bool separator2 = acActions->isVisible() || acCartWall->isVisible() || acEvents->isVisible();
    for (QAction* action : tbMain->actions())
        if (action->objectName() == QLatin1String("tbSeparator2"))
            action->setVisible(separator2);
    UpdateItemActions();
}

// Applies the skin's switches on top of ApplyEnableStates: a switch can hide an available button,
// but apart from the about button it cannot bring back an unavailable one.
void TMainForm::ApplyToolbarSkin() {
    IConfiguration& config = *fInstance->GetConfig();
    const struct {
        const char* Button;
        const char* Key;
    } switches[] = {{"tbNew", "ShowNew"},
                    {"tbOpen", "ShowOpen"},
                    {"tbSave", "ShowSave"},
                    {"tbInsert", "ShowInsert"},
                    {"tbProperties", "ShowProperties"},
                    {"tbDelete", "ShowDelete"},
                    {"tbActions", "ShowActions"},
                    {"tbEvents", "ShowEvents"},
                    {"tbCartwall", "ShowCartwall"},
                    {"tbMixEditor", "ShowMixEditor"},
                    {"tbBrowser", "ShowBrowser"},
                    {"tbAbout", "ShowAbout"},
                    {"tbSeparator0", "ShowSeparator0"},
                    {"tbSeparator1", "ShowSeparator1"},
                    {"tbSeparator2", "ShowSeparator2"}};
    for (const auto& entry : switches) {
        const QString name = QString::fromLatin1(entry.Button);
        // A switch missing from the configuration counts as on.
        const bool on =
            config.ReadOnOff(cSkinCategory, cToolbarSection, QString::fromLatin1(entry.Key), true);
        for (QAction* action : tbMain->actions()) {
            // Separators match by their bare name, buttons by the name with the suffix.
            if (action->objectName() != name && action->objectName() != name + QStringLiteral("Action"))
                continue;
            // For a separator the cast gives null, and its own visibility is taken below. For a
            // button the default action decides: with ShowMixEditor on but no mix editor module,
            // tbMixEditor stays hidden.
            auto* tool = qobject_cast<QToolButton*>(tbMain->widgetForAction(action));
            const bool visible =
                tool && tool->defaultAction() ? tool->defaultAction()->isVisible() : action->isVisible();
            // The about button shows by its switch whatever else it is.
            action->setVisible(name == QLatin1String("tbAbout") ? on : (visible && on));
        }
    }
    tbMain->setVisible(config.ReadOnOff(cSkinCategory, cToolbarSection, QStringLiteral("Visible"), true));
    fToolbarList = config.ReadOnOff(cSkinCategory, cToolbarSection, QStringLiteral("List"), false);
    fToolbarCaptions = config.ReadOnOff(cSkinCategory, cToolbarSection, QStringLiteral("Captions"), true);
    fToolbarAutoSize = config.ReadOnOff(cSkinCategory, cToolbarSection, QStringLiteral("AutoSize"), false);
    // Captions off wins over the list setting. With captions on, the list setting puts the text
    // beside the icon instead of under it.
    const Qt::ToolButtonStyle style = !fToolbarCaptions ? Qt::ToolButtonIconOnly
                                      : fToolbarList    ? Qt::ToolButtonTextBesideIcon
                                                        : Qt::ToolButtonTextUnderIcon;
    for (QToolButton* tool : tbMain->findChildren<QToolButton*>()) {
        tool->setToolButtonStyle(style);
        // Lifts the minimum of 60 by 29 that CreateToolbar gave each button, so it can shrink to
        // its contents.
        if (fToolbarAutoSize)
            tool->setMinimumSize(0, 0);
    }
}

// Returns the playlist view that holds the keyboard focus itself, or null when the focus is
// elsewhere, for instance in the browser or in another window.
TPlaybackTreeView* TMainForm::GetFocusedPlaylistView() const {
    for (TPlaybackForm* form : fPlaybackForm)
        if (form->GetTreeView()->hasFocus())
            return form->GetTreeView();
    return nullptr;
}

// Item commands act on the focused playlist, so they are enabled just while there is one.
// FirstShow connects this to focus changes of the whole application.
void TMainForm::UpdateItemActions() {
    const bool focused = GetFocusedPlaylistView() != nullptr;
    for (const char* name : {"acDeleteItem", "acProperties", "acInsert", "acInsertFiles", "acInsertPlaylist",
                             "acInsertContainer", "acInsertRemoteFile", "acVoiceTracking"})
        if (QAction* action = FindAction(QString::fromLatin1(name)))
            action->setEnabled(focused);
    for (QAction* item : mnuInsert->actions())
        if (item->objectName() == QLatin1String("InsertItemClass"))
            item->setEnabled(focused);
}

void TMainForm::showEvent(QShowEvent* iEvent) {
    // The main window keeps the place it is given instead of the instance forms' centring,
    // so it skips their handler on purpose.
    QDialog::showEvent(iEvent); // NOLINT(bugprone-parent-virtual-call)
    if (fFirstShow) {
        // Cleared before the call, so that a show event raised within FirstShow, such as by
        // maximising, does not start it again.
        fFirstShow = false;
        FirstShow();
    }
}

// Does the one-time start that needs a shown window: desktop first, then window positions, then
// the instance's startup and the startup actions, which thus find the desktop loaded.
void TMainForm::FirstShow() {
    if (fInstance->GetOptions().Contains(TGlobalOption::goStartOnAir))
        if (auto instance = std::dynamic_pointer_cast<TInstanceData>(fInstance))
            instance->SetOnAir(true);
    QString desktop;
    const QStringList arguments = QCoreApplication::arguments();
    // Searches from the back, so the last -o wins, and starts at the second to last argument, so a
    // value always follows. Given -o a.kxt -o b.kxt, it takes b.kxt.
    for (int i = arguments.size() - 2; i >= 0; --i)
        if (arguments[i] == QLatin1String("-o")) {
            desktop = arguments[i + 1];
            break;
        }
    if (desktop.isEmpty()) {
        // Without an argument, a standard.kxt in the root folder is used. The path is joined
        // without a separator, so the root folder must end in one.
        const QString standard = fInstance->GetRootFolder() + QStringLiteral("standard.kxt");
        if (QFileInfo::exists(standard))
            desktop = standard;
    }
    if (!desktop.isEmpty())
        OpenDesktopFile(desktop);
    else if (const auto engine = std::dynamic_pointer_cast<TPlaybackEngine>(fEngine))
        // Nothing to load: the program starts on an empty desktop, which the making of the
        // windows (the cartwall's first page) has changed but nobody has edited.
        engine->PostDesktopNotChanged();
    // "Monitor" of a window's section: the screen, counted from 1, on which it opens
    // maximised; 0 keeps its saved position.
    const auto placeOnMonitor = [this](const QString& iSection, QWidget& ioWindow) {
        // A number beyond the screens present falls back to the last one: 3 on a machine with two
        // screens opens on screen 2.
        const int monitor = std::min(
            fInstance->GetConfig()->ReadInteger(cGUICategory, iSection, QStringLiteral("Monitor"), 0),
            int(QGuiApplication::screens().size()));
        if (monitor < 1)
            return false;
        // The main window is being shown already; an own cartwall window is shown to be placed.
        if (&ioWindow != this)
            ioWindow.setVisible(true);
        // The window is moved onto the screen first, because it is maximised on the screen it
        // occupies.
        ioWindow.move(QGuiApplication::screens().at(monitor - 1)->geometry().topLeft());
        ioWindow.showMaximized();
        return true;
    };
    if (!placeOnMonitor(cMainWindowSection, *this))
        RestoreFormPosition(fInstance, cMainWindowSection, *this, true);
    if (fCartWallForm && fCartWallWindow && !placeOnMonitor(cCartwallSection, *fCartWallForm))
        RestoreFormPosition(fInstance, cCartwallSection, *fCartWallForm, false);
    // Has the last word on the cartwall's visibility, embedded or not, even if placing it on a
    // monitor has just shown it.
    if (fCartWallForm)
        fCartWallForm->setVisible(fCartwallWindowOptions.Contains(TCartwallWindowOption::cwwoOpenAtStartup));
    // The connection is kept so the destructor can cut it first; focus changes while the forms are
    // being deleted would otherwise still walk through the playlist views.
    fFocusConnection =
        QObject::connect(qApp, &QApplication::focusChanged, this, [this] { UpdateItemActions(); });
    // Covers a quit that reaches the application without this window's close event, for example
    // one from the session.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { CloseUnattended(); });
    UpdateItemActions();
    UpdateCaption();
    fInstance->Startup();
    RunStandardActions(int(TStandardActionList::salStartup));
    // The operator, and whoever watches the log file, learn when the playout is up: the window
    // shown, the engine initialised and the desktop loaded.
    fInstance->GetLogger()->SystemLog(TLogCategory::lcInfo, Translate("Startup complete"));
    AnnounceStartupErrors();
}

// Counts the error entries logged so far; warnings do not trigger the message.
void TMainForm::AnnounceStartupErrors() {
    const int errors = fInstance->GetLogger()->GetEntries()->GetEntryCount(TLogCategory::lcError);
    if (errors <= 0)
        return;
    // The message does not hold up the first showing, nor the playout while nobody answers it.
    TMessageForm* message = ShowNonModalMessage(
        Translate("%1 error(s) occured during initialization.").arg(errors), Translate("Error"));
    // The log opens once the operator has dismissed the message. This viewer frees itself when
    // closed and is separate from the one that ShowSystemLog keeps.
    connect(message, &QDialog::finished, this, [this] {
        auto* viewer = CreateInstanceForm<TSystemLogViewerForm>(this, fInstance);
        viewer->setAttribute(Qt::WA_DeleteOnClose);
        viewer->open();
    });
}

// Keeps to a single viewer: one that is open already is brought to the front instead of a second
// being made.
void TMainForm::ShowSystemLog() {
    if (!fSystemLogViewer) {
        fSystemLogViewer = CreateInstanceForm<TSystemLogViewerForm>(this, fInstance);
        fSystemLogViewer->setAttribute(Qt::WA_DeleteOnClose);
    }
    fSystemLogViewer->show();
    fSystemLogViewer->raise();
    fSystemLogViewer->activateWindow();
}

void TMainForm::ShowAbout() {
    std::unique_ptr<TAboutForm> about(CreateInstanceForm<TAboutForm>(this, fInstance));
    about->exec();
}

// Failures go to the log and not into a dialog, since this also runs at startup and in the
// destructor, where nobody may be there to answer.
void TMainForm::RunStandardActions(int iList) {
    try {
        LoadStandardActionList(fInstance, TStandardActionList(iList))->Execute(0, 0);
    } catch (const std::exception& e) {
        fInstance->GetLogger()->SystemLog(TLogCategory::lcError, ExceptionMessage(e));
    }
}

// A configured full caption replaces everything. Otherwise the title is built from right to left:
// file name or "(untitled)", product, and in front the instance name if it has one, as in "Studio
// 1 - Product - (untitled)".
void TMainForm::UpdateCaption() {
    if (!fFullCaption.isEmpty()) {
        setWindowTitle(fFullCaption);
        return;
    }
    const QString file = fEngine->GetDesktopFilename();
    QString caption =
        ProductTitle(fInstance) + QStringLiteral(" - ") + (file.isEmpty() ? Translate("(untitled)") : file);
    const auto instance = std::dynamic_pointer_cast<TOndalisInstance>(fInstance);
    const QString name = instance ? instance->GetInstanceName() : QString();
    if (!name.isEmpty())
        caption = name + QStringLiteral(" - ") + caption;
    setWindowTitle(caption);
}

void TMainForm::ClockTick() {
    // The time comes from the instance, not straight from the system, so the clock and the status
    // lines agree.
    fStatusPanel1->setText(FormatDateTime(fClockFormat, fInstance->FakeNow()));
}

void TMainForm::StatusLogLine(TLogCategory iCategory, const QString& iText) {
    if (!fLogCategories.Contains(iCategory))
        return;
    fStatusPanel0->setText(FormatDateTime(fClockFormat, fInstance->FakeNow()) + QStringLiteral(": ") + iText);
}

void TMainForm::resizeEvent(QResizeEvent* iEvent) {
    TBaseInstanceForm::resizeEvent(iEvent);
    // The bar's layout has its new width already; a maximum (not a fixed width) lets the
    // window still be made narrower.
    fStatusPanel0->setMaximumWidth(std::max(0, sbStatus->width() - 100));
    fStatusPanel1->setFixedWidth(80);
}

// Dispatches by message type first. What remains is matched by its sender, so whatever the
// database list reports leads to a refresh of the databases.
void TMainForm::DoProcessMessage(const IBaseMessagePtr& iMessage) {
    const QString& type = iMessage->GetMessageType();
    if (type == QLatin1String("ENGINE_CHANGE")) {
        UpdateCaption();
    } else if (type == QLatin1String("LOGGER_SYSTEMLOG")) {
        // The data holds the category at 0 and the text at 1; a message with fewer entries is
        // ignored.
        if (iMessage->GetDataCount() >= 2)
            StatusLogLine(TLogCategory(iMessage->GetData(0).toInt()), iMessage->GetData(1).toString());
    } else if (type == QLatin1String("EXECUTE") && iMessage->GetDataCount() > 0) {
        ExecuteCommand(iMessage->GetData(0).toString());
    } else if (const IDatabaseListPtr databases = fInstance->GetDatabases();
               databases && iMessage->GetSender() == databases->GetObjectID()) {
        UpdateDatabases();
    }
}

void TMainForm::closeEvent(QCloseEvent* iEvent) {
    // The answer is remembered: when the application quits afterwards, CloseUnattended sees that
    // the operator was asked and does not save behind their back.
    fCloseAccepted = QueryClose();
    if (fCloseAccepted)
        iEvent->accept();
    else
        iEvent->ignore();
}

// Saves a modified desktop when the application quits without the questions of QueryClose. It acts
// only if the save confirmation is switched on, and it asks nothing, so the outcome goes to the
// log.
void TMainForm::CloseUnattended() {
    if (fCloseAccepted || !fEngine || !fEngine->GetModified() ||
        !fOptions.Contains(TMainFormOption::mfoSaveConfirmation))
        return;
    const ILoggerPtr logger = fInstance->GetLogger();
    const QString file = fEngine->GetDesktopFilename();
    if (file.isEmpty()) {
        // Where it would go is the operator's choice, which nobody is there to make.
        logger->SystemLog(TLogCategory::lcWarning,
                          Translate("The desktop has no file: its changes are not saved."));
        return;
    }
    // A failed save is logged and the quit goes on.
    try {
        fEngine->SaveDesktop();
        logger->SystemLog(TLogCategory::lcInfo, Translate("Desktop saved to %1").arg(file));
    } catch (const std::exception& e) {
        logger->SystemLog(TLogCategory::lcError,
                          Translate("Error saving the desktop to %1: %2").arg(file, ExceptionMessage(e)));
    }
}

// Asks up to three things in turn: about running players, about unsaved changes, and for the
// shutdown password. The first refusal keeps the window open and skips the rest.
bool TMainForm::QueryClose() {
    if (fOptions.Contains(TMainFormOption::mfoCloseConfirmation)) {
        bool playing = false;
        // Both loops end at the first player found playing or fading; players in other states do
        // not hold up the exit.
        for (int i = 0; i < fEngine->GetPlaybackControlCount() && !playing; ++i) {
            const IPlaybackControlPtr control = fEngine->GetPlaybackControl(i);
            for (int p = 0; p < control->GetPlayerCount() && !playing; ++p) {
                const TPlayerState state = control->GetPlayer(p)->GetState();
                playing = state == TPlayerState::psPlaying || state == TPlayerState::psFading;
            }
        }
        // The dialog returns the index of the chosen button, so 0 is Yes and anything else cancels
        // the close.
        if (playing && MessageDlgEx(Translate("At least one player is playing. Exit anyway?"),
                                    TMsgDlgType::mtConfirmation, Translate("Confirmation"), 1, 1,
                                    {Translate("Yes"), Translate("No")}) != 0)
            return false;
    }
    if (!SaveConfirmation())
        return false;
    return TPasswordCheckForm::CheckPassword(fShutdownPassword);
}
