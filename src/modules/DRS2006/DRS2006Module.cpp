/*
 * Makes the DRS2006 importer available by registering its class with the factory as an
 * IDBImporter, after the base module's own initialization.
 */
#include "modules/DRS2006/DRS2006Module.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/Translation.h"
#include "modules/DRS2006/DRS2006v3DBImporter.h"

QString TDRS2006Module::GetDescription() {
    return Translate("DRS2006 Database Import");
}

void TDRS2006Module::Initialize() {
    TBaseModule::Initialize();
    fInstance->GetFactory().RegisterClass<IDBImporter>(TDRS2006v3DBImporter::ClassType().CreateAdapter(), 0);
}
