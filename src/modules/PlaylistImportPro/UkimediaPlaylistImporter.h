#pragma once

#include "modules/PlaylistImportPro/DatabaseScheduleImporter.h"

// A uki.dispo export: comma text of at least six fields, the start "hh:mm" first and
// the ID third. The minute numbers the block, and each new block of a whole day starts hard
// fixed at its time.
class TUkimediaPlaylistImporter : public TDatabaseScheduleImporter {
    ONDALIS_OBJECT(TUkimediaPlaylistImporter, TDatabaseScheduleImporter, ClassIDAttribute("Ukimedia"),
                   ClassDescriptionAttribute("uki.dispo Export File"), SupportsExtensionAttribute("txt"),
                   SupportsHourFilterAttribute(), RequiresDatabaseAttribute())
public:
    using TDatabaseScheduleImporter::TDatabaseScheduleImporter;

protected:
    void ParseLine(const QString& iLine, const IPlaylistPtr& iPlaylist, int iHour, int iBlock,
                   const IDatabasePtr& iReferenceDatabase,
                   const IProgressIndicatorPtr& iProgressIndicator) override;
};
