#pragma once

#include "Classes/Object/Interface.h"

#include <QIODevice>

#include <memory>

// A stream that a script made (TStream and its classes): native code that is handed one
// reads and writes its device directly, from and at the stream's position.
class IScriptStream : public virtual IInterface {
public:
    // The stream's open device; raises once the script freed the stream.
    virtual QIODevice& Device() = 0;
};
using IScriptStreamPtr = std::shared_ptr<IScriptStream>;

// The device of the stream that a script passed to a native; raises for nil and for a
// stream the script freed. It stays valid while the call's arguments hold the stream.
QIODevice& ScriptStreamDevice(const std::shared_ptr<void>& iObject);
