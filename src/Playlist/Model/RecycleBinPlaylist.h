#pragma once

#include "Playlist/Model/Playlist.h"

class IRecycleBinPlaylist;
using IRecycleBinPlaylistPtr = std::shared_ptr<IRecycleBinPlaylist>;

// The items recently removed from the playlists in playback, the latest on top. When it
// grows beyond its bound, the entries that have been in it longest fall off its end.
class IRecycleBinPlaylist : public virtual IPlaylist {
public:
    // 0 or less: no bound.
    virtual qint32 GetMaxSize() = 0;
    virtual void SetMaxSize(qint32 iValue) = 0;
};

class TRecycleBinPlaylist : public TPlaylist, public virtual IRecycleBinPlaylist {
    ONDALIS_OBJECT(TRecycleBinPlaylist, TPlaylist)
public:
    explicit TRecycleBinPlaylist(IInstanceDataPtr iInstance);
    TRecycleBinPlaylist(IInstanceDataPtr iInstance, bool iOwnsObjects);

    qint32 GetMaxSize() override { return GetLocked(fMaxSize); }
    // The end of the update trims the list at once.
    void SetMaxSize(qint32 iValue) override { SetLocked(fMaxSize, iValue); }

protected:
    void IncUpdateState() override;

    qint32 fMaxSize = 100;
};
