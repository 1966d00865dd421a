#include "modules/DBClient/DBClientModule.h"

#include "modules/DBClient/DBClientDatabase.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/Translation.h"

QString TDBClientModule::GetDescription() {
    return Translate("%1 (Internet Client)").arg(QStringLiteral("CORAVEL DB"));
}

void TDBClientModule::Initialize() {
    TBaseModule::Initialize();
    fInstance->GetFactory().RegisterClass<IDatabase>(TDBClientDatabase::ClassType().CreateAdapter(), 0);
}
