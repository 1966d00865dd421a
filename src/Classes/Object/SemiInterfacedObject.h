#pragma once

#include "Classes/Object/Interface.h"

// Base of service objects that implement interfaces but are never freed through
// references (the message dispatcher, message queues, the factory): whoever creates one
// owns it and frees it; everybody else gets a plain reference.
class TSemiInterfacedObject : public virtual IInterface {
public:
    TSemiInterfacedObject() = default;
    TSemiInterfacedObject(const TSemiInterfacedObject&) = delete;
    TSemiInterfacedObject& operator=(const TSemiInterfacedObject&) = delete;
};
