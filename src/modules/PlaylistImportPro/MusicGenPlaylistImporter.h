/*
 * Declares a schedule importer that supplies the parsing of one line and takes its constructors
 * from TDatabaseScheduleImporter.
 */
#pragma once

#include "modules/PlaylistImportPro/DatabaseScheduleImporter.h"

// A MusicGen/NexGen log: the ID, then the start "hh:mm:ss" (or with spaces for colons).
class TMusicGenPlaylistImporter : public TDatabaseScheduleImporter {
    // The attributes announce an hour filter but no block filter, and that a database is needed.
    ONDALIS_OBJECT(TMusicGenPlaylistImporter, TDatabaseScheduleImporter, ClassIDAttribute("MusicGen"),
                   ClassDescriptionAttribute("MusicGen/NexGen Log"), SupportsExtensionAttribute("log"),
                   SupportsHourFilterAttribute(), RequiresDatabaseAttribute())
public:
    using TDatabaseScheduleImporter::TDatabaseScheduleImporter;

protected:
    void ParseLine(const QString& iLine, const IPlaylistPtr& iPlaylist, int iHour, int iBlock,
                   const IDatabasePtr& iReferenceDatabase,
                   const IProgressIndicatorPtr& iProgressIndicator) override;
};
