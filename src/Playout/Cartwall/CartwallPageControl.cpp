/*
 * Runs one page of carts: it places them on the grid, drives their players, follows a play
 * sequence and reads page files. Calls and incoming messages mark what changed in fChanged or
 * fCartwallControlChanged, and the update pass in IncUpdateState then works out the current cart,
 * the sequence, the numbers and the modified flag from the carts and players as they stand.
 * Getters return what the last pass stored, so they can trail a player's state until the next one.
 * Public methods call each other while holding the page's lock, so that lock has to allow re-entry
 * by the same thread.
 */
#include "Playout/Cartwall/CartwallPageControl.h"

#include "Playout/Cartwall/AudioCartwallItem.h"
#include "Playout/Cartwall/CartwallTrigger.h"

#include "Playlist/Actions/ExecuteCommandAction.h"
#include "Playlist/Model/Playlist.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Messaging/MessageQueue.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/TextRoutines.h"

#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace {

// A cart that is fading out still counts as busy, both for closing it and for finding the current
// cart.
bool IsPlayingOrFading(TPlayerState iState) {
    return iState == TPlayerState::psPlaying || iState == TPlayerState::psFading;
}

// Right and bottom inclusive.
bool Overlap(const TCartwallRect& iA, const TCartwallRect& iB) {
    // Sharing a single column and row is enough: columns 0 to 1 and 1 to 2 meet in column 1, while
    // 0 to 1 and 2 to 3 do not meet.
    return iA.Left <= iB.Right && iB.Left <= iA.Right && iA.Top <= iB.Bottom && iB.Top <= iA.Bottom;
}

// Right and bottom exclusive, unlike Overlap: a rect with Left 2 and Right 4 holds columns 2 and
// 3. Carts keep their rects in this form.
bool Contains(const TCartwallRect& iRect, QPoint iCell) {
    return iCell.x() >= iRect.Left && iCell.x() < iRect.Right && iCell.y() >= iRect.Top &&
           iCell.y() < iRect.Bottom;
}

} // namespace

TCartwallPageControl::TCartwallPageControl(IInstanceDataPtr iInstance)
    : TPersistentListItem(std::move(iInstance)) {
    throw EAssertionFailed(QStringLiteral("Default constructor cannot be used"));
}

// The cart list is made on the same lock as the page. The cartwall is held weakly, so a page does
// not keep it alive, and each use has to lock the pointer and cope with null.
TCartwallPageControl::TCartwallPageControl(IInstanceDataPtr iInstance, const IMutexPtr& iLock,
                                           const ICartwallControlPtr& iCartwallControl,
                                           TCartPlayerFactory iPlayerFactory)
    : TPersistentListItem(iInstance, iLock), fItems(CreateObject<TActiveCartwallItemList>(iInstance, iLock)),
      fSequence(std::make_shared<TStringsAdapter>()), fCartwallControl(iCartwallControl),
      fPlayerFactory(std::move(iPlayerFactory)) {
    // TCartwallPageControlList listens for exactly this text to pass on changes of its pages, so
    // the two strings must stay equal.
    fChangeMessage = QStringLiteral("CARTWALLPAGE_CHANGE");
}

void TCartwallPageControl::AfterConstruction() {
    TPersistentListItem::AfterConstruction();
    // Has to wait until here: shared_from_this() does not work inside the constructor, as no
    // shared pointer owns the page yet.
    fItems->SetPageControl(std::static_pointer_cast<TCartwallPageControl>(shared_from_this()));
    // Gives IncUpdateState something to compare with, so that a new page starts out as unmodified.
    TakeUnmodifiedState();
}

void TCartwallPageControl::CreateMessageQueue() {
    fMessageQueue = std::make_unique<TDefaultMessageQueue>(fInstance, fMyClassName);
    // Changes of the list and its carts arrive through this queue, and those of the cartwall too,
    // because its grid size and numbering decide the carts' numbers. Players are added one by one
    // in CreatePlayer.
    fMessageQueue->BeginObserve(fItems);
    if (const ICartwallControlPtr control = fCartwallControl.lock())
        fMessageQueue->BeginObserve(control);
}

// Returns null when the page was made without a factory; its carts can then be placed and edited
// but have no player, which is why the other methods test for one. The new player gets the page's
// own mutex.
ICartPlayerControlPtr TCartwallPageControl::CreatePlayer(const IAudioCartwallItemPtr& iItem) {
    if (!fPlayerFactory)
        return nullptr;
    ICartPlayerControlPtr player = fPlayerFactory(
        iItem, GetMutex(), std::dynamic_pointer_cast<ICartwallPageControl>(shared_from_this()));
    // Without this the page would get neither the player's state changes nor its trigger reports.
    // StopObservingPlayer is the counterpart for a cart that leaves.
    if (player && fMessageQueue)
        fMessageQueue->BeginObserve(player);
    return player;
}

void TCartwallPageControl::StopObservingPlayer(const ICartPlayerControlPtr& iPlayer) {
    if (fMessageQueue)
        fMessageQueue->EndObserve(iPlayer);
}

// ---- fields ------------------------------------------------------------------------------

void TCartwallPageControl::SetModified(bool iValue) {
    TUpdateLocker lock(*this);
    // Comes before the early return on purpose: a page that is already unmodified may have been
    // edited since the last update pass, and with the old digest that pass would mark it as
    // modified again.
    if (!iValue)
        TakeUnmodifiedState();
    if (fModified == iValue)
        return;
    fModified = iValue;
    fChanged |= cdAll;
}

// Hands out a copy, so editing the result changes nothing on the page. To change the sequence,
// pass the edited list to SetSequence, which also marks the page as changed.
IStringsPtr TCartwallPageControl::GetSequence() {
    TReadLocker lock(*this);
    auto copy = std::make_shared<TStringsAdapter>();
    copy->Assign(fSequence);
    return copy;
}

void TCartwallPageControl::SetSequence(const IStringsPtr& iValue) {
    TUpdateLocker lock(*this);
    fSequence->Assign(iValue);
    fChanged |= cdAll;
}

// Null stands both for an index without metadata and for a cart without a player.
ICartPlayerControlPtr TCartwallPageControl::GetPlayerControl(int iIndex) {
    TReadLocker lock(*this);
    const IActiveCartwallItemMetadataPtr metadata = fItems->GetMetadata(iIndex);
    return metadata ? metadata->GetPlayerControl() : nullptr;
}

ICartPlayerControlPtr TCartwallPageControl::GetPlayerControlOfItem(const ICartwallItemPtr& iItem) {
    TReadLocker lock(*this);
    const int index = fItems->IndexOf(iItem);
    return index < 0 ? nullptr : GetPlayerControl(index);
}

// Reads both values under one lock, so the tick count belongs to the cart returned with it. With
// no current cart they are null and 0.
void TCartwallPageControl::GetCurrentItemEx(ICartwallItemPtr& oItem, qint64& oStartTickCount) {
    TReadLocker lock(*this);
    oItem = fCurrentItem;
    oStartTickCount = fCurrentItemStartTickCount;
}

// Skips carts without a player, so the indexes passed to iCall can have gaps. The walk itself
// takes no lock; a caller that needs a stable list holds the page's lock around it.
template <class F>
void TCartwallPageControl::ForEachPlayer(F&& iCall) {
    for (int i = 0; i < fItems->GetCount(); ++i)
        if (const ICartPlayerControlPtr player = GetPlayerControl(i))
            iCall(i, player);
}

// ---- placing carts -----------------------------------------------------------------------

ICartwallItemPtr TCartwallPageControl::GetItemAtPos(QPoint iCell) {
    // Should rects overlap, the cart that comes first in the list is returned.
    TReadLocker lock(*fItems);
    for (int i = 0; i < fItems->GetCount(); ++i)
        if (ICartwallItemPtr item = fItems->GetItem(i); Contains(item->GetRect(), iCell))
            return item;
    return nullptr;
}

// Searches row by row from iFrom to the end of the grid, without wrapping back to the start. oCell
// is written only when the result is true.
bool TCartwallPageControl::GetFirstFreeSpot(QPoint iFrom, QPoint& oCell) {
    TReadLocker lock(*this);
    const ICartwallControlPtr control = fCartwallControl.lock();
    if (!control)
        return false;
    const int width = control->GetGridWidth();
    const int height = control->GetGridHeight();
    for (int row = std::max(iFrom.y(), 0); row < height; ++row) {
        // Only the first row begins at iFrom's column. From (3, 1) on a grid 5 wide the order is
        // (3, 1), (4, 1), (0, 2) and so on. Negative coordinates are raised to 0.
        for (int column = row == iFrom.y() ? std::max(iFrom.x(), 0) : 0; column < width; ++column) {
            if (!GetItemAtPos(QPoint(column, row))) {
                oCell = QPoint(column, row);
                return true;
            }
        }
    }
    return false;
}

// iRect has inclusive right and bottom edges, while the carts' rects have exclusive ones. Nothing
// is moved unless the cart is on this page and the target is clear of the other carts.
bool TCartwallPageControl::PositionItem(const ICartwallItemPtr& iItem, const TCartwallRect& iRect) {
    TReadLocker lock(*fItems);
    if (!iItem || fItems->IndexOf(iItem) < 0)
        return false;
    for (int i = 0; i < fItems->GetCount(); ++i) {
        const ICartwallItemPtr other = fItems->GetItem(i);
        // A cart may move onto cells that it covers itself.
        if (other == iItem)
            continue;
        const TCartwallRect rect = other->GetRect();
        // Brings the stored rect to inclusive edges first. A neighbour at {2, 0, 4, 2} becomes {2,
        // 0, 3, 1}, so a target of {0, 0, 1, 1} beside it is accepted; without the subtraction,
        // carts that merely touch would count as overlapping.
        if (Overlap({rect.Left, rect.Top, rect.Right - 1, rect.Bottom - 1}, iRect))
            return false;
    }
    // The cart's own lock is held across the four setters, so a reader that locks the cart does
    // not see it half moved.
    TUpdateLocker update(*iItem);
    iItem->SetLeft(iRect.Left);
    iItem->SetTop(iRect.Top);
    // Inclusive edges again: columns 0 to 1 make a width of 1 - 0 + 1 = 2.
    iItem->SetWidth(iRect.Right - iRect.Left + 1);
    iItem->SetHeight(iRect.Bottom - iRect.Top + 1);
    return true;
}

bool TCartwallPageControl::AddPlaylistItems(const IPlaylistPtr& iPlaylist, QPoint iCell, bool iReplaceFirst) {
    TUpdateLocker lock(*this);
    const ICartwallControlPtr control = fCartwallControl.lock();
    if (!control || !iPlaylist)
        return false;
    bool result = false;
    const int count = iPlaylist->GetCount();
    for (int i = 0; i < count; ++i) {
        // Only the first playlist item may replace a cart, and only one that is neither playing
        // nor fading. If the old cart stays, the search below moves on to the next free cell.
        if (i == 0 && iReplaceFirst)
            if (const ICartwallItemPtr old = GetItemAtPos(iCell); old && CanCloseItem(old)) {
                fItems->Remove(old);
                fChanged |= cdCPItems;
            }
        QPoint cell;
        if (!GetFirstFreeSpot(iCell, cell))
            return false;
        // The largest size up to the default whose cells are all free.
        const auto fits = [&](int iWidth, int iHeight) {
            for (int y = cell.y(); y < cell.y() + iHeight; ++y)
                for (int x = cell.x(); x < cell.x() + iWidth; ++x)
                    if (GetItemAtPos(QPoint(x, y)))
                        return false;
            return true;
        };
        // Width is given up last: a default of 2 by 2 is tried as 2x2, 2x1, 1x2 and 1x1. As the
        // start cell is known to be free, 1x1 fits, and size stays empty only if a default
        // dimension is below 1.
        std::optional<QPoint> size;
        for (int width = control->GetDefaultWidth(); width >= 1 && !size; --width)
            for (int height = control->GetDefaultHeight(); height >= 1 && !size; --height)
                if (fits(width, height))
                    size = QPoint(width, height);
        if (!size)
            continue;
        const auto cart = CreateObject<TAudioCartwallItem>(fInstance, iPlaylist->GetItem(i));
        cart->SetRect({cell.x(), cell.y(), cell.x() + size->x(), cell.y() + size->y()});
        // Has to happen before the next round, whose GetFirstFreeSpot sees the cells as taken only
        // once the cart is in the list.
        fItems->Add(std::static_pointer_cast<IAudioCartwallItem>(cart));
        fChanged |= cdCPItems;
        result = true;
    }
    return result;
}

// ---- playing -----------------------------------------------------------------------------

int TCartwallPageControl::GetActiveItemCount() {
    TReadLocker lock(*this);
    int count = 0;
    ForEachPlayer([&](int, const ICartPlayerControlPtr& iPlayer) {
        if (iPlayer->GetState() == TPlayerState::psPlaying)
            ++count;
    });
    return count;
}

// Clicks the sequence's current cart and then its next one. With nothing playing there is no
// current cart, and the next is the first stopped cart of the sequence, so the first call clicks
// that one.
void TCartwallPageControl::StartNext() {
    TUpdateLocker lock(*this);
    // Both as the last update pass found them: the click on the current cart changes
    // nothing of what comes next.
    const ICartwallItemPtr current = fCurrentInSequence;
    const ICartwallItemPtr next = fNextInSequence;
    if (current)
        if (const ICartPlayerControlPtr player = GetPlayerControlOfItem(current))
            player->Click();
    if (next)
        if (const ICartPlayerControlPtr player = GetPlayerControlOfItem(next))
            player->Click();
}

void TCartwallPageControl::StopAll() {
    TUpdateLocker lock(*this);
    ForEachPlayer([](int, const ICartPlayerControlPtr& iPlayer) { iPlayer->StopOrFadeOut(); });
}

void TCartwallPageControl::FadeOutAll() {
    TUpdateLocker lock(*this);
    ForEachPlayer([](int, const ICartPlayerControlPtr& iPlayer) { iPlayer->FadeOut(); });
}

// True as well for a cart that has no player or is not on this page.
bool TCartwallPageControl::CanCloseItem(const ICartwallItemPtr& iItem) {
    TReadLocker lock(*this);
    const ICartPlayerControlPtr player = GetPlayerControlOfItem(iItem);
    return !player || !IsPlayingOrFading(player->GetState());
}

// Runs the triggers of one cart that match iCondition, in list order. The cart is looked up by
// object ID and may have left the page since its player sent the report; then nothing runs.
void TCartwallPageControl::ExecuteTriggers(TObjectID iItem, TCartwallTriggerCondition iCondition) {
    const int index = fItems->IndexOfID(iItem);
    if (index < 0)
        return;
    const ICartwallItemPtr cart = fItems->GetItem(index);
    const ICartwallTriggerListPtr triggers = cart->GetTriggers();
    TReadLocker triggersLock(*triggers);
    for (int i = 0; i < triggers->GetCount(); ++i) {
        const ICartwallTriggerPtr trigger = triggers->GetItem(i);
        if (trigger->GetCondition() != iCondition)
            continue;
        // Stays null if the trigger names no cart, an ID that is not on this page or a cart
        // without a player. The action on it is then skipped, but the additional actions below
        // still run.
        ICartPlayerControlPtr other;
        if (const QString id = trigger->GetOtherItem(); !id.isEmpty())
            if (const ICartwallItemPtr otherItem = fItems->FindByUniqueID(id))
                other = GetPlayerControlOfItem(otherItem);
        switch (trigger->GetAction()) {
        case TCartwallTriggerAction::taStartItem:
            if (other)
                other->Play();
            break;
        case TCartwallTriggerAction::taStopItem:
            if (other)
                other->Stop();
            break;
        case TCartwallTriggerAction::taFadeOutItem:
            if (other)
                other->FadeOut();
            break;
        case TCartwallTriggerAction::taStopAllOnThisPage:
            ForEachPlayer([&](int iIndex, const ICartPlayerControlPtr& iPlayer) {
                // Spares the cart that owns the trigger; otherwise a trigger on start would stop
                // the very cart that has just started.
                if (iIndex != index)
                    iPlayer->StopOrFadeOut();
            });
            break;
        case TCartwallTriggerAction::taFadeOutAllOnThisPage:
            ForEachPlayer([&](int iIndex, const ICartPlayerControlPtr& iPlayer) {
                if (iIndex != index)
                    iPlayer->FadeOut();
            });
            break;
        case TCartwallTriggerAction::taNothing:
            break;
        }
        const IActionListPtr actions = trigger->GetAdditionalActions();
        {
            // Their commands say that they come from this cart, for whoever refuses one.
            TReadLocker actionsLock(*actions);
            // Set again on each run, so the text carries the cart's present caption, and before
            // ExecuteAsync, so it is in place when the commands run.
            for (int a = 0; a < actions->GetCount(); ++a)
                if (const auto command =
                        std::dynamic_pointer_cast<TExecuteCommandAction>(actions->GetItem(a)))
                    command->SetSource(QStringLiteral("cartwall (%1)").arg(cart->GetCaption()));
        }
        actions->ExecuteAsync(0, 0);
    }
}

// ---- messages and the update pass --------------------------------------------------------

void TCartwallPageControl::DoProcessMessage(const IBaseMessagePtr& iMessage) {
    TPersistentListItem::DoProcessMessage(iMessage);
    const QString& type = iMessage->GetMessageType();
    if (iMessage->GetSender() == fItems->GetObjectID()) {
        if (type == QLatin1String("CARTWALLITEMS_CHANGE"))
            fChanged |= cdCPItems;
        else if (type == QLatin1String("CARTWALLITEMS_ITEMCHANGE"))
            fChanged |= cdCPItem;
    } else if (type == QLatin1String("CARTPLAYERCONTROL_CHANGE")) {
        fChanged |= cdCPPlayer;
    } else if (type == QLatin1String("CARTPLAYERCONTROL_TRIGGERS")) {
        // The data holds the cart's object ID and then the condition as a number. The number is
        // checked against the enum's range before the cast, so a value outside it is dropped.
        if (iMessage->GetDataCount() >= 2) {
            const int condition = iMessage->GetData(1).toInt();
            if (condition >= 0 && condition < EnumCount<TCartwallTriggerCondition>())
                ExecuteTriggers(iMessage->GetData(0).toLongLong(), TCartwallTriggerCondition(condition));
        }
    } else if (type == QLatin1String("CARTWALLCONTROL_CHANGE")) {
        // Kept apart from fChanged, since the page itself has not changed; HasChanges turns it
        // into an update pass.
        fCartwallControlChanged = true;
    }
}

// Asking uses the flag up, so one change of the cartwall asks for one pass. oFlag is only ever
// raised here, which keeps the base's answer intact.
void TCartwallPageControl::HasChanges(bool& oFlag) {
    TPersistentListItem::HasChanges(oFlag);
    if (fCartwallControlChanged) {
        fCartwallControlChanged = false;
        oFlag = true;
    }
}

void TCartwallPageControl::IncUpdateState() {
    TPersistentListItem::IncUpdateState();
    UpdateCurrentItem();
    UpdateSequence();
    UpdateNumbers();
    // Compared only while the page is unmodified. Undoing an edit by hand therefore does not clear
    // the flag; that takes SetModified(false) or a load.
    if (!fModified && StoredDigest() != fHashBeforeModified) {
        fModified = true;
        fChanged |= cdAll;
    }
}

void TCartwallPageControl::UpdateCurrentItem() {
    fCurrentItem = nullptr;
    fCurrentItemStartTickCount = 0;
    ForEachPlayer([&](int iIndex, const ICartPlayerControlPtr& iPlayer) {
        if (!IsPlayingOrFading(iPlayer->GetState()))
            return;
        const ISourceControlPtr source = iPlayer->GetCurrentSourceControl();
        const qint64 start = source ? source->GetStartTickCount() : 0;
        // The latest start wins, and on a tie the cart that comes first in the list. Since the
        // comparison starts from 0, a player without a source, or with a start of 0, cannot become
        // current.
        if (start > fCurrentItemStartTickCount) {
            fCurrentItem = fItems->GetItem(iIndex);
            fCurrentItemStartTickCount = start;
        }
    });
}

// The current cart is the last playing one in sequence order, and the next is the first stopped
// one after it. With A and B playing, C fading and D stopped, current is B and next is D. The
// search does not wrap, so after the last entry there is no next cart.
void TCartwallPageControl::UpdateSequence() {
    fCurrentInSequence = nullptr;
    fNextInSequence = nullptr;
    // No value for an ID that is not on the page or a cart without a player. Such an entry equals
    // neither state below and is passed over.
    const auto stateOf = [&](const ICartwallItemPtr& iItem) {
        const ICartPlayerControlPtr player = iItem ? GetPlayerControlOfItem(iItem) : nullptr;
        return player ? std::optional<TPlayerState>(player->GetState()) : std::nullopt;
    };
    int current = -1;
    for (int i = 0; i < fSequence->GetCount(); ++i) {
        const ICartwallItemPtr item = fItems->FindByUniqueID(fSequence->GetItem(i));
        if (stateOf(item) == TPlayerState::psPlaying) {
            fCurrentInSequence = item;
            current = i;
        }
    }
    for (int i = current + 1; i < fSequence->GetCount(); ++i) {
        const ICartwallItemPtr item = fItems->FindByUniqueID(fSequence->GetItem(i));
        if (stateOf(item) == TPlayerState::psStopped) {
            fNextInSequence = item;
            break;
        }
    }
}

void TCartwallPageControl::UpdateNumbers() {
    const ICartwallControlPtr control = fCartwallControl.lock();
    if (!control)
        return;
    const TCartwallNumbering numbering = control->GetNumbering();
    const int width = control->GetGridWidth();
    const int height = control->GetGridHeight();
    std::vector<ICartwallItemPtr> carts;
    carts.reserve(std::size_t(std::max(0, fItems->GetCount())));
    for (int i = 0; i < fItems->GetCount(); ++i)
        carts.push_back(fItems->GetItem(i));
    switch (numbering) {
    case TCartwallNumbering::cnNone:
        for (const ICartwallItemPtr& cart : carts)
            cart->SetIndex(0);
        break;
    case TCartwallNumbering::cnLeftToRight:
    case TCartwallNumbering::cnTopToBottom: {
        std::vector<qint32> given;
        for (const ICartwallItemPtr& cart : carts) {
            const TCartwallRect rect = cart->GetRect();
            // Numbers the grid cell of the cart's top left corner, counting from 1. On a grid 5
            // wide and 4 high, a cart at Left 2, Top 1 gets 1 * 5 + 2 + 1 = 8 by rows and 2 * 4 +
            // 1 + 1 = 10 by columns.
            qint32 number = numbering == TCartwallNumbering::cnLeftToRight
                                ? rect.Top * width + rect.Left + 1
                                : rect.Left * height + rect.Top + 1;
            // A number is given once: a later cart that works out to the same one gets 0, as in
            // cnNone.
            if (number == 0 || std::find(given.begin(), given.end(), number) != given.end())
                number = 0;
            else
                given.push_back(number);
            cart->SetIndex(number);
        }
        break;
    }
    case TCartwallNumbering::cnLeftToRightOccupied:
    case TCartwallNumbering::cnTopToBottomOccupied: {
        // Rects are read once, before sorting. The carts have their own locks, and a rect that
        // changed between two comparisons would upset the sort.
        std::vector<std::pair<TCartwallRect, ICartwallItemPtr>> sorted;
        sorted.reserve(carts.size());
        for (const ICartwallItemPtr& cart : carts)
            sorted.emplace_back(cart->GetRect(), cart);
        const bool rows = numbering == TCartwallNumbering::cnLeftToRightOccupied;
        std::stable_sort(sorted.begin(), sorted.end(), [rows](const auto& iA, const auto& iB) {
            const auto key = [rows](const TCartwallRect& iRect) {
                // Only occupied places count. Carts at (Left, Top) of (4, 0), (0, 1) and (2, 0)
                // get 2, 3 and 1 by rows, but 3, 1 and 2 by columns. Equal corners keep their list
                // order.
                return rows ? std::pair(iRect.Top, iRect.Left) : std::pair(iRect.Left, iRect.Top);
            };
            return key(iA.first) < key(iB.first);
        });
        qint32 number = 0;
        for (const auto& [rect, cart] : sorted)
            cart->SetIndex(++number);
        break;
    }
    }
}

// Carts of another kind, or without a playlist item, add nothing of their own. While the page is
// unmodified this runs on each update pass, so its cost grows with the number of audio carts.
QString TCartwallPageControl::StoredDigest() {
    QString text = GetHash(0);
    for (int i = 0; i < fItems->GetCount(); ++i)
        if (const auto cart = std::dynamic_pointer_cast<IAudioCartwallItem>(fItems->GetItem(i)))
            if (const IPlaylistItemPtr item = cart->GetPlaylistItem())
                text += item->GetHash(0);
    return MD5Hex(text);
}

// Makes the present content the one that counts as unmodified. It leaves fModified alone; callers
// reset that themselves.
void TCartwallPageControl::TakeUnmodifiedState() {
    TUpdateLocker lock(*this);
    fHashBeforeModified = StoredDigest();
}

// ---- files -------------------------------------------------------------------------------

void TCartwallPageControl::AfterLoad() {
    TPersistentListItem::AfterLoad();
    TakeUnmodifiedState();
    if (fModified) {
        fModified = false;
        fChanged |= cdAll;
    }
}

void TCartwallPageControl::LoadFromFile(const QString& iFilename) {
    // The document is read before the page is locked, so a file that cannot be read or has no root
    // element ends in an exception with the page untouched.
    const ISXMLDocumentPtr document = fInstance->GetFactory().CreateXMLDocument();
    document->LoadFromFile(iFilename);
    const ISXMLNodePtr root = document->GetDocumentElement();
    if (!root)
        throw EXMLError(QStringLiteral("No document element in %1").arg(iFilename));
    TUpdateLocker lock(*this);
    const QFileInfo file(iFilename);
    // The older form is recognised by its file extension, in any letter case. Its first CartWall
    // element is loaded and the caption comes from the file name, "Morning.v2.kxc" giving
    // "Morning.v2"; only the other branch stores the file name.
    if (file.suffix().compare(QLatin1String("kxc"), Qt::CaseInsensitive) == 0) {
        const ISXMLNodeListPtr children = root->GetChildNodes();
        for (int i = 0; i < children->GetCount(); ++i) {
            if (children->GetItem(i)->GetNodeName() == QLatin1String("CartWall")) {
                LoadFromV4XML(children->GetItem(i));
                SetCaption(file.completeBaseName());
                break;
            }
        }
    } else {
        LoadFromXML(root);
        SetFilename(iFilename);
    }
    // Has to come last, because loading changes the content and the digest must be taken from the
    // finished page.
    SetModified(false);
}

void TCartwallPageControl::LoadFromV4XML(const ISXMLNodePtr& iElement) {
    TUpdateLocker lock(*this);
    fItems->Clear();
    fChanged |= cdCPItems;
    const ISXMLNodeListPtr children = iElement->GetChildNodes();
    const int slotCount = children->GetCount();
    // Indexed by child position, with entries also for nodes that yield no cart, so that the
    // positions stored in triggers still match.
    std::vector<QString> slotIDs(static_cast<std::size_t>(slotCount));
    std::vector<ICartwallTriggerPtr> created;
    for (int p = 0; p < slotCount; ++p) {
        const ISXMLNodePtr cartSlot = children->GetItem(p);
        if (cartSlot->GetNodeName() != QLatin1String("CartSlot"))
            continue;
        ICartwallItemPtr cart;
        const ISXMLNodeListPtr parts = cartSlot->GetChildNodes();
        for (int i = 0; i < parts->GetCount(); ++i) {
            const ISXMLNodePtr part = parts->GetItem(i);
            if (part->GetNodeName() == QLatin1String("Stack")) {
                const auto stack = CreateObject<TTemporaryPlaylist>(fInstance, false);
                stack->LoadFromXML(part);
                if (stack->GetCount() == 0)
                    continue;
                // Carts are packed into the free cells one by one, each 1 by 1, so a slot without
                // a cart leaves no gap on the page. Only the first item of the stack is used.
                QPoint cell;
                if (!GetFirstFreeSpot(QPoint(0, 0), cell))
                    break;
                const auto audio = CreateObject<TAudioCartwallItem>(fInstance, stack->GetItem(0));
                audio->SetRect({cell.x(), cell.y(), cell.x() + 1, cell.y() + 1});
                cart = audio;
                fItems->Add(cart);
                // Triggers are read only when a stack before them in the same slot has produced a
                // cart.
                slotIDs[std::size_t(p)] = CartwallItemID(cart);
            } else if (part->GetNodeName() == QLatin1String("Triggers") && cart) {
                const ISXMLNodeListPtr triggers = part->GetChildNodes();
                for (int t = 0; t < triggers->GetCount(); ++t) {
                    const ISXMLNodePtr element = triggers->GetItem(t);
                    if (element->GetNodeName() != QLatin1String("Trigger"))
                        continue;
                    const QString type = element->GetAttribute(QStringLiteral("type"));
                    TCartwallTriggerAction action;
                    if (type == QLatin1String("START"))
                        action = TCartwallTriggerAction::taStartItem;
                    else if (type == QLatin1String("STOP"))
                        action = TCartwallTriggerAction::taStopItem;
                    else if (type == QLatin1String("FADE"))
                        action = TCartwallTriggerAction::taFadeOutItem;
                    else
                        continue;
                    const auto trigger = CreateObject<TCartwallTrigger>(fInstance);
                    trigger->SetCondition(TCartwallTriggerCondition::tcOnStart);
                    trigger->SetAction(action);
                    trigger->SetOtherItem(element->GetAttribute(QStringLiteral("player")));
                    cart->GetTriggers()->Add(std::static_pointer_cast<ICartwallTrigger>(trigger));
                    created.push_back(trigger);
                }
            }
        }
    }
    // The older form names a trigger's target by the position of its slot.
    for (const ICartwallTriggerPtr& trigger : created) {
        bool ok = false;
        const int target = trigger->GetOtherItem().toInt(&ok);
        if (ok && target >= 0 && target < slotCount)
            trigger->SetOtherItem(slotIDs[std::size_t(target)]);
    }
}
