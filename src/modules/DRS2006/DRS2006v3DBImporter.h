#pragma once

#include "DB/Access/LineBasedDBImporter.h"

// Copies the metadata of a DRS2006 "HRDat.txt" (version 3) onto the items of the database
// that already stand for the same audio files; which fields it copies is configured
// ("DRS2006Import"). It creates no items.
class TDRS2006v3DBImporter : public TLineBasedDBImporter {
    ONDALIS_OBJECT(TDRS2006v3DBImporter, TLineBasedDBImporter, ClassIDAttribute("DRS2006v3"),
                   ClassDescriptionAttribute("DRS2006 v3 HRDat.txt"), SupportsExtensionAttribute("txt"))
public:
    using TLineBasedDBImporter::TLineBasedDBImporter;

    void ImportFile(const IDBConnectionPtr& iConnection, const QString& iFilename,
                    const IProgressIndicatorPtr& iProgressIndicator, std::vector<IPlaylistItemPtr>& oNewItems,
                    std::vector<IPlaylistItemPtr>& oModifiedItems) override;

protected:
    QString ParseLine(const IDBConnectionPtr& iConnection, const QString& iLine,
                      std::vector<IPlaylistItemPtr>& oNewItems,
                      std::vector<IPlaylistItemPtr>& oModifiedItems) override;

private:
    bool fImportArtist = true;
    bool fImportTitle = true;
    bool fImportAlbum = true;
    bool fImportYear = true;
    bool fImportComment = true;
    bool fImportEndType = true;
    bool fImportRamp = true;
    bool fImportFadeOut = true;
    bool fImportCategory = true;
};
