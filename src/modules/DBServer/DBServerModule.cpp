#include "modules/DBServer/DBServerModule.h"

#include "modules/DBServer/DBServerUser.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/Translation.h"

QString TDBServerModule::GetDescription() {
    return Translate("%1 (Server)").arg(QStringLiteral("CORAVEL DB"));
}

void TDBServerModule::Initialize() {
    TBaseModule::Initialize();
    fInstance->GetFactory().RegisterClass<IDBServerUser>(TDBServerUser::ClassType().CreateAdapter(), 0);
}
