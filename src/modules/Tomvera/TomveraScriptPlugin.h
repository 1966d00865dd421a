#pragma once

#include "Classes/Scripting/BaseScriptPlugin.h"

// Gives scripts the console's signal and LED constants and types, the interface
// ITomveraRemote and the function TomveraRemote, which finds a remote of the kind by number.
class TTomveraScriptPlugin : public TBaseScriptPlugin {
    ONDALIS_OBJECT(TTomveraScriptPlugin, TBaseScriptPlugin, ClassIDAttribute("TomveraScriptPlugin"))
public:
    using TBaseScriptPlugin::TBaseScriptPlugin;

    void OnCreate(const IScriptPtr& iScript) override;
    void OnCompile(const IScriptPtr& iScript) override;
    void Finalize() override {}
};
