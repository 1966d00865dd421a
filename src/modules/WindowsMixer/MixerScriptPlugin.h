#pragma once

#include "Classes/Scripting/BaseScriptPlugin.h"

// Gives scripts the mixers of the mixer module: MixerCount, and Mixer, which opens one as an
// IMixer (whose methods this plug-in declares; the interface itself is the core's).
class TMixerScriptPlugin : public TBaseScriptPlugin {
    ONDALIS_OBJECT(TMixerScriptPlugin, TBaseScriptPlugin, ClassIDAttribute("MixerScriptPlugin"))
public:
    using TBaseScriptPlugin::TBaseScriptPlugin;

    void OnCreate(const IScriptPtr& iScript) override;
    void OnCompile(const IScriptPtr& iScript) override;
    void Finalize() override {}
};
