/*
 * Describes the compressor effect to the shared effect base: which effect it is, and its
 * parameters with their ranges and defaults.
 */
#include "modules/BassAudio/DSP/CompressorDSPPlugin.h"

#include "Classes/Routines/Translation.h"

// A virtual call made while the base is constructed would not reach this class's
// CreateParameterList, so the set-up starts here.
TCompressorDSPPlugin::TCompressorDSPPlugin(IInstanceDataPtr iInstance)
    : TBaseBassFXDSPPlugin(std::move(iInstance)) {
    InitializeParameters();
}

void TCompressorDSPPlugin::CreateParameterList() {
    fFXType = TEffectType::etCompressor;
    fParameterList = {
        {QStringLiteral("Threshold"), Translate("Threshold"), TDSPParameterType::ptDBAsLinear, -200.0, 0.0,
         -15.0},
        {QStringLiteral("Attack"), Translate("Attack"), TDSPParameterType::ptLinear, 0.0, 1000.0, 10.0},
        {QStringLiteral("Release"), Translate("Release"), TDSPParameterType::ptLinear, 0.0, 5000.0, 50.0},
    };
    // The three parameters above take positions 0 to 2, so 3 is the one directly behind them.
    fChannelParamPos = 3;
}
