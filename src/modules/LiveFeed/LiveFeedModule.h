#pragma once

#include "Classes/Instance/Module.h"

// Live inputs as playlist items: registers the finite and the infinite live feed items for
// loading and for the insert lists of the playlists and the database, and their page of the
// item properties.
class TLiveFeedModule : public TBaseModule {
    ONDALIS_OBJECT(TLiveFeedModule, TBaseModule)
public:
    using TBaseModule::TBaseModule;

    // The translated "Live feed relaying".
    QString GetDescription() override;
    void Initialize() override;
};
