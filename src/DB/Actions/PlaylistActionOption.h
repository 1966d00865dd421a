#pragma once

#include "Classes/Object/EnumKeys.h"

// What a database playlist action does to the playlist it fetched before it hands it over;
// each kept under its key (the name without "pao").
ONDALIS_ENUM(TPlaylistActionOption, "pao",
             (paoNextPlaylist, paoFixedTime, paoSoftFixedTime, paoFixedTimeDummy, paoSkipToCurrentTime,
              paoUpdateAdvertising, paoUpdateAdvertisingSave, paoErrorIfEmpty, paoErrorIfPostprocessingFails,
              paoSystemLogWarnings),
             ("Load the playlist for the next hour (instead of the current hour)",
              "Set fixed time on first element", "Use soft fixed time",
              "Use an extra Dummy element for fixed time", "Skip to current time", "Update advertising",
              "If advertising was updated, save playlist to database",
              "Report an error if the playlist is empty",
              "Report an error if the postprocessing script fails",
              "Report error and underrun count to System Log"))
using TPlaylistActionOptions = TEnumSet<TPlaylistActionOption>;
