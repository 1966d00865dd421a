/*
 * Makes the client database class and its settings dialog known to the instance's factory when the
 * module is initialised, after the base module's own initialisation, and supplies the module's
 * translated description with the product name filled in.
 */
#include "modules/DBClient/DBClientModule.h"

#include "modules/DBClient/DBClientDatabase.h"
#include "modules/DBClient/DBClientDatabaseConfigForm.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/Translation.h"

QString TDBClientModule::GetDescription() {
    return Translate("%1 (Internet Client)").arg(QStringLiteral("CORAVEL DB"));
}

void TDBClientModule::Initialize() {
    TBaseModule::Initialize();
    IFactory& factory = fInstance->GetFactory();
    factory.RegisterClass<IDatabase>(TDBClientDatabase::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IConfigFormAdapter>(TDBClientDatabaseConfigForm::FormClass().CreateAdapter(), 0);
}
