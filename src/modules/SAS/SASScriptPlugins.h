#pragma once

#include "Classes/Object/InstanceObject.h"
#include "Classes/Scripting/BaseScriptPlugin.h"

// The SAS console for every script: the interfaces of its remotes and actions, its command
// codes and types, and "SASRemote(iIndex)", the iIndex-th SAS remote of the remote list.
class TSASScriptPlugin : public TBaseScriptPlugin {
    ONDALIS_OBJECT(TSASScriptPlugin, TBaseScriptPlugin, ClassIDAttribute("SASScriptPlugin"))
public:
    using TBaseScriptPlugin::TBaseScriptPlugin;

    void OnCreate(const IScriptPtr& iScript) override;
    void OnCompile(const IScriptPtr& iScript) override;
    void Finalize() override {}
};

// The console's events for background scripts: "ONSASCOMMAND" (remote, code, data),
// "ONSASPFLON" and "ONSASPFLOFF" (remote, source name), "ONSASGPION" and "ONSASGPIOFF"
// (remote, GPI number from 1).
class TSASNotificationScriptPlugin : public TInstanceObject, public virtual INotificationScriptPlugin {
    ONDALIS_OBJECT(TSASNotificationScriptPlugin, TInstanceObject,
                   ClassIDAttribute("SASNotificationScriptPlugin"))
public:
    using TInstanceObject::TInstanceObject;

    void OnCompile(const IScriptPtr&) override {}
    void AfterCompile(const IScriptPtr& iScript) override;
    void ProcessMessage(const IBaseMessagePtr& iMessage) override;

protected:
    void DoProcessMessage(const IBaseMessagePtr& iMessage) override;

private:
    TScriptProcMethod fOnSASCommand;
    TScriptProcMethod fOnSASPFLOn;
    TScriptProcMethod fOnSASPFLOff;
    TScriptProcMethod fOnSASGPIOn;
    TScriptProcMethod fOnSASGPIOff;
};
