/*
 * Registers the on-the-fly database and the iTunes database with the instance's factory, each with
 * a settings form. Databases and forms go in under separate interfaces, IDatabase and
 * IConfigFormAdapter.
 */
#include "modules/MiscDatabases/MiscDatabasesModule.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Forms/ConfigFormAdapter.h"
#include "modules/MiscDatabases/iTunesDatabase.h"
#include "modules/MiscDatabases/iTunesDatabaseConfigForm.h"
#include "modules/MiscDatabases/OnTheFlyDatabase.h"
#include "modules/MiscDatabases/OnTheFlyDatabaseConfigForm.h"

QString TMiscDatabasesModule::GetDescription() {
    return Translate("Miscellaneous Database Connections");
}

void TMiscDatabasesModule::Initialize() {
    TBaseModule::Initialize();
    IFactory& factory = fInstance->GetFactory();
    // The factory is given adapters of the classes; no database is created or connected here.
    factory.RegisterClass<IDatabase>(TOnTheFlyDatabase::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IDatabase>(TiTunesDatabase::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IConfigFormAdapter>(TOnTheFlyDatabaseConfigForm::FormClass().CreateAdapter(), 0);
    factory.RegisterClass<IConfigFormAdapter>(TiTunesDatabaseConfigForm::FormClass().CreateAdapter(), 0);
}
