#pragma once

#include "Classes/Instance/Module.h"

// The playout module: with it loaded, a start without a mode runs the playout.
class TPlayoutModule : public TBaseModule, public virtual IPlayoutModule {
    ONDALIS_OBJECT(TPlayoutModule, TBaseModule)
public:
    using TBaseModule::TBaseModule;
    // The translated "Playout".
    QString GetDescription() override;
    // Registers the main window class of the mode "playout".
    void Initialize() override;
};
