#pragma once

#include "modules/BassAudio/DSP/BaseDownmixDSPPlugin.h"

// For each stereo pair k = 1 .. 15: outputs 2k - 1 and 2k both take input 2k - 1.
class TLeftChannelOnlyDSPPlugin : public TBaseDownmixDSPPlugin {
    ONDALIS_OBJECT(TLeftChannelOnlyDSPPlugin, TBaseDownmixDSPPlugin, ClassIDAttribute("LeftChannelOnly"),
                   ClassDescriptionAttribute("Stereo to mono (left channel only)"))
public:
    explicit TLeftChannelOnlyDSPPlugin(IInstanceDataPtr iInstance);
};
