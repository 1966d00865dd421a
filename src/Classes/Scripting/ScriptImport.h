#pragma once

#include <QString>

#include <exception>

class TScriptEngine;

// An import unit: a set of types, interfaces, constants and functions that it declares to
// the compiler of a script (with the native code behind each) at every compile. The script
// that it is added to owns it.
class TScriptImport {
public:
    virtual ~TScriptImport() = default;
    virtual void Declare(TScriptEngine& ioEngine) = 0;
    // The exception class a script sees for iError, a system's error this unit declares a
    // class for (empty: not one of its own).
    virtual QString ExceptionClassOf(const std::exception& iError) const {
        (void)iError;
        return {};
    }
};
