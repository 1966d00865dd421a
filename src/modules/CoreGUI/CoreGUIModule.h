#pragma once

#include "Classes/Interfaces/Modules/CoreGUIModuleInterface.h"

// The module of the playout GUI's core: its text commands in the command vocabulary, the
// pre-listen slots of its windows, the GUI's part of background scripts and the album art
// service.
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
    // Makes the album art service, registers the settings pages, browsers, dialogs, screen
    // objects and notification script plug-in of the core and adds the pre-listen slots
    // "CueEditor" and "PFLScreenObject".
    void Initialize() override;
    // Lets the album art service go.
    void Finalize() override;
    IAlbumArtServicePtr GetAlbumArtService() override;

private:
    IAlbumArtServicePtr fAlbumArtService;
};
