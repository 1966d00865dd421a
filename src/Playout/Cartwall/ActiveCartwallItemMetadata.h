#pragma once

#include "Playout/Cartwall/CartwallInterfaces.h"

// A cart's place on a page: the player made for it with the page's lock. Nothing of it is
// stored.
class TActiveCartwallItemMetadata : public TPersistentListItemMetadata,
                                    public virtual IActiveCartwallItemMetadata {
    ONDALIS_OBJECT(TActiveCartwallItemMetadata, TPersistentListItemMetadata)
public:
    explicit TActiveCartwallItemMetadata(IInstanceDataPtr iInstance)
        : TPersistentListItemMetadata(std::move(iInstance)) {}
    TActiveCartwallItemMetadata(IInstanceDataPtr iInstance, TPersistentList* iOwner,
                                ICartPlayerControlPtr iPlayerControl)
        : TPersistentListItemMetadata(std::move(iInstance), iOwner),
          fPlayerControl(std::move(iPlayerControl)) {}

    ICartPlayerControlPtr GetPlayerControl() override { return fPlayerControl; }

private:
    const ICartPlayerControlPtr fPlayerControl;
};
