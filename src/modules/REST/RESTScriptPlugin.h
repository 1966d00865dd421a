#pragma once

#include "Classes/Scripting/BaseScriptPlugin.h"

// Gives scripts "procedure RESTExecuteCommand(iURL, iCommand: string);", which runs the
// command on the instance that the URL names and raises a failure into the script.
class TRESTScriptPlugin : public TBaseScriptPlugin {
    ONDALIS_OBJECT(TRESTScriptPlugin, TBaseScriptPlugin, ClassIDAttribute("RESTScriptPlugin"))
public:
    using TBaseScriptPlugin::TBaseScriptPlugin;

    void OnCreate(const IScriptPtr&) override {}
    void OnCompile(const IScriptPtr& iScript) override;
    void Finalize() override {}
};
