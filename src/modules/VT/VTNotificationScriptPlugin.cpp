#include "modules/VT/VTNotificationScriptPlugin.h"

#include "Classes/Messaging/BaseMessage.h"

void TVTNotificationScriptPlugin::AfterCompile(const IScriptPtr& iScript) {
    fOnVTOn = iScript->GetProcMethod("ONVTON");
    fOnVTOff = iScript->GetProcMethod("ONVTOFF");
    fOnVTVolume = iScript->GetProcMethod("ONVTVOLUME");
}

void TVTNotificationScriptPlugin::DoProcessMessage(const IBaseMessagePtr& iMessage) {
    TBaseNotificationScriptPlugin::DoProcessMessage(iMessage);
    const QString& type = iMessage->GetMessageType();
    if (type == QLatin1String("VT_START"))
        CallProcedure(fOnVTOn);
    else if (type == QLatin1String("VT_STOP"))
        CallProcedure(fOnVTOff);
    else if (type == QLatin1String("VT_VOLUME") && iMessage->GetDataCount() >= 3)
        CallProcedure(fOnVTVolume, {TScriptValue::String(iMessage->GetData(0).toString()),
                                    TScriptValue::Float(iMessage->GetData(1).toDouble()),
                                    TScriptValue::String(iMessage->GetData(2).toString())});
}
