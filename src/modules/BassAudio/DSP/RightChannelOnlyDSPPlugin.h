#pragma once

#include "modules/BassAudio/DSP/BaseDownmixDSPPlugin.h"

// For each stereo pair k = 1 .. 15: outputs 2k - 1 and 2k both take input 2k.
class TRightChannelOnlyDSPPlugin : public TBaseDownmixDSPPlugin {
    ONDALIS_OBJECT(TRightChannelOnlyDSPPlugin, TBaseDownmixDSPPlugin, ClassIDAttribute("RightChannelOnly"),
                   ClassDescriptionAttribute("Stereo to mono (right channel only)"))
public:
    explicit TRightChannelOnlyDSPPlugin(IInstanceDataPtr iInstance);
};
