/*
 * Makes the importer's folder class, its settings dialog and its run mode known to the instance's
 * factory, each under the interface it is looked up by.
 */
#include "modules/DBImporter/DBImporterModule.h"

#include "modules/DBImporter/DBImporterFolder.h"
#include "modules/DBImporter/DBImporterFolderConfigForm.h"
#include "modules/DBImporter/DBImporterMainWindowClass.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/Translation.h"

QString TDBImporterModule::GetDescription() {
    return QStringLiteral("CORAVEL DB ") + Translate("Auto Importer");
}

void TDBImporterModule::Initialize() {
    TBaseModule::Initialize();
    IFactory& factory = fInstance->GetFactory();
    factory.RegisterClass<IDBImporterFolder>(TDBImporterFolder::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IConfigFormAdapter>(TDBImporterFolderConfigForm::FormClass().CreateAdapter(), 0);
    // Registered as a ready-made shared object, whereas the two classes above are registered
    // through adapters.
    factory.RegisterClass<IMainWindowClass>(std::make_shared<TDBImporterMainWindowClass>(), 0);
}
