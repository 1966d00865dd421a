#pragma once

#include "Classes/Object/Interface.h"
#include "Classes/Routines/DateTime.h"

#include <memory>

class IPlaylist;
using IPlaylistPtr = std::shared_ptr<IPlaylist>;

// A database connection that stores the playlist of an hour slot.
class IDBPlaylistSaver : public virtual IInterface {
public:
    // Raises on failure.
    virtual void SavePlaylist(TDateTime iSlot, int iSubPlaylist, const IPlaylistPtr& iPlaylist) = 0;
};
using IDBPlaylistSaverPtr = std::shared_ptr<IDBPlaylistSaver>;
