#pragma once

#include "Classes/Object/Types.h"
#include "Classes/Object/UpdateObject.h"

#include <memory>

class IPlaylistItem;
using IPlaylistItemPtr = std::shared_ptr<IPlaylistItem>;
class IAudioSource;
using IAudioSourcePtr = std::shared_ptr<IAudioSource>;

// The control that plays one item's audio source on a playback device and reports its
// start-next point, its fade and its end. Only what its users need so far is declared here.
class ISourceControl : public virtual IUpdateObject {
public:
    virtual IPlaylistItemPtr GetItem() = 0;
    // The source it plays; none before the source is built.
    virtual IAudioSourcePtr GetSource() = 0;
    // The source has a time line; GetPosition is 0 for one that has none.
    virtual bool IsCueable() = 0;
    // Seconds from the start of the file.
    virtual TTimeValue GetPosition() = 0;
    // Plays over and over until told to leave the loop.
    virtual bool GetLoop() = 0;
    // The monotonic millisecond tick count of the last start.
    virtual qint64 GetStartTickCount() = 0;
};
using ISourceControlPtr = std::shared_ptr<ISourceControl>;
