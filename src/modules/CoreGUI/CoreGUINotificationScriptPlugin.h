#pragma once

#include "Classes/Scripting/BaseNotificationScriptPlugin.h"

// The GUI's part of a background script: the script's procedures "ONCARTWALLSHOW" and
// "ONCARTWALLHIDE", called without parameters when "CARTWALL_SHOW" and "CARTWALL_HIDE" reach
// the script. Nothing of the program sends those two messages yet, and only background
// scripts make this plug-in, which the program does not run yet.
class TCoreGUINotificationScriptPlugin : public TBaseNotificationScriptPlugin {
    ONDALIS_OBJECT(TCoreGUINotificationScriptPlugin, TBaseNotificationScriptPlugin,
                   ClassIDAttribute("CoreGUINotificationScriptPlugin"))
public:
    using TBaseNotificationScriptPlugin::TBaseNotificationScriptPlugin;

    // Keeps the compiled script's two procedures (unbound where it declares none).
    void AfterCompile(const IScriptPtr& iScript) override;

protected:
    void DoProcessMessage(const IBaseMessagePtr& iMessage) override;

private:
    TScriptProcMethod fOnCartwallShow;
    TScriptProcMethod fOnCartwallHide;
};
