#pragma once

#include "DB/Access/LineBasedDBExporter.h"

// The music library for MusicGen: a header line of column names, then one line of fifteen
// fixed-width columns per item.
class TMusicGenDBExporter : public TLineBasedDBExporter {
    ONDALIS_OBJECT(TMusicGenDBExporter, TLineBasedDBExporter, ClassIDAttribute("MusicGen"),
                   ClassDescriptionAttribute("MusicGen Import File"), SupportsExtensionAttribute("txt"))
public:
    using TLineBasedDBExporter::TLineBasedDBExporter;

    QString FormatItemLine(const IDBConnectionPtr& iConnection, const IPlaylistItemPtr& iItem) override;

protected:
    void WriteHeader(const IDBConnectionPtr& iConnection, QStringList& ioLines) override;
};
