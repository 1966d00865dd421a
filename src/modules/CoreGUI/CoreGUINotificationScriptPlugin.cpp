#include "modules/CoreGUI/CoreGUINotificationScriptPlugin.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Messaging/BaseMessage.h"
#include "Platform/Script/ScriptError.h"

void TCoreGUINotificationScriptPlugin::OnCompile(const IScriptPtr&) {}

void TCoreGUINotificationScriptPlugin::AfterCompile(const IScriptPtr& iScript) {
    fOnCartwallShow = iScript->GetProcMethod("ONCARTWALLSHOW");
    fOnCartwallHide = iScript->GetProcMethod("ONCARTWALLHIDE");
}

void TCoreGUINotificationScriptPlugin::ProcessMessage(const IBaseMessagePtr& iMessage) {
    TInstanceObject::ProcessMessage(iMessage);
}

void TCoreGUINotificationScriptPlugin::DoProcessMessage(const IBaseMessagePtr& iMessage) {
    TInstanceObject::DoProcessMessage(iMessage);
    const QString& type = iMessage->GetMessageType();
    const TScriptProcMethod* procedure = nullptr;
    if (type == QLatin1String("CARTWALL_SHOW"))
        procedure = &fOnCartwallShow;
    else if (type == QLatin1String("CARTWALL_HIDE"))
        procedure = &fOnCartwallHide;
    if (!procedure || !procedure->IsBound())
        return;
    try {
        procedure->Call({});
    } catch (const EScriptError& e) {
        // A failing script procedure costs its own call only.
        fInstance->GetLogger()->SystemLog(TLogCategory::lcError, e.Text());
    } catch (const Exception& e) {
        fInstance->GetLogger()->SystemLog(TLogCategory::lcError, e.Message());
    }
}
