#pragma once

#include "Classes/Scripting/BaseScriptPlugin.h"

#include <QStringList>

#include <memory>

class TScriptEngine;

// Gives scripts the music database: its constants, enumerations and sets, and the interfaces
// of its connections, backends, hour templates, exchange filters and actions, bound to the
// database objects themselves. Only this module registers it, so a program without the local
// mode's module declares none of these names.
class TDBLiteScriptPlugin : public TBaseScriptPlugin {
    ONDALIS_OBJECT(TDBLiteScriptPlugin, TBaseScriptPlugin, ClassIDAttribute("DBLiteScriptPlugin"))
public:
    using TBaseScriptPlugin::TBaseScriptPlugin;

    void OnCreate(const IScriptPtr& iScript) override;
    void OnCompile(const IScriptPtr&) override {}
    void Finalize() override {}
};

// What the plug-in's two imports declare to a compiler that knows the core's API (the types
// first, then the interfaces); each answers what the compiler refused.
QStringList DeclareDBScriptTypes(TScriptEngine& ioEngine);
QStringList DeclareDBScriptInterfaces(TScriptEngine& ioEngine, const std::weak_ptr<IInstanceData>& iInstance);
