#pragma once

#include "Platform/Script/ScriptEngine.h"

#include <QStringList>

#include <memory>
#include <vector>

// A handle of a procedure of a compiled script, through which the host calls it: empty
// (IsBound false) when the script has no procedure of that name. A call whose values do not
// fit the procedure's parameters is refused with an exception, never run, and so is a call
// after the script has gone.
class TScriptProcMethod {
public:
    TScriptProcMethod() = default;
    TScriptProcMethod(std::weak_ptr<TScriptEngine> iEngine, TScriptProcPtr iProc)
        : fEngine(std::move(iEngine)), fProc(std::move(iProc)) {}

    bool IsBound() const { return fProc != nullptr; }
    // True when the procedure takes exactly these parameters, by value, in this order: the
    // names of their types ("Integer", "string", "Double", "Boolean", an interface's name),
    // any letter case, and returns nothing.
    bool Accepts(const QStringList& iParameterTypes) const;
    // Runs the procedure; EScriptError when it fails, Exception when the call does not fit.
    TScriptValue Call(std::vector<TScriptValue> iArgs) const;

private:
    std::weak_ptr<TScriptEngine> fEngine;
    TScriptProcPtr fProc;
};
