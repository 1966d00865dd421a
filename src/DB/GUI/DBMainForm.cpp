/*
 * Runs the main window of the database: a library of folders and items, the playlist of one hour,
 * pre-listening, and the dialogs that edit, import, export, synchronise and administer. The
 * constructor builds the widgets in an order in which later steps use earlier ones; a timer then
 * keeps reading the window's condition and applies it to the actions. Menu actions run inside
 * ReportingErrors, work on fDatabase and refresh fLibraryItemTreeView. Editors, import and
 * synchronising windows stay open beside this one; guarded pointers track them, and their release
 * handlers are taken away before the destructor deletes them.
 */
#include "DB/GUI/DBMainForm.h"

#include "DB/Access/BaseLocalDBConnection.h"
#include "DB/Access/DBTools.h"
#include "DB/Access/LineBasedDBExporter.h"
#include "DB/Access/LineBasedDBImporter.h"
#include "DB/GUI/Admin/DBAdminDumpForm.h"
#include "DB/GUI/DBAdminConfigForm.h"
#include "DB/GUI/DBImportFilesForm.h"
#include "DB/GUI/DBImportPreviewForm.h"
#include "DB/GUI/DBMainProgressIndicator.h"
#include "DB/GUI/DBPlaylistContentsImport.h"
#include "DB/GUI/DBSyncForm.h"
#include "DB/GUI/Scheduling/DBAdvertisingSettingsForm.h"
#include "DB/GUI/StorageFiles.h"
#include "DB/GUI/Templates/DBAdminTemplateGridForm.h"
#include "DB/GUI/Templates/DBAdminTemplatesForm.h"
#include "DB/GUI/TreeViews/DBBrowserTreeView.h"
#include "DB/GUI/TreeViews/DBItemTreeView.h"
#include "DB/GUI/TreeViews/DBMainTextPlaylistTreeView.h"
#include "DB/Scheduling/DBAdvertisingModule.h"
#include "GUI/MixEditor/MixEditorForm.h"

#include "Classes/Audio/AudioDeviceConfig.h"
#include "Classes/Config/Configuration.h"
#include "Classes/Config/DefaultDirectory.h"
#include "Classes/FileData/FileFilters.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/InstanceRoutines.h"
#include "Classes/Instance/OndalisInstance.h"
#include "Classes/Instance/RemoteController.h"
#include "Classes/Interfaces/Modules/ScriptingModuleInterface.h"
#include "Classes/Interfaces/Playlist/FilePlaylistItemInterface.h"
#include "Classes/Interfaces/Playlist/PlaylistStorageInterface.h"
#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Logging/LogEntry.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Messaging/VCLMessageQueue.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Object/Factory.h"
#include "Classes/Object/FactoryClass.h"
#include "Classes/Routines/DateTime.h"
#include "Classes/Routines/PathRoutines.h"
#include "Classes/Routines/TimeTexts.h"
#include "Classes/Routines/Translation.h"
#include "Classes/Storage/PersistentStorage.h"
#include "GUI/Controls/PersistentListDragSource.h"
#include "GUI/Editors/EditPlaylistItemForm.h"
#include "GUI/Forms/BackgroundLoader.h"
#include "GUI/Forms/ColumnLayout.h"
#include "GUI/Forms/FileDialog.h"
#include "GUI/Forms/FormPosition.h"
#include "GUI/Forms/MessageDialog.h"
#include "GUI/Forms/ProgressFormWrapper.h"
#include "GUI/MainWindow/AboutForm.h"
#include "GUI/PlaylistView/PlaylistDropTarget.h"
#include "GUI/PlaylistView/PlaylistTools.h"
#include "GUI/SystemLog/SystemLogViewerForm.h"
#include "Playlist/Items/AddablePlaylistItem.h"
#include "Playlist/Items/DummyPlaylistItem.h"
#include "Playlist/Items/PlaylistItemFromFile.h"
#include "Playlist/Model/Playlist.h"
#include "Playlist/Model/PlaylistRoutines.h"
#include "Playout/SourceControls/ExtPFLSourceControl.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QSlider>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

namespace {

const QString cPreferences = QStringLiteral("preferences");
// The key under which StartPFL looks up both the playback device and the region devices.
const QString cPFLDevice = QStringLiteral("OndalisDB");
const QString cTitle = QStringLiteral("CORAVEL DB");

QString DurationText(double iSeconds) {
    return FormatTimeValue(QStringLiteral("hh:nn:ss"), true, iSeconds);
}

IStringsPtr NewStrings() {
    return std::make_shared<TStringsAdapter>();
}

// With this popup mode only the arrow opens the menu. A click on the rest of the button does
// nothing until the caller connects clicked.
QToolButton* MenuButton(QWidget* iParent, const QString& iText, QMenu* iMenu) {
    auto* button = new QToolButton(iParent);
    button->setText(iText);
    button->setMenu(iMenu);
    button->setPopupMode(QToolButton::MenuButtonPopup);
    return button;
}

// The filter class the user picks in a file dialog over the classes' filters, and the file
// chosen; no class when the dialog was cancelled. The filter index is kept under iSection.
struct TChosenFilter {
    IFactoryClassPtr Class;
    QString Filename;
};

// Names, masks and classes are parallel lists with one entry per filter, so a class that offers
// three filters stands in them three times and one position serves for all lists. When no class
// offers a filter, iNoneMessage is thrown before any dialog appears.
TChosenFilter ChooseFilter(QWidget* iParent, const IInstanceDataPtr& iInstance,
                           const std::vector<IFactoryClassPtr>& iClasses, bool iSave, const QString& iTitle,
                           const QString& iSection, TDefaultDirectory iDirectory,
                           const QString& iNoneMessage) {
    std::vector<IFactoryClassPtr> classes;
    QStringList names;
    QStringList masks;
    for (const IFactoryClassPtr& filterClass : iClasses) {
        // A class that is not an IFileStorageClass has no file filter to offer and is passed over.
        const auto storageClass = std::dynamic_pointer_cast<IFileStorageClass>(filterClass);
        if (!storageClass)
            continue;
        const IStringsPtr filter = storageClass->GetFileFilter();
        for (int i = 0; i < filter->GetCount(); ++i) {
            names << filter->GetName(i);
            masks << filter->GetValueFromIndex(i);
            classes.push_back(filterClass);
        }
    }
    if (classes.empty())
        throw EMessage(iNoneMessage);
    const IConfigurationPtr config = iInstance->GetConfig();
    // The stored index counts from 1: the third name is kept as 3 and read back as position 2. A
    // stored number beyond the present list, as after a filter class has gone, falls back to the
    // first name through the default of names.value.
    const int stored = config->ReadInteger(cPreferences, iSection, QStringLiteral("FilterIndex"), 1);
    const std::unique_ptr<QFileDialog> dialog(
        NewFileDialog(iParent, iSave ? "dlgExportDatabase" : "dlgImportDatabase", iTitle));
    // Saving may name a file that does not exist yet; opening accepts only one that does.
    dialog->setAcceptMode(iSave ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(iSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QString folder = GetDefaultDirectory(config, iDirectory, QString());
    if (!folder.isEmpty())
        dialog->setDirectory(folder);
    dialog->setNameFilters(names);
    // The extension of a typed name without one follows the chosen filter.
    const auto useFilter = [&, dialogPointer = dialog.get()](const QString& iName) {
        // The mask "*.abc" gives the suffix "abc". A mask that does not begin with "*." gives an
        // empty suffix, and a typed name then stays as it is.
        const QString mask = masks.value(int(names.indexOf(iName)));
        dialogPointer->setDefaultSuffix(mask.startsWith(QLatin1String("*.")) ? mask.mid(2) : QString());
    };
    const QString initial = names.value(stored - 1, names.value(0));
    dialog->selectNameFilter(initial);
    // filterSelected reports only the user's choices, so the suffix for the filter shown first is
    // set by hand.
    useFilter(initial);
    // useFilter refers to the local lists of names and masks. That holds because the dialog is
    // declared after them and so is destroyed before them.
    QObject::connect(dialog.get(), &QFileDialog::filterSelected, dialog.get(), useFilter);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return {};
    // indexOf answers -1 for a name that is not in the list; max turns that into the first entry,
    // so the access to classes below stays in range.
    const int index = std::max(0, int(names.indexOf(dialog->selectedNameFilter())));
    // Written only after a file was accepted: a cancelled dialog leaves the remembered filter
    // alone.
    config->WriteInteger(cPreferences, iSection, QStringLiteral("FilterIndex"), index + 1);
    return {classes[std::size_t(index)], dialog->selectedFiles().value(0)};
}

} // namespace

// The build steps lean on each other. BuildStatusBar makes fProgress, which the item list takes;
// BuildMenus makes the actions that the toolbars of both tabs show; SetupStations and
// SetupStorages fill menus made before them; LoadSettings needs the finished headers of both
// lists. Moving a step up means checking what it uses.
TDBMainForm::TDBMainForm(IInstanceDataPtr iInstance, IDBConnectionPtr iDatabase, bool iSubWindow,
                         QWidget* iParent)
    : QMainWindow(iParent), fInstance(std::move(iInstance)), fDatabase(std::move(iDatabase)),
      fSubWindow(iSubWindow) {
    setObjectName(QStringLiteral("DBMainForm"));
    setWindowTitle(Translate("Database"));
    if (fSubWindow)
        // A window of its own with its own taskbar button, not a child of the playout's.
        setWindowFlag(Qt::Window, true);
    resize(1100, 760);
    // The unique ID is part of the section name, so each database keeps its own item colours, wait
    // options and search fields. The window position, in contrast, is stored under one name for
    // all.
    fSettingsSection = QStringLiteral("DBMain %1").arg(fDatabase->GetUniqueID());

    fMessageQueue = std::make_unique<TVCLMessageQueue>(fInstance, QStringLiteral("TDBMainForm"));
    fMessageQueue->SetOnMessage([this](const IBaseMessagePtr& iMessage) { ProcessQueueMessage(iMessage); });
    // Commands sent through the remote controller reach ProcessQueueMessage by way of this queue.
    // The destructor ends the observation again.
    fMessageQueue->BeginObserve(fInstance->GetRemoteController());
    if (!fSubWindow)
        // A termination signal quits without the window's close: the window keeps its place as
        // a close keeps it, without the question about the playlist.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
            if (!fCloseAccepted)
                SaveFormPosition(fInstance, QStringLiteral("DBMain"), *this);
        });
    fMixEditorModule = FindModule(fInstance->GetModules(), InterfaceID<IMixEditorModule>());
    fScriptingModule = FindModule(fInstance->GetModules(), InterfaceID<IScriptingModule>());
    // Cloned, so that changes made to the window's list leave the one of the connection as it is.
    // The member stays null when the database has no such attributes.
    if (const IStandardAttributeListPtr attributes = fDatabase->GetPlaylistStandardAttributes())
        fPlaylistStandardAttributes = std::dynamic_pointer_cast<IStandardAttributeList>(attributes->Clone());

    BuildStatusBar();
    BuildMenus();
    pcMain = new QTabWidget(this);
    pcMain->setObjectName(QStringLiteral("pcMain"));
    setCentralWidget(pcMain);
    tsLibrary = new QWidget(pcMain);
    // The layout is not kept in a member: BuildLibrary and the tab handler below reach it through
    // tsLibrary->layout().
    new QVBoxLayout(tsLibrary);
    pcMain->addTab(tsLibrary, Translate("Library"));
    BuildLibrary();
    BuildPlaylistTab();
    SetupStations();
    SetupStorages();
    SetupSubPlaylists();
    LoadSettings();
    UpdateWindowTitle();
    // The window opens on the current hour of the instance's clock: at 14:37 the slot is 14:00 of
    // the same day.
    GoToSlot(true, TruncateToHour(fInstance->FakeNow()));
    // There is one library panel for both tabs, and addWidget takes it away from its former
    // parent. The lookup depends on BuildPlaylistTab: item 0 of that tab's layout must be the
    // splitter, and the splitter's widget 1 the empty holder. Connecting only here keeps the
    // handler from running while the tabs are still being built.
    connect(pcMain, &QTabWidget::currentChanged, this, [this](int) {
        // The library panel goes with the tab shown: whole on the Library tab, under the
        // playlist on the Playlist tab.
        if (pcMain->currentWidget() == tsPlaylist)
            qobject_cast<QSplitter*>(tsPlaylist->layout()->itemAt(0)->widget())
                ->widget(1)
                ->layout()
                ->addWidget(pnlLibrary);
        else
            tsLibrary->layout()->addWidget(pnlLibrary);
        UpdateStatusText();
    });
    pcMain->setCurrentWidget(tsLibrary);
    edPlaylistAttributes->installEventFilter(this);

    fActionTimer = new QTimer(this);
    // The state of the actions is polled, five times a second. Code that changes focus, selection,
    // user level or connection therefore need not tell the actions.
    fActionTimer->setInterval(200);
    connect(fActionTimer, &QTimer::timeout, this, [this] { UpdateActions(); });
    fActionTimer->start();
    UpdateActions();
    UpdatePFLControls();
    UpdateStatusText();
}

TDBMainForm::~TDBMainForm() {
    // Waits for a generation in progress and drops its answer, which would find the window gone.
    fGeneration.reset();
    // Playback and settings are dealt with while the child widgets still exist: StopPFL updates
    // the buttons and SaveSettings reads the library's header. Qt deletes the children only after
    // this body, in the base class.
    StopPFL();
    SaveSettings();
    // The windows' release handlers would work on this window's lists and views.
    for (const auto& form : std::exchange(fEditItemForms, {}))
        if (form) {
            // exchange has already emptied the member, and the guarded pointer is null for a form
            // that closed earlier, so each form is deleted at most once and no handler edits the
            // list during the loop.
            form->OnRelease = nullptr;
            delete form.data();
        }
    for (const auto& form : std::exchange(fImportFilesForms, {}))
        if (form) {
            form->fOnRelease = nullptr;
            delete form.data();
        }
    for (const auto& form : std::exchange(fDBSyncForms, {}))
        if (form) {
            form->fOnRelease = nullptr;
            delete form.data();
        }
    delete fMixEditor.data();
    // The queue's callback holds a pointer to this window. It stops observing the controller and
    // the playlists first, and is then destroyed before the remaining members go.
    fMessageQueue->EndObserve(fInstance->GetRemoteController());
    for (const IDatabasePlaylistPtr& playlist : fPlaylistContent)
        fMessageQueue->EndObserve(playlist);
    fMessageQueue.reset();
}

// ---- building --------------------------------------------------------------------------------

void TDBMainForm::BuildStatusBar() {
    pbProgress = new QProgressBar(this);
    pbProgress->setObjectName(QStringLiteral("pbProgress"));
    pbProgress->setFixedWidth(135);
    pbProgress->setTextVisible(false);
    pbProgress->setVisible(false);
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    statusBar()->addWidget(pbProgress);
    statusBar()->addWidget(lblStatus, 1);
    // The bar and the label have one shared owner: long operations report their progress through
    // this object, and UpdateStatusText writes its line through it as well.
    fProgress = std::make_shared<TDBMainProgressIndicator>(fInstance, pbProgress, lblStatus);
}

// Makes the actions of the menu bar and, with a null menu, those that toolbars and popup menus
// pick up later. It must run before BuildLibrary and BuildPlaylistTab, which put these actions on
// their toolbars. Whether an action is enabled is mostly decided later, in UpdateActions.
void TDBMainForm::BuildMenus() {
    const auto add = [this](QMenu* iMenu, const QString& iName, const QString& iText, auto iSlot) {
        auto* action = new QAction(iText, this);
        action->setObjectName(iName);
        if (iMenu)
            iMenu->addAction(action);
        // The slot is copied into the connection, so the lambdas passed to add may be temporaries.
        // It runs inside ReportingErrors because Qt does not support exceptions that leave a slot
        // through its signal code.
        connect(action, &QAction::triggered, this, [this, iSlot] { ReportingErrors([&] { iSlot(); }); });
        return action;
    };
    QMenu* database = menuBar()->addMenu(Translate("Database"));
    QMenu* exportMenu = database->addMenu(Translate("Export"));
    acExportLibrary = add(exportMenu, "acExportLibrary", Translate("Export Entire Library..."),
                          [this] { ExportLibrary(); });
    acExportView =
        add(exportMenu, "acExportView", Translate("Export Current View..."), [this] { ExportCurrentView(); });
    acExportSelection =
        add(exportMenu, "acExportSelection", Translate("Export Selection..."), [this] { ExportSelection(); });
    exportMenu->addSeparator();
    acClone = add(exportMenu, "acClone", Translate("Clone database..."), [this] { CloneDatabase(); });
    acImportLibrary = add(database, "acImportLibrary", Translate("Import..."), [this] { ImportLibrary(); });
    acRunScript = add(database, "acRunScript", Translate("Run Script..."), [this] { AskRunScript(); });
    database->addSeparator();
    acExit = add(database, "acExit", Translate("Exit"), [this] { close(); });
    // The entry is made either way, so that acRunScript is a valid pointer; it is merely hidden
    // when no scripting module was found.
    acRunScript->setVisible(fScriptingModule != nullptr);

    mnuStation = menuBar()->addMenu(Translate("Station"));

    QMenu* view = menuBar()->addMenu(Translate("View"));
    QMenu* colors = view->addMenu(Translate("Item Colors"));
    // The list is created after the menus, so the handler looks at fLibraryItemTreeView when it is
    // triggered and not when the action is made.
    const auto colorAction = [&](const char* iName, const QString& iText, TShowItemColors iValue) {
        QAction* action = add(colors, iName, iText, [this, iValue] {
            if (fLibraryItemTreeView)
                fLibraryItemTreeView->SetShowItemColors(iValue);
        });
        // The three colour entries share no action group. Their check marks are set from the
        // list's actual mode in UpdateActions, which marks the one that matches.
        action->setCheckable(true);
        return action;
    };
    acItemColorsRow = colorAction("acItemColorsRow", Translate("Full Row"), TShowItemColors::sicRow);
    acItemColorsFirstColumn =
        colorAction("acItemColorsFirstColumn", Translate("First Column"), TShowItemColors::sicFirstColumn);
    acItemColorsOff = colorAction("acItemColorsOff", Translate("Off"), TShowItemColors::sicOff);
    mnuLibraryColumns = view->addMenu(Translate("Library Columns"));
    mnuPlaylistColumns = view->addMenu(Translate("Playlist Columns"));
    view->addSeparator();
    // Flips one option in a copy and hands the whole set to ApplyBacktimingOptions, so the other
    // option keeps its value. The check marks follow from fBacktimingOptions at the next
    // UpdateActions.
    const auto toggleWait = [this](TBacktimingOption iOption) {
        TBacktimingOptions options = fBacktimingOptions;
        if (options.Contains(iOption))
            options.Exclude(iOption);
        else
            options.Include(iOption);
        ApplyBacktimingOptions(options);
    };
    acFixedTimeHardWait = add(view, "acFixedTimeHardWait", Translate("Wait for hard fixed time items"),
                              [toggleWait] { toggleWait(TBacktimingOption::btoWaitHard); });
    acFixedTimeHardWait->setCheckable(true);
    acFixedTimeSoftWait = add(view, "acFixedTimeSoftWait", Translate("Wait for soft fixed time items"),
                              [toggleWait] { toggleWait(TBacktimingOption::btoWaitSoft); });
    acFixedTimeSoftWait->setCheckable(true);

    QMenu* admin = menuBar()->addMenu(Translate("Administration"));
    acManageTemplates = add(admin, "acManageTemplates", Translate("Manage Templates..."), [this] {
        RunAdminDialog(CreateInstanceForm<TDBAdminTemplatesForm>(this, fInstance, fDatabase));
    });
    acTemplateAssignments = add(admin, "acTemplateAssignments", Translate("Template Assignments..."), [this] {
        RunAdminDialog(CreateInstanceForm<TDBAdminTemplateGridForm>(this, fInstance, fDatabase));
    });
    acAdvertisingSettings = add(admin, "acAdvertisingSettings", Translate("Advertising Settings..."), [this] {
        RunAdminDialog(CreateInstanceForm<TDBAdvertisingSettingsForm>(this, fInstance, fDatabase));
    });
    acConfiguration = add(admin, "acConfiguration", Translate("Configuration..."), [this] {
        RunAdminDialog(CreateInstanceForm<TDBAdminConfigForm>(this, fInstance, fDatabase));
    });
    QMenu* help = menuBar()->addMenu(Translate("Help"));
    acSystemLog = add(help, "acSystemLog", Translate("System Log"), [this] {
        auto* viewer = CreateInstanceForm<TSystemLogViewerForm>(this, fInstance);
        // The log window is shown without waiting for it and so has to delete itself on closing.
        // The About dialog below runs modally and is freed by its unique_ptr.
        viewer->setAttribute(Qt::WA_DeleteOnClose);
        viewer->show();
    });
    acAbout = add(help, "acAbout", Translate("About..."), [this] {
        std::unique_ptr<TAboutForm> about(CreateInstanceForm<TAboutForm>(this, fInstance));
        about->exec();
    });

    // The playlist's actions.
    acPrevious = add(nullptr, "acPrevious", Translate("Previous"), [this] { StepSlot(-1); });
    acNext = add(nullptr, "acNext", Translate("Next"), [this] { StepSlot(1); });
    // The calendar of the hours comes with its own dialog.
    acGoTo = add(nullptr, "acGoTo", Translate("Go To..."), [this] { AskGoTo(); });
    acSave = add(nullptr, "acSave", Translate("Save"), [this] { SavePlaylist(); });
    acClear = add(nullptr, "acClear", Translate("Clear"), [this] { ClearPlaylist(); });
    acMixEditor = add(nullptr, "acMixEditor", Translate("Mix Editor"), [this] {
        OpenMixEditor(std::dynamic_pointer_cast<IPlaylist>(fPlaylistTreeView->GetSelection()), false);
    });
    // No voice-track recorder is built into this system: the action stays hidden.
    acVT = add(nullptr, "acVT", Translate("VT"), [] {});
    // The slot is empty because this action only carries the menu that BuildPlaylistMenus attaches
    // to it; acImport works the same way.
    acInsert = add(nullptr, "acInsert", Translate("Insert"), [] {});
    acGenerate = add(nullptr, "acGenerate", Translate("Generate"), [this] { MiniScheduler(); });
    acImport = add(nullptr, "acImport", Translate("Import"), [] {});
    acPlaylistExport =
        add(nullptr, "acPlaylistExport", Translate("Export"), [this] { AskExportThisPlaylist(); });
    acEditAttributes = add(nullptr, "acEditAttributes", Translate("Edit Attributes..."),
                           [this] { EditPlaylistAttributes(); });
    acMiniScheduler =
        add(nullptr, "acMiniScheduler", Translate("Mini Scheduler..."), [this] { MiniScheduler(); });
    acUpdateAdvertising =
        add(nullptr, "acUpdateAdvertising", Translate("Update Advertising"), [this] { UpdateAdvertising(); });
    acUpdateAdvertising->setVisible(
        FindModule(fInstance->GetModules(), InterfaceID<IDBAdvertisingModule>()) != nullptr);
    acImportSingle = add(nullptr, "acImportSingle", Translate("Single Playlist..."),
                         [this] { AskImportSinglePlaylist(); });
    acImportMultiple = add(nullptr, "acImportMultiple", Translate("Multiple Playlists..."),
                           [this] { AskImportMultiplePlaylists(); });
    // The contents import of other systems' hour and day files comes with its own dialogs.
    acImportContents = add(nullptr, "acImportContents", Translate("Playlist Contents..."), [this] {
        // The question comes before the import because GoToSlot below replaces the entries shown,
        // and with them any change that was not saved.
        if (!ConfirmSavePlaylist())
            return;
        // The import may have written the hour shown: it is read again, so that a later save
        // does not put the old entries back.
        if (ImportPlaylistContents(this, fDatabase, fInstance, fSubPlaylist, fProgress) > 0)
            GoToSlot(true, fPlaylistSlot);
    });
    acExportThis =
        add(nullptr, "acExportThis", Translate("This Playlist..."), [this] { AskExportThisPlaylist(); });
    acExportMultiple = add(nullptr, "acExportMultiple", Translate("Multiple Playlists..."),
                           [this] { ExportMultiplePlaylists(); });

    // The library's actions.
    acNewFolder = add(nullptr, "acNewFolder", Translate("New Folder"), [this] { NewFolder(); });
    acDeleteFolder = add(nullptr, "acDeleteFolder", Translate("Delete Folder"), [this] { DeleteFolder(); });
    acDeleteItem = add(nullptr, "acDeleteItem", Translate("Delete Item"), [this] { DeleteSelectedItems(); });
    acDeleteItem->setShortcut(QKeySequence::Delete);
    // Limits the Delete key to the widgets that hold this action and their children. BuildLibrary
    // adds it to the item list, so pressing Delete in the search field edits the text and does not
    // delete items.
    acDeleteItem->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    acImportFiles = add(nullptr, "acImportFiles", Translate("Import Files..."), [this] {
        QStringList files = QFileDialog::getOpenFileNames(this, Translate("Insert Files"));
        // An empty list means that the file dialog was cancelled. The target is the folder focused
        // once the files have been chosen.
        if (!files.isEmpty())
            ImportFilesIntoFolder(files, fLibraryBrowserTree->GetFocusedID());
    });
}

// Builds the library panel once, with toolbar, folder tree, search row, item list and pre-listen
// bar. The constructor's tab handler moves this one panel between the tabs, so selection, search
// and playback carry over from tab to tab. It needs the actions of BuildMenus and fProgress of
// BuildStatusBar.
void TDBMainForm::BuildLibrary() {
    pnlLibrary = new QWidget(tsLibrary);
    pnlLibrary->setObjectName(QStringLiteral("pnlLibrary"));
    auto* layout = new QVBoxLayout(pnlLibrary);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* toolbar = new QToolBar(pnlLibrary);
    toolbar->setObjectName(QStringLiteral("tbLibrary"));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout->addWidget(toolbar);
    toolbar->addAction(acNewFolder);
    toolbar->addAction(acDeleteFolder);
    mnuNewItem = new QMenu(this);
    btnNewItem = MenuButton(toolbar, Translate("New Item"), mnuNewItem);
    btnNewItem->setObjectName(QStringLiteral("btnNewItem"));
    // The popup mode opens the menu only from the arrow; this connection makes the rest of the
    // button open it too, as there is no default kind of item to create.
    connect(btnNewItem, &QToolButton::clicked, btnNewItem, &QToolButton::showMenu);
    toolbar->addWidget(btnNewItem);
    toolbar->addAction(acDeleteItem);
    toolbar->addAction(acImportFiles);
    mnuSynchronize = new QMenu(this);
    btnSynchronize = MenuButton(toolbar, Translate("Synchronize"), mnuSynchronize);
    btnSynchronize->setObjectName(QStringLiteral("btnSynchronize"));
    connect(btnSynchronize, &QToolButton::clicked, this, [this] {
        // One storage is synchronised at once; with more the menu chooses.
        if (fStorages && fStorages->GetCount() == 1)
            ReportingErrors([&] { SynchronizeStorage(fStorages->GetName(0)); });
        else
            btnSynchronize->showMenu();
    });
    toolbar->addWidget(btnSynchronize);
    auto* exportMenu = new QMenu(this);
    exportMenu->addAction(acExportView);
    exportMenu->addAction(acExportSelection);
    auto* btnExport = MenuButton(toolbar, Translate("Export"), exportMenu);
    connect(btnExport, &QToolButton::clicked, btnExport, &QToolButton::showMenu);
    toolbar->addWidget(btnExport);

    auto* splitter = new QSplitter(Qt::Horizontal, pnlLibrary);
    layout->addWidget(splitter, 1);
    auto* left = new QWidget(splitter);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    auto* right = new QWidget(splitter);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);

    fLibraryItemTreeView = new TDBItemTreeView(right, fDatabase, fInstance);
    fLibraryItemTreeView->setObjectName(QStringLiteral("fLibraryItemTreeView"));
    fLibraryItemTreeView->SetProgressIndicator(fProgress);
    fLibraryItemTreeView->SetOnContentChange([this] { UpdateStatusText(); });
    fLibraryItemTreeView->addAction(acDeleteItem);
    fLibraryItemTreeView->fOnEditItem = [this](TDBItemTreeView*) { EditFocusedItem(); };
    // The replace events work on the first selected entry; the list reloads after a change.
    const auto onFirstSelected = [this](std::function<bool(const IPlaylistItemPtr&)> iOperation) {
        // Turns an operation on an item into a handler for the list. The item is loaded from the
        // database at the moment of the call, and a true result says that the database was
        // changed, which is the sign to reload. iOperation is captured by value because the
        // handler outlives this function.
        return [this, iOperation](TDBItemTreeView*) {
            ReportingErrors([&] {
                const std::vector<TListTreeNode*> selected = fLibraryItemTreeView->SelectedNodes();
                if (selected.empty())
                    return;
                if (iOperation(
                        fDatabase->CreatePlaylistItem(fLibraryItemTreeView->GetDatabaseID(selected.front()))))
                    fLibraryItemTreeView->Reload();
            });
        };
    };
    fLibraryItemTreeView->fOnReplaceDummyByFile =
        onFirstSelected([this](const IPlaylistItemPtr& iItem) { return ReplaceByFile(iItem); });
    fLibraryItemTreeView->fOnReplaceFileByDummy =
        onFirstSelected([this](const IPlaylistItemPtr& iItem) { return ReplaceFileByDummy(iItem); });
    fLibraryItemTreeView->fOnReplaceFileByFile = onFirstSelected([this](const IPlaylistItemPtr& iItem) {
        // A refusal here has changed nothing, so false spares the list a reload.
        if (!ReplaceFileByDummy(iItem))
            return false;
        // The first step has already replaced the stored item by a dummy, so the item is loaded
        // again by its ID for the second. The result is true even if no new file was taken: the
        // dummy is in the database, and the list has to show it.
        if (!ReplaceByFile(fDatabase->CreatePlaylistItem(iItem->GetDatabaseID())))
            MessageDlgEx(Translate("Operation was canceled. The original file has been replaced by a dummy."),
                         TMsgDlgType::mtInformation, Translate("Information"), 0, 0, {Translate("OK")});
        return true;
    });
    connect(fLibraryItemTreeView, &QAbstractItemView::doubleClicked, this, [this] { ItemDoubleClick(); });
    connect(fLibraryItemTreeView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { UpdateStatusText(); });
    rightLayout->addWidget(fLibraryItemTreeView, 1);

    // The folder tree takes the item list in its constructor, so the list has to be created first,
    // although it stands to the right of the tree.
    fLibraryBrowserTree = new TDBBrowserTreeView(left, fDatabase, fInstance, fLibraryItemTreeView);
    fLibraryBrowserTree->setObjectName(QStringLiteral("fLibraryBrowserTree"));
    leftLayout->addWidget(fLibraryBrowserTree, 1);
    if (TListTreeNode* root = fLibraryBrowserTree->DBRoot())
        fLibraryBrowserTree->ExpandNode(root);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(Translate("Search:"), left));
    edSearch = new QLineEdit(left);
    edSearch->setObjectName(QStringLiteral("edSearch"));
    searchRow->addWidget(edSearch, 1);
    mnuSearchFields = new QMenu(this);
    // The fields start out checked, and LoadSettings then applies the stored choice. The enum
    // value kept in data() is what Search, LoadSettings and SaveSettings use to tell which field
    // an entry stands for.
    for (int i = 0; i < EnumCountOf(TDatabaseSearchField{}); ++i) {
        auto* field =
            mnuSearchFields->addAction(TEnum<TDatabaseSearchField>::ToCaption(TDatabaseSearchField(i)));
        field->setCheckable(true);
        field->setChecked(true);
        field->setData(i);
    }
    auto* btnFields = MenuButton(left, QStringLiteral("..."), mnuSearchFields);
    btnFields->setPopupMode(QToolButton::InstantPopup);
    searchRow->addWidget(btnFields);
    leftLayout->addLayout(searchRow);
    connect(edSearch, &QLineEdit::returnPressed, this,
            [this] { ReportingErrors([&] { Search(edSearch->text()); }); });
    splitter->setStretchFactor(1, 3);

    // The pre-listen bar, which also plays what is dragged onto it.
    pnlPFL = new QWidget(right);
    pnlPFL->setObjectName(QStringLiteral("pnlPFL"));
    auto* pfl = new QHBoxLayout(pnlPFL);
    pfl->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(pnlPFL);
    fPFLDropTarget = std::make_unique<TPlaylistDropTarget>(fInstance, pnlPFL);
    fPFLDropTarget->OnCanDrop = [this](TPlaylistDropTarget& iSender, const IPlaylistPtr&, bool& ioAccept) {
        IPersistentListDragSource* list = ListDragSourceOf(iSender.GetDragSource(), InterfaceID<IPlaylist>());
        // Asked at every move of the drag: a check only, nothing is made for it.
        ioAccept =
            list &&
            CanPreListen(std::dynamic_pointer_cast<IPlaylist>(list->GetDragData(InterfaceID<IPlaylist>())));
    };
    // Shift is read at the moment of the drop, not when the drag began, and is passed on as the
    // iHook argument of DropOnPreListen.
    fPFLDropTarget->OnDrop = [this](TPlaylistDropTarget& iSender, const IPlaylistPtr&) {
        if (IPersistentListDragSource* list =
                ListDragSourceOf(iSender.GetDragSource(), InterfaceID<IPlaylist>()))
            DropOnPreListen(std::dynamic_pointer_cast<IPlaylist>(list->GetDragData(InterfaceID<IPlaylist>())),
                            (QApplication::keyboardModifiers() & Qt::ShiftModifier) != 0);
    };
    const auto button = [&](const char* iName, const QString& iText) {
        auto* result = new QToolButton(right);
        result->setObjectName(QString::fromLatin1(iName));
        result->setText(iText);
        pfl->addWidget(result);
        return result;
    };
    btnListen = button("btnListen", Translate("Listen"));
    // Listen and Stop are checkable to show whether something plays. A click flips the check mark
    // by itself, so UpdatePFLControls sets both marks again from the actual state.
    btnListen->setCheckable(true);
    btnStop = button("btnStop", Translate("Stop"));
    btnStop->setCheckable(true);
    btnJumpToEnd = button("btnJumpToEnd", Translate("End"));
    tbPFLPosition = new QSlider(Qt::Horizontal, right);
    tbPFLPosition->setObjectName(QStringLiteral("tbPFLPosition"));
    // The slider counts thousandths of the duration, whatever the length of the item. PFLTimer and
    // PFLPositionMoved convert between this scale and seconds.
    tbPFLPosition->setRange(0, 1000);
    pfl->addWidget(tbPFLPosition, 1);
    lblPFLTime = new QLabel(QStringLiteral("---"), right);
    lblPFLTime->setObjectName(QStringLiteral("lblPFLTime"));
    lblPFLTime->setMinimumWidth(110);
    pfl->addWidget(lblPFLTime);
    btnDoubleClickEdits = button("btnDoubleClickEdits", Translate("Edit on double click"));
    btnDoubleClickEdits->setCheckable(true);
    connect(btnListen, &QToolButton::clicked, this, [this] { Listen(); });
    connect(btnStop, &QToolButton::clicked, this, [this] { StopPFL(); });
    connect(btnJumpToEnd, &QToolButton::clicked, this, [this] {
        if (fPFLSourceControl)
            fPFLSourceControl->EndMon(-1);
    });
    connect(tbPFLPosition, &QSlider::valueChanged, this, [this](int iValue) { PFLPositionMoved(iValue); });
    // Created but not started: StartPFL starts it and StopPFL stops it, so the position is read
    // ten times a second only during playback.
    timPFL = new QTimer(this);
    timPFL->setInterval(100);
    connect(timPFL, &QTimer::timeout, this, [this] { PFLTimer(); });

    // The New Item menu: the kinds of item the database takes.
    fDBAddableItemClasses = fInstance->GetFactory().GetClasses<IDBAddablePlaylistItem>();
    for (std::size_t i = 0; i < fDBAddableItemClasses.size(); ++i) {
        QAction* entry = mnuNewItem->addAction(fDBAddableItemClasses[i]->GetClassDescription());
        connect(entry, &QAction::triggered, this,
                [this, i] { ReportingErrors([&] { NewLibraryItem(int(i)); }); });
    }
    // Files dropped on the list are imported by managers only.
    if (fDatabase->GetUserLevel() >= TDBUserLevel::ulManager)
        fLibraryItemTreeView->fOnDropFiles = [this](TDBItemTreeView*, const IStringsPtr& iFiles) {
            const int type = fLibraryBrowserTree->GetFocusedNodeType();
            // Only cUnsorted and cFolder nodes give a target folder. With any other node focused,
            // such as the folder root, the import form gets an empty folder ID.
            const QString folder = type == DBBrowserNode::cUnsorted || type == DBBrowserNode::cFolder
                                       ? fLibraryBrowserTree->GetFocusedID()
                                       : QString();
            QStringList files;
            for (int i = 0; i < iFiles->GetCount(); ++i)
                files << iFiles->GetItem(i);
            ReportingErrors([&] { ImportFilesIntoFolder(files, folder); });
        };
    tsLibrary->layout()->addWidget(pnlLibrary);
}

// From top to bottom the tab holds the toolbar with day and hour, the sub-playlist tabs, the
// playlist and the attributes line. Below the divider lies an empty holder, which receives the
// library panel when the tab is shown. The holder must stay the second widget of the splitter,
// because the constructor finds it by that position.
void TDBMainForm::BuildPlaylistTab() {
    tsPlaylist = new QWidget(pcMain);
    tsPlaylist->setObjectName(QStringLiteral("tsPlaylist"));
    auto* layout = new QVBoxLayout(tsPlaylist);
    auto* splitter = new QSplitter(Qt::Vertical, tsPlaylist);
    layout->addWidget(splitter);
    pnlPlaylistFrame = new QWidget(splitter);
    pnlPlaylistFrame->setObjectName(QStringLiteral("pnlPlaylistFrame"));
    auto* frame = new QVBoxLayout(pnlPlaylistFrame);
    frame->setContentsMargins(0, 0, 0, 0);
    auto* top = new QHBoxLayout;
    frame->addLayout(top);
    auto* toolbar = new QToolBar(pnlPlaylistFrame);
    toolbar->setObjectName(QStringLiteral("tbPlaylist"));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    top->addWidget(toolbar, 1);
    // The menus are attached to the actions first. The toolbar creates its buttons when the
    // actions are added, and only then can the popup modes be set on those buttons.
    BuildPlaylistMenus();
    for (QAction* action : {acPrevious, acNext, acGoTo, acSave, acClear, acMixEditor, acVT, acInsert,
                            acGenerate, acImport, acPlaylistExport})
        toolbar->addAction(action);
    // Insert and Import only open their menus; Generate and Export act and have menus too.
    for (const auto& [action, mode] :
         {std::pair{acInsert, QToolButton::InstantPopup}, std::pair{acImport, QToolButton::InstantPopup},
          std::pair{acGenerate, QToolButton::MenuButtonPopup},
          std::pair{acPlaylistExport, QToolButton::MenuButtonPopup}})
        if (auto* button = qobject_cast<QToolButton*>(toolbar->widgetForAction(action)))
            button->setPopupMode(mode);

    // The slot: a day and an hour.
    dtpPlaylistDate = new QDateEdit(pnlPlaylistFrame);
    dtpPlaylistDate->setObjectName(QStringLiteral("dtpPlaylistDate"));
    dtpPlaylistDate->setCalendarPopup(true);
    dtpPlaylistDate->setDisplayFormat(QStringLiteral("ddd dd.MM.yyyy"));
    top->addWidget(dtpPlaylistDate);
    cbPlaylistHour = new QComboBox(pnlPlaylistFrame);
    cbPlaylistHour->setObjectName(QStringLiteral("cbPlaylistHour"));
    // The time is given as a fraction of a day: hour 6 is 6 / 24.0 = 0.25. Since the entries are
    // added from 0 to 23, an entry's index in the box is its hour.
    for (int hour = 0; hour < 24; ++hour)
        cbPlaylistHour->addItem(FormatDateTime(QStringLiteral("t"), hour / 24.0));
    top->addWidget(cbPlaylistHour);
    // dateChanged and the hour box's currentIndexChanged also fire when code sets these controls,
    // so SlotControlsChanged is not reached by the user's hand alone.
    connect(dtpPlaylistDate, &QDateEdit::dateChanged, this,
            [this] { ReportingErrors([&] { SlotControlsChanged(); }); });
    connect(cbPlaylistHour, &QComboBox::currentIndexChanged, this,
            [this] { ReportingErrors([&] { SlotControlsChanged(); }); });

    tcSubPlaylists = new QTabBar(pnlPlaylistFrame);
    tcSubPlaylists->setObjectName(QStringLiteral("tcSubPlaylists"));
    tcSubPlaylists->setExpanding(false);
    frame->addWidget(tcSubPlaylists);
    connect(tcSubPlaylists, &QTabBar::currentChanged, this, [this](int iIndex) { SetSubPlaylist(iIndex); });
    BuildPlaylistView(pnlPlaylistFrame);
    frame->addWidget(fPlaylistTreeView, 1);

    auto* attributes = new QHBoxLayout;
    auto* btnAttributes = new QToolButton(pnlPlaylistFrame);
    // With a default action the button takes its text from acEditAttributes and is enabled and
    // disabled together with it.
    btnAttributes->setDefaultAction(acEditAttributes);
    attributes->addWidget(btnAttributes);
    edPlaylistAttributes = new QLineEdit(pnlPlaylistFrame);
    edPlaylistAttributes->setObjectName(QStringLiteral("edPlaylistAttributes"));
    edPlaylistAttributes->setReadOnly(true);
    attributes->addWidget(edPlaylistAttributes, 1);
    frame->addLayout(attributes);
    // Half for the playlist, half for the library under it.
    auto* libraryHolder = new QWidget(splitter);
    auto* holderLayout = new QVBoxLayout(libraryHolder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    // QSplitter scales the numbers to the height it has, so only their ratio of 1 to 1 counts.
    splitter->setSizes({1000, 1000});
    pcMain->addTab(tsPlaylist, Translate("Playlist"));
}

// Attaches a menu to each of the four playlist actions that have one. The actions must already
// exist, and the class list filled here has to stay unchanged, because the insert entries hold
// positions in it for InsertItemOfClass.
void TDBMainForm::BuildPlaylistMenus() {
    mnuInsert = new QMenu(this);
    fAddableItemClasses = fInstance->GetFactory().GetClasses<IAddablePlaylistItem>();
    for (std::size_t i = 0; i < fAddableItemClasses.size(); ++i) {
        QAction* entry = mnuInsert->addAction(fAddableItemClasses[i]->GetClassDescription());
        entry->setData(int(i));
        connect(entry, &QAction::triggered, this,
                [this, i] { ReportingErrors([&] { InsertItemOfClass(int(i)); }); });
    }
    acInsert->setMenu(mnuInsert);
    mnuGenerate = new QMenu(this);
    mnuGenerate->addAction(acMiniScheduler);
    mnuGenerate->addSeparator();
    mnuGenerate->addAction(acUpdateAdvertising);
    mnuGenerate->addSeparator();
    // FillGenerateMenu runs at each opening, when the fixed entries above are already in the menu.
    connect(mnuGenerate, &QMenu::aboutToShow, this, [this] { ReportingErrors([&] { FillGenerateMenu(); }); });
    acGenerate->setMenu(mnuGenerate);
    mnuPlaylistImport = new QMenu(this);
    mnuPlaylistImport->addAction(acImportSingle);
    mnuPlaylistImport->addAction(acImportMultiple);
    mnuPlaylistImport->addAction(acImportContents);
    acImport->setMenu(mnuPlaylistImport);
    mnuPlaylistExport = new QMenu(this);
    mnuPlaylistExport->addAction(acExportThis);
    mnuPlaylistExport->addAction(acExportMultiple);
    acPlaylistExport->setMenu(mnuPlaylistExport);
}

void TDBMainForm::BuildPlaylistView(QWidget* iParent) {
    fPlaylistTreeView =
        new TDBMainTextPlaylistTreeView(iParent, fDatabase, PlaylistColumnSection(), fInstance);
    fPlaylistTreeView->setObjectName(QStringLiteral("fPlaylistTreeView"));
    // This is the same level that ComputeDBMainActionStates asks for Save, Clear and Insert, so
    // the view and its actions agree on who may edit.
    fPlaylistTreeView->SetReadOnly(fDatabase->GetUserLevel() < TDBUserLevel::ulDJ);
    fPlaylistTreeView->OnColumnDblClick = [this](int iColumn) {
        ReportingErrors([&] { PlaylistColumnDoubleClick(iColumn); });
    };
    fPlaylistTreeView->fOnMixEditor = [this](TDBMainTextPlaylistTreeView*, const IPlaylistPtr& iItems,
                                             bool iZoom) { OpenMixEditor(iItems, iZoom); };
    connect(fPlaylistTreeView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { UpdateStatusText(); });
}

// The database's ID in the section name keeps the playlist columns of different databases apart.
QString TDBMainForm::PlaylistColumnSection() const {
    return QStringLiteral("DBMainPlaylist ") + fDatabase->GetUniqueID();
}

// The attributes line is read-only, so a double click there opens the attributes dialog, but only
// while acEditAttributes is enabled. Returning true ends the event here, before the field can
// select a word; everything else goes on to QMainWindow.
bool TDBMainForm::eventFilter(QObject* iWatched, QEvent* iEvent) {
    if (iWatched == edPlaylistAttributes && iEvent->type() == QEvent::MouseButtonDblClick &&
        acEditAttributes->isEnabled()) {
        ReportingErrors([&] { EditPlaylistAttributes(); });
        return true;
    }
    return QMainWindow::eventFilter(iWatched, iEvent);
}

// In fStations the name is the station's ID and the value its caption. Menu entries and tabs are
// added in the order of that list, so one index means the same station in all three, and
// SwitchStation relies on this. A sub-window, or a database with a single station, gets neither
// entries nor tabs.
void TDBMainForm::SetupStations() {
    fStations = fDatabase->GetStations();
    const QString current = fDatabase->GetStation();
    tsStations = new QTabBar(this);
    tsStations->setObjectName(QStringLiteral("tsStations"));
    tsStations->setShape(QTabBar::RoundedSouth);
    const bool show = !fSubWindow && fStations->GetCount() > 1;
    auto* group = new QActionGroup(this);
    for (int i = 0; show && i < fStations->GetCount(); ++i) {
        QAction* entry = mnuStation->addAction(fStations->GetValueFromIndex(i));
        entry->setCheckable(true);
        entry->setChecked(fStations->GetName(i) == current);
        group->addAction(entry);
        connect(entry, &QAction::triggered, this, [this, i] { ReportingErrors([&] { SwitchStation(i); }); });
        tsStations->addTab(fStations->GetValueFromIndex(i));
        if (fStations->GetName(i) == current)
            tsStations->setCurrentIndex(i);
    }
    // Connected after the tabs are in place: QTabBar makes the first added tab current and signals
    // it, which would otherwise switch the station during the setup.
    connect(tsStations, &QTabBar::currentChanged, this,
            [this](int iIndex) { ReportingErrors([&] { SwitchStation(iIndex); }); });
    mnuStation->menuAction()->setVisible(show);
    tsStations->setVisible(show);
    statusBar()->addPermanentWidget(tsStations);
}

// Cloning and synchronising are offered for local connections only. For any other connection the
// method returns early, and fStorages stays null.
void TDBMainForm::SetupStorages() {
    const auto local = std::dynamic_pointer_cast<ILocalDBConnection>(fDatabase);
    acClone->setVisible(bool(local));
    if (!local) {
        btnSynchronize->setVisible(false);
        return;
    }
    fStorages = fDatabase->GetStorages();
    if (fStorages->GetCount() == 0) {
        // A disabled entry explains why there is nothing to choose; an empty menu would not open
        // at all.
        mnuSynchronize->addAction(Translate("No storages"))->setEnabled(false);
        return;
    }
    for (int i = 0; i < fStorages->GetCount(); ++i) {
        const QString id = fStorages->GetName(i);
        const QString location = fDatabase->GetStorageLocation(id);
        // Storages that are not local folders are still listed, so that the user sees them, but
        // they are disabled and shown without their location.
        const bool isFolder = GetLocationKind(location) == TLocationKind::lkLocalFile;
        QAction* entry = mnuSynchronize->addAction(
            isFolder ? QStringLiteral("%1 (%2)").arg(fStorages->GetValueFromIndex(i), location)
                     : fStorages->GetValueFromIndex(i));
        entry->setEnabled(isFolder);
        // The ID is captured by value because the entry outlives the loop. SynchronizeStorage
        // checks again at the click whether the folder is there.
        connect(entry, &QAction::triggered, this,
                [this, id] { ReportingErrors([&] { SynchronizeStorage(id); }); });
    }
}

void TDBMainForm::LoadSettings() {
    const IConfigurationPtr config = fInstance->GetConfig();
    QHeaderView& header = *fLibraryItemTreeView->header();
    // Only the library's columns are restored here; the playlist view was given the name of its
    // own section when it was created.
    LoadColumnLayout(config, cPreferences, LibraryColumnSection(), QString(), header);
    // Header sections are addressed by logical index, so entry i stays with column i even after
    // the user has dragged the columns into another order. UpdateActions uses the same index for
    // the check marks.
    for (int i = 0; i < header.count(); ++i) {
        QAction* column = mnuLibraryColumns->addAction(
            fLibraryItemTreeView->model()->headerData(i, Qt::Horizontal).toString());
        column->setCheckable(true);
        connect(column, &QAction::triggered, this,
                [this, i](bool iOn) { fLibraryItemTreeView->header()->setSectionHidden(i, !iOn); });
    }
    // The setting is stored without the prefix of the enum names: "Row" is read back as "sicRow".
    // With nothing stored, the default "Off" gives sicOff.
    TShowItemColors colors = TShowItemColors::sicOff;
    TEnum<TShowItemColors>::FromKey(
        QStringLiteral("sic") + config->ReadString(cPreferences, fSettingsSection,
                                                   QStringLiteral("ShowItemColors"), QStringLiteral("Off")),
        colors);
    fLibraryItemTreeView->SetShowItemColors(colors);
    QHeaderView& playlistHeader = *fPlaylistTreeView->header();
    for (int i = 0; i < playlistHeader.count(); ++i) {
        QAction* column = mnuPlaylistColumns->addAction(
            fPlaylistTreeView->model()->headerData(i, Qt::Horizontal).toString());
        column->setCheckable(true);
        connect(column, &QAction::triggered, this,
                [this, i](bool iOn) { fPlaylistTreeView->header()->setSectionHidden(i, !iOn); });
    }
    // Without stored values the window waits for hard fixed times but not for soft ones.
    TBacktimingOptions backtiming;
    if (config->ReadOnOff(cPreferences, fSettingsSection, QStringLiteral("FixedTimeHardWait"), true))
        backtiming.Include(TBacktimingOption::btoWaitHard);
    if (config->ReadOnOff(cPreferences, fSettingsSection, QStringLiteral("FixedTimeSoftWait"), false))
        backtiming.Include(TBacktimingOption::btoWaitSoft);
    ApplyBacktimingOptions(backtiming);
    const QString fields = fSettingsSection + QStringLiteral(" SearchFields");
    // Each field has a switch of its own, stored under its enum key. A field for which nothing was
    // stored yet is searched.
    for (QAction* field : mnuSearchFields->actions()) {
        const QString key = TEnum<TDatabaseSearchField>::ToKey(TDatabaseSearchField(field->data().toInt()));
        field->setChecked(config->ReadOnOff(cPreferences, fields, key, true));
    }
}

QString TDBMainForm::LibraryColumnSection() const {
    return QStringLiteral("DBMainLibrary ") + fDatabase->GetUniqueID();
}

// Counterpart of LoadSettings, called from the destructor. Sections, keys and value forms have to
// match on both sides, or a setting silently falls back to its default.
void TDBMainForm::SaveSettings() {
    const IConfigurationPtr config = fInstance->GetConfig();
    SaveColumnLayout(config, cPreferences, LibraryColumnSection(), QString(),
                     *fLibraryItemTreeView->header());
    QString colors = TEnum<TShowItemColors>::ToKey(fLibraryItemTreeView->GetShowItemColors());
    // Cuts off the three letters "sic", which LoadSettings puts back: sicFirstColumn is stored as
    // "FirstColumn".
    colors.remove(0, 3);
    config->WriteString(cPreferences, fSettingsSection, QStringLiteral("ShowItemColors"), colors);
    config->WriteOnOff(cPreferences, fSettingsSection, QStringLiteral("FixedTimeHardWait"),
                       fBacktimingOptions.Contains(TBacktimingOption::btoWaitHard));
    config->WriteOnOff(cPreferences, fSettingsSection, QStringLiteral("FixedTimeSoftWait"),
                       fBacktimingOptions.Contains(TBacktimingOption::btoWaitSoft));
    const QString fields = fSettingsSection + QStringLiteral(" SearchFields");
    for (QAction* field : mnuSearchFields->actions())
        config->WriteOnOff(cPreferences, fields,
                           TEnum<TDatabaseSearchField>::ToKey(TDatabaseSearchField(field->data().toInt())),
                           field->isChecked());
}

// ---- window ----------------------------------------------------------------------------------

void TDBMainForm::UpdateWindowTitle() {
    // From two stations on, the caption of the current one is added, so the title has to be
    // renewed after each switch. All parts go into one arg call, so that a "%1" inside a caption
    // is not taken for a placeholder.
    QString title =
        fStations && fStations->GetCount() >= 2
            ? QStringLiteral("%1 - %2 - %3")
                  .arg(cTitle, fDatabase->GetCaption(), fStations->GetValue(fDatabase->GetStation()))
            : QStringLiteral("%1 - %2").arg(cTitle, fDatabase->GetCaption());
    // Only a TOndalisInstance has an instance name; if there is one, it stands in front: "Name -
    // CORAVEL DB - caption".
    const auto ondalis = std::dynamic_pointer_cast<TOndalisInstance>(fInstance);
    const QString instanceName = ondalis ? ondalis->GetInstanceName() : QString();
    if (!instanceName.isEmpty())
        title = instanceName + QStringLiteral(" - ") + title;
    setWindowTitle(title);
}

// Both the station menu and the station tabs lead here. The range check also covers the -1 that a
// tab bar reports when it has no current tab, and a choice of the station already active ends
// without a question.
void TDBMainForm::SwitchStation(int iIndex) {
    if (iIndex < 0 || iIndex >= fStations->GetCount())
        return;
    const QString id = fStations->GetName(iIndex);
    if (id == fDatabase->GetStation())
        return;
    const auto entries = mnuStation->actions();
    // Brings menu and tabs into line. Setting the tab would signal currentChanged and lead back
    // into this method, hence the blocker. The menu needs none, because setChecked does not emit
    // triggered.
    const auto select = [&](int iStation) {
        const QSignalBlocker blocker(tsStations);
        if (iStation >= 0 && iStation < entries.size())
            entries[iStation]->setChecked(true);
        tsStations->setCurrentIndex(iStation);
    };
    // By now the clicked tab or entry already looks selected although nothing has been switched
    // yet, so a refusal has to move the marks back.
    if (!ConfirmSavePlaylist()) {
        // The station stays, and so do its tab and menu entry.
        select(fStations->IndexOfName(fDatabase->GetStation()));
        return;
    }
    // The station is set before GoToSlot, so that the same hour is then read for the new station.
    // Unsaved changes were dealt with above, before the old entries are replaced.
    fDatabase->SetStation(id);
    UpdateWindowTitle();
    GoToSlot(true, fPlaylistSlot);
    select(iIndex);
}

void TDBMainForm::showEvent(QShowEvent* iEvent) {
    QMainWindow::showEvent(iEvent);
    // Only the first showing restores the stored position. When the window is hidden and shown
    // again later, it stays where the user left it.
    if (!fFirstShow)
        return;
    fFirstShow = false;
    RestoreFormPosition(fInstance, QStringLiteral("DBMain"), *this, false);
    // Only the main window goes on to look for start errors; a sub-window is done here.
    if (fSubWindow)
        return;
    const int errors = fInstance->GetLogger()->GetEntries()->GetEntryCount(TLogCategory::lcError);
    if (errors > 0)
        // After the first showing, so that the window stands behind the notice.
        QTimer::singleShot(0, this, [this, errors] {
            MessageDlgEx(Translate("%1 error(s) occured during initialization.").arg(errors),
                         TMsgDlgType::mtError, Translate("Error"), 0, 0, {Translate("OK")});
            const std::unique_ptr<TSystemLogViewerForm> viewer(
                CreateInstanceForm<TSystemLogViewerForm>(this, fInstance));
            viewer->exec();
        });
}

void TDBMainForm::hideEvent(QHideEvent* iEvent) {
    // Pre-listening ends when the window is hidden, since the buttons that control it disappear
    // with the window.
    StopPFL();
    QMainWindow::hideEvent(iEvent);
}

void TDBMainForm::closeEvent(QCloseEvent* iEvent) {
    // A refusal keeps the window open, so nothing before this check may change the state of the
    // window.
    if (!ConfirmSavePlaylist()) {
        iEvent->ignore();
        return;
    }
    // Tells the aboutToQuit handler that the position is saved here, so it does not store it a
    // second time.
    fCloseAccepted = true;
    // A generation's answer is not for a window that was closed.
    if (fGeneration)
        fGeneration->Cancel();
    SaveFormPosition(fInstance, QStringLiteral("DBMain"), *this);
    QMainWindow::closeEvent(iEvent);
}

QString TDBMainForm::GetStatusText() const {
    return lblStatus->text();
}

void TDBMainForm::UpdateStatusText() {
    // Signals of the lists lead here while the window is still being built, when one of the two
    // may not exist yet.
    if (!fLibraryItemTreeView || !fPlaylistTreeView)
        return;
    // A true answer says that the playlist has written its own text; the library's counts must
    // then not replace it.
    if (UpdatePlaylistStatusText())
        return;
    // Counts the top rows of the list. With 120 rows and three of them selected, the text reads
    // like "120 items, 3 items selected, 00:12:30", the time being the total duration of the
    // selection.
    const int count = int(fLibraryItemTreeView->GetTreeModel().Root()->Children.size());
    QString text = Translate("%1 items").arg(count);
    const auto selected = fLibraryItemTreeView->SelectedNodes();
    if (!selected.empty())
        text += QStringLiteral(", ") + Translate("%1 items selected, %2")
                                           .arg(selected.size())
                                           .arg(DurationText(fLibraryItemTreeView->GetSelectionDuration()));
    fProgress->SetStatusText(text);
}

// Gathers the facts from the widgets, lets ComputeDBMainActionStates decide and applies the
// result, so the rules themselves belong there and not here. The timer calls it five times a
// second: it has to stay quick and must not alter content or selection.
TDBMainActionStates TDBMainForm::UpdateActions() {
    TDBMainActionContext context;
    context.Connected = fDatabase->GetState() == TDatabaseState::dsConnected;
    context.Level = fDatabase->GetUserLevel();
    context.TreeNodeType = fLibraryBrowserTree->GetFocusedNodeType();
    if (TListTreeNode* node = fLibraryBrowserTree->FocusedNode()) {
        const TDBBrowserNodeData* data = TDBBrowserTreeView::DataOf(node);
        // A folder that was never expanded has no child nodes yet, but ExpectChildren announces
        // them. Looking only at the nodes would offer such a folder for deletion.
        context.TreeNodeHasSubfolders = !node->Children.empty() || (data && data->ExpectChildren);
    } else {
        // Without a focused node the type is set to 0 regardless of what GetFocusedNodeType
        // answered, which switches off the actions that need a folder.
        context.TreeNodeType = 0;
    }
    context.TreeHasFocus = fLibraryBrowserTree->hasFocus();
    context.ItemListHasFocus = fLibraryItemTreeView->hasFocus();
    context.ItemListHasFocusedEntry = fLibraryItemTreeView->FocusedNode() != nullptr;
    context.ItemListHasSelection = !fLibraryItemTreeView->SelectedNodes().empty();
    context.AdvertisingAvailable = fDatabase->AdvertisingModuleAvailable();
    context.PlaylistHasFocus = fPlaylistTreeView->hasFocus();
    context.PlaylistHasFocusedEntry = fPlaylistTreeView->FocusedNode() != nullptr;
    const IDatabasePlaylistPtr shown = ShownPlaylist();
    context.SubPlaylistHasEntries = shown && shown->GetCount() > 0;
    // VTLoaded is not set and so keeps its default of false, which leaves acVT hidden.
    context.MixEditorLoaded = fMixEditorModule != nullptr;
    const TDBMainActionStates states = ComputeDBMainActionStates(context);
    acNewFolder->setEnabled(states.NewFolder);
    acDeleteItem->setEnabled(states.DeleteItem);
    acDeleteFolder->setEnabled(states.DeleteFolder);
    btnNewItem->setEnabled(states.NewItem);
    btnSynchronize->setEnabled(states.Synchronize);
    acImportFiles->setEnabled(states.NewItem);
    acAdvertisingSettings->setVisible(states.AdvertisingSettingsVisible);
    for (QAction* action : {acPrevious, acNext, acGoTo})
        action->setEnabled(states.Navigate);
    acSave->setEnabled(states.Save);
    acClear->setEnabled(states.Clear);
    acMixEditor->setVisible(states.MixEditorVisible);
    acVT->setVisible(states.VTVisible);
    acInsert->setEnabled(states.Insert);
    acGenerate->setEnabled(states.Generate);
    acImport->setEnabled(states.Import);
    acEditAttributes->setEnabled(states.EditAttributes);
    acPlaylistExport->setEnabled(states.PlaylistExport);
    // A playback in progress keeps the button enabled, even if the focus has moved to a widget
    // without a playable entry.
    btnListen->setEnabled(states.Listen || fPFLSourceControl);
    acExportView->setEnabled(states.ExportCurrentView);
    acExportSelection->setEnabled(states.ExportSelection);
    fLibraryBrowserTree->setEnabled(states.LibraryControls);
    fLibraryItemTreeView->setEnabled(states.LibraryControls);
    edSearch->setEnabled(states.LibraryControls);
    // The check marks are taken from the headers each time, so changes made elsewhere show up too.
    // setChecked emits toggled but not triggered, so none of these updates runs a menu handler and
    // hides or shows a column.
    const auto columns = mnuLibraryColumns->actions();
    for (int i = 0; i < columns.size(); ++i)
        columns[i]->setChecked(!fLibraryItemTreeView->header()->isSectionHidden(i));
    const auto playlistColumns = mnuPlaylistColumns->actions();
    for (int i = 0; i < playlistColumns.size(); ++i)
        playlistColumns[i]->setChecked(!fPlaylistTreeView->header()->isSectionHidden(i));
    acFixedTimeHardWait->setChecked(fBacktimingOptions.Contains(TBacktimingOption::btoWaitHard));
    acFixedTimeSoftWait->setChecked(fBacktimingOptions.Contains(TBacktimingOption::btoWaitSoft));
    const TShowItemColors colors = fLibraryItemTreeView->GetShowItemColors();
    acItemColorsRow->setChecked(colors == TShowItemColors::sicRow);
    acItemColorsFirstColumn->setChecked(colors == TShowItemColors::sicFirstColumn);
    acItemColorsOff->setChecked(colors == TShowItemColors::sicOff);
    return states;
}

// Takes ownership: the dialog is deleted when exec returns or throws. Callers pass a freshly made
// dialog and must not keep the pointer.
void TDBMainForm::RunAdminDialog(QDialog* iDialog) {
    const std::unique_ptr<QDialog> dialog(iDialog);
    dialog->exec();
}

// ---- commands and item editors ---------------------------------------------------------------

std::optional<QString> TDBMainForm::ParseEditCommand(const QString& iCommand) {
    // The pattern is anchored at both ends and heeds case: "DB EDIT 4711" gives "4711", while "DB
    // EDIT 47 11" and "db edit 4711" give nothing. Being static, it is compiled only once.
    static const QRegularExpression cEdit(QStringLiteral("^DB EDIT (\\S+)$"));
    const QRegularExpressionMatch match = cEdit.match(iCommand);
    // The command arrives in a message, so its ID must also pass as a plain database ID before
    // anything is loaded with it.
    if (!match.hasMatch() || !IsPlainDBID(match.captured(1)))
        return std::nullopt;
    return match.captured(1);
}

// Messages of the observed playlists and of the remote controller are told apart by their type.
// EXECUTE carries the command as its first datum and is ignored without one; types not named here
// have no effect.
void TDBMainForm::ProcessQueueMessage(const IBaseMessagePtr& iMessage) {
    const QString type = iMessage->GetMessageType();
    if (type == QLatin1String("PLAYLIST_CHANGE") || type == QLatin1String("PLAYLIST_ITEMCHANGE"))
        UpdateStatusText();
    else if (type == QLatin1String("EXECUTE") && iMessage->GetDataCount() > 0)
        ExecuteCommand(iMessage->GetData(0).toString());
}

bool TDBMainForm::ExecuteCommand(const QString& iCommand) {
    // True says that the command was understood, not that an editor has opened: OpenItemEditor
    // reports a failed load itself and returns normally.
    const std::optional<QString> id = ParseEditCommand(iCommand);
    if (!id)
        return false;
    OpenItemEditor(*id);
    return true;
}

// Leaves out entries whose form is already gone. The result is meant for immediate use, because
// the forms delete themselves on closing and plain pointers do not notice it.
std::vector<TEditPlaylistItemForm*> TDBMainForm::GetItemEditors() const {
    std::vector<TEditPlaylistItemForm*> result;
    for (const auto& form : fEditItemForms)
        if (form)
            result.push_back(form.data());
    return result;
}

void TDBMainForm::OpenItemEditor(const QString& iID) {
    IPlaylistItemPtr item;
    try {
        item = fDatabase->CreatePlaylistItem(iID);
        // A null item becomes an exception here so that it ends in the same message as a failed
        // load.
        if (!item)
            throw EMessage(Translate("Item not found"));
    } catch (const std::exception& e) {
        MessageDlgEx(Translate("Error loading item: %1").arg(ExceptionMessage(e)), TMsgDlgType::mtError,
                     Translate("Error"), 0, 0, {Translate("OK")});
        return;
    }
    // If an editor already holds the item, it is brought to the front in place of opening a second
    // one, which could overwrite the changes of the first.
    for (TEditPlaylistItemForm* form : GetItemEditors())
        if (form->GetItem() && form->GetItem()->GetDatabaseID() == item->GetDatabaseID()) {
            // Clearing just this one flag restores a minimised window and keeps its other states,
            // such as maximised.
            form->setWindowState(form->windowState() & ~Qt::WindowMinimized);
            form->raise();
            form->activateWindow();
            return;
        }
    const bool readOnly = fDatabase->GetUserLevel() < TDBUserLevel::ulManager;
    auto* form = CreateInstanceForm<TEditPlaylistItemForm>(
        this, fInstance, item, nullptr, TEditPlaylistItemOpenMode::omDefault, false, readOnly, true);
    // The form is not modal and nobody waits for it, so it deletes itself on closing. The entry in
    // fEditItemForms is a guarded pointer, which turns null then.
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->setModal(false);
    fEditItemForms.emplace_back(form);
    // Takes the form out of the list when it is released, and in the same pass any entry that has
    // already turned null.
    form->OnRelease = [this](TEditPlaylistItemForm& iForm) {
        std::erase_if(fEditItemForms, [&](const QPointer<TEditPlaylistItemForm>& iEntry) {
            return !iEntry || iEntry.data() == &iForm;
        });
    };
    form->OnSave = [this](TEditPlaylistItemForm& iForm, bool& ioCanClose) {
        // A failed save is shown and ioCanClose set to false, so the editor stays open and the
        // user's input is not lost.
        try {
            // Without soAddItem in the options and without a folder, this saves the item that
            // exists. The list row is updated from the item the database returns, or from the
            // editor's own when it returns none.
            const IPlaylistItemPtr saved = fDatabase->SavePlaylistItemEx(iForm.GetItem(), {}, QString());
            fLibraryItemTreeView->UpdateItem(saved ? saved : iForm.GetItem());
        } catch (const std::exception& e) {
            ShowErrorMessage(e);
            ioCanClose = false;
        }
    };
    form->OnLoadPrevious = [this](TEditPlaylistItemForm& iForm) { LoadEditorNeighbour(iForm, -1); };
    form->OnLoadNext = [this](TEditPlaylistItemForm& iForm) { LoadEditorNeighbour(iForm, 1); };
    form->show();
}

// Previous and Next follow the order of the library list as it is shown at the moment. If the
// editor's item is no longer among its rows, for instance because another folder is open, nothing
// happens.
void TDBMainForm::LoadEditorNeighbour(TEditPlaylistItemForm& ioForm, int iStep) {
    if (!ioForm.GetItem())
        return;
    TListTreeNode* node = fLibraryItemTreeView->NodeOfID(ioForm.GetItem()->GetDatabaseID());
    if (!node || !node->Parent)
        return;
    const auto& siblings = node->Parent->Children;
    // The wrap below adds the count because the C++ remainder of a negative number is not
    // positive. With 5 rows, a step of -1 from row 0 gives (-1 % 5 + 5) % 5 = 4, and a step of 1
    // from row 4 gives 0.
    const int count = int(siblings.size());
    int index = 0;
    while (index < count && siblings[std::size_t(index)].get() != node)
        ++index;
    // From the first to the last and from the last to the first.
    const int next = ((index + iStep) % count + count) % count;
    TListTreeNode* target = siblings[std::size_t(next)].get();
    // The list moves along with the editor, so the user sees which row is being edited.
    fLibraryItemTreeView->SetFocusedNode(target);
    fLibraryItemTreeView->SelectNodes({target}, false);
    try {
        ioForm.LoadItem(fDatabase->CreatePlaylistItem(fLibraryItemTreeView->GetDatabaseID(target)), nullptr);
    } catch (const std::exception& e) {
        MessageDlgEx(Translate("Error loading item: %1").arg(ExceptionMessage(e)), TMsgDlgType::mtError,
                     Translate("Error"), 0, 0, {Translate("OK")});
    }
}

void TDBMainForm::EditFocusedItem() {
    if (TListTreeNode* node = fLibraryItemTreeView->FocusedNode())
        OpenItemEditor(fLibraryItemTreeView->GetDatabaseID(node));
}

// ---- library ---------------------------------------------------------------------------------

void TDBMainForm::Search(const QString& iText) {
    // An empty text leaves the list as it is and does not ask for everything.
    if (iText.isEmpty())
        return;
    // The list is about to show search results and no longer the contents of a folder, so the tree
    // gives up both its selection and its current node.
    fLibraryBrowserTree->selectionModel()->clear();
    fLibraryBrowserTree->setCurrentIndex(QModelIndex());
    TDatabaseSearchFields fields;
    for (QAction* field : mnuSearchFields->actions())
        if (field->isChecked())
            fields.Include(TDatabaseSearchField(field->data().toInt()));
    QStringList names;
    for (int i = 0; i < EnumCountOf(TDatabaseSearchField{}); ++i)
        if (fields.Contains(TDatabaseSearchField(i)))
            names << TEnum<TDatabaseSearchField>::ToKey(TDatabaseSearchField(i));
    const IStringsPtr parameters = NewStrings();
    parameters->AddValue(QStringLiteral("term"), iText);
    // The fields travel as text: "All" when each one is checked, "-" when none is, otherwise the
    // enum keys joined by commas. The dash keeps an empty choice distinct from a missing value.
    parameters->AddValue(QStringLiteral("fields"),
                         fields == TDatabaseSearchFields::All()
                             ? QStringLiteral("All")
                             : (names.isEmpty() ? QStringLiteral("-") : names.join(QLatin1Char(','))));
    fLibraryItemTreeView->SetURLAndParameters(QStringLiteral("/search"), parameters);
}

void TDBMainForm::NewFolder() {
    fLibraryBrowserTree->NewFolder();
}

void TDBMainForm::DeleteFolder() {
    // MessageDlgEx answers with the position of the chosen button in the list, so 0 is Yes here.
    // The other questions in this window are read in the same way.
    if (MessageDlgEx(Translate("Do you really want to delete this folder?"), TMsgDlgType::mtConfirmation,
                     Translate("Confirmation"), 1, 1, {Translate("Yes"), Translate("No")}) == 0)
        fLibraryBrowserTree->DeleteFolder();
}

// Inside a folder the user may delete the items from the database or only take them out of the
// folder; anywhere else only the deletion is offered. Errors go up to the caller, which runs this
// inside ReportingErrors.
void TDBMainForm::DeleteSelectedItems() {
    const IStringsPtr ids = fLibraryItemTreeView->GetSelectedIDs();
    if (!ids || ids->GetCount() == 0)
        return;
    if (fLibraryBrowserTree->GetFocusedNodeType() == DBBrowserNode::cFolder) {
        const int answer = MessageDlgEx(
            Translate(
                "Do you want to delete the selected items from the database or remove them from this folder "
                "only?"),
            TMsgDlgType::mtConfirmation, Translate("Confirmation"), 2, 1,
            {Translate("Delete from database"), Translate("Remove from folder"), Translate("Cancel")});
        // 0 deletes from the database and goes on below the question, 1 only removes from the
        // folder, 2 cancels.
        if (answer == 2)
            return;
        if (answer == 1) {
            const QString folder = fLibraryBrowserTree->GetFocusedID();
            // The folder's ID becomes part of the request path, so anything but a plain ID is
            // refused before the request is put together.
            if (!IsPlainDBID(folder))
                throw EMessage(Translate("Invalid folder ID"));
            // The request body is an array of the item IDs; the items themselves stay in the
            // database and in other folders.
            const auto document = std::make_shared<TPersistentArray>();
            for (int i = 0; i < ids->GetCount(); ++i)
                document->AddString(ids->GetItem(i));
            fDatabase->ProcessRequest(QStringLiteral("POST"),
                                      QStringLiteral("/delete/folders/%1/items/").arg(folder), document,
                                      nullptr, fProgress);
            fLibraryItemTreeView->Reload();
            return;
        }
    } else if (MessageDlgEx(Translate("Delete selected items from database? This cannot be undone."),
                            TMsgDlgType::mtConfirmation, Translate("Confirmation"), 1, 1,
                            {Translate("Yes"), Translate("No")}) != 0) {
        return;
    }
    // DeleteItemsByID may hand back the names of the files that belonged to the items, or leave
    // this null. The list is reloaded before the user is asked about the files, because the items
    // are gone whatever the answer is.
    IStringsPtr filenames;
    fDatabase->DeleteItemsByID(ids, filenames);
    fLibraryItemTreeView->Reload();
    if (filenames)
        DeleteFilesOfItems(filenames);
}

void TDBMainForm::DeleteFilesOfItems(const IStringsPtr& iFilenames) {
    // The names come from the database, which may be a remote server's: only files inside
    // this connection's storages are deleted, whatever else it names.
    const QStringList storages = LocalStorageFolders(fDatabase);
    bool yesToAll = false;
    for (int i = 0; i < iFilenames->GetCount(); ++i) {
        // The stored name is turned into a local path first. Checks, question and removal then all
        // use this same string, so the file removed is the one that was checked and shown.
        const QString filename = LocalPathFromStored(iFilenames->GetItem(i));
        if (GetLocationKind(filename) != TLocationKind::lkLocalFile ||
            !IsFileInsideFolders(filename, storages))
            continue;
        if (!yesToAll) {
            const int answer = MessageDlgEx(
                Translate("Delete file \"%1\" from disk?").arg(filename), TMsgDlgType::mtConfirmation,
                Translate("Confirmation"), 3, 2,
                {Translate("Yes"), Translate("Yes to All"), Translate("No"), Translate("No to All")});
            // The answers are 0 Yes, 1 Yes to All, 2 No and 3 No to All. No to All ends the loop,
            // but files removed before it stay removed.
            if (answer == 3)
                return;
            if (answer == 2)
                continue;
            // From here on no more questions are asked, yet each later file still has to pass the
            // check against the storage folders.
            yesToAll = answer == 1;
        }
        QFile file(filename);
        // A failure is reported for this file only, and the loop goes on with the next.
        if (!file.remove())
            MessageDlgEx(Translate("Error deleting \"%1\": %2").arg(filename, file.errorString()),
                         TMsgDlgType::mtError, Translate("Error"), 0, 0, {Translate("OK")});
    }
}

void TDBMainForm::NewLibraryItem(int iClassIndex) {
    if (iClassIndex < 0 || iClassIndex >= int(fDBAddableItemClasses.size()))
        return;
    // The new item exists only in memory until it is saved below, so every early return simply
    // drops it.
    const auto item = std::dynamic_pointer_cast<IPlaylistItem>(
        fDBAddableItemClasses[std::size_t(iClassIndex)]->CreateInstance(fInstance));
    if (!item || !PromptStreamURL(this, item))
        return;
    const std::unique_ptr<TEditPlaylistItemForm> dialog(CreateInstanceForm<TEditPlaylistItemForm>(
        this, fInstance, item, nullptr, TEditPlaylistItemOpenMode::omFirst, false, false, false));
    if (dialog->exec() != QDialog::Accepted)
        return;
    // soAddItem makes this a new entry, in the folder focused in the tree. The list gets a row
    // only if the database returns the saved item.
    const IPlaylistItemPtr saved = fDatabase->SavePlaylistItemEx(
        dialog->GetItem(), {TDBSaveOption::soAddItem}, fLibraryBrowserTree->GetFocusedID());
    if (saved)
        fLibraryItemTreeView->AddItem(saved);
}

void TDBMainForm::ImportFilesIntoFolder(const QStringList& iFiles, const QString& iFolderID) {
    const IStringsPtr files = NewStrings();
    for (const QString& file : iFiles)
        files->Add(file);
    // Runs every import task except the unpacking of playlists.
    TFileImportTasks tasks = TFileImportTasks::All();
    tasks.Exclude(TFileImportTask::fitUnpackPlaylists);
    const IPlaylistPtr playlist = CreatePlaylistFromFiles(fInstance, files, tasks);
    auto* form = CreateInstanceForm<TDBImportFilesForm>(this, fInstance, fDatabase, QString(), iFolderID,
                                                        false, playlist);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->setModal(false);
    fImportFilesForms.emplace_back(form);
    // The handler holds a guarded pointer to its own form because it may be called while the form
    // is going away. If the pointer is null by then, the entry is still cleared from the list, but
    // the reload is left out.
    QPointer<TDBImportFilesForm> guard(form);
    form->fOnRelease = [this, guard] {
        const bool added = guard && guard->GetDidAddSomething();
        std::erase_if(fImportFilesForms,
                      [&](const QPointer<TDBImportFilesForm>& iEntry) { return !iEntry || iEntry == guard; });
        if (added)
            ReportingErrors([&] { fLibraryItemTreeView->Reload(); });
    };
    form->show();
}

void TDBMainForm::SynchronizeStorage(const QString& iStorageID) {
    // Each storage has at most one synchronising window, recognised by the dynamic property set
    // below. A second request brings the open window back to the front.
    for (const auto& form : fDBSyncForms)
        if (form && form->property("StorageID").toString() == iStorageID) {
            form->setWindowState(form->windowState() & ~Qt::WindowMinimized);
            form->show();
            form->raise();
            return;
        }
    const QString location = fDatabase->GetStorageLocation(iStorageID);
    // Checked at the moment of use: a folder that was there when the menu was built may have been
    // unmounted or removed since.
    if (GetLocationKind(location) != TLocationKind::lkLocalFile || !QFileInfo(location).isDir()) {
        MessageDlgEx(Translate("The storage %1 is not a directory and cannot be synchronized.").arg(location),
                     TMsgDlgType::mtError, Translate("Error"), 0, 0, {Translate("OK")});
        return;
    }
    auto* form = CreateInstanceForm<TDBSyncForm>(this, fInstance, fDatabase, iStorageID);
    form->setProperty("StorageID", iStorageID);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->setModal(false);
    fDBSyncForms.emplace_back(form);
    QPointer<TDBSyncForm> guard(form);
    // In contrast to the file import, the list is reloaded whenever the window is released,
    // without asking whether anything was changed.
    form->fOnRelease = [this, guard] {
        std::erase_if(fDBSyncForms,
                      [&](const QPointer<TDBSyncForm>& iEntry) { return !iEntry || iEntry == guard; });
        ReportingErrors([&] { fLibraryItemTreeView->Reload(); });
    };
    form->show();
}

void TDBMainForm::CloneDatabase() {
    // The menu entry is hidden for other connections; the test holds the rule for any other way
    // into this method.
    if (!std::dynamic_pointer_cast<ILocalDBConnection>(fDatabase))
        return;
    RunAdminDialog(CreateInstanceForm<TDBAdminDumpForm>(this, fInstance, fDatabase));
}

// Returns true only once the dummy is saved in place of the file item, and false when the item is
// no file item or the user backs out. Keeping a copy is a free choice, but without a copy a second
// question has to be confirmed.
bool TDBMainForm::ReplaceFileByDummy(const IPlaylistItemPtr& iItem) {
    const auto file = std::dynamic_pointer_cast<IFilePlaylistItem>(iItem);
    if (!file)
        return false;
    if (MessageDlgEx(
            Translate("This will delete the original audio file from disk. Do you want to save a copy "
                      "before doing so?"),
            TMsgDlgType::mtConfirmation, Translate("Confirmation"), 1, 0,
            {Translate("Yes"), Translate("No")}) == 0) {
        // A copy that was cancelled or failed ends the replacement, so the original is not deleted
        // when the copy asked for does not exist.
        if (!SaveCopyOfFile(iItem))
            return false;
    } else if (MessageDlgEx(
                   Translate("Really delete %1 without saving a copy first?").arg(file->GetFilename()),
                   TMsgDlgType::mtConfirmation, Translate("Confirmation"), 1, 1,
                   {Translate("Yes"), Translate("No")}) != 0) {
        return false;
    }
    // The dummy is filled after SaveCopyOfFile, which may have added the path of the copy to the
    // item's attributes.
    const auto dummy = CreateObject<TDummyPlaylistItem>(fInstance);
    dummy->Assign(iItem);
    // A failed deletion is reported but does not stop the method: the item still becomes a dummy.
    try {
        fDatabase->DeleteFile(file->GetFilename());
    } catch (const std::exception& e) {
        MessageDlgEx(Translate("Error deleting %1: %2").arg(file->GetFilename(), ExceptionMessage(e)),
                     TMsgDlgType::mtError, Translate("Error"), 0, 0, {Translate("OK")});
    }
    fDatabase->SavePlaylistItem(dummy);
    return true;
}

// Puts a file chosen by the user in the place of iOldItem and returns true if the database was
// changed by it. The file is either saved directly, when it already lies in a storage folder, or
// sent through the import form.
bool TDBMainForm::ReplaceByFile(const IPlaylistItemPtr& iOldItem) {
    const QString picked = QFileDialog::getOpenFileName(
        this, QString(),
        GetDefaultDirectory(fInstance->GetConfig(), TDefaultDirectory::ddInsertFiles, QString()),
        AudioFileFilter(fInstance));
    if (picked.isEmpty())
        return false;
    const IFilePlaylistItemPtr item = CreateFilePlaylistItem(fInstance, picked, TFileImportTasks::All());
    // A file that carries the ID of an item in this same database already belongs to that item and
    // cannot serve for a second one.
    if (item->GetDatabase() == fDatabase->GetUniqueID() && !item->GetDatabaseID().isEmpty()) {
        MessageDlgEx(
            Translate("This file cannot be used because it is already contained in the datababase (ID: %1).")
                .arg(item->GetDatabaseID()),
            TMsgDlgType::mtInformation, Translate("Information"), 0, 0, {Translate("OK")});
        return false;
    }
    // An error item has no usable data of its own, so the new file keeps what was read from it and
    // takes over only the identity. It also takes the external ID if it has none itself.
    if (std::dynamic_pointer_cast<IErrorPlaylistItem>(iOldItem)) {
        item->SetDatabase(iOldItem->GetDatabase());
        item->SetDatabaseID(iOldItem->GetDatabaseID());
        if (item->GetExternalID().isEmpty())
            item->SetExternalID(iOldItem->GetExternalID());
    } else {
        // Assign copies the old item's data over the new one, including its duration. The length
        // of the new file is therefore saved first and put back afterwards.
        const TTimeValue duration = item->GetDuration();
        item->Assign(iOldItem);
        item->SetDuration(duration);
    }
    // Names compared as the file system has them: a folder that differs only in case is
    // another folder here.
    if (IsFileInsideFolders(picked, LocalStorageFolders(fDatabase))) {
        fDatabase->SavePlaylistItem(item);
        return true;
    }
    const IPlaylistPtr playlist = CreateObject<TPlaylist>(fInstance);
    playlist->Add(item);
    const std::unique_ptr<TDBImportFilesForm> form(
        CreateInstanceForm<TDBImportFilesForm>(this, fInstance, fDatabase, QStringLiteral("Replace"),
                                               fLibraryBrowserTree->GetFocusedID(), true, playlist));
    // The form decides whether something was really added; closing it without an upload leaves the
    // old entry in place and gives false.
    form->exec();
    if (!form->GetDidAddSomething())
        return false;
    if (MessageDlgEx(
            Translate("File was uploaded sucessfully. Do you want to delete the original file %1 now?")
                .arg(picked),
            TMsgDlgType::mtConfirmation, Translate("Confirmation"), 1, 1,
            {Translate("Yes"), Translate("No")}) == 0) {
        // The file picked lies outside the storages and was uploaded, so only the user's own
        // original is removed here. By then the database is already changed.
        if (QFile file(picked); !file.remove())
            throw EMessage(Translate("Error deleting %1: %2").arg(picked, file.errorString()));
    }
    return true;
}

// Returns false if no copy was made, which ReplaceFileByDummy takes as the sign to keep the
// original.
bool TDBMainForm::SaveCopyOfFile(const IPlaylistItemPtr& iItem) {
    const auto file = std::dynamic_pointer_cast<IFilePlaylistItem>(iItem);
    const QString source = file ? LocalPathFromStored(file->GetFilename()) : QString();
    if (GetLocationKind(source) != TLocationKind::lkLocalFile) {
        MessageDlgEx(Translate("Operation only supported for local files."), TMsgDlgType::mtInformation,
                     Translate("Information"), 0, 0, {Translate("OK")});
        return false;
    }
    const QString folder =
        GetDefaultDirectory(fInstance->GetConfig(), TDefaultDirectory::ddArchiveDBFiles, QString());
    const QString target =
        QFileDialog::getSaveFileName(this, QString(), QDir(folder).filePath(QFileInfo(source).fileName()),
                                     Translate("All files") + " (*)");
    if (target.isEmpty())
        return false;
    // QFile::copy does not overwrite, so an existing file under the chosen name has to go first.
    if (QFile::exists(target) && !QFile::remove(target)) {
        MessageDlgEx(Translate("Error copying file: %1").arg(target), TMsgDlgType::mtError,
                     Translate("Error"), 0, 0, {Translate("OK")});
        return false;
    }
    if (QFile input(source); !input.copy(target)) {
        MessageDlgEx(Translate("Error copying file: %1").arg(input.errorString()), TMsgDlgType::mtError,
                     Translate("Error"), 0, 0, {Translate("OK")});
        return false;
    }
    const QString attribute =
        fDatabase->GetConfigValue(QStringLiteral("ArchivedFilenamesAttribute"), QString());
    // The attribute's name comes from the database's configuration, and an empty name turns the
    // record off. The newest path stands first, parted from older ones by a carriage return:
    // "/a/x.wav" followed by a copy to "/b/x.wav" gives "/b/x.wav", return, "/a/x.wav". Only the
    // item in memory is changed, so the caller has to save it or pass it on.
    if (!attribute.isEmpty()) {
        const IStringsPtr attributes = iItem->GetAttributes();
        const QString old = attributes->GetValue(attribute);
        attributes->SetValue(attribute, old.isEmpty() ? target : target + QChar(13) + old);
    }
    return true;
}

void TDBMainForm::ExportCurrentView() {
    // Takes every top row of the list in the order shown, whether selected or not.
    const IStringsPtr ids = NewStrings();
    for (const auto& child : fLibraryItemTreeView->GetTreeModel().Root()->Children)
        ids->Add(fLibraryItemTreeView->GetDatabaseID(child.get()));
    if (ids->GetCount() == 0) {
        MessageDlgEx(Translate("There are no items in the current view."), TMsgDlgType::mtInformation,
                     Translate("Information"), 0, 0, {Translate("OK")});
        return;
    }
    ExportIDs(ids, Translate("Export View"));
}

void TDBMainForm::ExportSelection() {
    const IStringsPtr ids = fLibraryItemTreeView->GetSelectedIDs();
    if (!ids || ids->GetCount() == 0) {
        MessageDlgEx(Translate("There are no selected items in the current view."),
                     TMsgDlgType::mtInformation, Translate("Information"), 0, 0, {Translate("OK")});
        return;
    }
    ExportIDs(ids, Translate("Export Selection"));
}

void TDBMainForm::ExportIDs(const IStringsPtr& iIDs, const QString& iTitle) {
    QString filename;
    const IDBExporterPtr exporter = ChooseExporter(iTitle, filename);
    if (!exporter)
        return;
    // Only the cancellation is swallowed here. Other exceptions go on to the menu action, which
    // reports them.
    try {
        exporter->ExportIDs(fDatabase, iIDs, filename, fProgress);
    } catch (const EAbort&) {
        // Cancelled by the user: no file, and nothing to report.
    }
}

void TDBMainForm::ExportLibrary() {
    QString filename;
    const IDBExporterPtr exporter = ChooseExporter(Translate("Export Library"), filename);
    if (!exporter)
        return;
    try {
        // The whole library gets a progress window, whereas ExportIDs shows its progress in the
        // status bar.
        exporter->ExportAll(fDatabase, filename, std::make_shared<TProgressFormWrapper>(fInstance, true));
    } catch (const EAbort&) {
        // Cancelled by the user: no file, and nothing to report.
    }
}

// Null means that the dialog was cancelled, and oFilename is then empty. With no export filter at
// all, ChooseFilter throws, so callers can take null as a quiet end.
IDBExporterPtr TDBMainForm::ChooseExporter(const QString& iTitle, QString& oFilename) {
    const TChosenFilter chosen =
        ChooseFilter(this, fInstance, fInstance->GetFactory().GetClasses<IDBExporter>(), true, iTitle,
                     QStringLiteral("ExportDatabase"), TDefaultDirectory::ddExportDatabase,
                     Translate("There aren't any database export filters available."));
    oFilename = chosen.Filename;
    return chosen.Class ? std::dynamic_pointer_cast<IDBExporter>(chosen.Class->CreateInstance(fInstance))
                        : nullptr;
}

void TDBMainForm::ImportLibrary() {
    const TChosenFilter chosen = ChooseFilter(
        this, fInstance, fInstance->GetFactory().GetClasses<IDBImporter>(), false, Translate("Import Files"),
        QStringLiteral("ImportDatabase"), TDefaultDirectory::ddImportDatabase,
        Translate("There aren't any database import filters available."));
    if (!chosen.Class)
        return;
    const auto importer = std::dynamic_pointer_cast<IDBImporter>(chosen.Class->CreateInstance(fInstance));
    if (!importer)
        throw EMessage(Translate("There aren't any database import filters available."));
    ImportLibraryFile(importer, chosen.Filename);
}

// Imports in two stages: the importer only fills the two item lists from the file, and
// SaveImportedItems writes them after the user has accepted the preview. Until then a cancel
// leaves the library as it was.
void TDBMainForm::ImportLibraryFile(const IDBImporterPtr& iImporter, const QString& iFilename) {
    std::vector<IPlaylistItemPtr> newItems;
    std::vector<IPlaylistItemPtr> modifiedItems;
    try {
        iImporter->ImportFile(fDatabase, iFilename, fProgress, newItems, modifiedItems);
    } catch (const EAbort&) {
        // Cancelled while reading: nothing is shown and nothing saved.
        return;
    }
    // The preview and SaveImportedItems work on playlists, so both vectors are wrapped, keeping
    // changed and new items apart.
    const IPlaylistPtr modified = CreateObject<TPlaylist>(fInstance);
    for (const IPlaylistItemPtr& item : modifiedItems)
        modified->Add(item);
    const IPlaylistPtr added = CreateObject<TPlaylist>(fInstance);
    for (const IPlaylistItemPtr& item : newItems)
        added->Add(item);
    bool addNew = false;
    QString folder;
    int itemType = 0;
    {
        const std::unique_ptr<TDBImportPreviewForm> preview(
            CreateInstanceForm<TDBImportPreviewForm>(this, fInstance, fDatabase, modified, added));
        if (preview->exec() != QDialog::Accepted)
            return;
        // The answers are copied out, so the preview is already destroyed when saving starts with
        // its own progress window.
        addNew = preview->GetAddNew();
        folder = preview->GetAddFolder();
        itemType = preview->GetAddType();
    }
    // Null in place of the new items makes SaveImportedItems write the changed ones only.
    SaveImportedItems(modified, addNew ? added : nullptr, folder, itemType);
}

// Saves the changed items under their own IDs first, then the new ones into iFolderID; iNew may be
// null. There is no common transaction here: after a cancel or an error, the items saved so far
// stay saved.
void TDBMainForm::SaveImportedItems(const IPlaylistPtr& iModified, const IPlaylistPtr& iNew,
                                    const QString& iFolderID, int iItemType) {
    // The IDs come from an outside file through the importer and go into request paths:
    // one that is no plain ID stops the import before anything is saved.
    for (int i = 0; i < iModified->GetCount(); ++i)
        if (const QString id = iModified->GetItem(i)->GetDatabaseID(); !IsPlainDBID(id))
            throw EMessage(Translate("The imported item \"%1\" has an invalid database ID: %2")
                               .arg(iModified->GetItem(i)->GetTitle(), id));
    try {
        // Both lists share one progress count: 3 changed and 2 new items make 5 steps.
        const int total = iModified->GetCount() + (iNew ? iNew->GetCount() : 0);
        const auto progress =
            std::make_shared<TProgressFormWrapper>(fInstance, Translate("Saving items..."), total, true);
        bool canceled = false;
        for (int i = 0; i < iModified->GetCount() && !canceled; ++i) {
            const IPlaylistItemPtr item = iModified->GetItem(i);
            progress->SetCurrentItem(item->GetTitle());
            fDatabase->SavePlaylistItemEx(item, TDBSaveOptions(), QString());
            progress->StepIt();
            // Asked after each save, so a cancel takes effect between two items. It also stops the
            // second loop from starting.
            canceled = progress->WasCanceled();
        }
        for (int i = 0; iNew && i < iNew->GetCount() && !canceled; ++i) {
            // A clone is saved, so that setting the item type does not change the entries of the
            // list passed in. With pitUnknown each item keeps the type it came with.
            const auto item = std::dynamic_pointer_cast<IPlaylistItem>(iNew->GetItem(i)->Clone());
            if (iItemType != int(TPlaylistItemType::pitUnknown))
                item->SetItemType(TPlaylistItemType(iItemType));
            progress->SetCurrentItem(item->GetTitle());
            fDatabase->SavePlaylistItemEx(item, {TDBSaveOption::soAddItem}, iFolderID);
            progress->StepIt();
            canceled = progress->WasCanceled();
        }
    } catch (...) {
        // What was saved before the failure shows.
        fLibraryItemTreeView->Reload();
        throw;
    }
    fLibraryItemTreeView->Reload();
}

// ---- pre-listen ------------------------------------------------------------------------------

void TDBMainForm::ItemDoubleClick() {
    if (fLibraryItemTreeView->SelectedNodes().empty())
        return;
    // With the toggle off, a double click plays the item.
    if (btnDoubleClickEdits->isChecked())
        EditFocusedItem();
    else
        Listen();
}

void TDBMainForm::Listen() {
    // The list with the keyboard focus decides what is played. This works from the button because
    // a QToolButton does not take the focus when it is clicked; without focus in the playlist, the
    // first selected library item is used.
    if (fPlaylistTreeView->hasFocus()) {
        if (const IPlaylistItemPtr item =
                fPlaylistTreeView->PlaylistItemOfNode(fPlaylistTreeView->FocusedNode()))
            StartPFL(item);
        return;
    }
    const std::vector<TListTreeNode*> selected = fLibraryItemTreeView->SelectedNodes();
    if (selected.empty()) {
        // The click has already checked the Listen button, so the controls are set back to the
        // real state although nothing starts.
        UpdatePFLControls();
        return;
    }
    ReportingErrors([&] {
        StartPFL(fDatabase->CreatePlaylistItem(fLibraryItemTreeView->GetDatabaseID(selected.front())));
    });
}

void TDBMainForm::DropOnPreListen(const IPlaylistPtr& iItems, bool iHook) {
    // No item means that the drop holds nothing to play, and a playback already running then goes
    // on.
    if (const IPlaylistItemPtr item = PreListenItemOf(fInstance, iItems, iHook))
        StartPFL(item);
}

// Plays one item at a time: whatever runs is stopped first, even if the new item then fails to
// start. Errors are shown here and not thrown, so callers get no answer about success.
void TDBMainForm::StartPFL(const IPlaylistItemPtr& iItem) {
    StopPFL();
    try {
        const IAudioDeviceConfigPtr devices = fInstance->GetDeviceConfig();
        ISourceControlPtr control = CreateObject<TExtPFLSourceControl>(
            fInstance, iItem, devices->GetPlaybackDevice(cPFLDevice), devices->GetRegionDevices(cPFLDevice));
        // Kept in the member before Play is called. If Play throws, the handler below empties the
        // member again, and UpdatePFLControls shows the stopped state.
        fPFLSourceControl = control;
        control->Play();
        timPFL->start();
    } catch (const std::exception& e) {
        fPFLSourceControl.reset();
        MessageDlgEx(Translate("Error playing item: %1").arg(ExceptionMessage(e)), TMsgDlgType::mtError,
                     Translate("Error"), 0, 0, {Translate("OK")});
    }
    UpdatePFLControls();
}

// May be called at any time, with or without a playback: before each start, on hiding and from the
// destructor. The tests for the timer and the button cover a call before these exist.
void TDBMainForm::StopPFL() {
    if (fPFLSourceControl) {
        // The member is emptied before Stop is called, so anything that runs during the stop
        // already finds no playback, and an error in Stop cannot leave a dead control behind.
        const ISourceControlPtr control = std::move(fPFLSourceControl);
        fPFLSourceControl.reset();
        ReportingErrors([&] { control->Stop(); });
    }
    if (timPFL)
        timPFL->stop();
    if (btnListen)
        UpdatePFLControls();
}

// Sets the whole pre-listen bar from fPFLSourceControl alone: playing if it is set, stopped if it
// is null. It can be called as often as needed.
void TDBMainForm::UpdatePFLControls() {
    // setValue below makes the slider signal valueChanged, which PFLPositionMoved would take for a
    // move by the user. The flag holds that back and must be cleared again on every way out.
    fDontSeek = true;
    if (fPFLSourceControl) {
        // An item without a position to jump to gets no slider, no jump to the end and no time
        // display.
        const bool cueable = fPFLSourceControl->IsCueable();
        tbPFLPosition->setEnabled(cueable);
        btnJumpToEnd->setEnabled(cueable);
        if (!cueable)
            lblPFLTime->setText(QStringLiteral("---"));
        btnListen->setChecked(true);
        btnStop->setEnabled(true);
        btnStop->setChecked(false);
        const IPlaylistItemPtr item = fPFLSourceControl->GetItem();
        const QString artist = item ? item->GetArtist() : QString();
        const QString title = item ? item->GetTitle() : QString();
        // Reads "title - artist", or the title alone when there is no artist.
        tbPFLPosition->setToolTip(artist.isEmpty() ? title : title + QStringLiteral(" - ") + artist);
    } else {
        tbPFLPosition->setEnabled(false);
        tbPFLPosition->setValue(0);
        btnJumpToEnd->setEnabled(false);
        btnListen->setChecked(false);
        btnStop->setEnabled(false);
        btnStop->setChecked(true);
        lblPFLTime->setText(QStringLiteral("---"));
        tbPFLPosition->setToolTip(QString());
    }
    fDontSeek = false;
}

void TDBMainForm::PFLTimer() {
    // The timer may run while the item cannot be cued; the display then keeps the dashes.
    if (!fPFLSourceControl || !fPFLSourceControl->IsCueable())
        return;
    const double duration = fPFLSourceControl->GetDuration();
    // Guards the division below against a length of zero.
    if (duration <= 0)
        return;
    const double position = fPFLSourceControl->GetPosition();
    fDontSeek = true;
    // At 30 of 120 seconds the slider stands at 30 / 120 * 1000 = 250, and the text shows 00:00:30
    // played and 00:01:30 left. Rounding up moves the slider off 0 as soon as playback has
    // advanced.
    tbPFLPosition->setValue(int(std::ceil(position / duration * 1000)));
    lblPFLTime->setText(DurationText(position) + QStringLiteral(" / ") + DurationText(duration - position));
    fDontSeek = false;
}

void TDBMainForm::PFLPositionMoved(int iValue) {
    // Goes on only for a move that did not come from the window's own updates. Without the flag,
    // each tick of PFLTimer would seek in the item that is playing.
    if (fDontSeek || !fPFLSourceControl || !fPFLSourceControl->IsCueable())
        return;
    const double duration = fPFLSourceControl->GetDuration();
    // Seeks to whole seconds: at 250 of 1000 in an item of 121 seconds, 30.25 becomes 30.
    const double seconds = std::trunc(duration * std::min(iValue, 1000) / 1000.0);
    fPFLSourceControl->SetPosition(seconds);
    // Play follows each seek, so moving the slider goes on playing from the new position.
    fPFLSourceControl->Play();
}
