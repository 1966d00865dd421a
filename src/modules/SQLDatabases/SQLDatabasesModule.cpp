/*
 * Registers the module's classes with the instance's factory, each under the interface by which it
 * is used: a browser database, a play log, a script plugin and two configuration forms.
 */
#include "modules/SQLDatabases/SQLDatabasesModule.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Logging/DatabaseLogInterface.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/Translation.h"
#include "Classes/Scripting/ScriptInterface.h"
#include "GUI/Forms/ConfigFormAdapter.h"
#include "modules/SQLDatabases/BaseConfigurableZeosDatabaseConfigForm.h"
#include "modules/SQLDatabases/DatabaseLogInterfaceConfigForm.h"
#include "modules/SQLDatabases/SAM4Database.h"
#include "modules/SQLDatabases/SQLDatabasesScriptPlugin.h"

QString TSQLDatabasesModule::GetDescription() {
    return Translate("SQL Database Connections");
}

void TSQLDatabasesModule::Initialize() {
    TBaseModule::Initialize();
    IFactory& factory = fInstance->GetFactory();
    // The factory gets an adapter made from the class type, not an object, so no database is
    // created here.
    factory.RegisterClass<IDatabase>(TSAM4Database::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<ILogInterface>(TDatabaseLogInterface::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IScriptPlugin>(TSQLDatabasesScriptPlugin::ClassType().CreateAdapter(), 0);
    // One form serves all databases with IConfigurableZeosDatabase, the interface named in its
    // header; TSAM4Database has it from its base class. A further database of that kind needs no
    // form of its own for these settings.
    factory.RegisterClass<IConfigFormAdapter>(
        TBaseConfigurableZeosDatabaseConfigForm::FormClass().CreateAdapter(), 0);
    factory.RegisterClass<IConfigFormAdapter>(TDatabaseLogInterfaceConfigForm::FormClass().CreateAdapter(),
                                              0);
}
