#pragma once

#include "Classes/Instance/Module.h"

// The automatic importer: its monitored folders, their dialog and the run mode
// "dbimporter".
class TDBImporterModule : public TBaseModule {
    ONDALIS_OBJECT(TDBImporterModule, TBaseModule)
public:
    using TBaseModule::TBaseModule;

    // "CORAVEL DB " and the translated "Auto Importer".
    QString GetDescription() override;
    void Initialize() override;
};
