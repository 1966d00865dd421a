#pragma once

#include "Classes/Interfaces/Playout/PlaybackControlOption.h"
#include "Classes/Interfaces/Playout/PlayerState.h"
#include "Classes/Interfaces/Playout/SourceControlInterface.h"
#include "Playlist/Model/ActivePlaylistItemMetadata.h"
#include "Playlist/Model/Playlist.h"

// A playlist in playback: the playlist itself, run by its players in assist or automation
// mode. The playback control that implements it is also its IPlaybackControl.
class IActivePlaylist : public virtual IPlaylist {
public:
    // Entry iIndex as a player holds it: no player gives pbsNone, player -1 and position -1;
    // the position is -1 too when the player's source is not cueable.
    virtual void GetItemPlaybackState(int iIndex, TPlaybackState& oState, int& oPlayerIndex,
                                      TTimeValue& oPosition) = 0;
    // The playlist runs by itself.
    virtual bool GetAutomation() = 0;
    // Switches between assist and automation; nothing without plcoAllowAutomation.
    virtual void SetAutomation(bool iValue) = 0;
    // The automation is running (not stopped) while in automation.
    virtual bool GetAutomationPlaying() = 0;
    virtual void AutomationPlay() = 0;
    virtual void AutomationStop() = 0;
    // Fades to the next item.
    virtual void AutomationNext() = 0;
    // The same without waiting for the next item's fixed start time.
    virtual void AutomationForceNext() = 0;
    // Automation stops running after the current item, without fading it.
    virtual void AutomationBreak() = 0;
    // The prebuffered (or playing) source control of entry iIndex; none when it has none.
    virtual ISourceControlPtr GetSourceControl(int iIndex) = 0;

    virtual TPlaybackControlOptions GetOptions() = 0;
    virtual void SetOptions(TPlaybackControlOptions iValue) = 0;
    // Where new items go: at the item a player holds as next, else after the last item a
    // player holds and after the leading played items.
    virtual int GetNextIndex() = 0;
    // The entry becomes played, unless the playlist refuses to let it go (on air).
    virtual void MoveToHistory(const IPlaylistItemPtr& iItem) = 0;
    // A played entry becomes unplayed again.
    virtual void RecycleFromHistory(const IPlaylistItemPtr& iItem) = 0;
    // Every entry above the item becomes played where the playlist lets it.
    virtual void SkipTo(const IPlaylistItemPtr& iItem) = 0;
    // Replaces the embedded playlist item by its content; "Invalid item" for another item.
    virtual void UnpackEmbeddedPlaylist(const IPlaylistItemPtr& iItem) = 0;
    // Player iPlayer (from 0) loads the item as the operator loads it by hand; EMessage
    // "Cannot open item." when the player may not take it.
    virtual void OpenInPlayer(int iPlayer, const IPlaylistItemPtr& iItem) = 0;
    virtual IActivePlaylistItemMetadataPtr GetActivePlaylistItemMetadata(int iIndex) = 0;
};
using IActivePlaylistPtr = std::shared_ptr<IActivePlaylist>;
