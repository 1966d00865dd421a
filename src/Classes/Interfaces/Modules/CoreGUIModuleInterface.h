#pragma once

#include "Classes/Instance/Module.h"
#include "Classes/Interfaces/Modules/AlbumArtServiceInterface.h"

// The module of the playout GUI's core, as the windows see it: the album art service that it
// keeps from its initialisation to its finalisation.
class ICoreGUIModule : public virtual IModule {
public:
    // None before the module's Initialize and after its Finalize.
    virtual IAlbumArtServicePtr GetAlbumArtService() = 0;
};
using ICoreGUIModulePtr = std::shared_ptr<ICoreGUIModule>;
