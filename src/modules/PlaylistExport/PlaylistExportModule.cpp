/*
 * Registers the kxpe exporter and importer with the instance's factory, each under the interface
 * it is looked up by, after the base class has initialized; nothing is exported or imported here.
 */
#include "modules/PlaylistExport/PlaylistExportModule.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/Translation.h"
#include "modules/PlaylistExport/KXPEPlaylistExporter.h"
#include "modules/PlaylistExport/KXPEPlaylistImporter.h"

QString TPlaylistExportModule::GetDescription() {
    return Translate("KXPE Playlist Export");
}

void TPlaylistExportModule::Initialize() {
    TBaseModule::Initialize();
    IFactory& factory = fInstance->GetFactory();
    factory.RegisterClass<IPlaylistExporter>(TKXPEPlaylistExporter::ClassType().CreateAdapter(), 0);
    factory.RegisterClass<IPlaylistImporter>(TKXPEPlaylistImporter::ClassType().CreateAdapter(), 0);
}
