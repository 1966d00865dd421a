#pragma once

#include <memory>

// The running instance as most objects hold it: a reference, without its interface. Include
// InstanceData.h only where the instance is called.
class IInstanceData;
using IInstanceDataPtr = std::shared_ptr<IInstanceData>;
