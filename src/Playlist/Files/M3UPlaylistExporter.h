#pragma once

#include "Playlist/Files/PlaylistExporter.h"

// M3U with the system's "#Ondalis" lines for the items that have no file, and for
// containers and region containers with their content. Embedded playlists, infinite items
// and error items are not written.
class TBaseM3UPlaylistExporter : public TBasePlaylistExporter {
    ONDALIS_OBJECT(TBaseM3UPlaylistExporter, TBasePlaylistExporter)
public:
    using TBasePlaylistExporter::TBasePlaylistExporter;

    void SavePlaylist(const IPlaylistPtr& iPlaylist, const QString& iFilename,
                      const IProgressIndicatorPtr& iProgressIndicator) override;
    // Appends the lines of iPlaylist's items to ioLines.
    void SaveAsM3UData(const IPlaylistPtr& iPlaylist, const IStringsPtr& ioLines);

protected:
    // With "#EXTM3U" and an "#EXTINF" line before each file.
    bool fExtM3U = false;
};

class TM3UPlaylistExporter : public TBaseM3UPlaylistExporter {
    ONDALIS_OBJECT(TM3UPlaylistExporter, TBaseM3UPlaylistExporter, ClassIDAttribute("M3U"),
                   ClassDescriptionAttribute("M3U Playlist"), SupportsExtensionAttribute("m3u"))
public:
    using TBaseM3UPlaylistExporter::TBaseM3UPlaylistExporter;
};

class TExtM3UPlaylistExporter : public TBaseM3UPlaylistExporter {
    ONDALIS_OBJECT(TExtM3UPlaylistExporter, TBaseM3UPlaylistExporter, ClassIDAttribute("ExtM3U"),
                   ClassDescriptionAttribute("Extended M3U Playlist"), SupportsExtensionAttribute("m3u"))
public:
    explicit TExtM3UPlaylistExporter(IInstanceDataPtr iInstance)
        : TBaseM3UPlaylistExporter(std::move(iInstance)) {
        fExtM3U = true;
    }
};
