#pragma once

#include "Classes/Scripting/BaseScriptPlugin.h"

// Gives scripts the console's types, the interface ISelvaneRemote and the function
// SelvaneRemote, which finds a remote of the kind by number.
class TSelvaneScriptPlugin : public TBaseScriptPlugin {
    ONDALIS_OBJECT(TSelvaneScriptPlugin, TBaseScriptPlugin, ClassIDAttribute("SelvaneScriptPlugin"))
public:
    using TBaseScriptPlugin::TBaseScriptPlugin;

    void OnCreate(const IScriptPtr& iScript) override;
    void OnCompile(const IScriptPtr& iScript) override;
    void Finalize() override {}
};
