#pragma once

#include "Playlist/Model/ActivePlaylistItemMetadata.h"

// An entry's record in a playlist in playback, holding the source control made ready for the
// entry ahead of its start.
class TBasePlaybackControlItemMetadata : public TPlaylistItemMetadata,
                                         public virtual IActivePlaylistItemMetadata {
    ONDALIS_OBJECT(TBasePlaybackControlItemMetadata, TPlaylistItemMetadata)
public:
    using TPlaylistItemMetadata::TPlaylistItemMetadata;

    ISourceControlPtr GetSourceControl() override { return GetLocked(fSourceControl); }
    void SetSourceControl(const ISourceControlPtr& iValue) override {
        SetLockedWithDetails(fSourceControl, iValue, cdMDGeneral);
    }

private:
    ISourceControlPtr fSourceControl;
};
