#pragma once

#include "Classes/Object/InstanceObject.h"
#include "Classes/Scripting/ScriptInterface.h"

// The GUI's part of a background script: the script's procedures "ONCARTWALLSHOW" and
// "ONCARTWALLHIDE", called without parameters when "CARTWALL_SHOW" and "CARTWALL_HIDE" reach
// the script. Nothing of the program sends those two messages yet, and only background
// scripts make this plug-in, which the program does not run yet.
class TCoreGUINotificationScriptPlugin : public TInstanceObject, public virtual INotificationScriptPlugin {
    ONDALIS_OBJECT(TCoreGUINotificationScriptPlugin, TInstanceObject,
                   ClassIDAttribute("CoreGUINotificationScriptPlugin"))
public:
    using TInstanceObject::TInstanceObject;

    // Declares nothing.
    void OnCompile(const IScriptPtr& iScript) override;
    // Keeps the compiled script's two procedures (unbound where it declares none).
    void AfterCompile(const IScriptPtr& iScript) override;
    // One message at a time, under the object's message lock.
    void ProcessMessage(const IBaseMessagePtr& iMessage) override;

protected:
    void DoProcessMessage(const IBaseMessagePtr& iMessage) override;

private:
    TScriptProcMethod fOnCartwallShow;
    TScriptProcMethod fOnCartwallHide;
};
