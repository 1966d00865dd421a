#pragma once

#include "Classes/Interfaces/CuePositionType.h"
#include "Classes/Object/Interface.h"

class IFilePlaylistItem;
using IFilePlaylistItemPtr = std::shared_ptr<IFilePlaylistItem>;

// The automatic cue engine: one class is registered with the factory under this interface,
// and an object is made for each use.
class IAutoCueEngine : public virtual IInterface {
public:
    // Analyses the item's audio and sets the item's cue positions of the given types only.
    virtual void PerformAutoCueSelective(const IFilePlaylistItemPtr& iItem, TCuePositionTypes iTypes) = 0;
};
using IAutoCueEnginePtr = std::shared_ptr<IAutoCueEngine>;
