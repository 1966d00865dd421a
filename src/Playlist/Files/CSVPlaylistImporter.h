#pragma once

#include "Playlist/Files/LineBasedPlaylistImporter.h"

// A plain schedule: a start time ("hh:mm") and then a database ID, an external ID or a file
// name, the first of them that is given. In a whole day the first item of each hour starts
// at the full hour.
class TCSVPlaylistImporter : public TLineBasedPlaylistImporter {
    ONDALIS_OBJECT(TCSVPlaylistImporter, TLineBasedPlaylistImporter, ClassIDAttribute("CSV"),
                   ClassDescriptionAttribute("CSV file"), SupportsExtensionAttribute("csv"),
                   SupportsHourFilterAttribute(), RequiresDatabaseAttribute())
public:
    using TLineBasedPlaylistImporter::TLineBasedPlaylistImporter;

protected:
    void ParseLine(const QString& iLine, const IPlaylistPtr& iPlaylist, int iHour, int iBlock,
                   const IDatabasePtr& iReferenceDatabase,
                   const IProgressIndicatorPtr& iProgressIndicator) override;
};
