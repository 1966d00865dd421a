#pragma once

#include "Classes/Object/EnumKeys.h"

// The kind of content of a playlist item.
ONDALIS_ENUM(TPlaylistItemType, "pit",
             (pitUnknown, pitMusic, pitVoice, pitNews, pitWeather, pitTraffic, pitAdvertising, pitPackage,
              pitJingle, pitSound, pitEffect, pitTrailer, pitPromo, pitSponsorship, pitSweeper, pitDrop,
              pitStationID, pitBed, pitInstrumental, pitShow, pitStream, pitContainer, pitPlaylist, pitCommand,
              pitBreak, pitDummy, pitSilence, pitError, pitOther, pitCustom1, pitCustom2, pitCustom3),
             ("(not set)", "Music", "Voice Track", "News", "Weather", "Traffic", "Advertising", "Package",
              "Jingle", "Sound", "Sound Effect", "Trailer", "Promo", "Sponsorship", "Sweeper", "Drop",
              "Station ID", "Bed", "Instrumental", "Show", "Stream", "Container", "Playlist", "Command",
              "Break", "Dummy", "Silence", "Error", "Other", "Custom 1", "Custom 2", "Custom 3"))

using TPlaylistItemTypes = TEnumSet<TPlaylistItemType>;
