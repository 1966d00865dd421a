#pragma once

#include "Classes/Scripting/BaseScriptPlugin.h"

// Gives scripts the stream monitor: its state and action-list types, the category constant
// ccStreamMonitor and the state's change bit cdMSState, the interfaces of the streams, their
// list and the module, and the function StreamMonitor, which returns the module.
class TStreamMonitorScriptPlugin : public TBaseScriptPlugin {
    ONDALIS_OBJECT(TStreamMonitorScriptPlugin, TBaseScriptPlugin,
                   ClassIDAttribute("StreamMonitorScriptPlugin"))
public:
    using TBaseScriptPlugin::TBaseScriptPlugin;

    void OnCreate(const IScriptPtr& iScript) override;
    void OnCompile(const IScriptPtr& iScript) override;
    void Finalize() override {}
};
