#pragma once

#include "Classes/Object/Interface.h"

// A piece of work that the instance's asynchronous queue runs on its own thread.
class IRunnable : public virtual IInterface {
public:
    virtual void Run() = 0;
};
using IRunnablePtr = std::shared_ptr<IRunnable>;
