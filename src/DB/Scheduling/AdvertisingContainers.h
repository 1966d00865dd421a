#pragma once

#include "Classes/Instance/InstanceData.h"
#include "Classes/Routines/ProgressIndicator.h"

class IPlaylist;
using IPlaylistPtr = std::shared_ptr<IPlaylist>;

// Fills the advertising containers at the top level of the playlist again from their
// database's current bookings, one scheduler per database. A container changes only when
// its block now gives another advertising container with other content. oInspected and
// oChanged count as far as the run got: the first failure (a database that is not
// configured, a failing block) ends it and propagates.
void UpdateAdvertisingContainers(const IInstanceDataPtr& iInstance, const IPlaylistPtr& iPlaylist,
                                 IProgressIndicatorPtr iProgressIndicator, int& oInspected, int& oChanged);
