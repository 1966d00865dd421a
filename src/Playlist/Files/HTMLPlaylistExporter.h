#pragma once

#include "Playlist/Files/PlaylistExporter.h"

// A page to print: one table row per item with its position, title and artist, duration,
// ramp countdowns and end type. Every text from the playlist is escaped.
class THTMLPlaylistExporter : public TBasePlaylistExporter {
    ONDALIS_OBJECT(THTMLPlaylistExporter, TBasePlaylistExporter, ClassIDAttribute("HTML"),
                   ClassDescriptionAttribute("Printable HTML"), SupportsExtensionAttribute("html"))
public:
    using TBasePlaylistExporter::TBasePlaylistExporter;

    void SavePlaylist(const IPlaylistPtr& iPlaylist, const QString& iFilename,
                      const IProgressIndicatorPtr& iProgressIndicator) override;
};
