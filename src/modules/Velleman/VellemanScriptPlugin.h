#pragma once

#include "Classes/Scripting/BaseScriptPlugin.h"

// The USB experiment boards for every script: the interface IK8055Remote and
// "K8055Remote(iIndex)", the iIndex-th K8055 remote of the remote list.
class TVellemanScriptPlugin : public TBaseScriptPlugin {
    ONDALIS_OBJECT(TVellemanScriptPlugin, TBaseScriptPlugin, ClassIDAttribute("VellemanScriptPlugin"))
public:
    using TBaseScriptPlugin::TBaseScriptPlugin;

    void OnCreate(const IScriptPtr& iScript) override;
    void OnCompile(const IScriptPtr& iScript) override;
    void Finalize() override {}
};
