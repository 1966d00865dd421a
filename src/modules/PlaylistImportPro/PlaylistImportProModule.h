#pragma once

#include "Classes/Instance/Module.h"

// Adds the importers of other scheduling and traffic systems' day files and the exporters
// of the music library in their import formats.
class TPlaylistImportProModule : public TBaseModule {
    ONDALIS_OBJECT(TPlaylistImportProModule, TBaseModule,
                   ClassDescriptionAttribute("Professesional 3rd party product import/export"))
public:
    using TBaseModule::TBaseModule;

    void Initialize() override;
};
