#pragma once

#include "Classes/Scripting/BaseNotificationScriptPlugin.h"

// Voice tracking's part of a background script: its procedures OnVTOn and OnVTOff, called when
// the first recorder opens ("VT_START") and the last one closes ("VT_STOP"), and
// OnVTVolume(Player: string; Volume: single; Source: string) for each "VT_VOLUME".
class TVTNotificationScriptPlugin : public TBaseNotificationScriptPlugin {
    ONDALIS_OBJECT(TVTNotificationScriptPlugin, TBaseNotificationScriptPlugin,
                   ClassIDAttribute("VTNotificationScriptPlugin"))
public:
    using TBaseNotificationScriptPlugin::TBaseNotificationScriptPlugin;

    // Keeps the compiled script's three procedures (unbound where it declares none).
    void AfterCompile(const IScriptPtr& iScript) override;

protected:
    void DoProcessMessage(const IBaseMessagePtr& iMessage) override;

private:
    TScriptProcMethod fOnVTOn;
    TScriptProcMethod fOnVTOff;
    TScriptProcMethod fOnVTVolume;
};
