/*
 * Describes the echo effect to the shared effect base through three linear parameters.
 */
#include "modules/BassAudio/DSP/EchoDelayDSPPlugin.h"

#include "Classes/Routines/Translation.h"

TEchoDelayDSPPlugin::TEchoDelayDSPPlugin(IInstanceDataPtr iInstance)
    : TBaseBassFXDSPPlugin(std::move(iInstance)) {
    InitializeParameters();
}

void TEchoDelayDSPPlugin::CreateParameterList() {
    fFXType = TEffectType::etEcho;
    // By default the dry signal is at 0 and the wet one at 1. A negative mix turns the polarity of
    // its signal round.
    fParameterList = {
        {QStringLiteral("DryMix"), QStringLiteral("Dry Mix"), TDSPParameterType::ptLinear, -2.0, 2.0, 0.0},
        {QStringLiteral("WetMix"), QStringLiteral("Wet Mix"), TDSPParameterType::ptLinear, -2.0, 2.0, 1.0},
        {QStringLiteral("Delay"), QStringLiteral("Delay"), TDSPParameterType::ptLinear, 0.0, 60.0, 2.0},
    };
    fChannelParamPos = 3;
}
