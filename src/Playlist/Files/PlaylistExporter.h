#pragma once

#include "Playlist/Files/FileStorage.h"

// The base of every playlist writer. It is handed a copy of the playlist, never the live one.
class TBasePlaylistExporter : public TBaseFileStorage, public virtual IPlaylistExporter {
    ONDALIS_OBJECT(TBasePlaylistExporter, TBaseFileStorage)
public:
    using TBaseFileStorage::TBaseFileStorage;

    static QString ClassTypeDescription(const TInstanceObjectClass& iClass);
};
