#pragma once

#include "modules/BassAudio/DSP/BaseParameterizedDSPPluginConfigForm.h"

// The dialog of an LV2 effect: its controls, as of every parameterised plug-in. An effect that
// joins a chain asks first which of the installed plug-ins it is; cancelling that adds nothing.
class TLV2DSPPluginConfigForm : public TBaseParameterizedDSPPluginConfigForm {
    ONDALIS_CONFIG_FORM(TLV2DSPPluginConfigForm, TBaseParameterizedDSPPluginConfigForm)
public:
    using TBaseParameterizedDSPPluginConfigForm::TBaseParameterizedDSPPluginConfigForm;

    // Above the parameterised plug-ins' dialog, for LV2 effects only.
    static int SupportsObject(const IInterfacePtr& iObject);
    static bool PreConfigureObject(const IInstanceDataPtr& iInstance, const IInterfacePtr& iObject,
                                   void* iData);
};
