#pragma once

#include "Classes/Object/InstanceObject.h"
#include "Classes/Scripting/BaseScriptPlugin.h"

// MIDI output for every script: open and close a device by number, send a short or a system-
// exclusive message, list and count the devices. The devices are the MIDI module's, shared by
// every script.
class TMidiScriptPlugin : public TBaseScriptPlugin {
    ONDALIS_OBJECT(TMidiScriptPlugin, TBaseScriptPlugin, ClassIDAttribute("MidiScriptPlugin"))
public:
    using TBaseScriptPlugin::TBaseScriptPlugin;

    void OnCreate(const IScriptPtr&) override {}
    void OnCompile(const IScriptPtr& iScript) override;
    void Finalize() override {}
};

// MIDI input for background scripts: "ONMIDIMESSAGE" (device, status, data 1, data 2) and
// "ONMIDISYSEX" (device, the bytes as a string) for every input that some user has open.
class TMidiNotificationScriptPlugin : public TInstanceObject, public virtual INotificationScriptPlugin {
    ONDALIS_OBJECT(TMidiNotificationScriptPlugin, TInstanceObject,
                   ClassIDAttribute("MidiNotificationScriptPlugin"))
public:
    using TInstanceObject::TInstanceObject;

    void OnCompile(const IScriptPtr&) override {}
    void AfterCompile(const IScriptPtr& iScript) override;
    void ProcessMessage(const IBaseMessagePtr& iMessage) override;

protected:
    void DoProcessMessage(const IBaseMessagePtr& iMessage) override;

private:
    TScriptProcMethod fOnMidiMessage;
    TScriptProcMethod fOnMidiSysex;
};
