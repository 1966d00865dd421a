/*
 * Declares the writer registered for the kxp extension; it adds only SavePlaylist to its base
 * class, and shares its class ID with the importer of the same format.
 */
#pragma once

#include "Playlist/Files/PlaylistExporter.h"

// The system's own playlist document, indented.
class TKXPPlaylistExporter : public TBasePlaylistExporter {
    ONDALIS_OBJECT(TKXPPlaylistExporter, TBasePlaylistExporter, ClassIDAttribute("KXP"),
                   ClassDescriptionAttribute("Playlist"), SupportsExtensionAttribute("kxp"))
public:
    using TBasePlaylistExporter::TBasePlaylistExporter;

    void SavePlaylist(const IPlaylistPtr& iPlaylist, const QString& iFilename,
                      const IProgressIndicatorPtr& iProgressIndicator) override;
};
