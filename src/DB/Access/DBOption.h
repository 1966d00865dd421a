#pragma once

#include "Classes/Object/EnumKeys.h"

// The switches of a database connection, each kept under its key (the name without "dbo").
// The connection only stores them; the play log, the windows, the server, the importer and
// the voice-track features read the ones that concern them.
ONDALIS_ENUM(TDBOption, "dbo",
             (dboManagementLogin, dboDBServerLogin, dboAutoImporterLogin, dboDatabaseButtonInPlayoutWindow,
              dboUseExternalIDs, dboDisableInternalLogging, dboDisableSchedulingTab, dboDisableHistoryTab,
              dboImportVoiceTracks, dboImportVoiceTracksPlayout),
             ("Management software requires login", "Internet Server requires login",
              "Auto Importer requires login", "Show Database button in playout window",
              "Use external IDs for import and export", "Disable internal logging",
              "Disable Scheduling tab in Properties dialog", "Disable History tab in Properties dialog",
              "Import new voice tracks recorded in the playlist editor",
              "Import new voice tracks recorded in the playout window"))
using TDBOptions = TEnumSet<TDBOption>;

inline constexpr TDBOptions cDefaultDBOptions{TDBOption::dboDatabaseButtonInPlayoutWindow,
                                              TDBOption::dboImportVoiceTracks};
