#pragma once

#include "modules/BassAudio/DSP/BaseParameterizedDSPPlugin.h"
#include "Platform/Sound/Render/SoundEffect.h"

// A parameterised plug-in that is one effect of the sound library: the subclass names the
// effect type, its parameters in block order and where the channel word (-1: all channels)
// stands among them.
class TBaseBassFXDSPPlugin : public TBaseParameterizedDSPPlugin, public virtual IBassFXDSPPlugin {
    ONDALIS_OBJECT(TBaseBassFXDSPPlugin, TBaseParameterizedDSPPlugin)
public:
    explicit TBaseBassFXDSPPlugin(IInstanceDataPtr iInstance);

    // The installed effect, none while not installed.
    TSoundEffectPtr GetEffect();
    // The block the current values make: the words and their texts.
    void BuildParameterBlock(std::vector<std::uint32_t>& oWords, QStringList& oTexts);

protected:
    void DoInstall() override;
    void DoRemove() override;
    void ApplyParameters() override;
    // Changes a value on its way into the block.
    virtual void AdjustParameterValue(int iIndex, double& ioValue) {}

    TEffectType fFXType = TEffectType::etVolume;
    // The channel word stands in front of the parameter of this index (at the end when it
    // equals the parameter count).
    int fChannelParamPos = 0;
    TSoundEffectPtr fFX;
};
