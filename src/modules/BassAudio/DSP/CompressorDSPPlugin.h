/*
 * Declares the compressor, which serves both live streams and files and leaves the processing
 * itself to the shared effect base.
 */
#pragma once

#include "modules/BassAudio/DSP/BaseBassFXDSPPlugin.h"

// A compressor that takes its threshold as a linear factor.
class TCompressorDSPPlugin : public TBaseBassFXDSPPlugin,
                             public virtual IBassStreamDSPPlugin,
                             public virtual IBassFileDSPPlugin {
    ONDALIS_OBJECT(TCompressorDSPPlugin, TBaseBassFXDSPPlugin, ClassIDAttribute("Compressor"),
                   ClassDescriptionAttribute("Compressor"))
public:
    explicit TCompressorDSPPlugin(IInstanceDataPtr iInstance);
    // Gives the class and its interfaces one overrider, so that a call through either ends in the
    // base's preprocessing; the compressor adds no step of its own.
    void Preprocess(const TSoundChannelPtr& iChannel, const IProgressIndicatorPtr& iProgress) override {
        TBaseBassFXDSPPlugin::Preprocess(iChannel, iProgress);
    }

protected:
    void CreateParameterList() override;
};
