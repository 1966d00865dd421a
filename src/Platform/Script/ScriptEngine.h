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
    // A property of an interface ("Name : Type"): reading x.Name calls iRead, as a function
    // without parameters would be; x.Name := value calls iWrite with the value (none: the
    // property is read-only).
    bool AddInterfaceProperty(const QString& iInterface, const QString& iDeclaration, TScriptNative iRead,
                              TScriptNative iWrite = {});
    // Makes an interface a class that scripts make objects of: a function called on the
    // type's name (Name.Create(...)), whose result is the new object.
    bool AddConstructor(const QString& iClass, const QString& iDeclaration, TScriptNative iCode);
    // The class's "Procedure Free", which a script may call on nil (it then does nothing).
    bool AddFree(const QString& iClass, TScriptNative iCode);
    bool AddType(const QString& iDeclaration); // "Name = type"
    // An exception class: scripts raise it (raise Name.Create(text)) and catch it
    // (except on Name do), and a native's exception that SetExceptionClassifier names so is one.
    bool AddExceptionClass(const QString& iName);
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

    // The host's call of a value of a procedure type that a script handed to it (empty for
    // nil), which any thread may make at any time, also while or after the script runs:
    // when no other thread runs the engine, the procedure runs at once in the calling thread
    // and its failure comes out as EScriptError; while another thread runs it, the call waits
    // for that run's next step or its end, runs there, and a failure of it is dropped (it
    // belongs to no caller). After the engine is gone, or its script compiled anew, calls
    // do nothing.
    using TCallback = std::function<void(std::vector<TScriptValue>)>;
    static TCallback CallbackOf(const TScriptValue& iValue);
    // From now on the procedure values call nothing; returns once a call that runs on another
    // thread has ended. The engine's destructor does it too; an owner whose natives go first
    // does it before them.
    void EndCallbacks();
    // The class name that the script sees for an exception of a native (EMessage), empty
    // for the others.
    void SetExceptionClassifier(std::function<QString(const std::exception&)> iClassOf) {
        fExec.fClassOf = std::move(iClassOf);
    }

private:
    std::shared_ptr<TScriptMethod> ParseMethod(const QString& iDeclaration, TScriptNative iCode);
    template <class F>
    void Run(const TScriptPosition& iPosition, F&& iBody);
    friend class TScriptExec;
    friend class TScriptGate;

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
    std::shared_ptr<TScriptGate> fGate;
};
