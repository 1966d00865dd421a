#pragma once

#include "Classes/Scripting/OndalisScript.h"

// The script of a background script: the script object with the notification plug-ins
// besides the script plug-ins, the core's first. Their declarations are made at every
// compile, and after a successful compile they bind the script's event procedures.
class TOndalisNotificationScript : public TOndalisScript {
public:
    // iMessageHandle: the queue of the background script, where the timer's messages go.
    static std::shared_ptr<TOndalisNotificationScript> Create(const IInstanceDataPtr& iInstance,
                                                              TMessageHandle iMessageHandle);
    ~TOndalisNotificationScript() override;

    void Compile() override;
    // Hands the message to every notification plug-in in order; the first failure ends the
    // handling and reaches the caller.
    void ProcessMessage(const IBaseMessagePtr& iMessage);

protected:
    TOndalisNotificationScript(IInstanceDataPtr iInstance, TMessageHandle iMessageHandle);
    void CreateScriptPlugins() override;
    void DoCompileDeclarations() override;

private:
    TMessageHandle fMessageHandle;
    std::vector<INotificationScriptPluginPtr> fNotificationScriptPlugins;
};
