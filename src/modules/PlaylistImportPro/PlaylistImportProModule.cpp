/*
 * Makes the module's importers and exporters available by registering each class with the
 * instance's factory. Initialize wraps the registration in two local helpers, one per interface,
 * and then lists the classes.
 */
#include "modules/PlaylistImportPro/PlaylistImportProModule.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Factory.h"
#include "modules/PlaylistImportPro/CarmenCommercialPlaylistImporter.h"
#include "modules/PlaylistImportPro/DigASPlaylistImporter.h"
#include "modules/PlaylistImportPro/MusicGenDBExporter.h"
#include "modules/PlaylistImportPro/MusicGenPlaylistImporter.h"
#include "modules/PlaylistImportPro/MusicMasterDBExporter.h"
#include "modules/PlaylistImportPro/MusicMasterPlaylistImporter.h"
#include "modules/PlaylistImportPro/PowergoldDBExporter.h"
#include "modules/PlaylistImportPro/PowergoldPlaylistImporter.h"
#include "modules/PlaylistImportPro/TPIPlaylistImporter.h"
#include "modules/PlaylistImportPro/UkimediaPlaylistImporter.h"
#include "modules/PlaylistImportPro/ZillenbillerPlaylistImporter.h"

void TPlaylistImportProModule::Initialize() {
    // The base class is initialized before anything is registered.
    TBaseModule::Initialize();
    IFactory& factory = fInstance->GetFactory();
    // The helpers differ in the interface they register for. Passing an exporter to this one would
    // offer it as a playlist importer.
    const auto importer = [&](const TInstanceObjectClass& iClass) {
        factory.RegisterClass<IPlaylistImporter>(iClass.CreateAdapter(), 0);
    };
    const auto exporter = [&](const TInstanceObjectClass& iClass) {
        factory.RegisterClass<IDBExporter>(iClass.CreateAdapter(), 0);
    };
    // Powergold, MusicMaster and MusicGen each have an importer and an exporter, registered under
    // separate interfaces. A new format needs its header included above and a line here.
    importer(TTPIPlaylistImporter::ClassType());
    importer(TPowergoldPlaylistImporter::ClassType());
    exporter(TPowergoldDBExporter::ClassType());
    importer(TMusicMasterPlaylistImporter::ClassType());
    exporter(TMusicMasterDBExporter::ClassType());
    importer(TMusicGenPlaylistImporter::ClassType());
    exporter(TMusicGenDBExporter::ClassType());
    importer(TUkimediaPlaylistImporter::ClassType());
    importer(TZillenbillerPlaylistImporter::ClassType());
    importer(TDigASPlaylistImporter::ClassType());
    importer(TCarmenCommercialPlaylistImporter::ClassType());
}
