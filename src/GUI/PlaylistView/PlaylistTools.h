#pragma once

#include "Classes/Instance/InstanceDataPtr.h"

#include <memory>

class IPlaylist;
using IPlaylistPtr = std::shared_ptr<IPlaylist>;

// Checks every item of the playlist in a progress window titled "Check playlist for errors"
// that stays open with the errors found and the count at the end.
void ErrorCheckPlaylist(const IInstanceDataPtr& iInstance, const IPlaylistPtr& iPlaylist);
