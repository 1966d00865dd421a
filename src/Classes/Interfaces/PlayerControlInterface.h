#pragma once

#include "Classes/Interfaces/PlayerState.h"
#include "Classes/Object/Types.h"
#include "Classes/Object/UpdateObject.h"

#include <memory>

class IPlaylistItem;
using IPlaylistItemPtr = std::shared_ptr<IPlaylistItem>;
class IAudioSource;
using IAudioSourcePtr = std::shared_ptr<IAudioSource>;

// A player of a playlist in playback, as its views read it. Players share their playlist's
// lock; a view reads them under it, or under the player's own read lock while it paints.
class IPlayerControl : public virtual IUpdateObject {
public:
    virtual TPlayerState GetState() = 0;
    // None while the player is empty.
    virtual IPlaylistItemPtr GetItem() = 0;
    virtual QString GetCaption() = 0;
    virtual TColor GetColor() = 0;
    // The player is in pre-listen.
    virtual bool GetPFL() = 0;
    // The player holds the item that starts next.
    virtual bool GetIsNext() = 0;
    virtual bool GetHookMode() = 0;
    // From 0 within its playlist.
    virtual int GetIndex() = 0;
    // The on-air source; none without one.
    virtual IAudioSourcePtr GetSource() = 0;
    // The pre-listen source; may raise when none can be made.
    virtual IAudioSourcePtr GetPFLSource() = 0;
    // Seconds before the end at which the player warns; 0 for none.
    virtual TTimeValue GetEOFWarning() = 0;
};
using IPlayerControlPtr = std::shared_ptr<IPlayerControl>;
