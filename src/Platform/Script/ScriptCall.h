#pragma once

#include "Platform/Script/ScriptValue.h"

#include <chrono>
#include <memory>
#include <vector>

// One call of a native function or interface method by a script: the arguments in the
// declaration's order, already of the declared types (a var parameter's value is written
// back to the script's variable after the call), the result to set, and for a method the
// object it is called on. A native reports a failure by throwing; the script then fails at
// the call with the exception's text (or catches it in try/except).
struct TScriptCall {
    std::vector<TScriptValue> fArgs;
    TScriptValue fResult;
    std::shared_ptr<void> fSelf;
    // When the running script's time is up: a native that waits stops waiting there, so that
    // the limit stops a script that waits as it stops one that loops.
    std::chrono::steady_clock::time_point fDeadline = std::chrono::steady_clock::time_point::max();

    qint64 Int(size_t iIndex) const { return fArgs.at(iIndex).fInt; }
    double Float(size_t iIndex) const { return fArgs.at(iIndex).fFloat; }
    bool Bool(size_t iIndex) const { return fArgs.at(iIndex).fInt != 0; }
    const QString& String(size_t iIndex) const { return fArgs.at(iIndex).fString; }
    const std::shared_ptr<void>& Object(size_t iIndex) const { return fArgs.at(iIndex).fRef; }

    void ReturnInt(qint64 iValue) { fResult.fInt = iValue; }
    void ReturnFloat(double iValue) { fResult.fFloat = iValue; }
    void ReturnBool(bool iValue) { fResult.fInt = iValue ? 1 : 0; }
    void ReturnString(const QString& iValue) { fResult.fString = iValue; }
    void ReturnObject(std::shared_ptr<void> iValue) { fResult.fRef = std::move(iValue); }
};
