/*
 * Gives the translated text that describes playlist writers as a kind.
 */
#include "Playlist/Files/PlaylistExporter.h"

#include "Classes/Routines/Translation.h"

QString TBasePlaylistExporter::ClassTypeDescription(const TInstanceObjectClass&) {
    return Translate("Playlist export filter");
}
