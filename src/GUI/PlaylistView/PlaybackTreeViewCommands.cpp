/*
 * Carries out text commands, key presses and direct calls on the playlist view, changing the
 * playlist, the focused row or the view's options. ExecuteCommand matches a command against
 * patterns that carry this playlist's number and passes it to the methods that follow. Some of
 * those act on the focused row, others on the selected items, and the two can differ. Methods that
 * read the playlist and then change it by what they read hold its update lock across both steps.
 */
#include "GUI/PlaylistView/PlaybackTreeView.h"

#include "Classes/Config/OndalisFeature.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Interfaces/Playlist/ContainerPlaylistItemInterface.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/OndalisRegExpr.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Editors/EditPlaylistItemForm.h"
#include "Playlist/Items/HookContainer.h"
#include "Playlist/Model/PlaylistRoutines.h"

#include <QItemSelectionModel>
#include <QKeyEvent>

// The number in a command counts from one: the view of control 0 answers to "PLAYLIST 1 ...". A
// command for another number matches no branch and is ignored without an error.
void TPlaybackTreeView::ExecuteCommand(const QString& iCommand) {
    const QString number = QString::number(fPlaybackControl->GetIndex() + 1);
    const QString prefix = QStringLiteral("^PLAYLIST %1 ").arg(number);
    TOndalisRegExpr expression;
    expression.SetInputString(iCommand);
    // A match leaves its groups in the shared expression, so a branch has to read Match(1) and
    // Match(2) before another pattern is tried.
    const auto is = [&](const char* iRest) { return expression.Matches(prefix + QLatin1String(iRest)); };
    const bool focused = GetFocusedItem() != nullptr;
    if (is("MOVE DOWN$")) {
        MoveFocused(1);
    } else if (is("MOVE UP$")) {
        MoveFocused(-1);
    } else if (is("CURSOR UP$")) {
        CursorUp();
    } else if (is("CURSOR DOWN$")) {
        CursorDown();
    } else if (is("EDIT$")) {
        if (focused && OnEditItem)
            OnEditItem();
    } else if (is("DELETE$")) {
        if (focused)
            DeleteSelectedItems();
    } else if (is("MARKASPLAYED$")) {
        MarkSelectionAsPlayed();
    } else if (is("RECYCLE$")) {
        RecycleSelection();
    } else if (is("RECYCLE ALL$")) {
        // One lock spans the loop, so the count and the positions are not changed from elsewhere
        // between two items.
        TUpdateObject::TUpdateLocker lock(*fPlaylist);
        for (int i = 0; i < fPlaylist->GetCount(); ++i)
            fPlaylist->RecycleFromHistory(fPlaylist->GetItem(i));
    } else if (is("SKIPTOHERE$")) {
        SkipToSelection();
    } else if (is("EXTRAPFL (ON|OFF|ON/OFF)$")) {
        const IPlaylistItemPtr item = GetFocusedItem();
        if (item && fInstance->GetFeatures().Contains(TOndalisFeature::mfExtraPFL))
            SwitchExtraPFLDialog(expression.Match(1), this, fInstance, item, IsPlayingItem(item),
                                 fPlaylist->GetMetadataOfItem(item));
    } else if (is("GUIOPTION\\s+(.*)\\s+(ON|OFF|ON/OFF)$")) {
        // Both sides are put in upper case before comparing, so the case of the option name does
        // not matter. An unknown name matches no key and changes nothing.
        const QString name = expression.Match(1).toUpper();
        const QString onOff = expression.Match(2);
        for (int i = 0; i < EnumCount<TPlaylistGUIOption>(); ++i) {
            const auto option = TPlaylistGUIOption(i);
            if (TEnum<TPlaylistGUIOption>::ToKey(option).toUpper() == name)
                ApplyOnOff(onOff, fOptions.Contains(option), [&](bool iOn) { SetGUIOption(option, iOn); });
        }
    } else if (is("PROGRESSBAR\\s+(.*)\\s+(ON|OFF|ON/OFF)$")) {
        const QString name = expression.Match(1).toUpper();
        const QString onOff = expression.Match(2);
        for (int i = 0; i < EnumCount<TProgressBarOption>(); ++i) {
            const auto option = TProgressBarOption(i);
            if (TEnum<TProgressBarOption>::ToKey(option).toUpper() == name)
                ApplyOnOff(onOff, fProgressBarOptions.Contains(option),
                           [&](bool iOn) { SetProgressBarOption(option, iOn); });
        }
    } else if (expression.Matches(QStringLiteral("^PLAYER %1-(\\d+) LOAD$").arg(number))) {
        // Players 1 to 10: a number of any length, so that player 10 is reachable.
        bool valid = false;
        // Digits too large for an int leave valid false, so such a command does nothing. Players
        // count from one here and from zero in OpenInPlayer: "LOAD" for player 10 passes 9.
        const int player = expression.Match(1).toInt(&valid);
        const IPlaylistItemPtr item = GetFocusedItem();
        if (valid && item && player >= 1 && player <= fPlaybackControl->GetPlayerCount())
            fPlaylist->OpenInPlayer(player - 1, item);
    } else if (is("MIXEDITOR SELECTION$")) {
        if (OnMixEditor)
            OnMixEditor(*this, GetSelection(), 0);
    } else if (is("MIXEDITOR PREVIOUS$")) {
        // The pair is empty when no item row is focused or it has no neighbour on that side, so
        // the editor does not open at the ends of a list.
        if (const IPlaylistPtr pair = GetFocusedAndPrevious(); OnMixEditor && pair->GetCount() > 0)
            OnMixEditor(*this, pair, 1);
    } else if (is("MIXEDITOR NEXT$")) {
        if (const IPlaylistPtr pair = GetFocusedAndNext(); OnMixEditor && pair->GetCount() > 0)
            OnMixEditor(*this, pair, 1);
    }
}

// Whatever is neither ON nor OFF toggles, which the callers' patterns limit to "ON/OFF": with
// iCurrent true it calls iSet(false).
void TPlaybackTreeView::ApplyOnOff(const QString& iSwitch, bool iCurrent,
                                   const std::function<void(bool)>& iSet) {
    if (iSwitch == QLatin1String("ON"))
        iSet(true);
    else if (iSwitch == QLatin1String("OFF"))
        iSet(false);
    else
        iSet(!iCurrent);
}

// Works on a copy and leaves fOptions to SetOptions, which gets the complete new set, not just the
// one option.
void TPlaybackTreeView::SetGUIOption(TPlaylistGUIOption iOption, bool iOn) {
    TPlaylistGUIOptions options = fOptions;
    if (iOn)
        options.Include(iOption);
    else
        options.Exclude(iOption);
    SetOptions(options);
}

// Unlike SetGUIOption this changes the field in place, so ApplyOptions has to follow for the view
// to take it up.
void TPlaybackTreeView::SetProgressBarOption(TProgressBarOption iOption, bool iOn) {
    if (iOn)
        fProgressBarOptions.Include(iOption);
    else
        fProgressBarOptions.Exclude(iOption);
    ApplyOptions();
}

void TPlaybackTreeView::SetPlaybackControlOption(TPlaybackControlOption iOption, bool iOn) {
    // The lock covers reading and writing back the set; otherwise an option changed by another
    // thread in between would be overwritten.
    TUpdateObject::TUpdateLocker lock(*fPlaylist);
    TPlaybackControlOptions options = fPlaylist->GetOptions();
    if (iOn)
        options.Include(iOption);
    else
        options.Exclude(iOption);
    fPlaylist->SetOptions(options);
}

void TPlaybackTreeView::MoveFocused(int iDelta) {
    TListTreeNode* node = currentIndex().isValid() ? fModel->NodeOf(currentIndex()) : nullptr;
    // Only entries of the playlist itself move, not the content of its containers.
    if (!IsItemNode(node) || node->Parent != fModel->Root())
        return;
    TUpdateObject::TUpdateLocker lock(*fPlaylist);
    // The position comes from the playlist, not from the row number, since top-level rows can
    // include ones that are no playlist items. With five items, moving index 4 down gives 5 and
    // moving index 0 up gives -1; both are refused.
    const int index = fPlaylist->IndexOf(node->Item);
    const int to = index + iDelta;
    if (index >= 0 && to >= 0 && to < fPlaylist->GetCount())
        fPlaylist->Move(index, to);
}

// Makes the row current and the only selected one, then scrolls it into view. Null is accepted and
// changes nothing, so callers can pass the result of a search that found no row.
void TPlaybackTreeView::FocusRow(TListTreeNode* iNode) {
    if (!iNode)
        return;
    const QModelIndex index = fModel->IndexOf(iNode);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
}

// With no current row it starts at the last top-level row. Otherwise it goes to the previous
// sibling, without entering that row's children, and from a first child to its parent. On the
// first top-level row the focus stays.
void TPlaybackTreeView::CursorUp() {
    TListTreeNode* node = currentIndex().isValid() ? fModel->NodeOf(currentIndex()) : nullptr;
    TListTreeNode* root = fModel->Root();
    if (!node || node == root) {
        FocusRow(root->Children.empty() ? nullptr : root->Children.back().get());
        return;
    }
    const int row = node->Row();
    if (row > 0)
        FocusRow(node->Parent->Children[std::size_t(row - 1)].get());
    else if (node->Parent != root)
        FocusRow(node->Parent);
}

// With no current row it starts at the first top-level row. Otherwise it goes to the next sibling,
// passing over the current row's own children.
void TPlaybackTreeView::CursorDown() {
    // Read before the focus moves: taking the focus makes the first row current.
    TListTreeNode* node = currentIndex().isValid() ? fModel->NodeOf(currentIndex()) : nullptr;
    setFocus(Qt::OtherFocusReason);
    TListTreeNode* root = fModel->Root();
    if (!node || node == root) {
        FocusRow(root->Children.empty() ? nullptr : root->Children.front().get());
        return;
    }
    const auto nextSibling = [](TListTreeNode* iNode) -> TListTreeNode* {
        const auto row = std::size_t(iNode->Row()) + 1;
        return iNode->Parent && row < iNode->Parent->Children.size() ? iNode->Parent->Children[row].get()
                                                                     : nullptr;
    };
    // After the last child the step goes to the row following the parent. It climbs one level
    // only: if the parent is the last of its siblings too, nextSibling gives null and the focus
    // stays.
    if (TListTreeNode* next = nextSibling(node))
        FocusRow(next);
    else if (node->Parent != root)
        FocusRow(nextSibling(node->Parent));
}

void TPlaybackTreeView::MarkSelectionAsPlayed() {
    // The selected items are collected before anything moves, so the loop runs over a fixed list
    // even if the moves change the rows and the selection.
    const std::vector<IPlaylistItemPtr> items = SelectedItems();
    TUpdateObject::TUpdateLocker lock(*fPlaylist);
    for (const IPlaylistItemPtr& item : items)
        fPlaylist->MoveToHistory(item);
}

void TPlaybackTreeView::RecycleSelection() {
    const std::vector<IPlaylistItemPtr> items = SelectedItems();
    TUpdateObject::TUpdateLocker lock(*fPlaylist);
    for (const IPlaylistItemPtr& item : items)
        fPlaylist->RecycleFromHistory(item);
}

void TPlaybackTreeView::SkipToSelection() {
    const std::vector<IPlaylistItemPtr> items = SelectedItems();
    if (!items.empty())
        fPlaylist->SkipTo(items.front());
}

// Returns the insert position for something that is to stand before the selection. Items not
// directly in the playlist give a negative index and are passed over; if none is left, the result
// is the item count, meaning the end. With items 4 and 2 of six selected it is 2, with nothing
// selected 6.
int TPlaybackTreeView::GetLowestIndex() {
    TUpdateObject::TReadLocker lock(*fPlaylist);
    int result = fPlaylist->GetCount();
    for (const IPlaylistItemPtr& item : SelectedItems())
        if (const int index = fPlaylist->IndexOf(item); index >= 0)
            result = std::min(result, index);
    return result;
}

void TPlaybackTreeView::CreateContainer(bool iHook) {
    const IPlaylistPtr selection = GetSelection();
    if (selection->GetCount() == 0)
        return;
    const IPlaylistItemPtr container = iHook ? IPlaylistItemPtr(CreateHookContainer(fInstance, selection))
                                             : WrapPlaylistInContainer(fInstance, selection, true);
    // Holding the lock from the lookup to the insert keeps the index valid. GetLowestIndex takes a
    // read lock on the same playlist inside it, so the lock must allow nesting in one thread.
    TUpdateObject::TUpdateLocker lock(*fPlaylist);
    const int index = GetLowestIndex();
    if (index >= fPlaylist->GetCount())
        fPlaylist->Add(container);
    else
        fPlaylist->Insert(index, container);
}

// True only if a player holds this very item object and is playing it; an item that is merely
// loaded, or a copy of it, does not count.
bool TPlaybackTreeView::IsPlayingItem(const IPlaylistItemPtr& iItem) {
    for (int i = 0; i < fPlaybackControl->GetPlayerCount(); ++i)
        if (const IPlayerControlPtr player = fPlaybackControl->GetPlayer(i);
            player->GetItem() == iItem && player->GetState() == TPlayerState::psPlaying)
            return true;
    return false;
}

void TPlaybackTreeView::PrelistenCopy(const IPlaylistPtr& iItems, const QString& iTitle) {
    const IPlaylistItemPtr container = WrapPlaylistInContainer(fInstance, iItems, true);
    container->SetTitle(iTitle);
    container->SetFadeDuration(fInstance->GetDefaultFadeDuration());
    if (const auto inner = std::dynamic_pointer_cast<IContainerPlaylistItem>(container))
        inner->SetInnerFadeDuration(fInstance->GetDefaultFadeDuration());
    // The container was made just now, so no player can be playing it and there is no playlist
    // metadata to pass along.
    ShowExtraPFLDialog(this, fInstance, container, false, nullptr);
}

// Several selected items are heard as one container. With one or none selected, the focused item
// is used instead, and only if it is playable.
void TPlaybackTreeView::PrelistenSelection() {
    if (!fInstance->GetFeatures().Contains(TOndalisFeature::mfExtraPFL))
        return;
    if (SelectedItems().size() > 1) {
        PrelistenCopy(GetSelection(), Translate("Selection PFL"));
    } else if (const IPlaylistItemPtr item = GetFocusedItem(); item && item->IsPlayable()) {
        ShowExtraPFLDialog(this, fInstance, item, IsPlayingItem(item), fPlaylist->GetMetadataOfItem(item));
    }
}

// Callers must make sure that exactly one item is selected: none or several raise the exception
// before the playlist is touched.
void TPlaybackTreeView::UnpackEmbeddedPlaylist() {
    const std::vector<IPlaylistItemPtr> items = SelectedItems();
    if (items.size() != 1)
        throw EAssertionFailed(QStringLiteral("Assertion failure"));
    fPlaylist->UnpackEmbeddedPlaylist(items.front());
}

// Changes the first selected item alone; its other options are kept because the set is read,
// altered by one option and written back.
void TPlaybackTreeView::SetItemOption(TPlaylistItemOption iOption, bool iOn) {
    const std::vector<IPlaylistItemPtr> items = SelectedItems();
    if (items.empty())
        return;
    TPlaylistItemOptions options = items.front()->GetOptions();
    if (iOn)
        options.Include(iOption);
    else
        options.Exclude(iOption);
    items.front()->SetOptions(options);
}

void TPlaybackTreeView::SetItemTiming(TTiming iTiming) {
    const std::vector<IPlaylistItemPtr> items = SelectedItems();
    if (!items.empty())
        items.front()->SetTiming(iTiming);
}

// Builds a new playlist of the focused item and its neighbour, in list order whichever side the
// neighbour is on: index 3 with offset -1 adds items 2 and 3. The result is empty, not null,
// without a focused item row or a neighbour, so callers test the count.
IPlaylistPtr TPlaybackTreeView::FocusedAndNeighbour(int iOffset) {
    auto result = std::dynamic_pointer_cast<IPlaylist>(fPlaylist->CreateEmpty());
    TListTreeNode* node = fModel->NodeOf(currentIndex());
    if (!currentIndex().isValid() || !IsItemNode(node))
        return result;
    // The neighbour is sought in the list that holds the item, so inside a container the pair
    // comes from the container's content.
    const IBaseListPtr list = GetParentList(node);
    TUpdateObject::TReadLocker lock(*list);
    const int index = list->IndexOf(node->Item);
    const int other = index + iOffset;
    if (index >= 0 && other >= 0 && other < list->GetCount())
        for (int i = std::min(index, other); i <= std::max(index, other); ++i)
            result->AddWithMetadata(list->GetListItem(i), list->GetListItemMetadata(i));
    return result;
}

IPlaylistPtr TPlaybackTreeView::GetFocusedAndPrevious() {
    return FocusedAndNeighbour(-1);
}

IPlaylistPtr TPlaybackTreeView::GetFocusedAndNext() {
    return FocusedAndNeighbour(1);
}

// A key that triggers automation returns early, so the tree does not also act on it. Escape checks
// stop before break: with both options set, only the stop happens. Keys with a modifier, or whose
// option is off, go to QTreeView as usual.
void TPlaybackTreeView::keyPressEvent(QKeyEvent* iEvent) {
    using O = TPlaylistGUIOption;
    if (iEvent->key() == Qt::Key_Space && iEvent->modifiers() == Qt::NoModifier &&
        fOptions.Contains(O::plgoSpacebarAutomationNext)) {
        fPlaylist->AutomationNext();
        return;
    }
    if (iEvent->key() == Qt::Key_Escape && iEvent->modifiers() == Qt::NoModifier) {
        if (fOptions.Contains(O::plgoEscapeAutomationStop)) {
            fPlaylist->AutomationStop();
            return;
        }
        if (fOptions.Contains(O::plgoEscapeAutomationBreak)) {
            fPlaylist->AutomationBreak();
            return;
        }
    }
    QTreeView::keyPressEvent(iEvent);
}
