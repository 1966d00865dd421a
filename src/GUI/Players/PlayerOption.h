#pragma once

#include "Classes/Object/EnumKeys.h"

// The switches of a player panel, stored one on/off key per value (the name without "po")
// in the panel's section of the category "gui". The captions are the menu texts.
ONDALIS_ENUM(TPlayerOption, "po",
             (poTruncateTime, poCueEditor, poPFLSaveButtons, poFlashEOFWarning, poShowRampWhenIdle,
              poNearestRamp, poSwapArtistTitle, poItemColor, poCueMode, poDragging, poVolumeSlider,
              poTransparentButtons),
             ("Auto-truncate time", "Show cue editor during PFL", "Show save buttons in PFL cue dialog",
              "Flash during EOF warning", "Show ramp when idle", "Show only nearest ramp",
              "Swap artist and title", "Use item color when idle", "Use \"stutter\" mode while cueing",
              "Allow dragging", "Show volume slider", "Transparent buttons"))
using TPlayerOptions = TEnumSet<TPlayerOption>;
