#pragma once

#include "Classes/Scripting/ScriptImport.h"

// The system's constants, type aliases and enumerations as scripts see them. The language
// has no sets or enumerations: an enumeration is an Integer type with one Integer constant
// per value (its ordinal number, as in the system), a set type is an Integer of member
// bits, and the system's set constants are Integers of those bits.
class TPSImport_OndalisTypes : public TScriptImport {
public:
    void Declare(TScriptEngine& ioEngine) override;
};
