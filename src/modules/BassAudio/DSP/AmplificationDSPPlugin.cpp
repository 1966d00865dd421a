/*
 * Describes the volume effect to the base class, with a single parameter in decibels that is sent
 * as a linear factor.
 */
#include "modules/BassAudio/DSP/AmplificationDSPPlugin.h"

#include "Classes/Routines/Translation.h"

TAmplificationDSPPlugin::TAmplificationDSPPlugin(IInstanceDataPtr iInstance)
    : TBaseBassFXDSPPlugin(std::move(iInstance)) {
    InitializeParameters();
}

void TAmplificationDSPPlugin::CreateParameterList() {
    fFXType = TEffectType::etVolume;
    fParameterList = {
        {QStringLiteral("Volume"), Translate("Volume"), TDSPParameterType::ptDBAsLinear, -200.0, 60.0, 0.0},
    };
    // Puts the channel word first: the block is -1, then the volume.
    fChannelParamPos = 0;
}
