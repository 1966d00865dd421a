#pragma once

#include "Playlist/Files/PlaylistImporter.h"

// The playlist in playback that a desktop file or a desktop template holds.
class TKXDPlaylistImporter : public TBasePlaylistImporter {
    ONDALIS_OBJECT(TKXDPlaylistImporter, TBasePlaylistImporter, ClassIDAttribute("KXD"),
                   ClassDescriptionAttribute("Desktop"), SupportsExtensionAttribute("kxd"),
                   SupportsExtensionAttribute("kxt"))
public:
    using TBasePlaylistImporter::TBasePlaylistImporter;

protected:
    IPlaylistPtr DoLoadPlaylist(const QString& iFilename, const IDatabasePtr& iReferenceDatabase,
                                const IProgressIndicatorPtr& iProgressIndicator) override;
};
