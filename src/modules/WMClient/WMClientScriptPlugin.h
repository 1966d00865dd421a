#pragma once

#include "Classes/Scripting/BaseScriptPlugin.h"

// Gives scripts the window message client remotes: their interface, the function
// WMClientRemote, which returns the iIndex-th such remote of the remote list, and
// SetWMClientOutput, which sets an output through it.
class TWMClientScriptPlugin : public TBaseScriptPlugin {
    ONDALIS_OBJECT(TWMClientScriptPlugin, TBaseScriptPlugin, ClassIDAttribute("WMClientScriptPlugin"))
public:
    using TBaseScriptPlugin::TBaseScriptPlugin;

    void OnCreate(const IScriptPtr& iScript) override;
    void OnCompile(const IScriptPtr& iScript) override;
    void Finalize() override {}
};
