/*
 * Registers the network mode's classes with the instance's factory: two database connections, four
 * list exporters, the sub-playlist template items and the configuration forms for both. Initialize
 * does all of it, so the factory holds none of these registrations from this module before that
 * call.
 */
#include "modules/DBPro/DBProModule.h"

#include "DB/Access/DBConnectionPro.h"
#include "DB/Exchange/RadugaAlbumDBExporter.h"
#include "DB/Exchange/RadugaRotationDBExporter.h"
#include "DB/GUI/Admin/DBProConfigForm.h"
#include "DB/GUI/Templates/DBTemplateItemConfigForms.h"
#include "DB/Templates/TemplateItemClasses.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/Translation.h"
#include "GUI/Forms/ConfigFormAdapter.h"

QString TDBProModule::GetDescription() {
    return Translate("%1 (network mode)").arg(QStringLiteral("CORAVEL DB"));
}

void TDBProModule::Initialize() {
    TBaseModule::Initialize();
    IFactory& factory = fInstance->GetFactory();
    // Both connection classes go in under the same interface with the same number, so neither is
    // put ahead of the other here.
    factory.RegisterClass<IDatabase>(TDBConnectionProPG::ClassType().CreateAdapter(), 100);
    factory.RegisterClass<IDatabase>(TDBConnectionProMSSQL::ClassType().CreateAdapter(), 100);
    // A further exporter needs only its class added to this list; each one gets its own adapter.
    for (const TInstanceObjectClass* exporter :
         {&TRadugaAlbumDBExporter::ClassType(), &TShuffledRadugaAlbumDBExporter::ClassType(),
          &TRadugaRotationDBExporter::ClassType(), &TShuffledRadugaRotationDBExporter::ClassType()})
        factory.RegisterClass<IDBExporter>(exporter->CreateAdapter(), 0);
    RegisterSubPlaylistDBTemplateItemClasses(factory);
    factory.RegisterClass<IConfigFormAdapter>(TDBProPGConfigForm::FormClass().CreateAdapter(), 0);
    factory.RegisterClass<IConfigFormAdapter>(TDBProMSSQLConfigForm::FormClass().CreateAdapter(), 0);
    RegisterSubPlaylistDBTemplateItemConfigForms(factory);
}
