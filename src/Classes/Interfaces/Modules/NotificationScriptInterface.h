#pragma once

#include "Classes/Lists/ConfigObjectList.h"
#include "Classes/Storage/ConfigObject.h"

// A background script: a script file loaded when the playout starts, whose procedures are
// called for the messages of the system until the playout ends.
class INotificationScript : public virtual IConfigObject {
public:
    virtual QString GetFilename() = 0;
    // A change while the script is loaded loads the new file.
    virtual void SetFilename(const QString& iValue) = 0;
};
using INotificationScriptPtr = std::shared_ptr<INotificationScript>;

// The background scripts of the instance, stored as the sections "NotificationScript0", ...
// of category "scripting".
class INotificationScriptList : public virtual IConfigObjectList {};
using INotificationScriptListPtr = std::shared_ptr<INotificationScriptList>;
