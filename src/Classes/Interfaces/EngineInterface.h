#pragma once

#include "Classes/Interfaces/PlaybackControlOption.h"
#include "Classes/Interfaces/PlaylistItemType.h"
#include "Classes/Object/Interface.h"

#include <vector>

class IPlaylistItem;
using IPlaylistItemPtr = std::shared_ptr<IPlaylistItem>;
class IPlayerControl;
using IPlayerControlPtr = std::shared_ptr<IPlayerControl>;
class IEventList;
using IEventListPtr = std::shared_ptr<IEventList>;

// A playlist in playback, as far as the model layer asks about it.
class IPlaybackControl : public virtual IInterface {
public:
    // The first entry that holds the item; -1 when none does.
    virtual int IndexOfItem(const IPlaylistItemPtr& iItem) = 0;
    // Under the control's read lock: the items from its next entry to its end whose type
    // is in iTypes, leaving out entries in history and entries flagged as overflow.
    // (A control that is a playlist answers with GetUpcomingPlaylistItems of the playlist
    // routines.)
    virtual std::vector<IPlaylistItemPtr> GetUpcomingItems(TPlaylistItemTypes iTypes) = 0;
    // From 0, as the engine counts its playlists.
    virtual int GetIndex() = 0;
    virtual int GetPlayerCount() = 0;
    // Raises ERangeError outside 0 .. count - 1.
    virtual IPlayerControlPtr GetPlayer(int iIndex) = 0;
    // The index of the first player whose item is that very item; -1 when none holds it.
    virtual int GetPlayerOfItem(const IPlaylistItemPtr& iItem) = 0;
    // In assist mode: starts the loaded item that comes first in the playlist and fades out
    // the other playing players.
    virtual void AssistNext() = 0;
    // The playlist's timed events; none when it has none.
    virtual IEventListPtr GetEventList() = 0;
    virtual TPlaybackControlOptions GetOptions() = 0;
};
using IPlaybackControlPtr = std::shared_ptr<IPlaybackControl>;

// The counts of the playout: from the running engine, or from the configuration while none
// runs.
class IEngineInfo : public virtual IInterface {
public:
    virtual int GetPlaybackControlCount() = 0;
    // iIndex: 0 is the first playlist.
    virtual int GetPlayerCount(int iIndex) = 0;
    virtual int GetCartPlayerCount() = 0;
    virtual void SetCartPlayerCount(int iValue) = 0;
};
using IEngineInfoPtr = std::shared_ptr<IEngineInfo>;

// The playback engine as the model layer sees it: one playback control (the playlist in
// playback) per playlist of the playout.
class IEngine : public virtual IInterface {
public:
    virtual int GetPlaybackControlCount() = 0;
    // 0 is the first.
    virtual IPlaybackControlPtr GetPlaybackControl(int iIndex) = 0;
};
using IEnginePtr = std::shared_ptr<IEngine>;
