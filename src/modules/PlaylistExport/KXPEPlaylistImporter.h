#pragma once

#include "Playlist/Files/PlaylistImporter.h"

// Reads what the export playlist writer wrote: the file items' bare names are put back
// into the folder of the export file.
class TKXPEPlaylistImporter : public TBasePlaylistImporter {
    ONDALIS_OBJECT(TKXPEPlaylistImporter, TBasePlaylistImporter, ClassIDAttribute("KPXEImport"),
                   ClassDescriptionAttribute("Export Playlist"), SupportsExtensionAttribute("kxpe"))
public:
    using TBasePlaylistImporter::TBasePlaylistImporter;

protected:
    IPlaylistPtr DoLoadPlaylist(const QString& iFilename, const IDatabasePtr& iReferenceDatabase,
                                const IProgressIndicatorPtr& iProgressIndicator) override;
};
