#include "modules/VT/VTNotificationScriptPlugin.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Messaging/BaseMessage.h"
#include "Platform/Script/ScriptError.h"

void TVTNotificationScriptPlugin::OnCompile(const IScriptPtr&) {}

void TVTNotificationScriptPlugin::AfterCompile(const IScriptPtr& iScript) {
    fOnVTOn = iScript->GetProcMethod("ONVTON");
    fOnVTOff = iScript->GetProcMethod("ONVTOFF");
    fOnVTVolume = iScript->GetProcMethod("ONVTVOLUME");
}

void TVTNotificationScriptPlugin::ProcessMessage(const IBaseMessagePtr& iMessage) {
    TInstanceObject::ProcessMessage(iMessage);
}

void TVTNotificationScriptPlugin::DoProcessMessage(const IBaseMessagePtr& iMessage) {
    TInstanceObject::DoProcessMessage(iMessage);
    const QString& type = iMessage->GetMessageType();
    const TScriptProcMethod* procedure = nullptr;
    std::vector<TScriptValue> arguments;
    if (type == QLatin1String("VT_START")) {
        procedure = &fOnVTOn;
    } else if (type == QLatin1String("VT_STOP")) {
        procedure = &fOnVTOff;
    } else if (type == QLatin1String("VT_VOLUME") && iMessage->GetDataCount() >= 3) {
        procedure = &fOnVTVolume;
        arguments = {TScriptValue::String(iMessage->GetData(0).toString()),
                     TScriptValue::Float(iMessage->GetData(1).toDouble()),
                     TScriptValue::String(iMessage->GetData(2).toString())};
    }
    if (!procedure || !procedure->IsBound())
        return;
    try {
        procedure->Call(std::move(arguments));
    } catch (const EScriptError& e) {
        // A failing script procedure costs its own call only.
        fInstance->GetLogger()->SystemLog(TLogCategory::lcError, e.Text());
    } catch (const Exception& e) {
        fInstance->GetLogger()->SystemLog(TLogCategory::lcError, e.Message());
    }
}
