#pragma once

#include "Classes/Interfaces/Playlist/PlaylistItemType.h"
#include "Classes/Interfaces/Playout/PlayerControlInterface.h"

// The player of a playlist in playback, with the item types its playlist may load into it by
// itself. GetPlaybackControlIndex (of IPlayerControl) is its playlist's index.
class IPlaylistPlayerControl : public virtual IPlayerControl {
public:
    virtual TPlaylistItemTypes GetAutoLoadItemTypes() = 0;
    // A different value marks cdPCSettings.
    virtual void SetAutoLoadItemTypes(TPlaylistItemTypes iValue) = 0;
};
using IPlaylistPlayerControlPtr = std::shared_ptr<IPlaylistPlayerControl>;
