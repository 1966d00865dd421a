/*
 * Describes the compressor effect to the base class: its type, its five parameters with range and
 * default, and the place of the channel word.
 */
#include "modules/BassAudio/DSP/AdvancedCompressorDSPPlugin.h"

#include "Classes/Routines/Translation.h"

TAdvancedCompressorDSPPlugin::TAdvancedCompressorDSPPlugin(IInstanceDataPtr iInstance)
    : TBaseBassFXDSPPlugin(std::move(iInstance)) {
    InitializeParameters();
}

void TAdvancedCompressorDSPPlugin::CreateParameterList() {
    fFXType = TEffectType::etCompressor2;
    // The order is that of the words sent to the effect, so entries cannot be swapped freely.
    fParameterList = {
        {QStringLiteral("Gain"), Translate("Gain"), TDSPParameterType::ptDB, -60.0, 60.0, 0.0},
        {QStringLiteral("Threshold"), Translate("Threshold"), TDSPParameterType::ptDB, -200.0, 0.0, -15.0},
        {QStringLiteral("Ratio"), Translate("Ratio"), TDSPParameterType::ptLinear, 1.0, 100.0, 3.0},
        {QStringLiteral("Attack"), Translate("Attack"), TDSPParameterType::ptLinear, 0.1, 1000.0, 10.0},
        {QStringLiteral("Release"), Translate("Release"), TDSPParameterType::ptLinear, 0.1, 5000.0, 50.0},
    };
    // Equal to the number of parameters, which puts the channel word behind Release, as the sixth.
    fChannelParamPos = 5;
}
