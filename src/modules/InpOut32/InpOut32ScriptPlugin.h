#pragma once

#include "Classes/Scripting/BaseScriptPlugin.h"

// Gives scripts the I/O ports of the machine's parallel ports: the interface IIOPort and the
// function IOPort, which returns one for an address and fails for an address that belongs
// to no parallel port.
class TInpOut32ScriptPlugin : public TBaseScriptPlugin {
    ONDALIS_OBJECT(TInpOut32ScriptPlugin, TBaseScriptPlugin, ClassIDAttribute("InpOut32ScriptPlugin"))
public:
    using TBaseScriptPlugin::TBaseScriptPlugin;

    void OnCreate(const IScriptPtr& iScript) override;
    void OnCompile(const IScriptPtr& iScript) override;
    void Finalize() override {}
};
