#pragma once

#include "Classes/Object/Exceptions.h"
#include "Classes/Scripting/OndalisScript.h"

#include <QString>

// Compiles and runs the script text iText on the instance, with the script plug-ins its
// factory has.
inline void RunScript(const IInstanceDataPtr& iInstance, const QString& iText) {
    auto script = TOndalisScript::Create(iInstance);
    script->Script() = iText.split(QLatin1Char('\n'));
    script->Compile();
    script->Execute();
}

// The text of the error that running iText ends with; empty when it runs through.
inline QString ScriptError(const IInstanceDataPtr& iInstance, const QString& iText) {
    try {
        RunScript(iInstance, iText);
    } catch (const std::exception& e) {
        return ExceptionMessage(e);
    }
    return QString();
}
