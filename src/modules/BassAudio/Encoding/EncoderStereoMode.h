#pragma once

#include "Classes/Object/EnumKeys.h"

// How a lossy encoder codes two channels.
ONDALIS_ENUM(TEncoderStereoMode, "esm", (esmMono, esmStereo, esmLRStereo, esmMSStereo, esmDualMono),
             ("mono", "joint stereo", "LR stereo", "MS stereo", "dual mono"))
