#include "Playlist/PlaylistStorages.h"

#include "Classes/Object/Factory.h"
#include "Playlist/CSVPlaylistImporter.h"
#include "Playlist/CustomTextPlaylistExporter.h"
#include "Playlist/HTMLPlaylistExporter.h"
#include "Playlist/KXDPlaylistImporter.h"
#include "Playlist/KXPPlaylistExporter.h"
#include "Playlist/KXPPlaylistImporter.h"
#include "Playlist/M3UPlaylistExporter.h"
#include "Playlist/M3UPlaylistImporter.h"

void RegisterPlaylistStorages(IFactory& iFactory) {
    for (const TInstanceObjectClass* importer :
         {&TKXPPlaylistImporter::ClassType(), &TKXDPlaylistImporter::ClassType(),
          &TM3UPlaylistImporter::ClassType(), &TCSVPlaylistImporter::ClassType()})
        iFactory.RegisterClass<IPlaylistImporter>(importer->CreateAdapter(), 0);
    for (const TInstanceObjectClass* exporter :
         {&TKXPPlaylistExporter::ClassType(), &TM3UPlaylistExporter::ClassType(),
          &TExtM3UPlaylistExporter::ClassType(), &THTMLPlaylistExporter::ClassType(),
          &TCustomTextPlaylistExporter::ClassType()})
        iFactory.RegisterClass<IPlaylistExporter>(exporter->CreateAdapter(), 0);
}
