#pragma once

#include "Classes/Interfaces/SourceControlInterface.h"
#include "Playlist/Playlist.h"

// A playlist in playback: the playlist itself, run by its players in assist or automation
// mode. The playback control that implements it is also its IPlaybackControl.
class IActivePlaylist : public virtual IPlaylist {
public:
    // The playlist runs by itself.
    virtual bool GetAutomation() = 0;
    // The prebuffered (or playing) source control of entry iIndex; none when it has none.
    virtual ISourceControlPtr GetSourceControl(int iIndex) = 0;
};
using IActivePlaylistPtr = std::shared_ptr<IActivePlaylist>;
