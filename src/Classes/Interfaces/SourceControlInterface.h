#pragma once

#include "Classes/Object/UpdateObject.h"

#include <memory>

class IPlaylistItem;
using IPlaylistItemPtr = std::shared_ptr<IPlaylistItem>;
class IAudioSource;
using IAudioSourcePtr = std::shared_ptr<IAudioSource>;

// The control of one item's audio source on a playback device: what a view reads of a
// source that is prebuffered or playing.
class ISourceControl : public virtual IUpdateObject {
public:
    virtual IPlaylistItemPtr GetItem() = 0;
    virtual IAudioSourcePtr GetSource() = 0;
};
using ISourceControlPtr = std::shared_ptr<ISourceControl>;
