#pragma once

#include "Classes/Instance/Module.h"

// Makes the text-file log interfaces known to the factory: the play log file ("File") and
// the system log file ("SystemLogFile").
class TCoreLoggingModule : public TBaseModule {
    ONDALIS_OBJECT(TCoreLoggingModule, TBaseModule)
public:
    using TBaseModule::TBaseModule;
    // The translated "Core Logging Mechanisms".
    QString GetDescription() override;
    void Initialize() override;
};
