#pragma once

#include "Classes/Scripting/BaseScriptPlugin.h"

// The GPIO boards for every script: the interface IIOWarriorRemote and
// "IOWarriorRemote(iIndex)", the iIndex-th IO-Warrior remote of the remote list.
class TIOWarriorScriptPlugin : public TBaseScriptPlugin {
    ONDALIS_OBJECT(TIOWarriorScriptPlugin, TBaseScriptPlugin, ClassIDAttribute("IOWarriorScriptPlugin"))
public:
    using TBaseScriptPlugin::TBaseScriptPlugin;

    void OnCreate(const IScriptPtr& iScript) override;
    void OnCompile(const IScriptPtr& iScript) override;
    void Finalize() override {}
};
