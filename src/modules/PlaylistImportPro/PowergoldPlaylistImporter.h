#pragma once

#include "modules/PlaylistImportPro/DatabaseScheduleImporter.h"

// A Powergold day file: a time "hh:mm:ss" followed by the database ID, anywhere in
// the line.
class TPowergoldPlaylistImporter : public TDatabaseScheduleImporter {
    ONDALIS_OBJECT(TPowergoldPlaylistImporter, TDatabaseScheduleImporter, ClassIDAttribute("Powergold"),
                   ClassDescriptionAttribute("Powergold Automation File"), SupportsExtensionAttribute("ptm"),
                   SupportsHourFilterAttribute(), RequiresDatabaseAttribute())
public:
    using TDatabaseScheduleImporter::TDatabaseScheduleImporter;

protected:
    void ParseLine(const QString& iLine, const IPlaylistPtr& iPlaylist, int iHour, int iBlock,
                   const IDatabasePtr& iReferenceDatabase,
                   const IProgressIndicatorPtr& iProgressIndicator) override;
};
