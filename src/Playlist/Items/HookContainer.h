#pragma once

#include "Classes/Instance/InstanceDataPtr.h"
#include "Classes/Interfaces/ContainerPlaylistItemInterface.h"

// A container that plays the hook (hook-in to hook-out, fading at hook-fade) of each
// cueable item of iItems, in order (reversed with the global option
// goReverseHookContainers), titled with the items' titles joined by ", ". The items
// themselves are not touched: the container holds clones of them.
IContainerPlaylistItemPtr CreateHookContainer(const IInstanceDataPtr& iInstance, const IPlaylistPtr& iItems);
