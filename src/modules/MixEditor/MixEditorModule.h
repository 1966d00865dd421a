#pragma once

#include "Classes/Instance/Module.h"

// Registers nothing: its presence offers the mix editor in the playlist views and the main
// window.
class TMixEditorModule : public TBaseModule, public virtual IMixEditorModule {
    ONDALIS_OBJECT(TMixEditorModule, TBaseModule)
public:
    using TBaseModule::TBaseModule;
    QString GetDescription() override;
};
