#pragma once

#include "Classes/Instance/InstanceData.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Scripting/BaseScriptPlugin.h"
#include "Classes/Scripting/OndalisScript.h"

// Gives scripts "Note", which writes "note: " and its text to the system log: what a script's
// procedures did, for tests to read.
class TNoteScriptPlugin : public TBaseScriptPlugin {
    ONDALIS_OBJECT(TNoteScriptPlugin, TBaseScriptPlugin, ClassIDAttribute("NoteScriptPlugin"))
public:
    using TBaseScriptPlugin::TBaseScriptPlugin;
    void OnCreate(const IScriptPtr&) override {}
    void OnCompile(const IScriptPtr& iScript) override {
        iScript->AddFunction(
            [this](TScriptCall& ioCall) {
                GetInstance()->GetLogger()->SystemLog(TLogCategory::lcInfo, "note: " + ioCall.String(0));
            },
            "procedure Note(iText: string);");
    }
    void Finalize() override {}
};
