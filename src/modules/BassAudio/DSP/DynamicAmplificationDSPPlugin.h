/*
 * Declares the gain control as a stream plug-in on top of the shared effect base, which does the
 * processing.
 */
#pragma once

#include "modules/BassAudio/DSP/BaseBassFXDSPPlugin.h"

// An automatic gain control, for live streams only.
class TDynamicAmplificationDSPPlugin : public TBaseBassFXDSPPlugin, public virtual IBassStreamDSPPlugin {
    ONDALIS_OBJECT(TDynamicAmplificationDSPPlugin, TBaseBassFXDSPPlugin,
                   ClassIDAttribute("DynamicAmplification"),
                   ClassDescriptionAttribute("Dynamic amplification (AGC)"))
public:
    explicit TDynamicAmplificationDSPPlugin(IInstanceDataPtr iInstance);
    // Has to agree with the interfaces the class inherits: stream handling, and no file handling.
    TBassDSPPluginCapabilities GetCapabilities() override;

protected:
    void CreateParameterList() override;
};
