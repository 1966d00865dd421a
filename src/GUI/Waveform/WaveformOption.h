#pragma once

#include "Classes/Object/EnumKeys.h"

// What a waveform view shows and lets the mouse do; the drawing reads the display options,
// the views the rest.
ONDALIS_ENUM(TWaveformOption, "wo",
             (woVisible, woLiveUpdate, woCurrentPositionLine, woCurrentPositionColor, woCueData,
              woCueDataLabel, woCueDataPosition, woCueDataTest, woFadeEnvelope, woVolumeEnvelope, woTimeline,
              woTitles, woScrollbar, woMouseNavigation, woReadOnly),
             ())
using TWaveformOptions = TEnumSet<TWaveformOption>;

// Upper or lower half of the mirrored volume envelope.
ONDALIS_ENUM(TEnvelopeDirection, "ed", (edAbove, edBelow), ())
