/*
 * Declares the echo, usable on live streams and on files, with its processing left to the shared
 * effect base.
 */
#pragma once

#include "modules/BassAudio/DSP/BaseBassFXDSPPlugin.h"

// An echo; its labels are not translated.
class TEchoDelayDSPPlugin : public TBaseBassFXDSPPlugin,
                            public virtual IBassStreamDSPPlugin,
                            public virtual IBassFileDSPPlugin {
    ONDALIS_OBJECT(TEchoDelayDSPPlugin, TBaseBassFXDSPPlugin, ClassIDAttribute("EchoDelay"),
                   ClassDescriptionAttribute("Echo/Delay"))
public:
    explicit TEchoDelayDSPPlugin(IInstanceDataPtr iInstance);
    // A single overrider for the class and its interfaces; it passes straight on to the base,
    // since the echo needs nothing from the file beforehand.
    void Preprocess(const TSoundChannelPtr& iChannel, const IProgressIndicatorPtr& iProgress) override {
        TBaseBassFXDSPPlugin::Preprocess(iChannel, iProgress);
    }

protected:
    void CreateParameterList() override;
};
