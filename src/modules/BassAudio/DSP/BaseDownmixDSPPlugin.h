#pragma once

#include "modules/BassAudio/DSP/BaseBassDSPPlugin.h"
#include "Platform/Sound/Render/SoundEffect.h"

#include <array>

// The change bit of the matrix.
inline constexpr std::uint32_t cdDownmixMatrix = 0x1000;

// 30 channel masks: entry k - 1 belongs to output channel k and holds bit n - 1 for each
// input channel n mixed into it.
using TInternalDownmixMatrix = std::array<std::uint32_t, 30>;

// Remaps and mixes the channels of a stream through the library's channel-mix effect. A new
// one is the identity: output n takes input n.
class TBaseDownmixDSPPlugin : public TBaseBassDSPPlugin,
                              public virtual IBassStreamDSPPlugin,
                              public virtual IBassFileDSPPlugin {
    ONDALIS_OBJECT(TBaseDownmixDSPPlugin, TBaseBassDSPPlugin, ClassCategoryAttribute("Downmix"))
public:
    explicit TBaseDownmixDSPPlugin(IInstanceDataPtr iInstance);

    void Preprocess(const TSoundChannelPtr& iChannel, const IProgressIndicatorPtr& iProgress) override {
        TBaseBassDSPPlugin::Preprocess(iChannel, iProgress);
    }
    TInternalDownmixMatrix GetMasks();
    TSoundEffectPtr GetEffect();

protected:
    void IncUpdateState() override;
    void DoInstall() override;
    void DoRemove() override;

    TInternalDownmixMatrix fMatrix{};
    TSoundEffectPtr fFX;

private:
    void ApplyMatrix();
};
