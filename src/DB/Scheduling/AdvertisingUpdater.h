#pragma once

#include "Classes/Object/Interface.h"

#include <memory>

class IPlaylist;
using IPlaylistPtr = std::shared_ptr<IPlaylist>;

// Refills the advertising containers of a playlist from their database's campaigns; the
// advertising module offers it.
class IAdvertisingUpdater : public virtual IInterface {
public:
    // How many containers it looked at and how many it changed.
    virtual void UpdateAdvertisingContainers(const IPlaylistPtr& iPlaylist, int& oInspected,
                                             int& oChanged) = 0;
};
using IAdvertisingUpdaterPtr = std::shared_ptr<IAdvertisingUpdater>;
