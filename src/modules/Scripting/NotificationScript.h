#pragma once

#include "Classes/Interfaces/Modules/NotificationScriptInterface.h"

class TOndalisNotificationScript;

// A background script: while it works its script is loaded (on its own thread, right after
// the activation), "ONLOAD" has run and every
// message of the system reaches its event procedures on the script's own thread (or the GUI
// thread when "scripting"/"NotificationScripts"/"Threading" is off), one at a time, inside
// the object's update. Nothing a script does stops the playout: every failure is logged.
class TNotificationScript : public TConfigObject, public virtual INotificationScript {
    ONDALIS_OBJECT(TNotificationScript, TConfigObject, ClassIDAttribute("NotificationScript"),
                   ClassDescriptionAttribute("Background Script"),
                   PersistentXMLNodeNameAttribute("NotificationScript"))
    ONDALIS_PERSISTENT_FIELDS(TNotificationScript,
                              PersistentString(&TNotificationScript::fFilename, "Filename"))
public:
    explicit TNotificationScript(IInstanceDataPtr iInstance);
    ~TNotificationScript() override;

    QString GetFilename() override { return GetLocked(fFilename); }
    void SetFilename(const QString& iValue) override;
    // True while a script is loaded.
    bool IsLoaded();

protected:
    void CreateMessageQueue() override;
    void DoProcessMessage(const IBaseMessagePtr& iMessage) override;
    void DoActivate() override;
    void DoDeactivate() override;
    QString DoGetCaption() override { return fFilename; }

private:
    // Calls a procedure without parameters when the script has it; its failure is logged.
    void CallPlain(const char* iName);
    // Inside the update, on the script's thread: compiles the file and runs "ONLOAD".
    void Load();
    void LogError(const QString& iText);

    QString fFilename;
    std::shared_ptr<TOndalisNotificationScript> fScript;
    // Tells the load of the latest activation from those before it.
    qint32 fLoadSerial = 0;
};

class TNotificationScriptList : public TConfigObjectList, public virtual INotificationScriptList {
    ONDALIS_OBJECT(TNotificationScriptList, TConfigObjectList,
                   PersistentXMLNodeNameAttribute("NotificationScripts"),
                   PersistentListGUIDsAttribute::Of<INotificationScriptList, INotificationScript>())
public:
    TNotificationScriptList(IInstanceDataPtr iInstance, bool iOwnsObjects)
        : TConfigObjectList(std::move(iInstance), iOwnsObjects) {}

    QString GetSectionPrefix() override { return QStringLiteral("NotificationScript"); }

protected:
    // The scripts load when the playout starts ("INSTANCE_STARTUP" of run mode 1) and unload
    // when the instance shuts down; in every other run mode they never load.
    void AfterConstruction() override;
    void BeforeDestruction() override;
    void DoProcessMessage(const IBaseMessagePtr& iMessage) override;
};
