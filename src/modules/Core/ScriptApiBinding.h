#pragma once

#include <QStringList>

#include <vector>

class TScriptEngine;

// One method of an interface as scripts see it: its name in the C++ interface and its
// declaration in scripts, or none when its parameters or result have no script form (the
// method keeps its place in the list, so the list stays in the interface's own order).
struct TScriptApiMethod {
    const char* fName;
    const char* fDeclaration;
};

// An interface of the program that scripts can hold, with every one of its own methods in
// declared order, and the header that declares it (empty for one that the program has no
// objects of yet: scripts know its name, and no object answers to it).
struct TScriptApiInterface {
    const char* fName;
    const char* fParent;
    const char* fHeader;
    std::vector<TScriptApiMethod> fMethods;
};

// Made from the C++ declarations by scripts/generate-script-api.py.
const std::vector<TScriptApiInterface>& ScriptApiInterfaces();
// Declares the interfaces and their offered methods; a call runs the object's own method.
// Answers the declarations that the compiler refused (none, unless the generator is wrong).
QStringList DeclareScriptApiInterfaces(TScriptEngine& ioEngine);
