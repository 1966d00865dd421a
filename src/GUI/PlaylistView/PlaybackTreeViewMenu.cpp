/*
 * Builds the view's context menu and header menu and brings both into line with the current state
 * right before they are shown. The create methods must run first, since they fill the action
 * members and vectors that the update methods go through. Most of those vectors are read by
 * position, with an entry's place standing for its enum value or column, so a change to a creation
 * loop must be matched in its update. Checkable entries act on toggled, which is why the updates
 * block signals while they set the checks.
 */
#include "GUI/PlaylistView/PlaybackTreeView.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/InstanceRoutines.h"
#include "Classes/Instance/Module.h"
#include "Classes/Interfaces/Playlist/ContainerPlaylistItemInterface.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Forms/Clipboard.h"
#include "GUI/Forms/ColumnLayout.h"
#include "GUI/Forms/MessageDialog.h"
#include "GUI/PlaylistView/PlaylistTools.h"

#include <QActionGroup>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>

// Creates an entry and, if given, connects its action so that an exception ends in an error dialog
// and does not escape through Qt's signal handling. With an empty iAction nothing is connected,
// which leaves checkable entries free to connect to toggled themselves.
QAction* TPlaybackTreeView::AddMenuEntry(QMenu& iMenu, const QString& iCaption, std::function<void()> iAction,
                                         const QKeySequence& iShortcut) {
    QAction* entry = iMenu.addAction(iCaption);
    if (!iShortcut.isEmpty()) {
        entry->setShortcut(iShortcut);
        // Limits the shortcut to the view and its children, so common keys such as Ctrl+C do not
        // clash with other widgets in the same window.
        entry->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // The shortcuts work while the view has the focus, whether or not the menu is open.
        addAction(entry);
    }
    // Passing this as the context ends the connection together with the view, so the captured
    // action cannot run after it is gone.
    if (iAction)
        connect(entry, &QAction::triggered, this, [action = std::move(iAction)] {
            try {
                action();
            } catch (const std::exception& e) {
                MessageDlgEx(ExceptionMessage(e), TMsgDlgType::mtError, QString(), 0, 0, {Translate("OK")});
            }
        });
    return entry;
}

// The order of the calls is the order of the entries on screen. Visibility and checks are not
// settled here but in UpdatePopupMenu, so a new entry that depends on the selection or on a module
// needs a line there as well.
void TPlaybackTreeView::CreatePopupMenu() {
    fPopupMenu = new QMenu(this);
    QMenu& menu = *fPopupMenu;
    fMIPFL = AddMenuEntry(
        menu, Translate("PFL"), [this] { PrelistenSelection(); }, QKeySequence(Qt::CTRL | Qt::Key_P));
    menu.addSeparator();
    fMIMixEditorPrevious = AddMenuEntry(menu, Translate("Mix Editor (this and previous)"), [this] {
        // The handler is optional, and an empty pair is not passed on. UpdatePopupMenu hides the
        // entry by the same count.
        if (const IPlaylistPtr pair = GetFocusedAndPrevious(); OnMixEditor && pair->GetCount() > 0)
            OnMixEditor(*this, pair, 1);
    });
    fMIMixEditorSelection = AddMenuEntry(menu, Translate("Mix Editor (selection)"), [this] {
        if (OnMixEditor)
            OnMixEditor(*this, GetSelection(), 0);
    });
    fMIMixEditorNext = AddMenuEntry(menu, Translate("Mix Editor (this and next)"), [this] {
        if (const IPlaylistPtr pair = GetFocusedAndNext(); OnMixEditor && pair->GetCount() > 0)
            OnMixEditor(*this, pair, 1);
    });
    menu.addSeparator();
    fMIMixdownSelection = AddMenuEntry(menu, Translate("Mixdown selection"), [this] {
        // The module is looked up at each click and not kept, so the entry does nothing if there
        // is none.
        if (const auto mixdown = FindModule<IMixdownModule>(fInstance))
            mixdown->MixdownPlaylistInteractive(GetSelection());
    });
    fMICreateContainer =
        AddMenuEntry(menu, Translate("Create Container"), [this] { CreateContainer(false); });
    fMICreateHookContainer =
        AddMenuEntry(menu, Translate("Create Hook Container"), [this] { CreateContainer(true); });
    fMIUnpackEmbeddedPlaylist =
        AddMenuEntry(menu, Translate("Unpack Embedded Playlist"), [this] { UnpackEmbeddedPlaylist(); });
    menu.addSeparator();
    fMIThisPlaylist = menu.addMenu(Translate("This Playlist..."));
    fMIPlaylistPFL = AddMenuEntry(*fMIThisPlaylist, Translate("PFL"), [this] {
        // Feature and count are tested at the click as well as in UpdatePopupMenu, because the
        // playlist can change while the menu is open.
        if (fInstance->GetFeatures().Contains(TOndalisFeature::mfExtraPFL) && fPlaylist->GetCount() > 0)
            PrelistenCopy(fPlaylist, Translate("Playlist PFL"));
    });
    fMIPlaylistMixdown = AddMenuEntry(*fMIThisPlaylist, Translate("Mixdown..."), [this] {
        if (const auto mixdown = FindModule<IMixdownModule>(fInstance))
            mixdown->MixdownPlaylistInteractive(fPlaylist);
    });
    AddMenuEntry(*fMIThisPlaylist, Translate("Check for errors"),
                 [this] { ErrorCheckPlaylist(fInstance, fPlaylist); });
    fMIUpdateAdvertising = AddMenuEntry(*fMIThisPlaylist, Translate("Update advertising"), {});
    menu.addSeparator();

    fMIOptions = menu.addMenu(Translate("Options"));
    // Casting the counter to the option relies on the enum running from zero without gaps, as do
    // the similar loops below.
    for (int i = 0; i < EnumCount<TPlaybackControlOption>(); ++i) {
        const auto option = TPlaybackControlOption(i);
        // This option gets no entry; it decides whether the Automation entry is visible. Leaving
        // it out breaks the match between position and enum value: if it had the value 2, option 3
        // would sit at position 2. The value is therefore stored as the entry's data, and
        // UpdatePopupMenu reads it from there.
        if (option == TPlaybackControlOption::plcoAllowAutomation)
            continue;
        QAction* entry = AddMenuEntry(*fMIOptions, TEnum<TPlaybackControlOption>::ToCaption(option), {});
        entry->setCheckable(true);
        entry->setData(i);
        // A toggled signal also follows setChecked in code, not just a click, so code that only
        // refreshes the check has to block signals or it would set the option again.
        connect(entry, &QAction::toggled, this, [this, option](bool iOn) {
            SetPlaybackControlOption(option, iOn);
            ApplyOptions();
        });
        fMIPlaybackOptions.push_back(entry);
    }
    fMIGUIOptions = menu.addMenu(Translate("GUI Options"));
    // No value may be skipped here, since UpdatePopupMenu takes the position in
    // fMIGUIOptionEntries as the option. The same holds for the progress bar, item option and
    // timing entries.
    for (int i = 0; i < EnumCount<TPlaylistGUIOption>(); ++i) {
        const auto option = TPlaylistGUIOption(i);
        QKeySequence shortcut;
        if (option == TPlaylistGUIOption::plgoExtended)
            shortcut = QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_E);
        else if (option == TPlaylistGUIOption::plgoBacktiming)
            shortcut = QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_B);
        else if (option == TPlaylistGUIOption::plgoExpandComments)
            shortcut = QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C);
        QAction* entry =
            AddMenuEntry(*fMIGUIOptions, TEnum<TPlaylistGUIOption>::ToCaption(option), {}, shortcut);
        entry->setCheckable(true);
        connect(entry, &QAction::toggled, this, [this, option](bool iOn) { SetGUIOption(option, iOn); });
        fMIGUIOptionEntries.push_back(entry);
    }
    fMIProgressBar = menu.addMenu(Translate("Progress Bar"));
    for (int i = 0; i < EnumCount<TProgressBarOption>(); ++i) {
        const auto option = TProgressBarOption(i);
        QAction* entry = AddMenuEntry(*fMIProgressBar, TEnum<TProgressBarOption>::ToCaption(option), {},
                                      option == TProgressBarOption::pboEnabled
                                          ? QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_P)
                                          : QKeySequence());
        entry->setCheckable(true);
        connect(entry, &QAction::toggled, this,
                [this, option](bool iOn) { SetProgressBarOption(option, iOn); });
        fMIProgressBarEntries.push_back(entry);
    }
    // Kept in a member so that it can be hidden together with the Automation entry and leaves no
    // stray line.
    fMIAutomationSeparator = menu.addSeparator();
    fMIAutomation = AddMenuEntry(menu, Translate("Automation"), {});
    fMIAutomation->setCheckable(true);
    connect(fMIAutomation, &QAction::toggled, this, [this](bool iOn) { fPlaylist->SetAutomation(iOn); });
    menu.addSeparator();
    fMICopy = AddMenuEntry(
        menu, Translate("Copy"), [this] { CopySelection(); }, QKeySequence(Qt::CTRL | Qt::Key_C));
    fMICut = AddMenuEntry(
        menu, Translate("Cut"), [this] { CutSelection(); }, QKeySequence(Qt::CTRL | Qt::Key_X));
    fMIPaste = AddMenuEntry(
        menu, Translate("Paste"), [this] { Paste(); }, QKeySequence(Qt::CTRL | Qt::Key_V));
    menu.addSeparator();
    // Removes the items just as Cut does but drops the returned playlist, so the clipboard keeps
    // what it had.
    fMIDelete = AddMenuEntry(
        menu, Translate("Delete"), [this] { DeleteSelectedItems(); }, QKeySequence(Qt::Key_Delete));
    fMIMarkAsPlayed = AddMenuEntry(menu, Translate("Mark as Played"), [this] { MarkSelectionAsPlayed(); });
    fMISkipToHere = AddMenuEntry(menu, Translate("Skip to here"), [this] { SkipToSelection(); });
    fMIRecycle = AddMenuEntry(menu, Translate("Recycle"), [this] { RecycleSelection(); });
    menu.addSeparator();
    fMIItemOptions = menu.addMenu(Translate("Item Options"));
    for (int i = 0; i < EnumCount<TPlaylistItemOption>(); ++i) {
        const auto option = TPlaylistItemOption(i);
        QAction* entry = AddMenuEntry(*fMIItemOptions, TEnum<TPlaylistItemOption>::ToCaption(option), {});
        entry->setCheckable(true);
        connect(entry, &QAction::toggled, this, [this, option](bool iOn) { SetItemOption(option, iOn); });
        fMIItemOptionEntries.push_back(entry);
    }
    fMITiming = menu.addMenu(Translate("Timing"));
    // A QActionGroup is exclusive by default, which suits a value of which an item has just one.
    // The entries act on triggered and not on toggled, so a choice calls SetItemTiming once and
    // not a second time for the entry that loses its check.
    auto* timings = new QActionGroup(fMITiming);
    for (int i = 0; i < EnumCount<TTiming>(); ++i) {
        const auto timing = TTiming(i);
        QAction* entry = AddMenuEntry(*fMITiming, TEnum<TTiming>::ToCaption(timing),
                                      [this, timing] { SetItemTiming(timing); });
        entry->setCheckable(true);
        timings->addAction(entry);
        fMITimingEntries.push_back(entry);
    }
    menu.addSeparator();
    fMIMassEdit = AddMenuEntry(menu, Translate("Mass Edit"), [this] {
        if (OnMassEdit)
            OnMassEdit();
    });
    fMIProperties = AddMenuEntry(menu, Translate("Properties"), [this] {
        if (OnEditItem)
            OnEditItem();
    });
    // Bold is the usual mark of a menu's default action.
    QFont bold = fMIProperties->font();
    bold.setBold(true);
    fMIProperties->setFont(bold);
}

// Sets visibility, enabled state and checks of the entries from the selection, the focused item,
// the features and the modules found. It has to run before the menu opens, as nothing here follows
// later changes.
void TPlaybackTreeView::UpdatePopupMenu() {
    const std::vector<IPlaylistItemPtr> selected = SelectedItems();
    const IPlaylistItemPtr focused = GetFocusedItem();
    const TOndalisFeatures features = fInstance->GetFeatures();
    const bool one = selected.size() == 1;
    // Sets a check without emitting toggled; otherwise opening the menu would call the option
    // setters as if the user had clicked. The earlier blocking state is put back, not simply
    // switched off.
    const auto blocked = [](QAction* iEntry, bool iChecked) {
        const bool was = iEntry->blockSignals(true);
        iEntry->setChecked(iChecked);
        iEntry->blockSignals(was);
    };
    TPlaybackControlOptions controlOptions;
    bool automation = false;
    bool anyPlayed = false;
    bool anyUnplayed = false;
    {
        // Options, automation and item states are read under one lock so that they belong
        // together. The block ends before the menu work starts, so the lock is not held during it.
        TUpdateObject::TReadLocker lock(*fPlaylist);
        controlOptions = fPlaylist->GetOptions();
        automation = fPlaylist->GetAutomation();
        for (const IPlaylistItemPtr& item : selected) {
            // An item for which the playlist has no metadata counts as unplayed. One played and
            // two unplayed items set both flags, so Recycle and Mark as Played both appear; an
            // empty selection sets neither and hides both.
            const IPlaylistItemMetadataPtr metadata = fPlaylist->GetMetadataOfItem(item);
            const bool played = metadata && metadata->GetState() == TPlaylistItemState::pisHistory;
            anyPlayed = anyPlayed || played;
            anyUnplayed = anyUnplayed || !played;
        }
    }

    fMIAutomation->setVisible(controlOptions.Contains(TPlaybackControlOption::plcoAllowAutomation));
    fMIAutomationSeparator->setVisible(fMIAutomation->isVisible());
    blocked(fMIAutomation, automation);
    fMIDelete->setVisible(focused != nullptr);
    fMICopy->setEnabled(focused != nullptr);
    fMICut->setEnabled(focused != nullptr);
    // Tests the same two kinds of content that Paste can read.
    fMIPaste->setEnabled(ClipboardHasFormat(ClipboardRegisterFormat(cPlaylistClipboardFormatName)) ||
                         ClipboardHasFileList());
    fMIRecycle->setVisible(anyPlayed);
    fMIMarkAsPlayed->setVisible(anyUnplayed);

    // Both the feature and the module are needed; either one alone leaves the mixdown entries
    // hidden.
    const bool mixdown =
        features.Contains(TOndalisFeature::mfMixdown) && FindModule<IMixdownModule>(fInstance) != nullptr;
    fMIPlaylistMixdown->setVisible(mixdown && fPlaylist->GetCount() > 0);
    fMIMixdownSelection->setVisible(mixdown && !selected.empty());
    fMIMassEdit->setVisible(OnMassEdit && features.Contains(TOndalisFeature::mfProperties) &&
                            !selected.empty());
    const bool extraPFL = features.Contains(TOndalisFeature::mfExtraPFL);
    // Two or more selected items are enough whatever they are. With fewer, the focused item
    // decides and must be playable.
    fMIPFL->setVisible(extraPFL && (selected.size() > 1 || (focused && focused->IsPlayable())));
    fMIPFL->setText(selected.size() < 2 ? Translate("PFL") : Translate("Selection PFL"));
    fMIPlaylistPFL->setVisible(extraPFL && fPlaylist->GetCount() > 0);
    fMIUpdateAdvertising->setVisible(false);
    fMIProperties->setVisible(features.Contains(TOndalisFeature::mfProperties) && one);

    const bool mixEditor = FindModule<IMixEditorModule>(fInstance) != nullptr;
    fMIMixEditorSelection->setVisible(mixEditor && !selected.empty());
    // The pair is built here just to be counted, with the same call the entry makes when clicked.
    // For lack of a module the call is skipped.
    fMIMixEditorPrevious->setVisible(mixEditor && GetFocusedAndPrevious()->GetCount() > 0);
    fMIMixEditorNext->setVisible(mixEditor && GetFocusedAndNext()->GetCount() > 0);

    // Item options are offered for exactly one item that is not yet played, while the timing needs
    // only the single selection.
    fMIItemOptions->menuAction()->setVisible(one && !anyPlayed);
    fMITiming->menuAction()->setVisible(one);
    fMISkipToHere->setVisible(one);
    // Guards selected.front(), which needs a non-empty list. With no item or several, the old
    // checks stay, unseen because both submenus are hidden.
    if (one) {
        const TPlaylistItemOptions itemOptions = selected.front()->GetOptions();
        for (std::size_t i = 0; i < fMIItemOptionEntries.size(); ++i)
            blocked(fMIItemOptionEntries[i], itemOptions.Contains(TPlaylistItemOption(i)));
        const TTiming timing = selected.front()->GetTiming();
        // Every entry is set, whether on or off, because blocked signals also keep the action
        // group from clearing the previous one.
        for (std::size_t i = 0; i < fMITimingEntries.size(); ++i)
            blocked(fMITimingEntries[i], TTiming(i) == timing);
    }

    const bool advanced = FindModule<IAdvancedCoreModule>(fInstance) != nullptr;
    fMICreateContainer->setVisible(advanced && !selected.empty());
    fMICreateHookContainer->setVisible(advanced && !selected.empty());
    {
        // Unpacking is offered only for a single embedded playlist that lies directly under the
        // root. One inside a container or region has another parent row, and an item without a row
        // counts as not embedded.
        bool embedded = false;
        if (one && std::dynamic_pointer_cast<IEmbeddedPlaylistPlaylistItem>(selected.front())) {
            TListTreeNode* node = NodeOfItem(selected.front());
            embedded = node && node->Parent == fModel->Root();
        }
        fMIUnpackEmbeddedPlaylist->setVisible(embedded);
    }

    const bool runtimeOptions = features.Contains(TOndalisFeature::mfRuntimePlaylistOptions);
    fMIOptions->menuAction()->setVisible(runtimeOptions);
    fMIGUIOptions->menuAction()->setVisible(runtimeOptions);
    fMIProgressBar->menuAction()->setVisible(runtimeOptions);
    for (QAction* entry : fMIPlaybackOptions)
        blocked(entry, controlOptions.Contains(TPlaybackControlOption(entry->data().toInt())));
    for (std::size_t i = 0; i < fMIGUIOptionEntries.size(); ++i)
        blocked(fMIGUIOptionEntries[i], fOptions.Contains(TPlaylistGUIOption(i)));
    for (std::size_t i = 0; i < fMIProgressBarEntries.size(); ++i)
        blocked(fMIProgressBarEntries[i], fProgressBarOptions.Contains(TProgressBarOption(i)));
}

// exec() does not return until the menu is closed, so the update has to come before it.
void TPlaybackTreeView::contextMenuEvent(QContextMenuEvent* iEvent) {
    UpdatePopupMenu();
    fPopupMenu->exec(iEvent->globalPos());
}

// Adds one checkable entry per column, so fMIColumns[column] belongs to that column of the model.
// The model and fPlaybackControl must be set by then, as the captions and the section name are
// taken from them here.
void TPlaybackTreeView::CreateHeaderMenu() {
    fHeaderMenu = new QMenu(this);
    for (int column = 0; column < fModel->columnCount(); ++column) {
        QAction* entry = fHeaderMenu->addAction(fModel->headerData(column, Qt::Horizontal).toString());
        entry->setCheckable(true);
        // A check means visible, the opposite of what setSectionHidden expects, hence the
        // negation.
        connect(entry, &QAction::toggled, this,
                [this, column](bool iVisible) { header()->setSectionHidden(column, !iVisible); });
        fMIColumns.push_back(entry);
    }
    fHeaderMenu->addSeparator();
    // The index gives each playback control its own section, for example "Playlist2" for index 2.
    // Saving and resetting must use the same name; both lambdas hold a copy because they outlive
    // this method.
    const QString section = QStringLiteral("Playlist%1").arg(fPlaybackControl->GetIndex());
    fHeaderMenu->addAction(Translate("Save column layout"), this, [this, section] {
        SaveColumnLayout(fInstance->GetConfig(), QStringLiteral("preferences"), section, QString(),
                         *header());
    });
    // Deletes only the stored layout. The header on screen stays as it is, which is what the
    // message tells the user.
    fHeaderMenu->addAction(Translate("Reset column layout"), this, [this, section] {
        DeleteColumnLayout(fInstance->GetConfig(), QStringLiteral("preferences"), section, QString());
        MessageDlgEx(Translate("The column layout will be reset upon next restart."),
                     TMsgDlgType::mtInformation, QString(), 0, 0, {Translate("OK")});
    });
}

// Reads the checks back from the header, since columns can be hidden or shown by other means than
// this menu. Both calls use logical column numbers, so columns the user has moved still match
// their entries.
void TPlaybackTreeView::UpdateHeaderMenu() {
    for (std::size_t column = 0; column < fMIColumns.size(); ++column) {
        const bool was = fMIColumns[column]->blockSignals(true);
        fMIColumns[column]->setChecked(!header()->isSectionHidden(int(column)));
        fMIColumns[column]->blockSignals(was);
    }
}

// Takes a position relative to the header and converts it, because a menu opens at global
// coordinates.
void TPlaybackTreeView::ShowHeaderMenu(const QPoint& iPosition) {
    UpdateHeaderMenu();
    fHeaderMenu->exec(header()->mapToGlobal(iPosition));
}
