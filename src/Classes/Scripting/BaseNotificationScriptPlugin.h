#pragma once

#include "Classes/Object/InstanceObject.h"
#include "Classes/Scripting/ScriptInterface.h"

#include <vector>

// The base of the plug-ins that call a background script's procedures on messages: it
// declares nothing at compile time, takes one message at a time under the object's message
// lock, and a procedure that fails is logged and costs its own call only.
class TBaseNotificationScriptPlugin : public TInstanceObject, public virtual INotificationScriptPlugin {
    ONDALIS_OBJECT(TBaseNotificationScriptPlugin, TInstanceObject)
public:
    using TInstanceObject::TInstanceObject;

    void OnCompile(const IScriptPtr& iScript) override {}
    void ProcessMessage(const IBaseMessagePtr& iMessage) override {
        TInstanceObject::ProcessMessage(iMessage);
    }

protected:
    // Calls the procedure when the script declares it.
    void CallProcedure(const TScriptProcMethod& iProcedure, std::vector<TScriptValue> iArguments = {});
};
