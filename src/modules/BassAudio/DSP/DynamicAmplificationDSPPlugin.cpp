/*
 * Describes the automatic gain control to the shared effect base and limits it to live streams.
 */
#include "modules/BassAudio/DSP/DynamicAmplificationDSPPlugin.h"

#include "Classes/Routines/Translation.h"

TDynamicAmplificationDSPPlugin::TDynamicAmplificationDSPPlugin(IInstanceDataPtr iInstance)
    : TBaseBassFXDSPPlugin(std::move(iInstance)) {
    InitializeParameters();
}

void TDynamicAmplificationDSPPlugin::CreateParameterList() {
    fFXType = TEffectType::etDynamicAmp;
    // Each entry holds key, label, kind, minimum, maximum and default. The levels are given in
    // decibels but meant as linear factors: the quiet level of -30 dB is about 0.032.
    fParameterList = {
        {QStringLiteral("Target"), Translate("Target level"), TDSPParameterType::ptDBAsLinear, -200.0, 0.0,
         -0.5},
        {QStringLiteral("Quiet"), Translate("Quiet level"), TDSPParameterType::ptDBAsLinear, -200.0, 0.0,
         -30.0},
        {QStringLiteral("Rate"), Translate("Adjustment rate"), TDSPParameterType::ptLinear, 0.0, 1.0, 0.01},
        {QStringLiteral("Gain"), Translate("Amplification level"), TDSPParameterType::ptDBAsLinear, -200.0,
         60.0, 0.0},
        {QStringLiteral("Delay"), Translate("Delay"), TDSPParameterType::ptLinear, 0.0, 10.0, 0.35},
    };
    // Directly behind the five parameters, which take positions 0 to 4.
    fChannelParamPos = 5;
}

// Names the stream capability alone, in step with the class implementing only the stream
// interface.
TBassDSPPluginCapabilities TDynamicAmplificationDSPPlugin::GetCapabilities() {
    return {TBassDSPPluginCapability::pcHandleStream};
}
