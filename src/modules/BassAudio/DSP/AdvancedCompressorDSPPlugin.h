/*
 * Declares a compressor that supplies its effect type and parameter list, while the base class
 * installs the effect and sends it the values.
 */
#pragma once

#include "modules/BassAudio/DSP/BaseBassFXDSPPlugin.h"

// A compressor with gain, threshold in decibels and a ratio.
class TAdvancedCompressorDSPPlugin : public TBaseBassFXDSPPlugin,
                                     public virtual IBassStreamDSPPlugin,
                                     public virtual IBassFileDSPPlugin {
    ONDALIS_OBJECT(TAdvancedCompressorDSPPlugin, TBaseBassFXDSPPlugin, ClassIDAttribute("AdvancedCompressor"),
                   ClassDescriptionAttribute("Advanced Compressor"))
public:
    explicit TAdvancedCompressorDSPPlugin(IInstanceDataPtr iInstance);
    void Preprocess(const TSoundChannelPtr& iChannel, const IProgressIndicatorPtr& iProgress) override {
        TBaseBassFXDSPPlugin::Preprocess(iChannel, iProgress);
    }

protected:
    // Also sets the effect type and the position of the channel word, which the base class needs
    // for installing and for building the block.
    void CreateParameterList() override;
};
