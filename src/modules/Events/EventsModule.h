#pragma once

#include "Classes/Instance/Module.h"

// Registers nothing: its presence gives every playlist an event list and offers the event
// scheduler.
class TEventsModule : public TBaseModule, public virtual IEventsModule {
    ONDALIS_OBJECT(TEventsModule, TBaseModule)
public:
    using TBaseModule::TBaseModule;
    QString GetDescription() override;
};
