#pragma once

#include "Classes/Scripting/BaseScriptPlugin.h"

// Gives scripts the streaming encoder: its enumerations, sets and constants, the interfaces
// of the encoder, its connections and their kinds, and the function Encoder, which returns
// the encoder of the instance's streaming module.
class TBassStreamingScriptPlugin : public TBaseScriptPlugin {
    ONDALIS_OBJECT(TBassStreamingScriptPlugin, TBaseScriptPlugin,
                   ClassIDAttribute("BassStreamingScriptPlugin"))
public:
    using TBaseScriptPlugin::TBaseScriptPlugin;

    void OnCreate(const IScriptPtr& iScript) override;
    void OnCompile(const IScriptPtr& iScript) override;
    void Finalize() override {}
};
