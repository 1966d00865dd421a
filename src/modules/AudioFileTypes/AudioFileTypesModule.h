#pragma once

#include "Classes/Instance/Module.h"

// The file type handlers of MPEG audio: MP3 files with their ID3 tags and the item kept in
// them, and MPEG layer 2 files with the markers of their MusiFile header.
class TAudioFileTypesModule : public TBaseModule {
    ONDALIS_OBJECT(TAudioFileTypesModule, TBaseModule)
public:
    using TBaseModule::TBaseModule;

    // The translated "Standard audio file type handlers".
    QString GetDescription() override;
    void Initialize() override;
};
