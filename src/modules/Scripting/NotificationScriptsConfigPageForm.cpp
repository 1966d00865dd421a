/*
 * Binds the generic object-list page to the background scripts of the scripting module. The
 * constructor takes the module's list, the base class works on it, and SavePermanently turns its
 * current state into configuration sections.
 */
#include "modules/Scripting/NotificationScriptsConfigPageForm.h"

#include "Classes/Config/Configuration.h"
#include "Classes/Instance/InstanceData.h"
#include "Classes/Instance/InstanceRoutines.h"
#include "Classes/Interfaces/Modules/NotificationScriptInterface.h"
#include "Classes/Interfaces/Modules/ScriptingModuleInterface.h"

QString TNotificationScriptsConfigPageForm::ClassGetPath() {
    return JoinPath({QStringLiteral("Background Scripts")});
}

TNotificationScriptsConfigPageForm::TNotificationScriptsConfigPageForm(QWidget* iOwner,
                                                                       const IInstanceDataPtr& iInstance,
                                                                       bool iRuntime)
    : TConfigObjectListConfigPageForm(iOwner, iInstance, iRuntime) {
    // The module holds this list only between its Initialize and Finalize, so the page has to be
    // created in that time.
    fConfigObjectList = FindModule<IScriptingModule>(fInstance, true)->GetNotificationScripts();
}

void TNotificationScriptsConfigPageForm::SavePermanently() {
    TConfigObjectListConfigPageForm::SavePermanently();
    fInstance->GetConfig()->WriteMultiSectionValues(
        QStringLiteral("scripting"), QStringLiteral("NotificationScript"), fConfigObjectList->GetConfig());
}
