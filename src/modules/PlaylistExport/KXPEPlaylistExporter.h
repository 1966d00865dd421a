#pragma once

#include "Playlist/Files/PlaylistExporter.h"

// A playlist that travels with its audio: every local file it uses (inside containers and
// region containers too) is copied into the folder of the export file, and the playlist is
// written there as a playlist document whose file items name their copies without a
// folder. Database links are dropped, so the export stands on its own.
class TKXPEPlaylistExporter : public TBasePlaylistExporter {
    ONDALIS_OBJECT(TKXPEPlaylistExporter, TBasePlaylistExporter, ClassIDAttribute("KXPEExport"),
                   ClassDescriptionAttribute("Export Playlist"), SupportsExtensionAttribute("kxpe"))
public:
    using TBasePlaylistExporter::TBasePlaylistExporter;

    // The playlist given stays untouched; a copy is written. A file that cannot be copied
    // asks the progress to skip, retry or abort; abort ends the export silently before the
    // export file is written.
    void SavePlaylist(const IPlaylistPtr& iPlaylist, const QString& iFilename,
                      const IProgressIndicatorPtr& iProgressIndicator) override;
};
