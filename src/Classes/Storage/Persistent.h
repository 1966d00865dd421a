#pragma once

#include "Classes/Object/Interface.h"

class IPersistentStorage;
using IPersistentStoragePtr = std::shared_ptr<IPersistentStorage>;

// An object that reads itself from and writes itself to the storage value tree.
class IPersistent : public virtual IInterface {
public:
    virtual void Load(const IPersistentStoragePtr& iSource) = 0;
    virtual IPersistentStoragePtr Save() = 0;
};
using IPersistentPtr = std::shared_ptr<IPersistent>;
