#pragma once

#include "Classes/Instance/Module.h"

// What the rest of the program asks of the streaming encoder module.

class IBassStreamingEncoder : public virtual IInterface {
public:
    // The sum of the listener counts of all the encoder's connections.
    virtual int GetListeners() = 0;
};
using IBassStreamingEncoderPtr = std::shared_ptr<IBassStreamingEncoder>;

class IBassStreamingModule : public virtual IModule {
public:
    virtual IBassStreamingEncoderPtr GetEncoder() = 0;
};
using IBassStreamingModulePtr = std::shared_ptr<IBassStreamingModule>;
