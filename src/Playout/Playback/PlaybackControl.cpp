/*
 * Runs one playlist on the air: it decides which entry each player holds, when the next one starts
 * and when an entry becomes history. Almost every operation changes state under the playlist's
 * lock; IncUpdateState then repeats Sweep until nothing changes, taking either the automation
 * steps or the assist steps. The update thread, player messages and the list hooks do little
 * themselves: they free players or call Invalidate, and leave the choice of what comes next to
 * that pass. An entry's progress lives in its metadata record (normal, playing, history), so
 * players can be closed and refilled without losing it. fLiquidator takes over sources that must
 * go on sounding after their player has been given to another entry. Methods without a lock of
 * their own, such as the Automation and Assist steps, expect the caller to hold it.
 */
#include "Playout/Playback/PlaybackControl.h"

#include "Classes/Audio/AudioDeviceConfig.h"
#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/InstanceRoutines.h"
#include "Classes/Instance/Module.h"
#include "Classes/Instance/RemoteController.h"
#include "Classes/Interfaces/Playlist/CommandPlaylistItemInterface.h"
#include "Classes/Interfaces/Playlist/ContainerPlaylistItemInterface.h"
#include "Classes/Logging/BugReport.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Messaging/MessageQueue.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/DateTime.h"
#include "Classes/Routines/PathRoutines.h"
#include "Playlist/Actions/StandardActionList.h"
#include "Playlist/Items/DummyPlaylistItem.h"
#include "Playlist/Items/InfiniteSilencePlaylistItem.h"
#include "Playlist/Model/PlaylistRoutines.h"
#include "Playlist/Model/RecycleBinPlaylist.h"
#include "Playout/SourceControls/OnAirSourceControl.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

const QString cCategory = QStringLiteral("Ondalis");

using PS = TPlayerState;
using PO = TPlayerControlOption;
using PIS = TPlaylistItemState;
using SF = TPlaylistItemStatusFlag;
using IO = TPlaylistItemOption;
using PBO = TPlaybackControlOption;

// $0CCF: what a playlist does unless its settings say otherwise.
const TPlaybackControlOptions cDefaultOptions{PBO::plcoAllowAutomation, PBO::plcoAutomationSinglePlayer,
                                              PBO::plcoCleanUpHistory,  PBO::plcoCleanUpHistoryTop,
                                              PBO::plcoAutoSaveEvents,  PBO::plcoUseRecycleBin,
                                              PBO::plcoHandleFixedTime, PBO::plcoFixedTimeWaitHard};

// A fixed start nearer than this is waited for; a later one gets silence in front of it.
constexpr TTimeValue cShortWait = 0.5;
// Milliseconds between two rounds of the update thread; UpdatePass may shorten a single wait but
// not lengthen it.
constexpr std::uint32_t cUpdateCycle = 100;

// A null item counts as having no option, so callers can pass the item of an empty player
// directly.
bool HasOption(const IPlaylistItemPtr& iItem, TPlaylistItemOption iOption) {
    return iItem && iItem->GetOptions().Contains(iOption);
}

// What an entry shows of the state of the player that holds it.
TPlaybackState PlaybackStateOf(TPlayerState iState) {
    using PB = TPlaybackState;
    // A stopped player shows the same as a loaded one. States without a case of their own, such as
    // psEmpty and psLoading, show as pbsNone.
    switch (iState) {
    case PS::psLoaded:
    case PS::psStopped:
        return PB::pbsBuffered;
    case PS::psPlaying:
        return PB::pbsPlaying;
    case PS::psFading:
        return PB::pbsFading;
    case PS::psEOF:
        return PB::pbsEOF;
    case PS::psError:
        return PB::pbsError;
    case PS::psPaused:
        return PB::pbsPaused;
    default:
        return PB::pbsNone;
    }
}

// A pass that keeps reporting changes would hold the lock for good; far beyond what any
// playlist needs, it gives up and says so.
constexpr int cMaxSweeps = 10000;

} // namespace

// Index 2 gives "standard2.kxe" in the instance's root folder. CreateEventList tries this name
// before the "standard.kxe" that all playlists share.
QString StandardEventListFilename(const IInstanceDataPtr& iInstance, int iIndex) {
    return IncludeTrailingDelimiter(iInstance->GetRootFolder()) +
           QStringLiteral("standard%1.kxe").arg(iIndex);
}

// Only the index is stored here. Whatever needs the finished object, such as weak_from_this for
// the update thread, waits for AfterConstruction.
TPlaybackControl::TPlaybackControl(IInstanceDataPtr iInstance, int iIndex)
    : TBasePlaybackControl(std::move(iInstance)), fIndex(iIndex) {}

void TPlaybackControl::AfterConstruction() {
    TBasePlaybackControl::AfterConstruction();
    // IncUpdateState returns early while fLiquidator is null. From here on a pass can run, and
    // AssistCheckLinks uses fLinkedItems without a null test, so both have to exist before
    // ReadConfig starts changing settings and players.
    fLiquidator = std::make_unique<TSourceLiquidator>(fInstance);
    fLinkedItems = CreateObject<TTemporaryPlaylist>(fInstance, false);
    fToRecycleBin = CreateObject<TTemporaryPlaylist>(fInstance, false);
    ReadConfig();
    CreateEventList();
    // The thread gets a weak pointer to its owner, since a strong one would keep the playlist
    // alive for as long as the thread runs. It is started last, when settings, players and event
    // list are in place for its first pass.
    fUpdateThread = std::make_unique<TSimpleThread>(
        true, [this, owner = weak_from_this()] { UpdateThreadProc(owner); },
        QStringLiteral("TPlaybackControl UpdateThread %1").arg(fIndex), TThreadPriority::tpNormal);
    fUpdateThread->Start();
}

// Reads the settings of the section "Playlist" plus index, for example "Playlist1". Negative
// values for history count, grace period and player count are raised to 0.
void TPlaybackControl::ReadConfig() {
    const IConfigurationPtr config = fInstance->GetConfig();
    const QString section = QStringLiteral("Playlist%1").arg(fIndex);
    int players = 2;
    int prebuffer = 5;
    {
        TUpdateLocker lock(*this);
        // cDefaultOptions supplies the bits for options that the section does not set.
        fOptions = TPlaybackControlOptions::FromBits(
            RttiSetFromConfig(EnumType<TPlaybackControlOption>(),
                              config->ReadSectionValues(cCategory, section), cDefaultOptions.Bits()));
        fMaxHistoryCount =
            std::max(0, config->ReadInteger(cCategory, section, QStringLiteral("MaxHistoryCount"), 0));
        fGracePeriod = std::max(0, config->ReadInteger(cCategory, section, QStringLiteral("GracePeriod"), 0));
        prebuffer = config->ReadInteger(cCategory, section, QStringLiteral("PrebufferCount"), 5);
        players = std::max(0, config->ReadInteger(cCategory, section, QStringLiteral("PlayerCount"), 2));
    }
    // Both setters do more than store a number, so they run after the block above has given up its
    // lock; the values travel in the two locals.
    SetPrebufferCount(prebuffer);
    SetPlayerCount(players);
}

void TPlaybackControl::CreateEventList() {
    // Without an events module fEventList stays null, which is why the message handling, loading
    // and saving each test it before use.
    if (!FindModule<IEventsModule>(fInstance))
        return;
    const IEventListPtr list = CreateObject<TEventList>(fInstance);
    QString file = fInstance->GetConfig()->ReadString(cCategory, QStringLiteral("Playlist%1").arg(fIndex),
                                                      QStringLiteral("DefaultEventList"), QString());
    // The configured file wins, then the playlist's own standard file, then the shared one.
    // Existence is checked for the two standard names alone; a configured file that is not there
    // ends in the handler below.
    if (file.isEmpty()) {
        const QString own = StandardEventListFilename(fInstance, fIndex);
        const QString shared =
            IncludeTrailingDelimiter(fInstance->GetRootFolder()) + QStringLiteral("standard.kxe");
        if (QFileInfo::exists(own))
            file = own;
        else if (QFileInfo::exists(shared))
            file = shared;
    }
    // A list that cannot be loaded is logged and still installed, so the playlist starts up with
    // whatever the list then holds.
    if (!file.isEmpty()) {
        try {
            list->LoadFromFile(file);
        } catch (const std::exception& e) {
            fInstance->GetLogger()->SystemLog(
                TLogCategory::lcError,
                QStringLiteral("Error loading event list: %1").arg(ExceptionMessage(e)));
        }
    }
    {
        TUpdateLocker lock(*this);
        fEventList = list;
    }
    // Observing starts after fEventList is set, because DoProcessMessage passes an event on to
    // HandleEvent only when the field is filled.
    fMessageQueue->BeginObserve(list);
}

// The order matters: first the sources of new work end (messages, update thread, prebuffering),
// then the entries go, then the players, and the liquidator after them. The base class comes last
// because the steps before it still use the list.
void TPlaybackControl::BeforeDestruction() {
    if (fMessageQueue) {
        if (fEventList)
            fMessageQueue->EndObserve(fEventList);
        if (const IRemoteControllerPtr remote = fInstance->GetRemoteController())
            fMessageQueue->EndObserve(remote);
    }
    // Waited for without holding the playlist's lock. UpdatePass takes that lock, so waiting under
    // it could block both threads for good.
    if (fUpdateThread)
        fUpdateThread->TerminateAndWait();
    StopPrebuffering();
    // From here IncUpdateState does nothing and DoCanDelete no longer refuses entries held by a
    // running player. Without the mark Clear could leave such entries behind and the pass would go
    // on loading players.
    MarkDeleting();
    {
        TUpdateLocker lock(*this);
        Clear();
    }
    // The players are moved out under the lock but unobserved and released outside it. Anything
    // that looks at fPlayer meanwhile finds an empty list rather than players being torn down.
    std::vector<TPlayerPtr> players;
    {
        TUpdateLocker lock(*this);
        players.swap(fPlayer);
    }
    for (const TPlayerPtr& player : players)
        if (fMessageQueue)
            fMessageQueue->EndObserve(player);
    players.clear();
    fLiquidator.reset();
    TBasePlaybackControl::BeforeDestruction();
}

void TPlaybackControl::CreateMessageQueue() {
    // Below normal: the players' changes are taken up after what sounds has been served.
    fMessageQueue = std::make_unique<TThreadMessageQueue>(fInstance, fMyClassName, TThreadPriority::tpLower);
    if (const IRemoteControllerPtr remote = fInstance->GetRemoteController())
        fMessageQueue->BeginObserve(remote);
}

// Turns messages into work for the pass. A player's change merely invalidates the playlist, and
// the pass then reads the players' present state, so several messages in a row do no harm.
void TPlaybackControl::DoProcessMessage(const IBaseMessagePtr& iMessage) {
    const QString& type = iMessage->GetMessageType();
    // A change message without data counts as a real change. One whose first value is ptErrorCheck
    // does not wake the pass and goes on to the base class.
    if (type == cPlayerControlChange &&
        (iMessage->GetDataCount() == 0 || iMessage->GetData(0).toInt() != int(TPlayerType::ptErrorCheck))) {
        Invalidate();
        return;
    }
    if (type == QLatin1String("EVENTLIST_EVENT") && fEventList) {
        HandleEvent(iMessage);
        return;
    }
    if (type == QLatin1String("EXECUTE")) {
        // An EXECUTE message without a command text is consumed without effect.
        if (iMessage->GetDataCount() > 0)
            ExecuteCommand(iMessage->GetData(0).toString());
        return;
    }
    TBasePlaybackControl::DoProcessMessage(iMessage);
}

// The first value of the message is the event's ID, the optional second one forces execution. An
// ID that the list no longer knows is ignored, as the event may have been removed since the
// message was sent.
void TPlaybackControl::HandleEvent(const IBaseMessagePtr& iMessage) {
    if (iMessage->GetDataCount() < 1)
        return;
    const auto event =
        std::dynamic_pointer_cast<IEventListItem>(fEventList->FindByID(iMessage->GetData(0).toLongLong()));
    if (!event)
        return;
    const bool forced = iMessage->GetDataCount() > 1 && iMessage->GetData(1).toBool();
    // An unforced event needs the flag for the mode the playlist is in: with automation on, an
    // event marked for assist alone is passed over. A forced event runs in both modes.
    if (!forced && !(event->GetRunInAutomation() && fAutomation) &&
        !(event->GetRunInAssist() && !fAutomation))
        return;
    fInstance->GetLogger()->SystemLog(TLogCategory::lcInfo,
                                      QStringLiteral("Executing event %1").arg(event->GetDescription()));
    try {
        // The actions run asynchronously, so the message queue does not wait for them. An event
        // without an action list does nothing.
        if (const IActionListPtr actions = event->GetActions())
            actions->ExecuteAsync(fIndex, 0);
    } catch (const std::exception&) {
        // An event that cannot be started is skipped; the debug mode keeps a report of it.
        SaveBugReportInDebugMode(fInstance);
    }
}

// ---- desktop files -----------------------------------------------------------------------

void TPlaybackControl::LoadFromXMLEx(const ISXMLNodePtr& iXML) {
    // One lock spans all children, so other threads do not see the new entries together with the
    // old event list. Nodes with other names are skipped, and an EventList node is skipped when
    // the playlist has no event list.
    TUpdateLocker lock(*this);
    const ISXMLNodeListPtr children = iXML->GetChildNodes();
    for (int i = 0; i < children->GetCount(); ++i) {
        const ISXMLNodePtr child = children->GetItem(i);
        const QString name = child->GetNodeName();
        if (name == QLatin1String("Playlist"))
            LoadFromXML(child);
        else if (name == QLatin1String("EventList") && fEventList)
            fEventList->LoadFromXML(child);
    }
}

ISXMLNodePtr TPlaybackControl::SaveAsXMLEx(const ISXMLDocumentPtr& iDocument) {
    TReadLocker lock(*this);
    ISXMLNodePtr element = iDocument->CreateElement(QStringLiteral("PlaybackControl"));
    // Filter 0: the items' metadata (their IDs and states, history among them) goes in too.
    element->AppendChild(SaveAsXML(iDocument, 0));
    // The event list is written only with plcoSaveEvents, whereas LoadFromXMLEx takes one whenever
    // the file contains it.
    if (fEventList && fOptions.Contains(PBO::plcoSaveEvents))
        element->AppendChild(fEventList->SaveAsXML(iDocument, 0));
    return element;
}

// ---- players -----------------------------------------------------------------------------

int TPlaybackControl::GetPlayerCount() {
    TReadLocker lock(*this);
    return int(fPlayer.size());
}

std::shared_ptr<TOrdinaryPlayerControl> TPlaybackControl::GetOrdinaryPlayer(int iIndex) {
    TReadLocker lock(*this);
    // The check has to come before the subscript, which does no range check of its own.
    CheckListIndex(iIndex, int(fPlayer.size()));
    return fPlayer[std::size_t(iIndex)];
}

IPlayerControlPtr TPlaybackControl::GetPlayer(int iIndex) {
    return GetOrdinaryPlayer(iIndex);
}

// Adds or drops players at the end of the list, so those that remain keep their index. Going from
// 4 to 2 drops players 3 and 2 and leaves 0 and 1 as they are.
void TPlaybackControl::SetPlayerCount(int iValue) {
    TUpdateLocker lock(*this);
    iValue = std::max(0, iValue);
    if (iValue == int(fPlayer.size()))
        return;
    while (int(fPlayer.size()) > iValue) {
        // Observing ends before the player leaves the list, while there is still a pointer to name
        // it by.
        fMessageQueue->EndObserve(fPlayer.back());
        fPlayer.pop_back();
    }
    while (int(fPlayer.size()) < iValue) {
        // Each player is given the playlist's own mutex. That lets the pass and the command
        // handlers move between playlist and players without a second lock order to respect.
        auto player =
            CreateObject<TOrdinaryPlayerControl>(fInstance, fIndex, int(fPlayer.size()), GetMutex());
        // The handlers capture a plain this. The playlist owns its players, so a shared pointer
        // captured here would form a cycle that keeps both alive.
        player->SetOnPlayerCommand([this](TPlayerControl& iSender, TPlayerCommand iCommand) {
            PlayerPlayerCommand(iSender, iCommand);
        });
        player->SetOnCanOpen([this](TPlayerControl& iSender, const IPlaylistItemPtr& iItem, bool& ioAccept) {
            PlayerCanOpen(iSender, iItem, ioAccept);
        });
        player->SetOnOpen(
            [this](TPlayerControl& iSender, const IPlaylistItemPtr& iItem,
                   const ISourceControlPtr& iSourceControl) { PlayerOpen(iSender, iItem, iSourceControl); });
        fMessageQueue->BeginObserve(player);
        fPlayer.push_back(std::move(player));
    }
    // An automation player that was just dropped must not remain as an index past the end. With -1
    // the automation may use every player that has poUseInAutomation.
    if (fAutomationPlayer >= int(fPlayer.size()))
        fAutomationPlayer = -1;
    fChanged |= cdPBPlayers;
}

// The caller holds the lock. When more than one player held the item, the lowest index would be
// returned.
int TPlaybackControl::DoGetPlayerOfItem(const IPlaylistItemPtr& iItem) const {
    // A null item has to be caught here, or it would match a player that holds nothing.
    if (!iItem)
        return -1;
    for (std::size_t i = 0; i < fPlayer.size(); ++i)
        if (fPlayer[i]->GetItem() == iItem)
            return int(i);
    return -1;
}

int TPlaybackControl::GetPlayerOfItem(const IPlaylistItemPtr& iItem) {
    TReadLocker lock(*this);
    return DoGetPlayerOfItem(iItem);
}

// Asks the players whether they are active rather than comparing their states, since a fading
// player may be active or not.
bool TPlaybackControl::IsPlaying() {
    TReadLocker lock(*this);
    return std::any_of(fPlayer.begin(), fPlayer.end(), [](const TPlayerPtr& p) { return p->IsActive(); });
}

std::vector<IPlaylistItemPtr> TPlaybackControl::GetUpcomingItems(TPlaylistItemTypes iTypes) {
    return GetUpcomingPlaylistItems(std::dynamic_pointer_cast<IPlaylist>(shared_from_this()), GetNextIndex(),
                                    iTypes);
}

// The position where playback goes on: the entry of the player marked as next, otherwise the place
// behind the last entry held by a player, but not before the end of the history. With 3 history
// entries and players holding entries 3 and 4, neither marked, the result is 5; if the player with
// entry 4 is marked, it is 4. It can equal the entry count, which is still a valid place to
// insert.
int TPlaybackControl::GetNextIndex() {
    TReadLocker lock(*this);
    int result = GetHistoryCount();
    for (const TPlayerPtr& player : fPlayer) {
        const int index = IndexOf(player->GetItem());
        // A player may be empty or hold an item that is not in this playlist; neither has a place
        // that counts.
        if (index < 0)
            continue;
        if (player->GetIsNext())
            return index;
        result = std::max(result, index + 1);
    }
    return result;
}

void TPlaybackControl::GetItemPlaybackState(int iIndex, TPlaybackState& oState, int& oPlayerIndex,
                                            TTimeValue& oPosition) {
    TReadLocker lock(*this);
    oState = TPlaybackState::pbsNone;
    oPlayerIndex = -1;
    // A position of -1 means unknown. It stays so when no player holds the entry, when the player
    // has no source and when the source cannot be cued.
    oPosition = -1;
    const int player = DoGetPlayerOfItem(DoGetPlaylistItem(iIndex));
    if (player < 0)
        return;
    oPlayerIndex = player;
    const TPlayerPtr& p = fPlayer[std::size_t(player)];
    oState = PlaybackStateOf(p->GetState());
    if (const IAudioSourcePtr source = p->GetSource(); source && source->IsCueable())
        oPosition = source->GetPosition();
}

// ---- settings ----------------------------------------------------------------------------

void TPlaybackControl::SetOptions(TPlaybackControlOptions iValue) {
    SetLockedWithDetails(fOptions, iValue, cdPBSettings);
}

void TPlaybackControl::SetMaxHistoryCount(int iValue) {
    SetLockedWithDetails(fMaxHistoryCount, std::max(0, iValue), cdPBSettings);
}

// ---- entries -----------------------------------------------------------------------------

IActivePlaylistItemMetadataPtr TPlaybackControl::RecordOf(const IPlaylistItemPtr& iItem) {
    // Null for an item that is not in the playlist, or whose record is of another type. The
    // helpers below rely on this and do nothing for such items.
    return std::dynamic_pointer_cast<IActivePlaylistItemMetadata>(GetMetadataOfItem(iItem));
}

// Null when nothing was prebuffered yet. Callers hand that straight to DoOpen, which then gets no
// ready control for the item.
ISourceControlPtr TPlaybackControl::PrebufferedOf(const IPlaylistItemPtr& iItem) {
    const IActivePlaylistItemMetadataPtr record = RecordOf(iItem);
    return record ? record->GetSourceControl() : nullptr;
}

void TPlaybackControl::SetItemState(const IPlaylistItemPtr& iItem, TPlaylistItemState iState) {
    if (const IActivePlaylistItemMetadataPtr record = RecordOf(iItem))
        record->SetState(iState);
}

void TPlaybackControl::AddItemStatus(const IPlaylistItemPtr& iItem, TPlaylistItemStatusFlag iFlag) {
    const IActivePlaylistItemMetadataPtr record = RecordOf(iItem);
    if (!record)
        return;
    // The lock covers reading and writing back the flags; without it a flag set by another thread
    // in between would be lost.
    TUpdateLocker lock(*record);
    TPlaylistItemStatusFlags flags = record->GetStatusFlags();
    flags.Include(iFlag);
    record->SetStatusFlags(flags);
}

// Records a start that has really happened, so callers invoke it after DoStart succeeded. State,
// start time and pisfWasStarted change under one lock, and readers do not find an entry that plays
// without a start time.
void TPlaybackControl::MarkItemStarted(const IPlaylistItemPtr& iItem) {
    const IActivePlaylistItemMetadataPtr record = RecordOf(iItem);
    if (!record)
        return;
    TUpdateLocker lock(*record);
    record->SetState(PIS::pisPlaying);
    record->SetStartTime(TStartTimeType::sttStarted, fInstance->FakeNow());
    TPlaylistItemStatusFlags flags = record->GetStatusFlags();
    flags.Include(SF::pisfWasStarted);
    record->SetStatusFlags(flags);
}

void TPlaybackControl::LogSkipped(const IPlaylistItemPtr& iItem, const QString& iError) {
    fInstance->GetLogger()->SystemLog(
        TLogCategory::lcWarning,
        QStringLiteral("Skipping erroneous item \"%1\": %2").arg(iItem->GetTitle(), iError));
}

// Frees an item from its players so that it can be deleted or moved to history. A loaded, paused
// or failed player is closed and the result is true; a playing, fading, loading, stopped or
// finished one is left alone and the result is false. An item that no player holds gives true as
// well. Callers must check the result before they change the entry.
bool TPlaybackControl::ClosePlayersHolding(const IPlaylistItemPtr& iItem) {
    for (const TPlayerPtr& player : fPlayer) {
        if (player->GetItem() != iItem)
            continue;
        const PS state = player->GetState();
        if (state != PS::psEmpty && state != PS::psLoaded && state != PS::psError && state != PS::psPaused)
            return false;
        player->DoClose();
    }
    return true;
}

// Tells whether an edit of the list may take the item out of this player so that the pass can
// choose afresh.
bool TPlaybackControl::MayUnloadForEdit(const TPlayerPtr& iPlayer) {
    if (iPlayer->GetPFL())
        return false;
    // A player that runs, or whose item has run to its end or was stopped, holds an item that
    // has started: only the pass lets it go, and moves the item to history as it does. Closed
    // here, the item would stay marked as playing with nothing to start it again.
    const PS state = iPlayer->GetState();
    if (IsRunning(state) || state == PS::psEOF || state == PS::psStopped)
        return false;
    // In assist a player without poAutoLoad keeps its item, because AssistAutoLoad would not fill
    // it again. In automation the pass loads the players itself, so the option does not matter.
    return fAutomation || iPlayer->GetOptions().Contains(PO::poAutoLoad);
}

// Empties the players whose entries stand at iIndex or behind it. With entries 2 and 3 loaded and
// iIndex 3, entry 3 is unloaded and entry 2 stays, as nothing in front of it has changed.
void TPlaybackControl::UnloadPlayersFrom(int iIndex) {
    for (const TPlayerPtr& player : fPlayer) {
        if (!MayUnloadForEdit(player))
            continue;
        const int index = IndexOf(player->GetItem());
        // An index of -1 is an item from outside the playlist; its place cannot be affected by an
        // edit.
        if (index >= 0 && index >= iIndex)
            player->DoClose();
    }
}

void TPlaybackControl::MoveToHistory(const IPlaylistItemPtr& iItem) {
    TUpdateLocker lock(*this);
    const IActivePlaylistItemMetadataPtr record = RecordOf(iItem);
    if (!record || record->GetState() == PIS::pisHistory)
        return;
    // If a player is still busy with the item, the request has no effect and the entry keeps its
    // state. The pass moves it to history once it has played.
    if (ClosePlayersHolding(iItem))
        record->SetState(PIS::pisHistory);
}

void TPlaybackControl::RecycleFromHistory(const IPlaylistItemPtr& iItem) {
    TUpdateLocker lock(*this);
    const IActivePlaylistItemMetadataPtr record = RecordOf(iItem);
    if (!record || record->GetState() != PIS::pisHistory)
        return;
    record->SetState(PIS::pisNormal);
    // The revived entry may now come before what the players have loaded. Unloading from its
    // position on lets the next pass take it in its turn.
    UnloadPlayersFrom(IndexOf(iItem));
}

// Turns everything in front of the item into history. Entries in a running player stay as they
// are, and an item that is not in the playlist gives index -1, so the loop does not run.
void TPlaybackControl::SkipTo(const IPlaylistItemPtr& iItem) {
    TUpdateLocker lock(*this);
    const int index = IndexOf(iItem);
    for (int i = 0; i < index; ++i) {
        const IPlaylistItemPtr item = DoGetPlaylistItem(i);
        const IPlaylistItemMetadataPtr record = DoGetPlaylistItemMetadata(i);
        if (record->GetState() != PIS::pisHistory && ClosePlayersHolding(item))
            record->SetState(PIS::pisHistory);
    }
}

// Replaces an embedded playlist by its entries. With the item at index 4 and the dummy option on,
// the dummy goes to 4 and the content starts at 5; without the dummy the content starts at 4.
void TPlaybackControl::UnpackEmbeddedPlaylist(const IPlaylistItemPtr& iItem) {
    const auto embedded = std::dynamic_pointer_cast<IEmbeddedPlaylistPlaylistItem>(iItem);
    if (!embedded)
        throw Exception(QStringLiteral("Invalid item"));
    TUpdateLocker lock(*this);
    const int index = IndexOf(iItem);
    if (index < 0)
        throw ERangeError(QStringLiteral("Invalid item"));
    // The content is cloned before anything is deleted, so a failed clone leaves the playlist
    // untouched, and the embedded playlist keeps its own items.
    const auto content = std::dynamic_pointer_cast<IBaseList>(embedded->GetPlaylist()->Clone());
    if (!content)
        return;
    // The dummy keeps the embedded item's place, title and state in the playlist; it no
    // longer stands for the database's record of the playlist.
    IPlaylistItemPtr dummy;
    IInterfacePtr metadata;
    if (fOptions.Contains(PBO::plcoUnpackEmbeddedPlaylistsDummy)) {
        dummy = CreateObject<TDummyPlaylistItem>(fInstance);
        std::dynamic_pointer_cast<ISerializable>(dummy)->Assign(
            std::dynamic_pointer_cast<ISerializable>(iItem));
        dummy->SetDatabase(QString());
        dummy->SetDatabaseID(QString());
        // The record has to be fetched now; after Delete the index belongs to another entry.
        metadata = GetMetadata(index);
    }
    // DoCanDelete refuses while a player is running the item. Stopping here avoids having both the
    // embedded item and its content in the list.
    if (!Delete(index))
        return;
    int at = index;
    if (dummy)
        InsertWithMetadata(at++, dummy, metadata);
    InsertList(at, content, true);
}

// Asks before opening and raises when the player refuses, so the caller learns of it. No source
// control is passed along.
void TPlaybackControl::OpenInPlayer(int iPlayer, const IPlaylistItemPtr& iItem) {
    TUpdateLocker lock(*this);
    const IPlayerControlPtr player = GetPlayer(iPlayer);
    bool accept = true;
    player->CanOpen(iItem, accept);
    if (!accept)
        throw EMessage(QStringLiteral("Cannot open item."));
    player->Open(iItem, nullptr);
}

// ---- list hooks --------------------------------------------------------------------------

void TPlaybackControl::DoBeforeInsert(const IInterfacePtr& iItem, const IInterfacePtr& iMetadata,
                                      int iIndex) {
    // Done before the insertion, while the indexes still match the old order: the entry now at
    // iIndex and all behind it move back by one, and the new entry comes ahead of them.
    UnloadPlayersFrom(iIndex);
    TBasePlaybackControl::DoBeforeInsert(iItem, iMetadata, iIndex);
}

void TPlaybackControl::DoAfterInsert(const IInterfacePtr& iItem, const IInterfacePtr& iMetadata, int iIndex) {
    TBasePlaybackControl::DoAfterInsert(iItem, iMetadata, iIndex);
    // An item that is deleted and inserted again before the pass has emptied fToRecycleBin was in
    // effect moved, so it must not end up in the recycle bin as well.
    if (fToRecycleBin && fToRecycleBin->Contains(iItem))
        fToRecycleBin->Remove(iItem);
    // A start time carried over in the record belongs to an earlier run, so it is reset to -1.
    if (const auto record = std::dynamic_pointer_cast<IPlaylistItemMetadata>(iMetadata))
        record->SetStartTime(TStartTimeType::sttStarted, -1);
    // There is something to play again, so the next time the playlist runs dry it is reported
    // anew.
    fPlaylistEmptySent = false;
}

// Besides answering, this closes an idle player that holds the item, so an entry that goes leaves
// no player loaded with it. During tear-down the running players no longer prevent the deletion.
void TPlaybackControl::DoCanDelete(const IInterfacePtr& iItem, const IInterfacePtr& iMetadata, int iIndex,
                                   bool iClearing, bool& oCanDelete) {
    TBasePlaybackControl::DoCanDelete(iItem, iMetadata, iIndex, iClearing, oCanDelete);
    if (IsDeleting() || !oCanDelete)
        return;
    const auto item = std::dynamic_pointer_cast<IPlaylistItem>(iItem);
    if (!ClosePlayersHolding(item)) {
        oCanDelete = false;
        return;
    }
    if (fAutomation)
        return;
    // Taking an item out of a link chain changes what follows its predecessor.
    for (int i = iIndex - 1; i >= 0; --i) {
        const IPlaylistItemPtr before = DoGetPlaylistItem(i);
        if (DoGetPlaylistItemMetadata(i)->GetState() == PIS::pisHistory || !before->IsPlayable())
            continue;
        if (HasOption(before, IO::pioLinked)) {
            const int next = NextPlayableIndex(iIndex);
            if (next >= 0) {
                const int player = DoGetPlayerOfItem(DoGetPlaylistItem(next));
                if (player >= 0 && fPlayer[std::size_t(player)]->GetState() == PS::psLoaded)
                    fPlayer[std::size_t(player)]->DoClose();
            }
        }
        // Only the nearest playable predecessor decides; what stands further up has a successor
        // that did not change.
        break;
    }
}

void TPlaybackControl::DoAfterDelete(const IInterfacePtr& iItem, const IInterfacePtr& iMetadata, int iIndex,
                                     bool iClearing) {
    // The item is only collected here; MoveRecycledToRecycleBin passes it on at the end of the
    // pass. Clearing the list and tearing it down do not fill the bin.
    if (!IsDeleting() && !iClearing && fOptions.Contains(PBO::plcoUseRecycleBin) && fToRecycleBin)
        fToRecycleBin->AddWithMetadata(iItem, iMetadata);
    TBasePlaybackControl::DoAfterDelete(iItem, iMetadata, iIndex, iClearing);
}

// A move shifts every entry between the old and the new place. Moving entry 5 to 2 changes the
// order of entries 2 to 5, so players holding one of these are emptied and entry 6 stays loaded.
void TPlaybackControl::DoBeforeMove(const IInterfacePtr& iItem, const IInterfacePtr& iMetadata, int iOldIndex,
                                    int iNewIndex) {
    const int low = std::min(iOldIndex, iNewIndex);
    const int high = std::max(iOldIndex, iNewIndex);
    for (const TPlayerPtr& player : fPlayer) {
        if (!MayUnloadForEdit(player))
            continue;
        const int index = IndexOf(player->GetItem());
        if (index >= low && index <= high)
            player->DoClose();
    }
    TBasePlaybackControl::DoBeforeMove(iItem, iMetadata, iOldIndex, iNewIndex);
}

// ---- timing hooks ------------------------------------------------------------------------

void TPlaybackControl::DoGetPlaybackInfo(int iIndex, bool& oActive, TTimeValue& oPosition,
                                         TTimeValue& oStartPosition, TDateTime& oStartTime) {
    oActive = false;
    const int player = DoGetPlayerOfItem(DoGetPlaylistItem(iIndex));
    if (player < 0)
        return;
    const TPlayerPtr& p = fPlayer[std::size_t(player)];
    // A loaded or paused player does not count as active. The other results are then left unset,
    // so callers may read them only when oActive is true.
    if (!IsRunning(p->GetState()))
        return;
    const ISourceControlPtr control = p->GetOnAirSourceControl();
    if (!control)
        return;
    oActive = true;
    // A source that cannot be cued has no usable position and counts as being at 0.
    oPosition = control->IsCueable() ? control->GetPosition() : 0;
    oStartPosition = control->GetStartPosition();
    oStartTime = control->GetStartTime();
}

TBacktimingOptions TPlaybackControl::DoGetBacktimingOptions() {
    TBacktimingOptions result;
    if (fOptions.Contains(PBO::plcoFixedTimeWaitHard))
        result.Include(TBacktimingOption::btoWaitHard);
    if (fOptions.Contains(PBO::plcoFixedTimeWaitSoft))
        result.Include(TBacktimingOption::btoWaitSoft);
    if (fOptions.Contains(PBO::plcoLiveBacktiming))
        result.Include(TBacktimingOption::btoLiveRemaining);
    return result;
}

TDateTime TPlaybackControl::DoGetBaseTime() {
    // With live backtiming the calculation starts from the present time; otherwise the base is 0.
    return fOptions.Contains(PBO::plcoLiveBacktiming) ? fInstance->FakeNow() : 0;
}

bool TPlaybackControl::DoIsItemExcluded(const IPlaylistItemPtr& iItem) {
    // Entries marked to be skipped count as excluded in automation alone; in assist they can still
    // be played by hand.
    return fAutomation && HasOption(iItem, IO::pioSkipInAutomation);
}

// ---- prebuffering ------------------------------------------------------------------------

ISourceControlPtr TPlaybackControl::BuildPrebufferSourceControl(const IPlaylistItemPtr& iItem,
                                                                const IActivePlaylistItemMetadataPtr&) {
    QString slot;
    {
        // The lock is held just long enough to read the player's device slot, since creating the
        // control below opens files and devices. The slot is that of the automation player if one
        // is set, otherwise that of player 0. Without any players the index check fails and so
        // does the build.
        TReadLocker lock(*this);
        const int player = fAutomation && fAutomationPlayer >= 0 ? fAutomationPlayer : 0;
        CheckListIndex(player, int(fPlayer.size()));
        slot = fPlayer[std::size_t(player)]->GetDeviceConfigID();
    }
    const IAudioDeviceConfigPtr devices = fInstance->GetDeviceConfig();
    return CreateObject<TOnAirSourceControl>(fInstance, iItem, devices->GetPlaybackDevice(slot),
                                             devices->GetRegionDevices(slot));
}

// ---- the update thread -------------------------------------------------------------------

void TPlaybackControl::UpdateThreadProc(const std::weak_ptr<TInstanceObject>& iOwner) {
    double correction = fInstance->GetTimeCorrection();
    std::uint64_t cycle = 0;
    for (;;) {
        std::uint32_t wait = cUpdateCycle;
        if (!RunPassHoldingOwner(iOwner, [&] {
                if (fUpdateThread->Terminated())
                    return false;
                UpdatePass(correction, cycle, wait);
                return true;
            }))
            return;
        fUpdateThread->WaitForEvent(wait);
    }
}

// One round of the clock: it notices a time correction, a fixed start that is due and a wake-up
// asked for by AutomationStartNext. The reference parameters carry the last correction, the round
// counter and the next wait from one round to the next.
void TPlaybackControl::UpdatePass(double& ioCorrection, std::uint64_t& ioCycle, std::uint32_t& ioWait) {
    try {
        TUpdateLocker lock(*this);
        const TDateTime now = fInstance->FakeNow();
        const double current = fInstance->GetTimeCorrection();
        // Compared exactly, because any change counts. A due fixed start is not looked at in this
        // round; it is taken up in the next one, after the times have been calculated anew.
        if (current != ioCorrection) {
            // A clock jump re-times the playlist.
            ioCorrection = current;
            Invalidate();
        } else if (fAutomation && fOptions.Contains(PBO::plcoHandleFixedTime) && fFixedTimeItem &&
                   now >= fFixedTime) {
            try {
                DoAutomationJump(fFixedTimeItem, false);
            } catch (...) {
                // The jump is the clock's: nobody is there to hear of its failure, and the
                // pass it runs has logged what went wrong with the items.
            }
            Invalidate();
        }
        if (fWakeAt > 0) {
            const TTimeValue left = DaysToSeconds(fWakeAt - now);
            if (left <= 0) {
                fWakeAt = 0;
                Invalidate();
            } else {
                // Rounded up so that the thread does not wake just before the time is due. With
                // 0.0423 s left it waits 43 ms; with 0.3 s left the usual 100 ms cycle is shorter
                // and wins.
                ioWait = std::min<std::uint32_t>(ioWait, std::uint32_t(std::ceil(left * 1000)));
            }
        }
        // Remaining times change constantly with live backtiming, so every tenth round calls for a
        // pass, about once a second when no wait was cut short.
        if (fOptions.Contains(PBO::plcoLiveBacktiming) && ++ioCycle % 10 == 0)
            Invalidate();
    } catch (...) {
        // What the pass raised belongs to whoever caused it; this thread only wakes it.
    }
    // Counts rounds that raised an exception too, as it stands behind the handler.
    ++fUpdateCycles;
}

// ---- the end-of-update pass --------------------------------------------------------------

void TPlaybackControl::IncUpdateState() {
    TBasePlaybackControl::IncUpdateState();
    // Before AfterConstruction has created fLiquidator, and again during tear-down, the lists and
    // players a sweep needs are not all there.
    if (IsDeleting() || !fLiquidator)
        return;
    bool changed = true;
    int sweeps = 0;
    while (changed) {
        changed = false;
        Sweep(changed);
        if (++sweeps >= cMaxSweeps) {
            fInstance->GetLogger()->SystemLog(
                TLogCategory::lcError,
                QStringLiteral("Playlist %1: the playback pass did not settle and was ended.").arg(fIndex));
            break;
        }
    }
    // Calculated again because the last sweep may have moved entries to history, and the assist
    // steps do not calculate times themselves.
    CalculateTimes(DoGetBaseTime());
    MarkNextPlayer();
    ArrangeNextStart();
    MoveRecycledToRecycleBin();
    // Cleared after the last sweep, so a forced start overrides a fixed-time wait in every sweep
    // of this pass and has no effect on later passes.
    fForceNext = false;
}

// Takes one round of steps, each only if those before it changed nothing. After a change the
// remaining steps would decide on outdated times and players, so the caller starts a new sweep
// instead.
void TPlaybackControl::Sweep(bool& oChanged) {
    if (fAutomation) {
        CalculateTimes(DoGetBaseTime());
        // Releasing comes first, since it frees players and moves finished entries to history.
        // Starting comes before loading, so that a due entry gets its player before entries
        // further down do.
        oChanged = AutomationReleasePlayers();
        if (!oChanged)
            oChanged = AutomationStartNext();
        if (!oChanged)
            oChanged = AutomationLoad();
        // History is cleaned up last, when no player needed a change, because deleting shifts the
        // indexes.
        if (!oChanged && fOptions.Contains(PBO::plcoCleanUpHistory))
            oChanged = CleanUpHistory();
        MarkLinkChains();
        return;
    }
    AssistCheckPlayers();
    oChanged = AssistCheckLinks();
    if (!oChanged)
        oChanged = AssistAutoLoad();
    if (!oChanged && fOptions.Contains(PBO::plcoCleanUpNonPlayables))
        oChanged = CleanUpNonPlayables();
    if (!oChanged && fOptions.Contains(PBO::plcoCleanUpHistory))
        oChanged = CleanUpHistory();
}

void TPlaybackControl::MoveRecycledToRecycleBin() {
    if (!fToRecycleBin || fToRecycleBin->GetCount() == 0)
        return;
    // The items go to the top of the bin together with their records. The collection is emptied in
    // any case, so without a bin the deleted items are simply let go.
    if (const IRecycleBinPlaylistPtr bin = fInstance->GetRecycleBin())
        bin->InsertList(0, fToRecycleBin, true);
    fToRecycleBin->Clear();
}

// ---- automation --------------------------------------------------------------------------

bool TPlaybackControl::AutomationReleasePlayers() {
    bool changed = false;
    for (const TPlayerPtr& player : fPlayer) {
        const PS state = player->GetState();
        if (state == PS::psEOF || state == PS::psError || state == PS::psStopped) {
            // The record is updated while the player still has the item; after DoClose the player
            // could no longer name it.
            SetItemState(player->GetItem(), PIS::pisHistory);
            player->DoStop();
            player->DoClose();
            changed = true;
        } else if (state == PS::psLoaded) {
            const IActivePlaylistItemMetadataPtr record = RecordOf(player->GetItem());
            if (!record)
                continue;
            if (record->GetState() == PIS::pisPlaying) {
                // Started once and loaded again (rewound, or reloaded after its player let it
                // go): the automation starts only items that wait, so this one would hold the
                // player for good. It has played.
                record->SetState(PIS::pisHistory);
                player->DoClose();
                // An entry that no longer fits is unloaded but stays out of history.
                // AutomationLoadPlayers filters by the same flag, so the entry is not loaded
                // straight back.
                changed = true;
            } else if (record->GetStatusFlags().Contains(SF::pisfOverflow)) {
                player->DoClose();
                changed = true;
            }
        }
    }
    return changed;
}

// Reports once per dry spell. Every pass on an empty playlist comes through here, and without
// fPlaylistEmptySent each would log, send and run the actions again; DoAfterInsert resets the
// flag.
void TPlaybackControl::ReportPlaylistEmpty() {
    if (fPlaylistEmptySent)
        return;
    fPlaylistEmptySent = true;
    fInstance->GetLogger()->SystemLog(TLogCategory::lcWarning,
                                      QStringLiteral("Playlist %1 ran empty.").arg(fIndex));
    SendMessageWithData(cPlaybackControlPlaylistEmpty, {fIndex});
    if (const IActionListPtr actions =
            LoadStandardActionList(fInstance, TStandardActionList::salPlaylistEmpty))
        actions->Execute(fIndex, 0);
}

// Does nothing unless the item asks for silence around it. The item's own player is left out,
// since it may already be playing when this is called.
void TPlaybackControl::FadeOutOthersFor(const IPlaylistItemPtr& iItem) {
    if (!HasOption(iItem, IO::pioFadeOutAll))
        return;
    for (const TPlayerPtr& player : fPlayer)
        if (player->GetState() == PS::psPlaying && player->GetItem() != iItem)
            player->FadeOut();
    fLiquidator->FadeOutAll(true);
}

// Ties the source of the next entry to the one playing, so that the start can happen at the
// audio's start-next point without waiting for a pass. If player 0 plays A and player 1 has B
// loaded, B's source is told to start with A's. The tie is renewed or dropped whenever the pass
// finds a different pair.
void TPlaybackControl::ArrangeNextStart() {
    IAudioSourcePtr next;
    IAudioSourcePtr trigger;
    const auto holdsAir = [](const TPlayerPtr& iPlayer) {
        const PS state = iPlayer->GetState();
        return (state == PS::psPlaying && !iPlayer->IsAfterStartNext()) ||
               (state == PS::psFading && iPlayer->IsActive());
    };
    // One look at each player: a player's state moves on the audio threads, so counting first and
    // searching after could find none of the players the count saw.
    TOrdinaryPlayerControl* current = nullptr;
    int holding = 0;
    for (const TPlayerPtr& player : fPlayer)
        if (holdsAir(player)) {
            ++holding;
            current = player.get();
        }
    // Exactly one player may hold the air. With two there is no single source whose start-next
    // point decides, and with none AutomationStartNext starts the entry itself.
    if (fAutomation && fAutomationPlaying && holding == 1) {
        const IPlaylistItemPtr playing = current->GetItem();
        // The same choice as AutomationStartNext, for the one case it starts at once: the first
        // waiting entry, loaded on a player of its own, with nothing that holds it back.
        const int count = GetCount();
        for (int index = 0; playing && current->GetState() == PS::psPlaying && index < count; ++index) {
            const IPlaylistItemMetadataPtr record = DoGetPlaylistItemMetadata(index);
            if (record->GetState() != PIS::pisNormal)
                continue;
            const IPlaylistItemPtr item = DoGetPlaylistItem(index);
            const int holder = DoGetPlayerOfItem(item);
            const PS state = holder >= 0 ? fPlayer[std::size_t(holder)]->GetState() : PS::psEmpty;
            // An entry already running or loading on a player is not the one waiting to start, so
            // the search goes on behind it.
            if (holder >= 0 && state != PS::psLoaded && state != PS::psPaused)
                continue;
            const TPlaylistItemStatusFlags status = record->GetStatusFlags();
            const bool heldBack =
                status.Contains(SF::pisfOverflow) || HasOption(item, IO::pioSkipInAutomation) ||
                HasOption(item, IO::pioNoOverlap) || !item->IsPlayable() ||
                (status.Contains(SF::pisfFixedStart) && status.Contains(SF::pisfFixedStartWait));
            // A cue of 0 or less gives no point at which to start the next entry, so nothing is
            // arranged and no trigger is set.
            if (!heldBack && playing->GetCuePosition(TCuePositionType::ptStartNext) > 0) {
                // Loaded on a player of its own, or, on a single player, prebuffered for it.
                if (holder >= 0 && state == PS::psLoaded)
                    next = fPlayer[std::size_t(holder)]->GetSource();
                else if (holder < 0 && fOptions.Contains(PBO::plcoAutomationSinglePlayer))
                    if (const ISourceControlPtr prebuffered = PrebufferedOf(item))
                        next = prebuffered->GetSource();
                trigger = current->GetSource();
            }
            // The first waiting entry decides even when it is held back. Arranging one behind it
            // would play the entries out of order.
            break;
        }
    }
    // The arranged sources are kept as weak pointers, so a closed player's source is not kept
    // alive by this bookkeeping; one that is gone counts as no arrangement.
    const IAudioSourcePtr arranged = fArrangedNext.lock();
    const IAudioSourcePtr arrangedTrigger = fArrangedTrigger.lock();
    // The same pair is still arranged. Cancelling and tying it again could miss the start-next
    // point if that falls in between.
    if (arranged && arranged == next && arrangedTrigger == trigger)
        return;
    // Once the trigger has passed its point the next source may sound already: it stays until
    // the automation takes it over, even through a pass that does not start it yet.
    const auto heldBy = [&](const IAudioSourcePtr& iSource,
                            const std::function<bool(const TPlayerPtr&)>& iTest) {
        return iSource && std::any_of(fPlayer.begin(), fPlayer.end(), [&](const TPlayerPtr& p) {
                   return p->GetSource() == iSource && iTest(p);
               });
    };
    if (fAutomation && fAutomationPlaying && arranged &&
        !heldBy(arranged, [](const TPlayerPtr& p) { return IsRunning(p->GetState()); }) &&
        heldBy(arrangedTrigger,
               [](const TPlayerPtr& p) { return IsRunning(p->GetState()) && p->IsAfterStartNext(); }))
        return;
    // The old tie has to be undone before a new one is made, otherwise the former next source
    // could still start on its own.
    if (arranged)
        arranged->CancelStartWith();
    fArrangedNext.reset();
    fArrangedTrigger.reset();
    // StartWith can decline. The pair is remembered only on success, so the next pass tries again.
    if (next && trigger && next->StartWith(trigger)) {
        fArrangedNext = next;
        fArrangedTrigger = trigger;
    }
}

// Chooses a player for an entry that none holds: the fixed automation player whatever its state,
// else an empty one meant for automation, else the inactive one whose entry stands highest in the
// playlist, else a loaded or paused one. The result -1 means there is none.
int TPlaybackControl::FindAutomationPlayer() {
    if (fAutomationPlayer >= 0)
        return fAutomationPlayer;
    for (std::size_t i = 0; i < fPlayer.size(); ++i)
        if (fPlayer[i]->GetOptions().Contains(PO::poUseInAutomation) && fPlayer[i]->GetState() == PS::psEmpty)
            return int(i);
    const int count = GetCount();
    for (int i = 0; i < count; ++i) {
        const int player = DoGetPlayerOfItem(DoGetPlaylistItem(i));
        if (player >= 0 && !fPlayer[std::size_t(player)]->IsActive())
            return player;
    }
    int found = -1;
    for (int i = 0; i < count; ++i) {
        const int player = DoGetPlayerOfItem(DoGetPlaylistItem(i));
        if (player < 0)
            continue;
        const PS state = fPlayer[std::size_t(player)]->GetState();
        // There is no break, so the player whose entry stands furthest down wins; its entry is the
        // one needed last.
        if (state == PS::psLoaded || state == PS::psPaused)
            found = player;
    }
    return found;
}

// Starts the next waiting entry when nothing holds the air. Entries that cannot or should not play
// are passed to history on the way, and the loop looks again. True means that something changed
// and the sweep must be repeated; a plain wait returns whatever had changed before it.
bool TPlaybackControl::AutomationStartNext() {
    bool useInAutomation = false;
    bool afterStartNext = false;
    bool holdsAir = false;
    for (const TPlayerPtr& player : fPlayer) {
        if (player->GetOptions().Contains(PO::poUseInAutomation))
            useInAutomation = true;
        const PS state = player->GetState();
        const bool passed = player->IsAfterStartNext();
        if ((state == PS::psPlaying && passed) || state == PS::psFading)
            afterStartNext = true;
        // A player holds the air until its start-next point, and also while it fades and is still
        // active. Past that point the next entry may overlap with it.
        if ((state == PS::psPlaying && !passed) || (state == PS::psFading && player->IsActive()))
            holdsAir = true;
    }
    bool changed = false;
    for (;;) {
        if (!useInAutomation || !fAutomationPlaying || holdsAir || GetCount() == 0)
            return changed;
        // A load under way is waited for; its result could be the very entry that is due, and its
        // message brings the next pass.
        if (std::any_of(fPlayer.begin(), fPlayer.end(),
                        [](const TPlayerPtr& p) { return p->GetState() == PS::psLoading; }))
            return changed;

        IPlaylistItemPtr item;
        int holder = -1;
        const int count = GetCount();
        int index = 0;
        // Finds the first entry in normal state that is free or sits ready in a player. One whose
        // player is in any other state is passed over.
        for (; index < count; ++index) {
            if (DoGetPlaylistItemMetadata(index)->GetState() != PIS::pisNormal)
                continue;
            const IPlaylistItemPtr candidate = DoGetPlaylistItem(index);
            const int player = DoGetPlayerOfItem(candidate);
            if (player >= 0) {
                const PS state = fPlayer[std::size_t(player)]->GetState();
                if (state != PS::psLoaded && state != PS::psPaused)
                    continue;
            }
            item = candidate;
            holder = player;
            break;
        }
        if (!item) {
            ReportPlaylistEmpty();
            return changed;
        }
        IPlaylistItemMetadataPtr record = DoGetPlaylistItemMetadata(index);
        const TPlaylistItemStatusFlags status = record->GetStatusFlags();
        // An entry that overflows is dropped, except while AutomationNext runs: an explicit
        // request for the next entry counts more than the calculated times.
        if ((status.Contains(SF::pisfOverflow) && fIgnoreOverflowCount == 0) ||
            HasOption(item, IO::pioSkipInAutomation)) {
            if (holder >= 0)
                fPlayer[std::size_t(holder)]->DoClose();
            record->SetState(PIS::pisHistory);
            changed = true;
            continue;
        }
        // Such an entry must not sound over the tail of the one before. It waits until no player
        // is fading or past its start-next point.
        if (HasOption(item, IO::pioNoOverlap) && afterStartNext)
            return changed;

        // Unplayable entries take no time on the air: start and stop actions are both launched at
        // once, and the entry goes to history so that the loop moves on.
        if (!item->IsPlayable()) {
            if (const IActionListPtr actions = item->GetStartActions())
                actions->ExecuteAsync(fIndex, 0);
            if (const IActionListPtr actions = item->GetStopActions())
                actions->ExecuteAsync(fIndex, 0);
            // A break ends automatic playback until it is started again. It is marked as history
            // here, otherwise the next start would stop at the same break.
            if (Supports<IBreakPlaylistItem>(item)) {
                fAutomationPlaying = false;
                fChanged |= cdPBAutomationPlaying;
                FadeOutOthersFor(item);
                record->SetState(PIS::pisHistory);
                return true;
            }
            if (const auto command = std::dynamic_pointer_cast<ICommandPlaylistItem>(item)) {
                if (const IRemoteControllerPtr remote = fInstance->GetRemoteController())
                    remote->ExecuteCommand(command->GetCommand());
                FadeOutOthersFor(item);
            }
            record->SetState(PIS::pisHistory);
            changed = true;
            continue;
        }

        // A hard fixed start waits for its time unless AutomationForceNext asked to go on now. If
        // the time has passed, the wait is 0 or negative and the entry starts at once.
        if (!fForceNext && status.Contains(SF::pisfFixedStart) && status.Contains(SF::pisfFixedStartWait)) {
            const TDateTime due = record->GetStartTime(TStartTimeType::sttCalculated);
            const TDateTime now = fInstance->FakeNow();
            const TTimeValue wait = DaysToSeconds(due - now);
            if (wait > 0 && wait < cShortWait) {
                // Not a sleep under the lock: the update thread wakes the pass when it is due.
                fWakeAt = due;
                fUpdateThread->SignalEvent();
                return changed;
            }
            // With the entry due at 12:00:00 and the clock at 11:59:58 the wait is 2 s, so silence
            // plays in front of it. A wait of exactly 0.5 s is already treated this way.
            if (wait >= cShortWait) {
                fInstance->GetLogger()->SystemLog(
                    TLogCategory::lcDebug, QStringLiteral("Infinite wait: %1 vs. %2")
                                               .arg(FormatDateTime(QStringLiteral("hh:nn:ss.zzz"), due),
                                                    FormatDateTime(QStringLiteral("hh:nn:ss.zzz"), now)));
                const auto silence = CreateObject<TInfiniteSilencePlaylistItem>(fInstance);
                // The silence takes the entry's index and pushes the entry back by one, so item,
                // record and holder must all be replaced. Insert also unloads players from that
                // index on, which leaves the former holder invalid.
                Insert(index, std::static_pointer_cast<IPlaylistItem>(silence));
                item = silence;
                record = DoGetPlaylistItemMetadata(index);
                holder = -1;
            }
        }

        int p = holder;
        if (p < 0) {
            p = FindAutomationPlayer();
            if (p < 0)
                throw EMessage(QStringLiteral("Fatal error: Did not find a player!"));
            const TPlayerPtr& player = fPlayer[std::size_t(p)];
            // What the player held so far will not return to it, so it becomes history; otherwise
            // the search would find it again as a waiting entry.
            if (const IPlaylistItemPtr held = player->GetItem())
                SetItemState(held, PIS::pisHistory);
            // A player may still sound past its start-next point, as happens with a single
            // automation player. Its sound passes to the liquidator before DoClose, so that it is
            // not cut off by the load.
            if (IsRunning(player->GetState()))
                fLiquidator->SucceedPlayerControl(player);
            player->DoClose();
            player->DoOpen(item, false, PrebufferedOf(item));
        }
        const TPlayerPtr& player = fPlayer[std::size_t(p)];
        const PS state = player->GetState();
        if (state != PS::psLoaded && state != PS::psPaused) {
            if (state != PS::psError)
                // Nothing loaded and no error to skip on (pre-listen holds the player): trying
                // the same item again would spin.
                return changed;
            // The failed entry goes to history before the loop continues. Were it left in normal
            // state, the same entry would be tried again without end.
            LogSkipped(item, player->GetErrorMessage());
            record->SetState(PIS::pisHistory);
            player->DoClose();
            changed = true;
            continue;
        }
        if (!player->DoStart())
            return changed;
        MarkItemStarted(item);
        FadeOutOthersFor(item);
        // With the entry on the air the sweep is repeated, and the next round finds the air taken
        // and goes on to load the entries behind.
        return true;
    }
}

// Loads and releases in turn until no loaded player has to be freed again. Because it has already
// repeated itself, it returns false and Sweep can go on to the history.
bool TPlaybackControl::AutomationLoad() {
    do
        AutomationLoadPlayers();
    while (AutomationReleasePlayers());
    return false;
}

void TPlaybackControl::AutomationLoadPlayers() {
    TNextItemFilter filter;
    filter.StatusExclude.Include(SF::pisfOverflow);
    filter.OptionsExclude.Include(IO::pioSkipInAutomation);
    for (std::size_t i = 0; i < fPlayer.size(); ++i) {
        const TPlayerPtr& player = fPlayer[i];
        if (!player->GetOptions().Contains(PO::poUseInAutomation) || player->GetState() != PS::psEmpty)
            continue;
        // With a fixed automation player the others stay empty; -1 lets each suitable player load.
        if (fAutomationPlayer != int(i) && fAutomationPlayer != -1)
            continue;
        // Tries entries until one loads or none is left. A failed entry becomes history, which
        // FindNextItem rejects, so the loop comes to an end. FindNextItem also rejects entries
        // held by a player, so two players do not get the same one.
        for (;;) {
            const IPlaylistItemPtr item = FindNextItem(filter);
            if (!item)
                break;
            player->DoOpen(item, false, PrebufferedOf(item));
            if (player->GetState() != PS::psError)
                break;
            LogSkipped(item, player->GetErrorMessage());
            player->DoClose();
            SetItemState(item, PIS::pisHistory);
        }
    }
}

// Deletes history entries from the top. With a maximum of 3 and a total of 5, two are deleted; a
// maximum of 0 sets no number to keep, so all that can be deleted go.
bool TPlaybackControl::CleanUpHistory() {
    bool changed = false;
    int i = 0;
    while (i < GetCount()) {
        if (fMaxHistoryCount != 0 && GetTotalHistoryCount() <= fMaxHistoryCount)
            break;
        if (DoGetPlaylistItemMetadata(i)->GetState() == PIS::pisHistory) {
            // After a deletion the next entry has moved to index i, so i must not advance. If the
            // deletion is refused, the loop steps past the entry rather than trying it forever.
            if (Delete(i)) {
                changed = true;
                continue;
            }
        } else if (fOptions.Contains(PBO::plcoCleanUpHistoryTop)) {
            break;
        }
        ++i;
    }
    return changed;
}

// Flags each entry that follows a linked one. If A and B are linked and C is not, B and C get the
// flag and A does not. A history entry loses its flag but does not break the chain, as linked
// keeps its value across it.
void TPlaybackControl::MarkLinkChains() {
    bool linked = false;
    const int count = GetCount();
    for (int i = 0; i < count; ++i) {
        const IPlaylistItemMetadataPtr record = DoGetPlaylistItemMetadata(i);
        TUpdateLocker lock(*record);
        TPlaylistItemStatusFlags flags = record->GetStatusFlags();
        if (record->GetState() == PIS::pisHistory) {
            flags.Exclude(SF::pisfInLinkChain);
        } else {
            if (linked)
                flags.Include(SF::pisfInLinkChain);
            else
                flags.Exclude(SF::pisfInLinkChain);
            linked = HasOption(DoGetPlaylistItem(i), IO::pioLinked);
        }
        record->SetStatusFlags(flags);
    }
}

// Marks the loaded player whose entry comes first in the playlist. With entry 6 on player 0 and
// entry 4 on player 1, player 1 is next. If none is loaded, the mark is taken from all players.
void TPlaybackControl::MarkNextPlayer() {
    int next = -1;
    int nextIndex = -1;
    for (std::size_t i = 0; i < fPlayer.size(); ++i) {
        if (fPlayer[i]->GetState() != PS::psLoaded)
            continue;
        const int index = IndexOf(fPlayer[i]->GetItem());
        if (index >= 0 && (nextIndex < 0 || index < nextIndex)) {
            next = int(i);
            nextIndex = index;
        }
    }
    for (std::size_t i = 0; i < fPlayer.size(); ++i)
        fPlayer[i]->SetIsNext(int(i) == next);
}

// The first entry that can still be loaded and passes the filter, or null. History, failed and
// unplayable entries are rejected whatever the filter says, and so are those a player already
// holds.
IPlaylistItemPtr TPlaybackControl::FindNextItem(const TNextItemFilter& iFilter) {
    const int count = GetCount();
    for (int i = 0; i < count; ++i) {
        const IPlaylistItemMetadataPtr record = DoGetPlaylistItemMetadata(i);
        if (record->GetState() == PIS::pisHistory)
            continue;
        const TPlaylistItemStatusFlags status = record->GetStatusFlags();
        if (status.Contains(SF::pisfError) || !(status & iFilter.StatusExclude).IsEmpty())
            continue;
        IPlaylistItemPtr item = DoGetPlaylistItem(i);
        if (!item->IsPlayable() || !iFilter.ItemTypes.Contains(item->GetItemType()))
            continue;
        if (!(item->GetOptions() & iFilter.OptionsExclude).IsEmpty())
            continue;
        if (DoGetPlayerOfItem(item) >= 0)
            continue;
        if (iFilter.SkipLinked) {
            bool afterLinked = false;
            // Finds the nearest playable entry in front. If it is linked, this entry is played by
            // ContinueLinkChain on its predecessor's player and must not be loaded on one of its
            // own.
            for (int j = i - 1; j >= 0; --j) {
                const IPlaylistItemPtr before = DoGetPlaylistItem(j);
                if (DoGetPlaylistItemMetadata(j)->GetState() == PIS::pisHistory || !before->IsPlayable())
                    continue;
                afterLinked = HasOption(before, IO::pioLinked);
                break;
            }
            if (afterLinked)
                continue;
        }
        return item;
    }
    return nullptr;
}

int TPlaybackControl::NextPlayableIndex(int iIndex) {
    const int count = GetCount();
    // Starts behind iIndex, so -1 searches from the first entry.
    for (int i = std::max(0, iIndex + 1); i < count; ++i)
        if (DoGetPlaylistItemMetadata(i)->GetState() != PIS::pisHistory && DoGetPlaylistItem(i)->IsPlayable())
            return i;
    return -1;
}

// Fills an empty player with the next suitable entry and reports whether it did. When loading
// asynchronously, true only says that a load was begun; a failure shows up later in the player's
// state.
bool TPlaybackControl::PlayerAutoLoad(int iPlayer, bool iAsync) {
    TUpdateLocker lock(*this);
    CheckListIndex(iPlayer, int(fPlayer.size()));
    const TPlayerPtr& player = fPlayer[std::size_t(iPlayer)];
    if (player->GetState() != PS::psEmpty)
        return false;
    TNextItemFilter filter;
    filter.SkipLinked = true;
    filter.ItemTypes = player->GetAutoLoadItemTypes();
    for (;;) {
        const IPlaylistItemPtr item = FindNextItem(filter);
        if (!item)
            return false;
        try {
            player->DoOpen(item, iAsync, PrebufferedOf(item));
        } catch (...) {
            // The error flag makes FindNextItem pass over the entry from now on. That both saves
            // further attempts and ensures that this loop ends.
            AddItemStatus(item, SF::pisfError);
            continue;
        }
        if (iAsync)
            return true;
        if (player->GetState() != PS::psError)
            return true;
        AddItemStatus(item, SF::pisfError);
    }
}

// ---- assist ------------------------------------------------------------------------------

void TPlaybackControl::AssistCheckPlayers() {
    // The loop runs over a copy, so the players stay alive and the iteration valid whatever the
    // calls inside do to fPlayer.
    for (const TPlayerPtr& player : std::vector<TPlayerPtr>(fPlayer)) {
        const PS state = player->GetState();
        const TPlayerControlOptions options = player->GetOptions();
        if (IsRunning(state)) {
            if (!player->IsActive())
                ContinueLinkChain(player);
        } else if (state == PS::psEOF) {
            // The chain is tried before unloading, because it needs the finished item in the
            // player to find the successor.
            if (ContinueLinkChain(player))
                continue;
            if (options.Contains(PO::poAutoUnloadEOF)) {
                SetItemState(player->GetItem(), PIS::pisHistory);
                player->DoClose();
            } else if (options.Contains(PO::poAutoStopOnEOF)) {
                player->DoReset();
            }
        } else if ((state == PS::psPaused && options.Contains(PO::poAutoReleasePause) &&
                    std::any_of(fPlayer.begin(), fPlayer.end(),
                                [](const TPlayerPtr& p) { return p->IsActive(); })) ||
                   state == PS::psStopped) {
            // Reached by a stopped player, and by a paused one with poAutoReleasePause as soon as
            // any player is active.
            if (options.Contains(PO::poAutoUnloadSTOP)) {
                SetItemState(player->GetItem(), PIS::pisHistory);
                player->DoClose();
            } else {
                player->DoReset();
            }
        }
    }
}

// Plays the successor of a linked entry on the same player. If A on player 0 is linked and B is
// loaded on player 1, player 1 is closed, A becomes history, and player 0 opens and starts B.
// False means there was no chain to continue and the player is unchanged.
bool TPlaybackControl::ContinueLinkChain(const TPlayerPtr& iPlayer) {
    const IPlaylistItemPtr current = iPlayer->GetItem();
    if (!HasOption(current, IO::pioLinked))
        return false;
    const int next = NextPlayableIndex(IndexOf(current));
    if (next < 0)
        return false;
    const IPlaylistItemPtr item = DoGetPlaylistItem(next);
    const int other = DoGetPlayerOfItem(item);
    if (other >= 0 && fPlayer[std::size_t(other)] != iPlayer) {
        const PS state = fPlayer[std::size_t(other)]->GetState();
        // The successor is busy elsewhere, for instance already playing. It is not taken away from
        // that player, and the chain ends here.
        if (state != PS::psLoaded && state != PS::psEOF && state != PS::psError)
            return false;
        fPlayer[std::size_t(other)]->DoClose();
    }
    SetItemState(current, PIS::pisHistory);
    // A player still sounding hands its source over before it is closed, so the end of the old
    // entry can overlap the start of the new one.
    if (IsRunning(iPlayer->GetState()))
        fLiquidator->SucceedPlayerControl(iPlayer);
    iPlayer->DoClose();
    iPlayer->DoOpen(item, false, PrebufferedOf(item));
    if (iPlayer->DoStart())
        MarkItemStarted(item);
    // True even if the start failed: the player now holds the successor, so the caller must not
    // unload it as if it still held the finished entry.
    return true;
}

// Compares the linked entries with those remembered from the last sweep in fLinkedItems and reacts
// to the differences.
bool TPlaybackControl::AssistCheckLinks() {
    bool changed = false;
    const int count = GetCount();
    for (int i = 0; i < count; ++i) {
        const IPlaylistItemPtr item = DoGetPlaylistItem(i);
        const PIS state = DoGetPlaylistItemMetadata(i)->GetState();
        const bool linked = HasOption(item, IO::pioLinked);
        const bool wasLinked = fLinkedItems->Contains(item);
        // A newly linked entry takes its successor onto its own player, so a player already loaded
        // with that successor is emptied.
        if (state != PIS::pisHistory && linked && !wasLinked) {
            const int next = NextPlayableIndex(i);
            if (next >= 0) {
                const int player = DoGetPlayerOfItem(DoGetPlaylistItem(next));
                if (player >= 0 && fPlayer[std::size_t(player)]->GetState() == PS::psLoaded)
                    fPlayer[std::size_t(player)]->DoClose();
            }
            changed = true;
        } else if ((state == PIS::pisNormal || state == PIS::pisPlaying) && !linked && wasLinked) {
            // The link is gone, and the entry behind it may be loaded on its own again.
            // Automatically loaded players further down are emptied so that AssistAutoLoad can
            // choose in playlist order.
            for (const TPlayerPtr& player : fPlayer)
                if (player->GetState() == PS::psLoaded && player->GetOptions().Contains(PO::poAutoLoad) &&
                    IndexOf(player->GetItem()) > i)
                    player->DoClose();
        }
    }
    // Rebuilt after the comparison. A new link is thus seen as a change once, and the next sweep
    // can settle.
    fLinkedItems->Clear();
    for (int i = 0; i < count; ++i)
        if (const IPlaylistItemPtr item = DoGetPlaylistItem(i); HasOption(item, IO::pioLinked))
            fLinkedItems->Add(item);
    MarkLinkChains();
    for (const TPlayerPtr& player : fPlayer)
        if (const IPlaylistItemPtr item = player->GetItem(); item && IndexOf(item) >= 0)
            player->SetAutoFadeOut(HasOption(item, IO::pioLinked));
    return changed;
}

// Starts at most one load per sweep; the repeated sweep looks at the remaining players with the
// new state in view.
bool TPlaybackControl::AssistAutoLoad() {
    for (std::size_t i = 0; i < fPlayer.size(); ++i) {
        const TPlayerPtr& player = fPlayer[i];
        const TPlayerControlOptions options = player->GetOptions();
        if (player->GetState() != PS::psEmpty || !options.Contains(PO::poAutoLoad))
            continue;
        // With this option the player stays empty while any player with poAutoLoad is loading or
        // loaded, so only one entry is held ready at a time.
        if (options.Contains(PO::poAutoLoadSingle) &&
            std::any_of(fPlayer.begin(), fPlayer.end(), [](const TPlayerPtr& p) {
                const PS state = p->GetState();
                return p->GetOptions().Contains(PO::poAutoLoad) &&
                       (state == PS::psLoading || state == PS::psLoaded);
            }))
            continue;
        if (PlayerAutoLoad(int(i), true))
            return true;
    }
    return false;
}

// Moves unplayable entries in front of the next playable one to history. An entry with
// pioDontMoveToHistory stays, but the loop goes on behind it. The first playable entry ends the
// search, since what follows it is not due yet.
bool TPlaybackControl::CleanUpNonPlayables() {
    bool changed = false;
    const int count = GetCount();
    for (int i = GetHistoryCount(); i < count; ++i) {
        const IPlaylistItemPtr item = DoGetPlaylistItem(i);
        if (item->IsPlayable())
            break;
        const IPlaylistItemMetadataPtr record = DoGetPlaylistItemMetadata(i);
        if (!HasOption(item, IO::pioDontMoveToHistory) && record->GetState() != PIS::pisHistory) {
            record->SetState(PIS::pisHistory);
            changed = true;
        }
    }
    return changed;
}

// ---- operations --------------------------------------------------------------------------

void TPlaybackControl::SetAutomation(bool iValue) {
    TUpdateLocker lock(*this);
    if (!fOptions.Contains(PBO::plcoAllowAutomation) || iValue == fAutomation)
        return;
    fAutomation = iValue;
    fAutomationPlaying = false;
    fAutomationPlayer = -1;
    const bool single = fOptions.Contains(PBO::plcoAutomationSinglePlayer);
    TTimeValue longest = 0;
    for (std::size_t i = 0; i < fPlayer.size(); ++i) {
        const TPlayerPtr& player = fPlayer[i];
        // Pre-listening ends on players that cannot do it independently, because a player in
        // pre-listen is not free for the automation.
        if (player->GetPFL() && !player->GetOptions().Contains(PO::poIndependentPFL))
            player->DoSetPFL(false);
        player->SetAutoFadeOut(fAutomation);
        const PS state = player->GetState();
        const IPlaylistItemPtr item = player->GetItem();
        if (item && (state == PS::psEOF || state == PS::psError)) {
            if (state == PS::psError)
                fInstance->GetLogger()->SystemLog(TLogCategory::lcWarning,
                                                  QStringLiteral("Skipping erroneous item \"%1\": %2")
                                                      .arg(item->GetSummary(), player->GetErrorMessage()));
            SetItemState(item, PIS::pisHistory);
            player->DoClose();
        } else if (state == PS::psLoaded || state == PS::psLoading) {
            // The new mode loads its own choice. A load still under way goes too: it would land
            // after the switch, and an automation on a single player would then start the next
            // entry on a player it does not use.
            player->DoClose();
        }
        if (fAutomation && player->GetState() == PS::psPlaying) {
            // Automation keeps running only if something is on the air at the switch; on a silent
            // playlist it waits for AutomationPlay.
            fAutomationPlaying = true;
            if (single) {
                TTimeValue remaining = 0;
                if (const ISourceControlPtr control = player->GetOnAirSourceControl();
                    control && control->IsCueable())
                    remaining = item->GetEffectivePlaybackEnd() - control->GetPosition();
                // The player with the most time left becomes the single automation player: with 20
                // s left on player 0 and 95 s on player 1, it is player 1. A source without a
                // usable position counts as 0 and is taken only if no other was found before.
                if (fAutomationPlayer < 0 || remaining > longest) {
                    fAutomationPlayer = int(i);
                    longest = remaining;
                }
            }
        }
    }
    // Nothing is playing, so the first player meant for automation takes the part.
    if (single && fAutomationPlayer < 0)
        for (std::size_t i = 0; i < fPlayer.size(); ++i)
            if (fPlayer[i]->GetOptions().Contains(PO::poUseInAutomation)) {
                fAutomationPlayer = int(i);
                break;
            }
    fChanged |= cdPBAutomation;
    SendMessageWithData(fAutomation ? cPlaybackControlAutomationOn : cPlaybackControlAutomationOff, {fIndex});
}

void TPlaybackControl::AutomationPlay() {
    TUpdateLocker lock(*this);
    if (!fAutomation)
        return;
    // Only the flag is set; the pass that follows finds the waiting entry and starts it.
    fAutomationPlaying = true;
    fChanged |= cdPBAutomationPlaying;
}

void TPlaybackControl::AutomationStop() {
    TUpdateLocker lock(*this);
    if (!fAutomation)
        return;
    // Cleared together with the fade-outs under one lock, so no pass in between can start the next
    // entry.
    fAutomationPlaying = false;
    for (const TPlayerPtr& player : std::vector<TPlayerPtr>(fPlayer))
        if (player->GetState() == PS::psPlaying)
            player->FadeOut();
    fLiquidator->FadeOutAll(true);
    fChanged |= cdPBAutomationPlaying;
}

// Fades what is playing and starts the next entry at once. Items with pioNoFadeOut play on, as do
// those with pioNoFadeOutAfterStartNext once past that point.
void TPlaybackControl::AutomationNext() {
    TUpdateLocker lock(*this);
    if (!fAutomation)
        return;
    fAutomationPlaying = true;
    for (const TPlayerPtr& player : std::vector<TPlayerPtr>(fPlayer)) {
        if (player->GetState() != PS::psPlaying)
            continue;
        const IPlaylistItemPtr item = player->GetItem();
        if (HasOption(item, IO::pioNoFadeOut) ||
            (player->IsAfterStartNext() && HasOption(item, IO::pioNoFadeOutAfterStartNext)))
            continue;
        player->FadeOut();
    }
    fLiquidator->FadeOutAll(false);
    fChanged |= cdPBAutomationPlaying;
    ++fIgnoreOverflowCount;
    // Restores the count when the method is left, also by an exception. The pass is called
    // directly below because overflowing entries are accepted only while the count is above 0.
    struct TLeave {
        int& fCount;
        ~TLeave() { --fCount; }
    } leave{fIgnoreOverflowCount};
    IncUpdateState();
}

void TPlaybackControl::AutomationForceNext() {
    // The lock spans both steps. If it were released in between, another pass could clear
    // fForceNext before AutomationNext has used it.
    TUpdateLocker lock(*this);
    fForceNext = true;
    AutomationNext();
}

void TPlaybackControl::AutomationBreak() {
    TUpdateLocker lock(*this);
    fAutomationPlaying = false;
}

void TPlaybackControl::AutomationJump(const IPlaylistItemPtr& iItem) {
    DoAutomationJump(iItem, false);
}

void TPlaybackControl::AutomationJumpSoft(const IPlaylistItemPtr& iItem) {
    DoAutomationJump(iItem, true);
}

// Moves all entries in front of the target to history, apart from those a player is still busy
// with. A hard jump then goes on to the next entry at once; a soft one lets the current entry play
// to its end first.
void TPlaybackControl::DoAutomationJump(const IPlaylistItemPtr& iItem, bool iSoft) {
    TUpdateLocker lock(*this);
    if (!fAutomation)
        return;
    const int index = IndexOf(iItem);
    if (index < 0)
        throw EMessage(QStringLiteral("AutomationJump: Invalid item"));
    for (int i = 0; i < index; ++i) {
        const IPlaylistItemMetadataPtr record = DoGetPlaylistItemMetadata(i);
        if (record->GetState() != PIS::pisHistory && ClosePlayersHolding(DoGetPlaylistItem(i)))
            record->SetState(PIS::pisHistory);
    }
    if (!iSoft)
        AutomationNext();
}

// Starts the loaded entry that comes first in the playlist and fades the other playing ones.
// Without a loaded player nothing happens, so what is on the air is not faded into silence.
void TPlaybackControl::AssistNext() {
    TUpdateLocker lock(*this);
    if (fAutomation)
        return;
    TPlayerPtr next;
    int nextIndex = -1;
    for (const TPlayerPtr& player : fPlayer) {
        if (player->GetState() != PS::psLoaded)
            continue;
        const int index = IndexOf(player->GetItem());
        if (index >= 0 && (nextIndex < 0 || index < nextIndex)) {
            next = player;
            nextIndex = index;
        }
    }
    if (!next)
        return;
    next->Start();
    for (const TPlayerPtr& player : std::vector<TPlayerPtr>(fPlayer))
        if (player != next && player->GetState() == PS::psPlaying)
            player->FadeOut();
}

void TPlaybackControl::SwapPlayers(int iPlayer1, int iPlayer2) {
    TUpdateLocker lock(*this);
    const int count = int(fPlayer.size());
    // Two equal indexes must be caught as well: the single player would be closed and then opened
    // twice.
    if (iPlayer1 < 0 || iPlayer2 < 0 || iPlayer1 >= count || iPlayer2 >= count || iPlayer1 == iPlayer2)
        return;
    const TPlayerPtr& first = fPlayer[std::size_t(iPlayer1)];
    const TPlayerPtr& second = fPlayer[std::size_t(iPlayer2)];
    TUpdateLocker firstLock(*first);
    TUpdateLocker secondLock(*second);
    if (first->GetState() == PS::psPlaying || second->GetState() == PS::psPlaying)
        return;
    // Both items are remembered and both players closed before either is opened, so no item is
    // held by two players at any moment.
    const IPlaylistItemPtr firstItem = first->GetItem();
    const IPlaylistItemPtr secondItem = second->GetItem();
    first->DoClose();
    second->DoClose();
    if (secondItem)
        first->DoOpen(secondItem, false, PrebufferedOf(secondItem));
    if (firstItem)
        second->DoOpen(firstItem, false, PrebufferedOf(firstItem));
}

void TPlaybackControl::ReleaseBackgroundSources() {
    TUpdateLocker lock(*this);
    fLiquidator->ReleaseAll();
}

void TPlaybackControl::PlayItemDetached(const IPlaylistItemPtr& iItem, const IPlaybackDevicePtr& iDevice,
                                        const IPlaybackDeviceListPtr& iRegionDevices) {
    if (!iItem || !iItem->IsPlayable())
        throw Exception(QStringLiteral("Item is not playable."));
    // Built and started without the playlist's lock: building opens the item's audio, and the
    // control's lock comes after the playlist's.
    const ISourceControlPtr control =
        CreateObject<TOnAirSourceControl>(fInstance, iItem, iDevice, iRegionDevices);
    control->Play();
    TUpdateLocker lock(*this);
    // The liquidator keeps the control from here on; this method's own reference ends when it
    // returns.
    fLiquidator->AddSourceControl(control);
}

// ---- the players' handlers ---------------------------------------------------------------

void TPlaybackControl::PlayerPlayerCommand(TPlayerControl& iSender, TPlayerCommand iCommand) {
    TUpdateLocker lock(iSender);
    const TPlayerControlOptions options = iSender.GetOptions();
    auto autoLoad = [&] {
        // Lets a command on an empty player load the next entry first. The load is synchronous, so
        // the command can act on the item right away.
        if (iSender.GetState() == PS::psEmpty && options.Contains(PO::poAutoLoadOnDemand))
            PlayerAutoLoad(iSender.GetIndex(), false);
    };
    switch (iCommand) {
    case TPlayerCommand::pcPFLOn:
        // In automation only a player with independent pre-listen may switch it on, and then
        // without loading anything on demand.
        if (options.Contains(PO::poIndependentPFL) || !fAutomation) {
            if (!fAutomation)
                autoLoad();
            iSender.DoSetPFL(true);
        }
        return;
    case TPlayerCommand::pcPFLOff:
        iSender.DoSetPFL(false);
        return;
    default:
        break;
    }
    if (fAutomation)
        return;
    switch (iCommand) {
    case TPlayerCommand::pcStart:
        if (options.Contains(PO::poAutoPFLOff))
            iSender.DoSetPFL(false);
        autoLoad();
        // The entry is marked only after a successful start, so a failed one stays waiting.
        if (iSender.DoStart())
            MarkItemStarted(iSender.GetItem());
        break;
    case TPlayerCommand::pcPause:
        if (iSender.DoPause())
            SetItemState(iSender.GetItem(), PIS::pisNormal);
        break;
    case TPlayerCommand::pcStop: {
        const IPlaylistItemPtr item = iSender.GetItem();
        const ISourceControlPtr control = iSender.GetOnAirSourceControl();
        // The comparison is strict: with a grace period of 3, a stop at 2.5 puts the item back to
        // its start, while a stop at 3 is an ordinary one. A period of 0 turns this off.
        if (fGracePeriod > 0 && item && control && iSender.GetSource() && item->IsCueable() &&
            control->GetPlaybackDuration() < fGracePeriod) {
            // Stopped within the grace period: the item was started by mistake and waits at
            // its start again, not in history.
            iSender.DoPause();
            iSender.DoReset();
        } else if (HasOption(item, IO::pioFadeOnStop)) {
            iSender.FadeOut();
        } else {
            iSender.DoStop();
        }
        break;
    }
    case TPlayerCommand::pcFadeOut:
        iSender.DoFadeOut();
        break;
    case TPlayerCommand::pcReset:
        iSender.DoReset();
        break;
    case TPlayerCommand::pcClose: {
        const PS state = iSender.GetState();
        // A playing, fading or loading player ignores the command; it has to be stopped first.
        if (state != PS::psLoaded && state != PS::psEOF && state != PS::psError && state != PS::psPaused &&
            state != PS::psStopped)
            break;
        // State and item are read before closing, because the history decision below still needs
        // them.
        const IPlaylistItemPtr item = iSender.GetItem();
        iSender.DoClose();
        if ((state == PS::psLoaded && options.Contains(PO::poHistoryOnCloseLoaded)) ||
            (state != PS::psLoaded && options.Contains(PO::poHistoryOnClose)))
            SetItemState(item, PIS::pisHistory);
        break;
    }
    default:
        break;
    }
}

// Answers whether a user may open the item here. The answer starts as no, so each early return
// refuses: no item, an unplayable one, a running player or automation.
void TPlaybackControl::PlayerCanOpen(TPlayerControl& iSender, const IPlaylistItemPtr& iItem, bool& oAccept) {
    TReadLocker lock(iSender);
    oAccept = false;
    const PS state = iSender.GetState();
    if (!iItem || IsRunning(state) || fAutomation || !iItem->IsPlayable())
        return;
    const IActivePlaylistItemMetadataPtr record = RecordOf(iItem);
    // An item from outside the playlist has no record. Only the receiving player's state counts
    // for it, as it will be copied in.
    if (!record) {
        oAccept =
            state == PS::psEmpty || state == PS::psLoaded || state == PS::psError || state == PS::psPaused;
        return;
    }
    // The entry is played by its linked predecessor's player and cannot be opened on its own.
    if (record->GetStatusFlags().Contains(SF::pisfInLinkChain))
        return;
    const int holder = DoGetPlayerOfItem(iItem);
    if (holder < 0) {
        oAccept = true;
        return;
    }
    const TPlayerPtr& other = fPlayer[std::size_t(holder)];
    // The player already holds this very item, so there is nothing to open.
    if (other.get() == &iSender)
        return;
    const PS otherState = other->GetState();
    // The item may be taken from another player as long as that one is not running it.
    oAccept = otherState == PS::psLoaded || otherState == PS::psError || otherState == PS::psPaused;
}

void TPlaybackControl::PlayerOpen(TPlayerControl& iSender, const IPlaylistItemPtr& iItem,
                                  const ISourceControlPtr&) {
    TUpdateLocker lock(*this);
    bool accept = false;
    // Asked again under the lock, because the answer a caller got earlier may no longer hold.
    PlayerCanOpen(iSender, iItem, accept);
    if (!accept)
        throw EMessage(QStringLiteral("Cannot open item."));
    IPlaylistItemPtr item = iItem;
    if (IndexOf(item) < 0) {
        // A stranger is copied in at the next position; the copy is what plays.
        item = std::dynamic_pointer_cast<IPlaylistItem>(item->Clone());
        Insert(std::max(0, GetNextIndex()), item);
    } else {
        // Frees the item from any other player first, so that it is held by one player alone.
        for (const TPlayerPtr& player : fPlayer)
            if (player.get() != &iSender && player->GetItem() == item)
                player->DoClose();
    }
    // A history entry opened by hand waits to be played again; left as history, it would be
    // skipped and cleaned up.
    SetItemState(item, PIS::pisNormal);
    if (iSender.GetState() != PS::psEmpty)
        iSender.DoClose();
    // Loads asynchronously, so the caller is not held up while the audio is opened.
    iSender.DoOpen(item, true, PrebufferedOf(item));
}
