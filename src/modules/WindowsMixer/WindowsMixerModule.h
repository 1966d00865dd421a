#pragma once

#include "Classes/Instance/Module.h"
#include "modules/WindowsMixer/MixerDevice.h"

class IWindowsMixerModule : public virtual IModule {
public:
    // The mixers that the actions switch: the sound cards', or a stand-in put in their place.
    virtual IMixerSystemPtr GetMixers() = 0;
    virtual void SetMixers(const IMixerSystemPtr& iValue) = 0;
};

// The actions that mute and unmute lines of the sound cards' mixers, and the mixers for scripts.
class TWindowsMixerModule : public TBaseModule, public virtual IWindowsMixerModule {
    ONDALIS_OBJECT(TWindowsMixerModule, TBaseModule, ClassDescriptionAttribute("Sound Card Mixer Interface"))
public:
    using TBaseModule::TBaseModule;
    void Initialize() override;

    IMixerSystemPtr GetMixers() override { return GetLocked(fMixers); }
    void SetMixers(const IMixerSystemPtr& iValue) override { SetLocked(fMixers, iValue); }

private:
    IMixerSystemPtr fMixers = CreateALSAMixerSystem();
};
