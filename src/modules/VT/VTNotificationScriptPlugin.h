#pragma once

#include "Classes/Object/InstanceObject.h"
#include "Classes/Scripting/ScriptInterface.h"

// Voice tracking's part of a background script: its procedures OnVTOn and OnVTOff, called when
// the first recorder opens ("VT_START") and the last one closes ("VT_STOP"), and
// OnVTVolume(Player: string; Volume: single; Source: string) for each "VT_VOLUME".
class TVTNotificationScriptPlugin : public TInstanceObject, public virtual INotificationScriptPlugin {
    ONDALIS_OBJECT(TVTNotificationScriptPlugin, TInstanceObject,
                   ClassIDAttribute("VTNotificationScriptPlugin"))
public:
    using TInstanceObject::TInstanceObject;

    // Declares nothing.
    void OnCompile(const IScriptPtr& iScript) override;
    // Keeps the compiled script's three procedures (unbound where it declares none).
    void AfterCompile(const IScriptPtr& iScript) override;
    // One message at a time, under the object's message lock.
    void ProcessMessage(const IBaseMessagePtr& iMessage) override;

protected:
    void DoProcessMessage(const IBaseMessagePtr& iMessage) override;

private:
    TScriptProcMethod fOnVTOn;
    TScriptProcMethod fOnVTOff;
    TScriptProcMethod fOnVTVolume;
};
