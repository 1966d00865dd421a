#pragma once

#include "Classes/Instance/Module.h"

// Adds the export playlist format, which carries a playlist's audio files with it.
class TPlaylistExportModule : public TBaseModule {
    ONDALIS_OBJECT(TPlaylistExportModule, TBaseModule)
public:
    using TBaseModule::TBaseModule;

    // The translated "KXPE Playlist Export".
    QString GetDescription() override;
    void Initialize() override;
};
