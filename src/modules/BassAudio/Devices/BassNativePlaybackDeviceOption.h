#pragma once

#include "Classes/Object/EnumKeys.h"

// Options of a native output, stored by their keys ("ForceMultichannel", ...).
ONDALIS_ENUM(TBassNativePlaybackDeviceOption, "bnpdo",
             (bnpdoForceMultichannel, bnpdoIgnoreSpeakers, bnpdoSampleSoftware, bnpdoSampleFloat,
              bnpdoKeepOpen),
             ("Force multichannel output (requires restart)", "Ignore speaker assignment (requires restart)",
              "Disable hardware mixing (BASS_SAMPLE_SOFTWARE)", "Use floating point data (BASS_SAMPLE_FLOAT)",
              "Keep device open"))
using TBassNativePlaybackDeviceOptions = TEnumSet<TBassNativePlaybackDeviceOption>;
