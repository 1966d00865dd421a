#pragma once

#include "Classes/Interfaces/Playout/AutomationControlInterface.h"
#include "Classes/Interfaces/Playout/PlaybackControlOption.h"
#include "Playlist/Actions/EventList.h"
#include "Playout/Playback/BasePlaybackControl.h"
#include "Playout/Players/OrdinaryPlayerControl.h"
#include "Playout/SourceControls/SourceLiquidator.h"

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

// Change bits of a playlist in playback besides the playlist's own.
inline constexpr std::uint32_t cdPBAutomation = 0x1;
inline constexpr std::uint32_t cdPBAutomationPlaying = 0x2;
inline constexpr std::uint32_t cdPBPlayers = 0x20;
inline constexpr std::uint32_t cdPBSettings = 0x40;

// Data of each: the playlist's index, from 0.
inline const QString cPlaybackControlAutomationOn = QStringLiteral("PLAYBACKCONTROL_AUTOMATIONON");
inline const QString cPlaybackControlAutomationOff = QStringLiteral("PLAYBACKCONTROL_AUTOMATIONOFF");
inline const QString cPlaybackControlPlaylistEmpty = QStringLiteral("PLAYBACKCONTROL_PLAYLISTEMPTY");

// The event list file of playlist iIndex (from 0) in the root folder: loaded at start when no
// other is set, saved at the end.
QString StandardEventListFilename(const IInstanceDataPtr& iInstance, int iIndex);

// A playlist in playback with its players: the operator starts its items (assist) or it runs
// by itself (automation), the next item starting on a free player once no player holds the air
// any more (the start-next overlap), fixed start times waited for or cut in, played items kept
// as history and cleaned up into the recycle bin.
//
// Every decision is taken in the end-of-update pass, under the playlist's lock, which its
// players share; the source controls' locks come after it. An update thread wakes the pass for
// clock jumps, fixed-time jumps and timed starts, sleeping between its cycles without the lock,
// so whoever waits for the lock (the GUI thread) never waits for a sleep.
class TPlaybackControl : public TBasePlaybackControl, public virtual IAutomationControl {
    ONDALIS_OBJECT(TPlaybackControl, TBasePlaybackControl)
public:
    // iIndex: the playlist's index, from 0; its settings are those of section "Playlist" + iIndex.
    TPlaybackControl(IInstanceDataPtr iInstance, int iIndex);

    // The playlist as the engine and the actions see it.
    int IndexOfItem(const IPlaylistItemPtr& iItem) override { return IndexOf(iItem); }
    std::vector<IPlaylistItemPtr> GetUpcomingItems(TPlaylistItemTypes iTypes) override;
    int GetIndex() override { return fIndex; }
    int GetPlayerCount() override;
    IPlayerControlPtr GetPlayer(int iIndex) override;
    int GetPlayerOfItem(const IPlaylistItemPtr& iItem) override;
    // Some player holds the air for the automation.
    bool IsPlaying() override;
    // Where items inserted "next" go: after the leading history and after every item loaded in
    // a player, or at the item of the player flagged next.
    int GetNextIndex() override;

    void GetItemPlaybackState(int iIndex, TPlaybackState& oState, int& oPlayerIndex,
                              TTimeValue& oPosition) override;
    bool GetAutomation() override { return GetLocked(fAutomation); }
    // Only with plcoAllowAutomation.
    void SetAutomation(bool iValue) override;
    bool GetAutomationPlaying() override { return GetLocked(fAutomationPlaying); }
    void AutomationPlay() override;
    void AutomationStop() override;
    // Fades out what plays and starts the next item now, an overflowed one included.
    void AutomationNext() override;
    void AutomationForceNext() override;

    // Surplus players go from the end; new ones share the playlist's lock.
    void SetPlayerCount(int iValue);
    std::shared_ptr<TOrdinaryPlayerControl> GetOrdinaryPlayer(int iIndex);
    // Loads the next item that suits the player into it when it is empty; an item that fails to
    // load synchronously is flagged as erroneous and the one after it tried.
    bool PlayerAutoLoad(int iPlayer, bool iAsync);
    // Assist mode: starts the loaded item that comes first, fading out whatever else plays.
    void AssistNext() override;
    // Automation: the items above iItem go to history and iItem starts now.
    void AutomationJump(const IPlaylistItemPtr& iItem);
    // ... or when the playing item reaches its start-next point.
    void AutomationJumpSoft(const IPlaylistItemPtr& iItem);
    // Stops the automation from starting anything more, without fading.
    void AutomationBreak() override;
    // Exchanges the items loaded in two players, unless one of them plays.
    void SwapPlayers(int iPlayer1, int iPlayer2);
    // Lets every source that sounds on in the background go at once.
    void ReleaseBackgroundSources();
    // Plays iItem on iDevice beside the playlist, with no player and no state of the item: the
    // background sources keep it until its end. "Item is not playable." for one that is not.
    void PlayItemDetached(const IPlaylistItemPtr& iItem, const IPlaybackDevicePtr& iDevice,
                          const IPlaybackDeviceListPtr& iRegionDevices);

    TPlaybackControlOptions GetOptions() override { return GetLocked(fOptions); }
    void SetOptions(TPlaybackControlOptions iValue) override;
    int GetMaxHistoryCount() { return GetLocked(fMaxHistoryCount); }
    void SetMaxHistoryCount(int iValue);
    // Seconds; a STOP within it rewinds the item instead of ending it. 0: none.
    TTimeValue GetGracePeriod() { return GetLocked(fGracePeriod); }
    void MoveToHistory(const IPlaylistItemPtr& iItem) override;
    void RecycleFromHistory(const IPlaylistItemPtr& iItem) override;
    // Every item above iItem goes to history, in either mode.
    void SkipTo(const IPlaylistItemPtr& iItem) override;
    // The embedded playlist's items take the item's place; "Invalid item" for an item that
    // is none or is not in the playlist.
    void UnpackEmbeddedPlaylist(const IPlaylistItemPtr& iItem) override;
    // The player loads the item as the operator loads it; "Cannot open item." when refused.
    void OpenInPlayer(int iPlayer, const IPlaylistItemPtr& iItem) override;
    // The playlist's timed events; none without the events module.
    IEventListPtr GetEventList() override { return GetLocked(fEventList); }

    // A text command addressed to this playlist ("PLAYLIST n ...", "AUTOMATION n ...") or to all
    // players ("ALL PLAYERS ..."); others are ignored. Commands that name a file take only
    // the files that CommandFileName allows.
    void ExecuteCommand(const QString& iCommand);

    // Inside the update: the playlist from the child "Playlist", the events from "EventList"
    // (when the playlist has an event list); other children are left alone.
    void LoadFromXMLEx(const ISXMLNodePtr& iXML);
    // Under the read lock: "PlaybackControl" with the playlist, its items' metadata included,
    // and with plcoSaveEvents the event list.
    ISXMLNodePtr SaveAsXMLEx(const ISXMLDocumentPtr& iDocument);

    // The cycles the update thread has finished, for whoever waits for it to have looked.
    std::uint64_t GetUpdateCycleCount() const { return fUpdateCycles.load(); }

    // The players' handlers.
    void PlayerPlayerCommand(TPlayerControl& iSender, TPlayerCommand iCommand);
    void PlayerCanOpen(TPlayerControl& iSender, const IPlaylistItemPtr& iItem, bool& oAccept);
    void PlayerOpen(TPlayerControl& iSender, const IPlaylistItemPtr& iItem,
                    const ISourceControlPtr& iSourceControl);

protected:
    void AfterConstruction() override;
    void BeforeDestruction() override;
    void CreateMessageQueue() override;
    void DoProcessMessage(const IBaseMessagePtr& iMessage) override;
    // The end-of-update pass: every decision of the automation and the assist.
    void IncUpdateState() override;

    void DoBeforeInsert(const IInterfacePtr& iItem, const IInterfacePtr& iMetadata, int iIndex) override;
    void DoAfterInsert(const IInterfacePtr& iItem, const IInterfacePtr& iMetadata, int iIndex) override;
    void DoCanDelete(const IInterfacePtr& iItem, const IInterfacePtr& iMetadata, int iIndex, bool iClearing,
                     bool& oCanDelete) override;
    void DoAfterDelete(const IInterfacePtr& iItem, const IInterfacePtr& iMetadata, int iIndex,
                       bool iClearing) override;
    void DoBeforeMove(const IInterfacePtr& iItem, const IInterfacePtr& iMetadata, int iOldIndex,
                      int iNewIndex) override;

    void DoGetPlaybackInfo(int iIndex, bool& oActive, TTimeValue& oPosition, TTimeValue& oStartPosition,
                           TDateTime& oStartTime) override;
    TBacktimingOptions DoGetBacktimingOptions() override;
    TDateTime DoGetBaseTime() override;
    bool DoIsItemExcluded(const IPlaylistItemPtr& iItem) override;

    ISourceControlPtr BuildPrebufferSourceControl(const IPlaylistItemPtr& iItem,
                                                  const IActivePlaylistItemMetadataPtr& iMetadata) override;

private:
    using TPlayerPtr = std::shared_ptr<TOrdinaryPlayerControl>;

    // What FindNextItem lets through besides items that are neither in history, flagged as
    // erroneous nor held by a player.
    struct TNextItemFilter {
        bool SkipLinked = false;
        TPlaylistItemStatusFlags StatusExclude;
        TPlaylistItemOptions OptionsExclude;
        TPlaylistItemTypes ItemTypes = TPlaylistItemTypes::All();
    };

    void ReadConfig();
    // Only with the events module: the event list, loaded from its file.
    void CreateEventList();
    void HandleEvent(const IBaseMessagePtr& iMessage);
    // Runs iWork on the checked file and logs iDone (file) or iFailed (file, error).
    void FileCommand(const QString& iFilename, const QString& iDone, const QString& iFailed,
                     const std::function<void(const QString&)>& iWork);
    void UpdateThreadProc(const std::weak_ptr<TInstanceObject>& iOwner);
    void UpdatePass(double& ioCorrection, std::uint64_t& ioCycle, std::uint32_t& ioWait);
    void Sweep(bool& oChanged);

    // The steps of the automation sweep.
    bool AutomationReleasePlayers();
    bool AutomationStartNext();
    bool AutomationLoad();
    void AutomationLoadPlayers();
    void FadeOutOthersFor(const IPlaylistItemPtr& iItem);
    // Has the source of the item that the automation starts next sound by itself at the
    // start-next sample of the one that holds the air, and drops that arrangement once it no
    // longer holds. The automation's start at the start-next message then takes over what
    // already sounds, whatever the output's period.
    void ArrangeNextStart();
    void ReportPlaylistEmpty();
    int FindAutomationPlayer();
    // The steps of the assist sweep.
    void AssistCheckPlayers();
    bool ContinueLinkChain(const TPlayerPtr& iPlayer);
    bool AssistCheckLinks();
    bool AssistAutoLoad();
    bool CleanUpNonPlayables();
    // Shared by both.
    bool CleanUpHistory();
    void MarkLinkChains();
    void MarkNextPlayer();
    void MoveRecycledToRecycleBin();

    IPlaylistItemPtr FindNextItem(const TNextItemFilter& iFilter);
    // The first playable item after iIndex that is not in history; -1 when none.
    int NextPlayableIndex(int iIndex);
    int DoGetPlayerOfItem(const IPlaylistItemPtr& iItem) const;
    // The entry's record, or none for an item that is not in the playlist.
    IActivePlaylistItemMetadataPtr RecordOf(const IPlaylistItemPtr& iItem);
    ISourceControlPtr PrebufferedOf(const IPlaylistItemPtr& iItem);
    void SetItemState(const IPlaylistItemPtr& iItem, TPlaylistItemState iState);
    void AddItemStatus(const IPlaylistItemPtr& iItem, TPlaylistItemStatusFlag iFlag);
    void MarkItemStarted(const IPlaylistItemPtr& iItem);
    void LogSkipped(const IPlaylistItemPtr& iItem, const QString& iError);
    // A player that an insertion or a move may close so that it loads what now comes next.
    bool MayUnloadForEdit(const TPlayerPtr& iPlayer);
    void UnloadPlayersFrom(int iIndex);
    // The players holding iItem close when idle; false when one of them refuses.
    bool ClosePlayersHolding(const IPlaylistItemPtr& iItem);
    void DoAutomationJump(const IPlaylistItemPtr& iItem, bool iSoft);
    static bool IsRunning(TPlayerState iState) {
        return iState == TPlayerState::psPlaying || iState == TPlayerState::psFading;
    }

    const int fIndex;
    std::vector<TPlayerPtr> fPlayer;
    std::unique_ptr<TSourceLiquidator> fLiquidator;
    IEventListPtr fEventList;
    std::shared_ptr<TTemporaryPlaylist> fLinkedItems;
    std::shared_ptr<TTemporaryPlaylist> fToRecycleBin;
    bool fAutomation = false;
    bool fAutomationPlaying = false;
    TPlaybackControlOptions fOptions;
    bool fPlaylistEmptySent = false;
    int fMaxHistoryCount = 0;
    TTimeValue fGracePeriod = 0;
    bool fForceNext = false;
    int fAutomationPlayer = -1;
    int fIgnoreOverflowCount = 0;
    // The source told to start with its trigger, by ArrangeNextStart.
    std::weak_ptr<IAudioSource> fArrangedNext;
    std::weak_ptr<IAudioSource> fArrangedTrigger;
    // A start that falls due within half a second: the update thread wakes the pass for it
    // instead of the pass sleeping with the lock held. 0: none.
    TDateTime fWakeAt = 0;
    std::unique_ptr<TSimpleThread> fUpdateThread;
    std::atomic<std::uint64_t> fUpdateCycles{0};
};
