/*
 * Runs a background script together with its notification plug-ins. Create builds the object and
 * then its plug-in list; a compile hands the script to the plug-ins' OnCompile and, once it has
 * succeeded, to their AfterCompile, and ProcessMessage later feeds them messages. The order set at
 * creation holds for all three passes.
 */
#include "modules/Scripting/OndalisNotificationScript.h"

#include "Classes/Object/Factory.h"
#include "Classes/Object/FactoryClass.h"
#include "modules/Scripting/CoreNotificationScriptPlugin.h"

std::shared_ptr<TOndalisNotificationScript>
TOndalisNotificationScript::Create(const IInstanceDataPtr& iInstance, TMessageHandle iMessageHandle) {
    std::shared_ptr<TOndalisNotificationScript> script(
        new TOndalisNotificationScript(iInstance, iMessageHandle));
    // Called after construction because CreateScriptPlugins is virtual: from a base class
    // constructor the call would not reach this class's override.
    script->CreateScriptPlugins();
    return script;
}

TOndalisNotificationScript::TOndalisNotificationScript(IInstanceDataPtr iInstance,
                                                       TMessageHandle iMessageHandle)
    : TOndalisScript(std::move(iInstance), nullptr), fMessageHandle(iMessageHandle) {}

TOndalisNotificationScript::~TOndalisNotificationScript() {
    fNotificationScriptPlugins.clear();
}

void TOndalisNotificationScript::CreateScriptPlugins() {
    TOndalisScript::CreateScriptPlugins();
    fNotificationScriptPlugins.push_back(
        CreateObject<TCoreNotificationScriptPlugin>(fInstance, fMessageHandle));
    for (const IFactoryClassPtr& pluginClass :
         fInstance->GetFactory().GetClasses<INotificationScriptPlugin>()) {
        INotificationScriptPluginPtr plugin;
        // A registered class whose instance does not offer the interface is skipped without an
        // error.
        if (Supports(pluginClass->CreateInstance(fInstance), plugin))
            fNotificationScriptPlugins.push_back(plugin);
    }
}

void TOndalisNotificationScript::DoCompileDeclarations() {
    TOndalisScript::DoCompileDeclarations();
    const IScriptPtr self = shared_from_this();
    for (const INotificationScriptPluginPtr& plugin : fNotificationScriptPlugins)
        plugin->OnCompile(self);
}

void TOndalisNotificationScript::Compile() {
    // An exception from the base compile skips the loop, so plug-ins are not told of a script that
    // failed to compile.
    TOndalisScript::Compile();
    const IScriptPtr self = shared_from_this();
    for (const INotificationScriptPluginPtr& plugin : fNotificationScriptPlugins)
        plugin->AfterCompile(self);
}

void TOndalisNotificationScript::ProcessMessage(const IBaseMessagePtr& iMessage) {
    for (const INotificationScriptPluginPtr& plugin : fNotificationScriptPlugins)
        plugin->ProcessMessage(iMessage);
}
