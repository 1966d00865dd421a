#pragma once

#include "Classes/Instance/Module.h"
#include "DB/Scheduling/AdvertisingUpdater.h"
#include "DB/Scheduling/DBAdvertisingModule.h"

// Advertising: the hour template's advertising position and the advertising container
// item. Without it, templates offer no advertising and connections report it unavailable.
class TDBAdvertisingModule : public TBaseModule,
                             public virtual IDBAdvertisingModule,
                             public virtual IAdvertisingUpdater {
    ONDALIS_OBJECT(TDBAdvertisingModule, TBaseModule)
public:
    using TBaseModule::TBaseModule;

    // The translated "Advertising/Traffic Scheduling".
    QString GetDescription() override;
    void Initialize() override;
    void UpdateAdvertisingContainers(const IPlaylistPtr& iPlaylist, int& oInspected, int& oChanged) override;
};
