#pragma once

#include "Classes/Instance/InstanceDataPtr.h"
#include "Classes/Interfaces/Playlist/PlaylistStorageInterface.h"

#include <vector>

// Choosing the storage of a playlist file: the first class registered for the interface
// whose class ID is iFilter exactly or, with an empty filter, that takes the file's
// extension. "Unknown file filter: %s" or "Unknown file extension: %s" (the extension with
// its dot) when none does.
IFileStorageClassPtr FindPlaylistStorageClass(const IInstanceDataPtr& iInstance,
                                              const TInterfaceID& iInterface, const QString& iFilename,
                                              const QString& iFilter);

// The file dialog filter of every playlist importer: all supported patterns, one entry per
// extension, all files. oClasses gets the class of each entry of the per-kind part.
QString PlaylistFileFilter(const IInstanceDataPtr& iInstance, std::vector<IFileStorageClassPtr>& oClasses);
QString PlaylistOpenFileFilter(const IInstanceDataPtr& iInstance);

// A new playlist of the instance, loaded from the file through its storage.
IPlaylistPtr CreatePlaylistFromFile(const IInstanceDataPtr& iInstance, const QString& iFilename);
