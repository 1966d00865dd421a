#pragma once

#include "Classes/Scripting/BaseScriptPlugin.h"

// Gives scripts the SQL layer: the types TSQLIsolationLevel and TFieldType, the interfaces
// ISQLResultSet, ISQLPreparedStatement and ISQLConnection, and CreateSQLConnection, which
// opens a connection from a connection string as the program's own databases do. The
// language has no variants: Variant values travel as their texts.
class TSQLDatabasesScriptPlugin : public TBaseScriptPlugin {
    ONDALIS_OBJECT(TSQLDatabasesScriptPlugin, TBaseScriptPlugin, ClassIDAttribute("SQLDatabasesScriptPlugin"))
public:
    using TBaseScriptPlugin::TBaseScriptPlugin;

    void OnCreate(const IScriptPtr& iScript) override;
    void OnCompile(const IScriptPtr&) override {}
    void Finalize() override {}
};
