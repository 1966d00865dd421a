#pragma once

#include "modules/PlaylistImportPro/DatabaseScheduleImporter.h"

// A MusicMaster day file: comma text whose first field is the start "hh:mm" and whose
// second is the ID.
class TMusicMasterPlaylistImporter : public TDatabaseScheduleImporter {
    ONDALIS_OBJECT(TMusicMasterPlaylistImporter, TDatabaseScheduleImporter, ClassIDAttribute("MusicMaster"),
                   ClassDescriptionAttribute("MusicMaster Playlist File"), SupportsExtensionAttribute("txt"),
                   SupportsHourFilterAttribute(), RequiresDatabaseAttribute())
public:
    using TDatabaseScheduleImporter::TDatabaseScheduleImporter;

protected:
    void ParseLine(const QString& iLine, const IPlaylistPtr& iPlaylist, int iHour, int iBlock,
                   const IDatabasePtr& iReferenceDatabase,
                   const IProgressIndicatorPtr& iProgressIndicator) override;
};
