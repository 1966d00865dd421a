#pragma once

#include "Classes/Instance/Module.h"

// The free layout and its designer: with it loaded and a layout file present, a start
// without a mode runs the free layout.
class TLayoutSkinModule : public TBaseModule, public virtual ILayoutSkinModule {
    ONDALIS_OBJECT(TLayoutSkinModule, TBaseModule)
public:
    using TBaseModule::TBaseModule;
    // The translated "Layout and Skin Support".
    QString GetDescription() override;
    // Registers the main window classes of the modes "layout" and "designer".
    void Initialize() override;
};
