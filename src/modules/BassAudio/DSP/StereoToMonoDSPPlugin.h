#pragma once

#include "modules/BassAudio/DSP/BaseDownmixDSPPlugin.h"

// For each stereo pair k = 1 .. 15: outputs 2k - 1 and 2k both take inputs 2k - 1 and 2k.
class TStereoToMonoDSPPlugin : public TBaseDownmixDSPPlugin {
    ONDALIS_OBJECT(TStereoToMonoDSPPlugin, TBaseDownmixDSPPlugin, ClassIDAttribute("StereoToMono"),
                   ClassDescriptionAttribute("Stereo to mono (left + right)"))
public:
    explicit TStereoToMonoDSPPlugin(IInstanceDataPtr iInstance);
};
