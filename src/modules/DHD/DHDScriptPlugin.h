#pragma once

#include "Classes/Scripting/BaseScriptPlugin.h"

// Gives scripts the console remote of the RM4200D family and its actions: the mode type,
// MAX_RM4200D_ADDRESS, the interfaces, and the functions RM4200DRemote and DHDRemote, which
// return the iIndex-th such remote of the remote list.
class TDHDScriptPlugin : public TBaseScriptPlugin {
    ONDALIS_OBJECT(TDHDScriptPlugin, TBaseScriptPlugin, ClassIDAttribute("DHDScriptPlugin"))
public:
    using TBaseScriptPlugin::TBaseScriptPlugin;

    void OnCreate(const IScriptPtr& iScript) override;
    void OnCompile(const IScriptPtr& iScript) override;
    void Finalize() override {}
};
