#pragma once

#include "Classes/Interfaces/PlayerState.h"
#include "Classes/Interfaces/SourceControlInterface.h"
#include "Playlist/ActivePlaylistItemMetadata.h"
#include "Playlist/Playlist.h"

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
    virtual void SetAutomation(bool iValue) = 0;
    // Automation mode and running, not stopped by a break or by the operator.
    virtual bool GetAutomationPlaying() = 0;
    virtual void AutomationPlay() = 0;
    virtual void AutomationStop() = 0;
    virtual void AutomationNext() = 0;
    // The next item now, even before its fixed start.
    virtual void AutomationForceNext() = 0;
    // The prebuffered (or playing) source control of entry iIndex; none when it has none.
    virtual ISourceControlPtr GetSourceControl(int iIndex) = 0;
    virtual IActivePlaylistItemMetadataPtr GetActivePlaylistItemMetadata(int iIndex) = 0;
};
using IActivePlaylistPtr = std::shared_ptr<IActivePlaylist>;
