#pragma once

#include "Classes/Interfaces/Playlist/PlaylistItemInterface.h"

// An item that plays a network stream at a URL: for its set duration, or without end.
class IStreamPlaylistItem : public virtual IPlaylistItem {
public:
    // May hold %-variables, expanded when the item's options say so.
    virtual QString GetURL() = 0;
    virtual void SetURL(const QString& iValue) = 0;
    // Seconds.
    virtual qint32 GetTimeout() = 0;
    virtual void SetTimeout(qint32 iValue) = 0;
};
using IStreamPlaylistItemPtr = std::shared_ptr<IStreamPlaylistItem>;
