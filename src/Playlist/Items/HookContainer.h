#pragma once

#include "Classes/Config/RepositoryItem.h"
#include "Classes/Instance/InstanceDataPtr.h"
#include "Classes/Interfaces/Playlist/ContainerPlaylistItemInterface.h"

// A container that plays the hook (hook-in to hook-out, fading at hook-fade) of each
// cueable item of iItems, in order (reversed with the global option
// goReverseHookContainers), titled with the items' titles joined by ", ". The items
// themselves are not touched: the container holds clones of them. The repository's hook
// opener comes first, its sweeper between each two hooks and its closer last.
IContainerPlaylistItemPtr CreateHookContainer(const IInstanceDataPtr& iInstance, const IPlaylistPtr& iItems);

// The repository's item for the role, made from its configured file with every import
// task; none when no file is configured.
IPlaylistItemPtr GetRepositoryItem(const IInstanceDataPtr& iInstance, TRepositoryItem iItem);
