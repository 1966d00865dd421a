#pragma once

#include "Playlist/Files/PlaylistExporter.h"

// One line per item, made from the configured template ("CustomTextExport", "Format")
// with the item's variables.
class TCustomTextPlaylistExporter : public TBasePlaylistExporter {
    ONDALIS_OBJECT(TCustomTextPlaylistExporter, TBasePlaylistExporter, ClassIDAttribute("CustomText"),
                   ClassDescriptionAttribute("Custom Text File"), SupportsExtensionAttribute("txt"))
public:
    using TBasePlaylistExporter::TBasePlaylistExporter;

    void SavePlaylist(const IPlaylistPtr& iPlaylist, const QString& iFilename,
                      const IProgressIndicatorPtr& iProgressIndicator) override;
};
