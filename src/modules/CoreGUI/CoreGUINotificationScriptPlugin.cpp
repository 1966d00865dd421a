/*
 * Looks up two script procedures once after compiling and calls the matching one when its message
 * arrives.
 */
#include "modules/CoreGUI/CoreGUINotificationScriptPlugin.h"

#include "Classes/Messaging/BaseMessage.h"

void TCoreGUINotificationScriptPlugin::AfterCompile(const IScriptPtr& iScript) {
    fOnCartwallShow = iScript->GetProcMethod("ONCARTWALLSHOW");
    fOnCartwallHide = iScript->GetProcMethod("ONCARTWALLHIDE");
}

// The base class handles the message first. Types are compared with case, and other types call
// nothing here.
void TCoreGUINotificationScriptPlugin::DoProcessMessage(const IBaseMessagePtr& iMessage) {
    TBaseNotificationScriptPlugin::DoProcessMessage(iMessage);
    const QString& type = iMessage->GetMessageType();
    if (type == QLatin1String("CARTWALL_SHOW"))
        CallProcedure(fOnCartwallShow);
    else if (type == QLatin1String("CARTWALL_HIDE"))
        CallProcedure(fOnCartwallHide);
}
