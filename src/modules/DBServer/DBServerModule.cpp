/*
 * Registers the server user class, its configuration form and the "dbserver" run mode with the
 * instance's factory, which is how the rest of the program gets at them, and supplies the module's
 * display name.
 */
#include "modules/DBServer/DBServerModule.h"

#include "modules/DBServer/DBServerMainWindowClass.h"
#include "modules/DBServer/DBServerUser.h"
#include "modules/DBServer/DBServerUserConfigForm.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/Translation.h"

QString TDBServerModule::GetDescription() {
    return Translate("%1 (Server)").arg(QStringLiteral("CORAVEL DB"));
}

void TDBServerModule::Initialize() {
    // The base class comes first, before the instance's factory is used here.
    TBaseModule::Initialize();
    IFactory& factory = fInstance->GetFactory();
    factory.RegisterClass<IDBServerUser>(TDBServerUser::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IConfigFormAdapter>(TDBServerUserConfigForm::FormClass().CreateAdapter(), 0);
    factory.RegisterClass<IMainWindowClass>(std::make_shared<TDBServerMainWindowClass>(), 0);
}
