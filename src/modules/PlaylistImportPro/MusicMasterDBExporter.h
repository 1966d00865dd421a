#pragma once

#include "DB/Access/LineBasedDBExporter.h"

// The music library for MusicMaster: tab-separated ID, artist, title, durations, ramps and
// file name.
class TMusicMasterDBExporter : public TLineBasedDBExporter {
    ONDALIS_OBJECT(TMusicMasterDBExporter, TLineBasedDBExporter, ClassIDAttribute("MusicMaster"),
                   ClassDescriptionAttribute("MusicMaster Import File"), SupportsExtensionAttribute("txt"))
public:
    using TLineBasedDBExporter::TLineBasedDBExporter;

    QString FormatItemLine(const IDBConnectionPtr& iConnection, const IPlaylistItemPtr& iItem) override;
};
