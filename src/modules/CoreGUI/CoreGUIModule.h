#pragma once

#include "Classes/Instance/Module.h"

class ICoreGUIModule : public virtual IModule {};

// The module of the playout GUI's core: its text commands in the command vocabulary and
// the pre-listen slots of its windows.
class TCoreGUIModule : public TBaseModule, public virtual ICoreGUIModule {
    ONDALIS_OBJECT(TCoreGUIModule, TBaseModule)
public:
    using TBaseModule::TBaseModule;
    // The translated "Core GUI Module".
    QString GetDescription() override;
    // Per playlist (as many as the engine information reports) its view's option and
    // progress bar switches, then per player its load, extra pre-listen, option and
    // progress bar commands; then the browser's commands. Numbers count from 1.
    IStringsPtr GetCommandList() override;
    // Registers the settings pages, browsers, dialogs and screen objects of the core and
    // adds the pre-listen slots "CueEditor" and "PFLScreenObject".
    void Initialize() override;
};
