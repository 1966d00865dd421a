#pragma once

#include "DB/Access/LineBasedDBImporter.h"

// Copies the song list that another playout system exports as comma text onto the items
// of the database that stand for the same files: artist, title, comment, the cue points of
// its cue string and a few attributes, as the settings ("SAM4Import") choose. It makes no
// items. The older layout has 45 columns, the newer 50; a line of another count refuses the
// file, as does a damaged file.
class TBaseSAM4DBImporter : public TLineBasedDBImporter {
    ONDALIS_OBJECT(TBaseSAM4DBImporter, TLineBasedDBImporter)
public:
    using TLineBasedDBImporter::TLineBasedDBImporter;

    void ImportFile(const IDBConnectionPtr& iConnection, const QString& iFilename,
                    const IProgressIndicatorPtr& iProgressIndicator, std::vector<IPlaylistItemPtr>& oNewItems,
                    std::vector<IPlaylistItemPtr>& oModifiedItems) override;

protected:
    // Where a layout keeps its fields, counted from 0; -1 for one it lacks.
    struct TLayout {
        int Columns;
        const char* HeaderMarker;
        // The message of the header line.
        const char* HeaderMessage;
        int Filename, Artist, Title, Comment, SongType, CueString, Album, ISRC, Year, Genre, Picture;
    };
    virtual const TLayout& Layout() const = 0;

    QString ParseLine(const IDBConnectionPtr& iConnection, const QString& iLine,
                      std::vector<IPlaylistItemPtr>& oNewItems,
                      std::vector<IPlaylistItemPtr>& oModifiedItems) override;
    bool RefusesDamagedFiles() override { return true; }

private:
    bool fImportArtist = true;
    bool fImportTitle = true;
    bool fImportComment = true;
    bool fImportCueIn = true;
    bool fImportRamp = true;
    bool fImportFadeOut = true;
    bool fImportAttributes = true;
    bool fImportSongtype = true;
};

class TSAM4DBImporter : public TBaseSAM4DBImporter {
    ONDALIS_OBJECT(TSAM4DBImporter, TBaseSAM4DBImporter, ClassIDAttribute("SAM4"),
                   ClassDescriptionAttribute("SAM4 CSV"), SupportsExtensionAttribute("csv"))
public:
    using TBaseSAM4DBImporter::TBaseSAM4DBImporter;

protected:
    const TLayout& Layout() const override;
};

class TSAM4NewDBImporter : public TBaseSAM4DBImporter {
    ONDALIS_OBJECT(TSAM4NewDBImporter, TBaseSAM4DBImporter, ClassIDAttribute("SAM4New"),
                   ClassDescriptionAttribute("SAM4 CSV New"), SupportsExtensionAttribute("csv"))
public:
    using TBaseSAM4DBImporter::TBaseSAM4DBImporter;

protected:
    const TLayout& Layout() const override;
};
