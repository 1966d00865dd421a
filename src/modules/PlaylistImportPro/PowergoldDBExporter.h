#pragma once

#include "DB/Access/LineBasedDBExporter.h"

// The music library for Powergold: comma text of ID (zero-padded to eight digits), title,
// artist, file name and duration in milliseconds.
class TPowergoldDBExporter : public TLineBasedDBExporter {
    ONDALIS_OBJECT(TPowergoldDBExporter, TLineBasedDBExporter, ClassIDAttribute("Powergold"),
                   ClassDescriptionAttribute("Powergold Import File"), SupportsExtensionAttribute("txt"))
public:
    using TLineBasedDBExporter::TLineBasedDBExporter;

    QString FormatItemLine(const IDBConnectionPtr& iConnection, const IPlaylistItemPtr& iItem) override;
};
