#pragma once

#include "Classes/Object/EnumKeys.h"

// Options of a JACK device, stored as one on/off key each ("IgnoreDevice", ...).
ONDALIS_ENUM(TBassASIODeviceOption, "bado", (badoIgnoreDevice, badoSampleFloat, badoSeparateThread),
             ("Ignore this device", "Use floating point data (BASS_SAMPLE_FLOAT)",
              "Use a separate thread for processing."))
using TBassASIODeviceOptions = TEnumSet<TBassASIODeviceOption>;
