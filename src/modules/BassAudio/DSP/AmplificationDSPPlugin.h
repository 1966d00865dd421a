/*
 * Declares a volume effect for streams and files that supplies its effect type and one parameter,
 * while the base class does the installing and the sending.
 */
#pragma once

#include "modules/BassAudio/DSP/BaseBassFXDSPPlugin.h"

// A fixed gain.
class TAmplificationDSPPlugin : public TBaseBassFXDSPPlugin,
                                public virtual IBassStreamDSPPlugin,
                                public virtual IBassFileDSPPlugin {
    ONDALIS_OBJECT(TAmplificationDSPPlugin, TBaseBassFXDSPPlugin, ClassIDAttribute("Amplification"),
                   ClassDescriptionAttribute("Amplification"))
public:
    explicit TAmplificationDSPPlugin(IInstanceDataPtr iInstance);
    void Preprocess(const TSoundChannelPtr& iChannel, const IProgressIndicatorPtr& iProgress) override {
        TBaseBassFXDSPPlugin::Preprocess(iChannel, iProgress);
    }

protected:
    // Sets the effect type and the channel word's position together with the list; the three must
    // match one another.
    void CreateParameterList() override;
};
