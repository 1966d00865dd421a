#pragma once

#include "DB/Access/LineBasedDBExporter.h"

// A rotation list of another playout system: "[playlist]", the number of entries,
// "NextIndex=1", then "File1=" and the file name of the first item, counting up, in the
// system's 8-bit code page. Only file items can be exported.
class TBaseRadugaRotationDBExporter : public TLineBasedDBExporter {
    ONDALIS_OBJECT(TBaseRadugaRotationDBExporter, TLineBasedDBExporter)
public:
    using TLineBasedDBExporter::TLineBasedDBExporter;

    QString FormatItemLine(const IDBConnectionPtr& iConnection, const IPlaylistItemPtr& iItem) override;

protected:
    void PrepareExport(const IDBConnectionPtr& iConnection, int iCount) override;
    void WriteHeader(const IDBConnectionPtr& iConnection, QStringList& ioLines) override;

private:
    int fCount = 0;
    int fEntries = 0;
};

class TRadugaRotationDBExporter : public TBaseRadugaRotationDBExporter {
    ONDALIS_OBJECT(TRadugaRotationDBExporter, TBaseRadugaRotationDBExporter,
                   ClassIDAttribute("RadugaRotation"), ClassDescriptionAttribute("Raduga Rotation"),
                   SupportsExtensionAttribute("rotation"))
public:
    using TBaseRadugaRotationDBExporter::TBaseRadugaRotationDBExporter;
};

class TShuffledRadugaRotationDBExporter : public TBaseRadugaRotationDBExporter {
    ONDALIS_OBJECT(TShuffledRadugaRotationDBExporter, TBaseRadugaRotationDBExporter,
                   ClassIDAttribute("ShuffledRadugaRotation"),
                   ClassDescriptionAttribute("Raduga Rotation, shuffled"),
                   SupportsExtensionAttribute("rotation"))
public:
    using TBaseRadugaRotationDBExporter::TBaseRadugaRotationDBExporter;

protected:
    bool GetShuffled() override { return true; }
};
