#pragma once

class TScriptEngine;

// An import unit: a set of types, interfaces, constants and functions that it declares to
// the compiler of a script (with the native code behind each) at every compile. The script
// that it is added to owns it.
class TScriptImport {
public:
    virtual ~TScriptImport() = default;
    virtual void Declare(TScriptEngine& ioEngine) = 0;
};
