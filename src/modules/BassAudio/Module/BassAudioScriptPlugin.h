#pragma once

#include "Classes/Scripting/BaseScriptPlugin.h"

// Gives every script the audio layer's types and constants, with the program's own ordinals,
// and the audio module with its native outputs and inputs.
class TBassAudioScriptPlugin : public TBaseScriptPlugin {
    ONDALIS_OBJECT(TBassAudioScriptPlugin, TBaseScriptPlugin, ClassIDAttribute("BassAudioScriptPlugin"))
public:
    using TBaseScriptPlugin::TBaseScriptPlugin;

    void OnCreate(const IScriptPtr& iScript) override;
    void OnCompile(const IScriptPtr&) override {}
    void Finalize() override {}
};
