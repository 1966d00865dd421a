/*
 * Enters the built-in playlist importers and exporters in the factory, each through an adapter
 * made from its class object and under the interface it is looked up by. A storage search takes
 * the first match, so the order inside the two lists decides which class gets a shared extension.
 */
#include "Playlist/Files/PlaylistStorages.h"

#include "Classes/Object/Factory.h"
#include "Playlist/Files/CSVPlaylistImporter.h"
#include "Playlist/Files/CustomTextPlaylistExporter.h"
#include "Playlist/Files/HTMLPlaylistExporter.h"
#include "Playlist/Files/KXDPlaylistImporter.h"
#include "Playlist/Files/KXPPlaylistExporter.h"
#include "Playlist/Files/KXPPlaylistImporter.h"
#include "Playlist/Files/M3UPlaylistExporter.h"
#include "Playlist/Files/M3UPlaylistImporter.h"

void RegisterPlaylistStorages(IFactory& iFactory) {
    for (const TInstanceObjectClass* importer :
         {&TKXPPlaylistImporter::ClassType(), &TKXDPlaylistImporter::ClassType(),
          &TM3UPlaylistImporter::ClassType(), &TCSVPlaylistImporter::ClassType()})
        iFactory.RegisterClass<IPlaylistImporter>(importer->CreateAdapter(), 0);
    // M3U stands before extended M3U, so a search by an extension that both accept ends at the
    // plain one.
    for (const TInstanceObjectClass* exporter :
         {&TKXPPlaylistExporter::ClassType(), &TM3UPlaylistExporter::ClassType(),
          &TExtM3UPlaylistExporter::ClassType(), &THTMLPlaylistExporter::ClassType(),
          &TCustomTextPlaylistExporter::ClassType()})
        iFactory.RegisterClass<IPlaylistExporter>(exporter->CreateAdapter(), 0);
}
