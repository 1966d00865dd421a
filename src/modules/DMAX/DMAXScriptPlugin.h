#pragma once

#include "Classes/Scripting/BaseScriptPlugin.h"

// Gives scripts the console remote of the DMAX module: the key types, the input channel
// bounds, its interface, and the function DMAXRemote, which returns the iIndex-th such
// remote of the remote list.
class TDMAXScriptPlugin : public TBaseScriptPlugin {
    ONDALIS_OBJECT(TDMAXScriptPlugin, TBaseScriptPlugin, ClassIDAttribute("DMAXScriptPlugin"))
public:
    using TBaseScriptPlugin::TBaseScriptPlugin;

    void OnCreate(const IScriptPtr& iScript) override;
    void OnCompile(const IScriptPtr& iScript) override;
    void Finalize() override {}
};
