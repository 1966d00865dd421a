#pragma once

#include "Classes/Instance/Module.h"
#include "Classes/Interfaces/Modules/StreamingEncoderInterface.h"

// What the rest of the program asks of the streaming encoder module.

class IBassStreamingModule : public virtual IModule {
public:
    virtual IBassStreamingEncoderPtr GetEncoder() = 0;
};
using IBassStreamingModulePtr = std::shared_ptr<IBassStreamingModule>;
