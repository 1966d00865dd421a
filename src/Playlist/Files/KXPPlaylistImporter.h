/*
 * Declares the reader registered for the kxp extension; it overrides only the protected
 * DoLoadPlaylist, so callers reach it through the public loading methods of its base class.
 */
#pragma once

#include "Playlist/Files/PlaylistImporter.h"

// The system's own playlist document.
class TKXPPlaylistImporter : public TBasePlaylistImporter {
    ONDALIS_OBJECT(TKXPPlaylistImporter, TBasePlaylistImporter, ClassIDAttribute("KXP"),
                   ClassDescriptionAttribute("Playlist"), SupportsExtensionAttribute("kxp"))
public:
    using TBasePlaylistImporter::TBasePlaylistImporter;

protected:
    IPlaylistPtr DoLoadPlaylist(const QString& iFilename, const IDatabasePtr& iReferenceDatabase,
                                const IProgressIndicatorPtr& iProgressIndicator) override;
};
