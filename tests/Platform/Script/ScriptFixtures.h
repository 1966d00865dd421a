#pragma once

#include "Platform/Script/ScriptEngine.h"

#include <QStringList>

#include <memory>

// An engine with the one native a test script needs to show what it computed:
// Print(s) appends s to fOutput.
struct TPrintingEngine {
    TPrintingEngine() {
        fEngine.SetDeclarationHook([this] {
            fEngine.AddFunction(QStringLiteral("procedure Print(iText: string);"),
                                [this](TScriptCall& ioCall) { fOutput.append(ioCall.String(0)); });
        });
    }

    TScriptEngine fEngine;
    QStringList fOutput;
};
