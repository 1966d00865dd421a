#pragma once

#include "Platform/Script/ScriptCall.h"
#include "Platform/Script/ScriptError.h"
#include "Platform/Script/ScriptLexer.h"
#include "Platform/Script/ScriptTree.h"
#include "Platform/Script/ScriptType.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

struct TScriptDeclarations;
struct TScriptProgram;

// The interpreter of the script language (docs/script-language.md): compiles a script's
// text against the declarations that the host makes, and runs its main block or its
// procedures. A script reaches nothing but the language's own built-in functions and what
// the host declares: there is no file, process or network access of its own.
//
// One thread at a time uses an engine; engines are independent of each other.
class TScriptEngine {
public:
    TScriptEngine();
    ~TScriptEngine();
    TScriptEngine(const TScriptEngine&) = delete;
    TScriptEngine& operator=(const TScriptEngine&) = delete;

    void SetIncludeResolver(TScriptIncludeResolver iResolver) { fResolver = std::move(iResolver); }
    // Called at every compile, after the language's own declarations and before the text:
    // the only time at which the Add operations below are accepted.
    void SetDeclarationHook(std::function<void()> iHook) { fHook = std::move(iHook); }
    void SetLimits(const TScriptLimits& iLimits) { fLimits = iLimits; }
    const TScriptLimits& Limits() const { return fLimits; }

    // Host declarations; each answers false when its text does not parse, its name is taken
    // or declaring is not allowed now.
    bool AddFunction(const QString& iDeclaration, TScriptNative iCode);
    // An interface type: its parent (empty: IUnknown) must be declared; iSupports tells
    // whether a host object implements it (for "as").
    TScriptTypePtr AddInterface(const QString& iName, const QString& iGuid, const QString& iParent,
                                TScriptSupports iSupports);
    bool AddInterfaceMethod(const QString& iInterface, const QString& iDeclaration, TScriptNative iCode);
    bool AddType(const QString& iDeclaration); // "Name = type"
    bool AddConstant(const QString& iName, const QString& iValue);
    // An Integer constant, for the host's numeric constants and enumeration values.
    bool AddIntConstant(const QString& iName, qint64 iValue);
    bool IsDeclaring() const { return fDeclaring; }
    // Every named type known to the compiler, in the order declared.
    std::vector<TScriptTypePtr> Types() const;

    // Compiles iText (positions carry iFile). False with Messages() on failure.
    bool Compile(const QString& iText, const QString& iFile = {});
    // The compile's messages, each "[Error] file(row:col): text".
    const QStringList& Messages() const { return fMessages; }
    bool IsCompiled() const { return fProgram != nullptr; }

    // Runs the main block. Throws EScriptError (ekRuntime) when the script fails.
    void Execute();
    // The procedure or function of that name (any letter case), or empty.
    TScriptProcPtr FindProc(const QString& iName) const;
    // Calls a procedure with one value per parameter, of the parameter's type. Refuses a
    // call whose count does not match and a procedure with var parameters.
    TScriptValue Call(const TScriptProc& iProc, std::vector<TScriptValue> iArgs);

private:
    template <class F>
    void Run(const TScriptPosition& iPosition, F&& iBody);

    TScriptIncludeResolver fResolver;
    std::function<void()> fHook;
    TScriptLimits fLimits;
    std::unique_ptr<TScriptDeclarations> fDeclarations;
    std::unique_ptr<TScriptProgram> fProgram;
    std::vector<TScriptValue> fGlobals;
    TScriptMemoryPtr fMemory;
    QStringList fMessages;
    bool fDeclaring = false;
    TScriptExec fExec;
    int fRunning = 0;
};
