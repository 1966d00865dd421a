#pragma once

#include "GUI/Settings/ObjectLists/ConfigObjectListConfigPageForm.h"

// The page "Background Scripts": the scripting module's live list of background scripts.
// Edits change the running scripts at once; SavePermanently writes them to the sections
// "NotificationScript0", ... of category "scripting".
class TNotificationScriptsConfigPageForm : public TConfigObjectListConfigPageForm {
    ONDALIS_CONFIG_PAGE(TNotificationScriptsConfigPageForm, TConfigObjectListConfigPageForm,
                        ClassIDAttribute("TNotificationScriptsConfigPageForm"))
public:
    // Raises when the instance has no scripting module.
    TNotificationScriptsConfigPageForm(QWidget* iOwner, const IInstanceDataPtr& iInstance, bool iRuntime);

    void SavePermanently() override;
};
