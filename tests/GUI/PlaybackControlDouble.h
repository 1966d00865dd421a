/*
 * Plays the part of the playout engine for view tests: the playlist double owns its players, a
 * player holds an item and a source, and a source control wraps a source, so a position read from
 * a player ends at one number stored in the source. Tests feed it through public fields, or
 * through calls such as Set and SetTimes that write under the update lock. A plain field write
 * announces nothing, while Set also sends a change message. Calls that would drive a real engine
 * do nothing or are recorded in lists such as fSteps, fCalls, fOpened and fCommands, which the
 * test compares afterwards.
 */
#pragma once

// A playlist in playback made up for the views: a real playlist without its timing pass
// (the test sets start times, underruns and states itself), players whose state the test
// sets and announces, and sources that stand at a given position.

#include "Classes/FakeAudioSource.h"
#include "Classes/FakeSourceControl.h"
#include "Classes/Interfaces/Playout/EngineInterface.h"
#include "Classes/Interfaces/Playout/PlayerControlInterface.h"
#include "Playlist/Actions/EventList.h"
#include "Playlist/Items/PlayablePlaylistItem.h"
#include "Playlist/Model/ActivePlaylist.h"

#include <atomic>
#include <map>
#include <vector>

// A song: a cueable item with its duration and cue markers.
class TViewSongItem : public TCueablePlaylistItem {
    ONDALIS_OBJECT(TViewSongItem, TCueablePlaylistItem, ClassIDAttribute("ViewSongItem"))
public:
    using TCueablePlaylistItem::TCueablePlaylistItem;
};

// A source that stands at a position.
class TViewSource final : public TFakeAudioSource {
    ONDALIS_OBJECT(TViewSource, TFakeAudioSource)
public:
    TViewSource(IInstanceDataPtr iInstance, TTimeValue iPosition)
        : TFakeAudioSource(std::move(iInstance)), fPosition(iPosition) {}
    bool IsCueable() override { return true; }
    IPlaylistItemPtr GetItem() override { return fItem; }
    // Fixed, and not tied to the item. With an item of 180 s at position 60, a panel that shows
    // 2:00 left has used the item's 180 - 60 = 120 s; this source's length would give 540 s.
    TTimeValue GetDuration() override { return 600; }
    TTimeValue GetPosition() override { return fPosition; }
    bool GetIsPlaying() override { return true; }
    TAudioSourceOptions GetOptions() override { return GetLocked(fOptions); }
    // As a playing source moves: nothing is announced.
    void SetPosition(TTimeValue iValue) override { fPosition = iValue; }

    TAudioSourceOptions fOptions;
    // The item it plays; none unless a test sets it.
    IPlaylistItemPtr fItem;

private:
    // Atomic because GetPosition and SetPosition use it without taking the object's lock, so a
    // test may move the position while another thread reads it.
    std::atomic<TTimeValue> fPosition;
};

class TViewSourceControl final : public TFakeSourceControl {
    ONDALIS_OBJECT(TViewSourceControl, TFakeSourceControl)
public:
    TViewSourceControl(IInstanceDataPtr iInstance, IAudioSourcePtr iSource)
        : TFakeSourceControl(std::move(iInstance)), fSource(std::move(iSource)) {}
    IAudioSourcePtr GetSource() override { return fSource; }
    // A null source counts as not cueable. GetPosition relies on this test before it dereferences
    // fSource, so a control without a source answers 0.
    bool IsCueable() override { return fSource && fSource->IsCueable(); }
    TTimeValue GetPosition() override { return IsCueable() ? fSource->GetPosition() : 0; }
    TTimeValue GetEOFWarning() override { return fEOFWarning; }

    // Seconds before the end at which the warning starts: 10 on an item of 180 s means from 170 s
    // on. It is separate from the player's field of the same name, which stays 0 unless a test
    // sets it.
    TTimeValue fEOFWarning = 0;

private:
    IAudioSourcePtr fSource;
};

class TViewPlayer final : public TUpdateObject, public virtual IPlayerControl {
    ONDALIS_OBJECT(TViewPlayer, TUpdateObject)
public:
    TViewPlayer(IInstanceDataPtr iInstance, int iIndex, QString iCaption, TColor iColor)
        : TUpdateObject(std::move(iInstance)), fIndex(iIndex), fCaption(std::move(iCaption)), fColor(iColor) {
    }

    TPlayerState GetState() override { return GetLocked(fState); }
    IPlaylistItemPtr GetItem() override { return GetLocked(fItem); }
    QString GetCaption() override { return GetLocked(fCaption); }
    void SetCaption(const QString& iValue) override { SetLocked(fCaption, iValue); }
    TColor GetColor() override { return GetLocked(fColor); }
    void SetColor(TColor iValue) override { SetLocked(fColor, iValue); }
    bool GetPFL() override { return GetLocked(fPFL); }
    void SetPFL(bool iValue) override { SetLocked(fPFL, iValue); }
    // The local shared pointer keeps the source alive for the position read, even if Set swaps the
    // player's source right after the null check.
    TTimeValue GetPosition() override {
        const IAudioSourcePtr source = GetSource();
        return source ? source->GetPosition() : 0;
    }
    bool GetIsNext() override { return GetLocked(fIsNext); }
    void SetIsNext(bool iValue) override { SetLocked(fIsNext, iValue); }
    bool GetAutoFadeOut() override { return false; }
    void SetAutoFadeOut(bool) override {}
    bool GetHookMode() override { return GetLocked(fHookMode); }
    int GetIndex() override { return fIndex; }
    int GetPlaybackControlIndex() override { return fParentIndex; }
    // Both numbers are one-based here, unlike the stored indexes: parent 0 and index 1 give
    // "PLAYER 1-2", the address that commands to a panel start with.
    QString GetCommandID() override {
        return QStringLiteral("PLAYER %1-%2").arg(fParentIndex + 1).arg(fIndex + 1);
    }
    // Zero-based, in contrast to the command ID: the first player gives "Player0_0", the name
    // under which the tests write panel settings. The leading 0 is fixed and does not follow
    // fParentIndex.
    QString GetDeviceConfigID() override { return QStringLiteral("Player0_%1").arg(fIndex); }
    IAudioSourcePtr GetSource() override { return GetLocked(fSource); }
    ISourceControlPtr GetOnAirSourceControl() override { return GetLocked(fOnAirSourceControl); }
    ISourceControlPtr GetPFLSourceControl() override { return GetLocked(fPFLSourceControl); }
    // Pre-listen shares the on-air source. The two source controls are separate fields, so a test
    // that needs a pre-listen control has to set it as well.
    IAudioSourcePtr GetPFLSource() override { return GetLocked(fSource); }
    TTimeValue GetEOFWarning() override { return GetLocked(fEOFWarning); }
    void SetEOFWarning(TTimeValue iValue) override { SetLocked(fEOFWarning, iValue); }
    TTimeValue GetFadeDuration() override { return 0; }
    void SetFadeDuration(TTimeValue) override {}
    float GetVolume() override { return GetLocked(fVolume); }
    void SetVolume(float iValue) override { SetLocked(fVolume, iValue); }
    TPlayerControlOptions GetOptions() override { return GetLocked(fOptions); }
    void SetOptions(TPlayerControlOptions iValue) override { SetLocked(fOptions, iValue); }
    // A fading player is not active by this rule, although the playlist's IsOnAir does count it.
    bool IsActive() override { return GetState() == TPlayerState::psPlaying; }
    bool IsAfterStartNext() override { return false; }
    bool IsAfterEOFWarning() override { return false; }
    // The views only read players; the panels' commands are kept for the test to look at.
    void Open(const IPlaylistItemPtr& iItem, const ISourceControlPtr&) override {
        if (fOpenError.isEmpty())
            fOpened.push_back(iItem);
        else
            throw Exception(fOpenError);
    }
    void Close() override {}
    void ReleaseItem() override {}
    void Start() override {}
    void Stop() override {}
    void Pause() override {}
    void Reset() override {}
    void FadeOut() override {}
    // Overwrites the caller's value instead of narrowing it: an incoming false becomes true while
    // fAccepts has its default.
    void CanOpen(const IPlaylistItemPtr&, bool& ioAccept) override { ioAccept = fAccepts; }
    QString GetErrorMessage() override { return GetLocked(fErrorMessage); }
    void ExecutePlayerCommand(TPlayerCommand iCommand) override { fCommands.push_back(iCommand); }

    // Takes the item in the state and tells the observers, as a player does.
    void Set(TPlayerState iState, IPlaylistItemPtr iItem, bool iIsNext = false,
             IAudioSourcePtr iSource = nullptr) {
        {
            // One lock covers the four writes, and its block ends before the message goes out, so
            // an observer that reads the player in answer does not run into a lock still held
            // here.
            TUpdateLocker lock(*this);
            fState = iState;
            fItem = std::move(iItem);
            fIsNext = iIsNext;
            // Replaced on each call: a Set without a source drops the earlier one, and GetPosition
            // falls back to 0.
            fSource = std::move(iSource);
        }
        SendMessageWithData(QStringLiteral("PLAYERCONTROL_CHANGE"), {int(fType), 0, fIndex, 1});
    }

    TPlayerType fType = TPlayerType::ptOrdinaryPlayer;
    bool fPFL = false;
    TTimeValue fEOFWarning = 0;
    bool fHookMode = false;
    int fParentIndex = 0;
    float fVolume = 0;
    TPlayerControlOptions fOptions;
    QString fErrorMessage;
    // Set leaves both source controls alone, so they outlive a change of item until the test
    // replaces them.
    ISourceControlPtr fOnAirSourceControl;
    ISourceControlPtr fPFLSourceControl;
    bool fAccepts = true;
    // Empty lets Open succeed; any other text becomes the message of the exception it throws.
    QString fOpenError;
    std::vector<IPlaylistItemPtr> fOpened;
    std::vector<TPlayerCommand> fCommands;

private:
    int fIndex;
    QString fCaption;
    TColor fColor;
    // State, item and source are written by Set alone, which keeps them in step with each other;
    // the next flag can also be changed through SetIsNext.
    TPlayerState fState = TPlayerState::psEmpty;
    IPlaylistItemPtr fItem;
    bool fIsNext = false;
    IAudioSourcePtr fSource;
};

// One object is playlist, active playlist and playback control at once, so the three roles share
// item indexes, the lock and the change flags.
class TPlaybackControlDouble final : public TPlaylist,
                                     public virtual IActivePlaylist,
                                     public virtual IPlaybackControl {
    ONDALIS_OBJECT(TPlaybackControlDouble, TPlaylist)
public:
    explicit TPlaybackControlDouble(IInstanceDataPtr iInstance) : TPlaylist(std::move(iInstance), false) {}

    int IndexOfItem(const IPlaylistItemPtr& iItem) override { return IndexOf(iItem); }
    std::vector<IPlaylistItemPtr> GetUpcomingItems(TPlaylistItemTypes) override { return {}; }
    int GetIndex() override { return fIndex; }
    int GetPlayerCount() override { return int(fPlayers.size()); }
    // A bad index, negative ones included, ends in std::out_of_range: the cast turns -1 into a
    // huge number that at() rejects.
    IPlayerControlPtr GetPlayer(int iIndex) override { return fPlayers.at(std::size_t(iIndex)); }
    int GetPlayerOfItem(const IPlaylistItemPtr& iItem) override {
        // Needed because an empty player holds a null item: without this check a null argument
        // would match the first empty player instead of giving -1.
        if (!iItem)
            return -1;
        for (std::size_t i = 0; i < fPlayers.size(); ++i)
            if (fPlayers[i]->GetItem() == iItem)
                return int(i);
        return -1;
    }
    bool GetAutomation() override { return GetLocked(fAutomation); }
    // The automation's steps are written to fSteps; "Next" raises with fNextError set.
    void SetAutomation(bool iValue) override {
        // Without the option the call leaves no trace, not even a step, so an empty fSteps shows
        // that the switch was refused.
        if (!fOptions.Contains(TPlaybackControlOption::plcoAllowAutomation))
            return;
        fSteps.push_back(iValue ? QStringLiteral("Automation on") : QStringLiteral("Automation off"));
        TUpdateLocker lock(*this);
        fAutomation = iValue;
        // Switching either way ends playing. AutomationPlay merely writes its step, so a test that
        // wants the flag true sets the field itself.
        fAutomationPlaying = false;
        fChanged |= 0x2;
    }
    bool GetAutomationPlaying() override { return GetLocked(fAutomationPlaying); }
    void AutomationPlay() override { fSteps.push_back(QStringLiteral("Play")); }
    void AutomationStop() override {
        // Stop and next go into both logs; play, force next and assist next go into fSteps alone,
        // and a break into fCalls alone.
        fSteps.push_back(QStringLiteral("Stop"));
        Note(QStringLiteral("AutomationStop"));
    }
    void AutomationNext() override {
        fSteps.push_back(QStringLiteral("Next"));
        Note(QStringLiteral("AutomationNext"));
        // Raised after both logs are written, so a test that expects the error still finds the
        // attempt in them.
        if (!fNextError.isEmpty())
            throw Exception(fNextError);
    }
    void AutomationForceNext() override { fSteps.push_back(QStringLiteral("Force next")); }
    void AssistNext() override { fSteps.push_back(QStringLiteral("Assist next")); }
    IEventListPtr GetEventList() override { return fEventList; }
    TPlaybackControlOptions GetOptions() override { return GetLocked(fOptions); }
    void AutomationBreak() override { Note(QStringLiteral("AutomationBreak")); }
    void SetOptions(TPlaybackControlOptions iValue) override { SetLocked(fOptions, iValue); }
    // As the playback control counts: at the player's next item, else after the played
    // items at the top and after every item a player holds.
    int GetNextIndex() override {
        TReadLocker lock(*this);
        int result = GetHistoryCount();
        for (const auto& player : fPlayers) {
            const int index = IndexOf(player->GetItem());
            // The first player flagged as next whose item is in this list decides at once. A
            // flagged player holding an item from elsewhere is passed over.
            if (index >= 0 && player->GetIsNext())
                return index;
            // With two history items and players holding indexes 2 and 4, neither flagged, the
            // result grows from 2 to 3 and then to 5.
            if (index >= 0)
                result = std::max(result, index + 1);
        }
        return result;
    }
    void MoveToHistory(const IPlaylistItemPtr& iItem) override {
        // SkipTo calls this with its own update lock held, so the lock has to nest. The players'
        // locks are taken inside the playlist's, through IsOnAir; code that takes both should keep
        // that order.
        TUpdateLocker lock(*this);
        const int index = IndexOf(iItem);
        if (index >= 0 && !IsOnAir(iItem))
            GetMetadata(index)->SetState(TPlaylistItemState::pisHistory);
    }
    void RecycleFromHistory(const IPlaylistItemPtr& iItem) override {
        TUpdateLocker lock(*this);
        const int index = IndexOf(iItem);
        // Entries in another state keep it, so recycling an item that is not in the history has no
        // effect.
        if (index >= 0 && GetMetadata(index)->GetState() == TPlaylistItemState::pisHistory)
            GetMetadata(index)->SetState(TPlaylistItemState::pisNormal);
    }
    void SkipTo(const IPlaylistItemPtr& iItem) override {
        TUpdateLocker lock(*this);
        // With the target at index 3 and item 1 on air, items 0 and 2 become history and item 1
        // stays as it is. An item not in the list gives a negative index, and the loop does not
        // run.
        for (int i = 0; i < IndexOf(iItem); ++i)
            MoveToHistory(GetItem(i));
    }
    void UnpackEmbeddedPlaylist(const IPlaylistItemPtr& iItem) override {
        Note(QStringLiteral("Unpack ") + iItem->GetTitle());
    }
    void OpenInPlayer(int iPlayer, const IPlaylistItemPtr& iItem) override {
        Note(QStringLiteral("Open %1 %2").arg(iPlayer).arg(iItem->GetTitle()));
    }
    // The views read only the mode and the source controls; what a player holds is the test's.
    void GetItemPlaybackState(int, TPlaybackState& oState, int& oPlayerIndex,
                              TTimeValue& oPosition) override {
        oState = TPlaybackState::pbsNone;
        oPlayerIndex = -1;
        oPosition = -1;
    }
    IActivePlaylistItemMetadataPtr GetActivePlaylistItemMetadata(int) override { return nullptr; }
    ISourceControlPtr GetSourceControl(int iIndex) override {
        TReadLocker lock(*this);
        // Keyed by the bare address, which does not keep the item alive: the test must hold the
        // item for as long as its entry is in the map. An item without an entry gives null.
        const auto found = fSourceControls.find(GetItem(iIndex).get());
        return found == fSourceControls.end() ? nullptr : found->second;
    }

    std::shared_ptr<TViewPlayer> AddPlayer(const QString& iCaption, TColor iColor) {
        // The size before the insertion becomes the new player's index, so a player's own index
        // and its place in fPlayers agree as long as players are added here.
        fPlayers.push_back(CreateObject<TViewPlayer>(GetInstance(), int(fPlayers.size()), iCaption, iColor));
        return fPlayers.back();
    }
    // An entry with its start time (a time of day), duration and state, set as the timing
    // pass and the playback control would.
    IPlaylistItemPtr AddSong(const QString& iTitle, const QString& iArtist, TTimeValue iDuration,
                             TPlaylistItemType iType = TPlaylistItemType::pitMusic) {
        // The item is complete before Add, so whoever learns of the insertion finds its title and
        // duration. Start time and state are not touched here; a test sets them through Entry.
        const auto item = CreateObject<TViewSongItem>(GetInstance());
        item->SetTitle(iTitle);
        item->SetArtist(iArtist);
        item->SetDuration(iDuration);
        item->SetItemType(iType);
        Add(item);
        return item;
    }
    IPlaylistItemMetadataPtr Entry(const IPlaylistItemPtr& iItem) { return GetMetadataOfItem(iItem); }
    // What the timing pass would have worked out: the whole duration, the end (-1: unknown)
    // and the entries still to play.
    void SetTimes(TTimeValue iEffectiveDuration, TDateTime iEndTime, int iRemainingCount) {
        TUpdateLocker lock(*this);
        fEffectiveDuration = iEffectiveDuration;
        fEndTime = iEndTime;
        fRemainingCount = iRemainingCount;
        fChanged |= 0x1;
    }

    // Whether a playing or fading player holds the item: the playlist keeps it.
    bool IsOnAir(const IPlaylistItemPtr& iItem) {
        for (const auto& player : fPlayers)
            if (player->GetItem() == iItem && (player->GetState() == TPlayerState::psPlaying ||
                                               player->GetState() == TPlayerState::psFading))
                return true;
        return false;
    }
    void Note(const QString& iCall) {
        TUpdateLocker lock(*this);
        fCalls.append(iCall);
    }

    int fIndex = 0;
    std::vector<std::shared_ptr<TViewPlayer>> fPlayers;
    bool fAutomation = false;
    bool fAutomationPlaying = false;
    // Automation is allowed from the start; a test of the refused switch has to take this option
    // away first.
    TPlaybackControlOptions fOptions{TPlaybackControlOption::plcoAllowAutomation};
    IEventListPtr fEventList;
    QString fNextError;
    std::vector<QString> fSteps;
    // The operations called that the double only notes, in order.
    QStringList fCalls;
    std::map<const IPlaylistItem*, ISourceControlPtr> fSourceControls;

protected:
    // Left empty so that no calculation overwrites the values a test gave through SetTimes or on
    // the entries.
    void CalculateTimes(TDateTime) override {}
    // Can forbid a deletion but not permit one: for an item that is not on air, oCanDelete keeps
    // the value the caller passed in.
    void DoCanDelete(const IInterfacePtr& iItem, const IInterfacePtr&, int, bool, bool& oCanDelete) override {
        if (IsOnAir(std::dynamic_pointer_cast<IPlaylistItem>(iItem)))
            oCanDelete = false;
    }
};
