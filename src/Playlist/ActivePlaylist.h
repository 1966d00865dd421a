#pragma once

#include "Classes/Interfaces/SourceControlInterface.h"
#include "Playlist/Playlist.h"

// A playlist in playback: the playlist itself, run by its players in assist or automation
// mode. The playback control that implements it is also its IPlaybackControl.
class IActivePlaylist : public virtual IPlaylist {
public:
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
    // The prebuffered (or playing) source control of entry iIndex; none when it has none.
    virtual ISourceControlPtr GetSourceControl(int iIndex) = 0;
};
using IActivePlaylistPtr = std::shared_ptr<IActivePlaylist>;
