#pragma once

#include "DB/Access/LineBasedDBExporter.h"

// The file name of a file item, for the lists of another playout system; any other item
// fails the export with a message naming it.
QString RadugaExportedFilename(const IPlaylistItemPtr& iItem);

// An album list of another playout system: one file name per line, in the system's 8-bit
// code page.
class TBaseRadugaAlbumDBExporter : public TLineBasedDBExporter {
    ONDALIS_OBJECT(TBaseRadugaAlbumDBExporter, TLineBasedDBExporter)
public:
    using TLineBasedDBExporter::TLineBasedDBExporter;

    QString FormatItemLine(const IDBConnectionPtr& iConnection, const IPlaylistItemPtr& iItem) override;
};

class TRadugaAlbumDBExporter : public TBaseRadugaAlbumDBExporter {
    ONDALIS_OBJECT(TRadugaAlbumDBExporter, TBaseRadugaAlbumDBExporter, ClassIDAttribute("RadugaAlbum"),
                   ClassDescriptionAttribute("Raduga Album"), SupportsExtensionAttribute("alb"))
public:
    using TBaseRadugaAlbumDBExporter::TBaseRadugaAlbumDBExporter;
};

class TShuffledRadugaAlbumDBExporter : public TBaseRadugaAlbumDBExporter {
    ONDALIS_OBJECT(TShuffledRadugaAlbumDBExporter, TBaseRadugaAlbumDBExporter,
                   ClassIDAttribute("ShuffledRadugaAlbum"),
                   ClassDescriptionAttribute("Raduga Album, shuffled"), SupportsExtensionAttribute("alb"))
public:
    using TBaseRadugaAlbumDBExporter::TBaseRadugaAlbumDBExporter;

protected:
    bool GetShuffled() override { return true; }
};
