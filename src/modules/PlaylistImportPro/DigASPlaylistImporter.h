#pragma once

#include "Playlist/Files/PlaylistImporter.h"

// A DigAS show file: an XML document "SHOW" of "ITEM" elements, each an audio file or,
// without one, an empty container, with its title, author and start type.
class TDigASPlaylistImporter : public TBasePlaylistImporter {
    ONDALIS_OBJECT(TDigASPlaylistImporter, TBasePlaylistImporter, ClassIDAttribute("DigASImport"),
                   ClassDescriptionAttribute("DigAS"), SupportsExtensionAttribute("xml"))
public:
    using TBasePlaylistImporter::TBasePlaylistImporter;

protected:
    IPlaylistPtr DoLoadPlaylist(const QString& iFilename, const IDatabasePtr& iReferenceDatabase,
                                const IProgressIndicatorPtr& iProgressIndicator) override;
};
