#pragma once

#include "Classes/Interfaces/Playout/SourceControlInterface.h"
#include "Playlist/Model/PlaylistItemMetadata.h"

// The record of an entry of a playlist in playback: besides what every entry stores, the
// on-air source control made ready for it ahead of its start.
class IActivePlaylistItemMetadata : public virtual IPlaylistItemMetadata {
public:
    // None until one was built, and again once the entry went to history.
    virtual ISourceControlPtr GetSourceControl() = 0;
    // A new control announces cdMDGeneral.
    virtual void SetSourceControl(const ISourceControlPtr& iValue) = 0;
};
using IActivePlaylistItemMetadataPtr = std::shared_ptr<IActivePlaylistItemMetadata>;
