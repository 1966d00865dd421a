#pragma once

#include "Playlist/Files/PlaylistImporter.h"

// An importer that reads a text file line by line. A line that its parser rejects becomes
// an error item at that place, naming the file and the line (counted from 0), and the
// import goes on.
class TLineBasedPlaylistImporter : public TBasePlaylistImporter {
    ONDALIS_OBJECT(TLineBasedPlaylistImporter, TBasePlaylistImporter)
public:
    using TBasePlaylistImporter::TBasePlaylistImporter;

protected:
    // The encoding the file is read in; empty for the system's code page.
    virtual QString GetEncoding() { return QString(); }
    virtual void BeginImport(const IPlaylistPtr& iPlaylist, int iHour, int iBlock,
                             const IDatabasePtr& iReferenceDatabase);
    // Appends the items of one line; iHour and iBlock are -1 when the whole file is read.
    virtual void ParseLine(const QString& iLine, const IPlaylistPtr& iPlaylist, int iHour, int iBlock,
                           const IDatabasePtr& iReferenceDatabase,
                           const IProgressIndicatorPtr& iProgressIndicator) = 0;

    IPlaylistPtr LoadPlaylistFiltered(const QString& iFilename, int iHour, int iBlock,
                                      const IDatabasePtr& iReferenceDatabase,
                                      const IProgressIndicatorPtr& iProgressIndicator) override;
    IPlaylistPtr DoLoadPlaylist(const QString& iFilename, const IDatabasePtr& iReferenceDatabase,
                                const IProgressIndicatorPtr& iProgressIndicator) override;

    qint32 fLastHour = -1;
    qint32 fLastBlock = -1;
    qint32 fCurrentHour = 0;
    qint32 fCurrentBlock = 1;
    bool fHaveContent = false;

private:
    IPlaylistPtr ImportLines(const QString& iFilename, int iHour, int iBlock,
                             const IDatabasePtr& iReferenceDatabase,
                             const IProgressIndicatorPtr& iProgressIndicator);
};
