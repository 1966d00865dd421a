#pragma once

#include "Classes/Instance/Module.h"

// Regional programming: the region container and its page, the template position that the
// generator makes region containers of, and the page on which the regions are named.
class TRegionsModule : public TBaseModule {
    ONDALIS_OBJECT(TRegionsModule, TBaseModule)
public:
    using TBaseModule::TBaseModule;

    // The translated "Regionalization support".
    QString GetDescription() override;
    void Initialize() override;
};
