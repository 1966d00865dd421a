#pragma once

#include "Playlist/Files/PlaylistImporter.h"

// A Zillenbiller music log (".pl1") with its companion file of advertising breaks (".sa1"
// beside it): top-of-the-hour markers, music titles from the configured music folder and
// other elements; each break becomes a container put before the first entry that starts
// after the break's time.
class TZillenbillerPlaylistImporter : public TBasePlaylistImporter {
    ONDALIS_OBJECT(TZillenbillerPlaylistImporter, TBasePlaylistImporter, ClassIDAttribute("Zillenbiller"),
                   ClassDescriptionAttribute("Zillenbiller"), SupportsExtensionAttribute("pl1"))
public:
    using TBasePlaylistImporter::TBasePlaylistImporter;

protected:
    IPlaylistPtr DoLoadPlaylist(const QString& iFilename, const IDatabasePtr& iReferenceDatabase,
                                const IProgressIndicatorPtr& iProgressIndicator) override;

private:
    void ParseLogLine(const QString& iLine, const IPlaylistPtr& iPlaylist, const QString& iMusicFolder,
                      int iTOHDuration);
    void InsertBreaks(const QString& iBreaksFilename, const IPlaylistPtr& iPlaylist);
};
