#pragma once

#include "Classes/Interfaces/Playlist/PlaylistItemInterface.h"

// The registration keys of the item classes that users may add: where new items are
// inserted into a playlist, and to the playlists of a database. The classes registered
// under them are also registered as playlist items.
class IAddablePlaylistItem : public virtual IPlaylistItem {};
class IDBAddablePlaylistItem : public virtual IPlaylistItem {};
