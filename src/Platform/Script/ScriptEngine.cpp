/*
 * Compiles a script against names that the host declares, keeps its globals and runs its main
 * block or single procedures. Compile builds a fresh set of declarations and calls the host's
 * hook, during which the Add functions accept names; then it parses the text and sets up the
 * globals. Execute and Call both go through Run, which takes the gate, sets up the execution state
 * for an outermost run and turns a failed allocation into a script error. A callback made by
 * CallbackOf runs at once when the engine is idle or already on its thread; otherwise it queues in
 * the gate, to be taken up by RunPending or Leave.
 */
#include "Platform/Script/ScriptEngine.h"

#include "Platform/Script/ScriptCompiler.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

// Which thread runs an engine now, and the host's calls of its procedure values that came
// from other threads meanwhile: they wait here for that run's next step or its end, so that
// no two threads ever run one engine and no caller ever waits for a script.
class TScriptGate {
public:
    using TWaiting = std::deque<std::pair<TScriptProcPtr, std::vector<TScriptValue>>>;

    // Guards the fields below. It is not held while a script runs: Call comes back to Enter, which
    // locks it, and the mutex is not recursive.
    std::mutex fMutex;
    std::condition_variable fIdle;
    TScriptEngine* fEngine = nullptr; // empty once the engine is gone
    bool fBusy = false;
    // Has a meaning only while fBusy is true; the two change together under the mutex.
    std::thread::id fOwner;
    // Each entry shares ownership of its procedure, so the procedure may outlive a later Compile;
    // Call then refuses to run it.
    TWaiting fWaiting;

    // Makes this thread the one that runs, after another's run has ended; false when it
    // already is (a nested run).
    bool Enter() {
        std::unique_lock lock(fMutex);
        if (fBusy && fOwner == std::this_thread::get_id())
            return false;
        // Several threads may wait here, and one of them may have taken the gate again before this
        // one wakes, so the condition is tested anew after each wake.
        fIdle.wait(lock, [this] { return !fBusy; });
        fBusy = true;
        fOwner = std::this_thread::get_id();
        return true;
    }
    // Ends this thread's run, once the calls that waited for it have run.
    void Leave() noexcept {
        // Takes one call at a time and runs it with fBusy still set and this thread still the
        // owner. The Enter inside that call therefore returns false: it neither waits for itself
        // nor leaves the gate a second time.
        for (;;) {
            std::unique_lock lock(fMutex);
            // The queue is found empty and fBusy is cleared under one lock. If the lock were
            // released in between, another thread could still see a busy gate and queue a call
            // that nobody would pick up until the next run.
            if (fWaiting.empty() || !fEngine) {
                // Destroyed after the unlock below, so that the release of the dropped arguments
                // does not happen with the mutex held.
                TWaiting dropped;
                dropped.swap(fWaiting);
                fBusy = false;
                fOwner = {};
                fIdle.notify_all();
                lock.unlock();
                return;
            }
            auto call = std::move(fWaiting.front());
            fWaiting.pop_front();
            // The pointer stays good without the lock because fBusy is still set: EndCallbacks on
            // another thread waits for it to clear before the engine goes.
            TScriptEngine* engine = fEngine;
            lock.unlock();
            RunDropping(*engine, call);
        }
    }
    // A call that waited: its failure belongs to no caller.
    static void RunDropping(TScriptEngine& ioEngine, TWaiting::value_type& ioCall) noexcept {
        // Nothing may escape from here: Leave is noexcept and is called from a destructor.
        try {
            ioEngine.Call(*ioCall.first, std::move(ioCall.second));
        } catch (...) {
        }
    }
};

namespace {

// Leaves the gate at the end of the scope when this one entered it.
struct TGateEntry {
    TScriptGate& fGate;
    // The result of Enter, or its equivalent in CallbackOf. For a nested run it is false, so the
    // gate stays with the outer run, whose own entry leaves it.
    bool fEntered;
    TGateEntry(TScriptGate& ioGate, bool iEntered) : fGate(ioGate), fEntered(iEntered) {}
    TGateEntry(const TGateEntry&) = delete;
    TGateEntry& operator=(const TGateEntry&) = delete;
    ~TGateEntry() {
        if (fEntered)
            fGate.Leave();
    }
};

// A letter or underscore, then letters, digits or underscores: "X1" and "_a" pass, "1X", "a-b" and
// an empty name do not. Letters are those of Unicode, not just A to Z.
bool IsIdentifier(const QString& iName) {
    if (iName.isEmpty() || !(iName.at(0).isLetter() || iName.at(0) == QLatin1Char('_')))
        return false;
    for (const QChar c : iName) {
        if (!c.isLetterOrNumber() && c != QLatin1Char('_'))
            return false;
    }
    return true;
}

} // namespace

TScriptEngine::TScriptEngine()
    : fMemory(std::make_shared<TScriptMemory>()), fGate(std::make_shared<TScriptGate>()) {
    // Procedure values and fExec refer to the gate weakly, so a callback the host still holds
    // after the engine's end finds either no gate or an empty fEngine, not a dead engine.
    fGate->fEngine = this;
    fExec.fGate = fGate;
}

TScriptEngine::~TScriptEngine() {
    // Must come first: once it returns, no other thread is running the engine or can start to
    // through a callback, so the globals can be cleared.
    EndCallbacks();
    // The globals before the program whose types they follow.
    fGlobals.clear();
}

void TScriptEngine::EndCallbacks() {
    TScriptGate::TWaiting dropped;
    // A host's call that runs on another thread ends first; later ones find no engine.
    std::unique_lock lock(fGate->fMutex);
    // Cleared before the wait, so that the running thread's Leave drops its queue instead of
    // working through it. The wait then lasts no longer than the run in progress.
    fGate->fEngine = nullptr;
    // When the engine is ended from within its own run, this thread is the one that would clear
    // fBusy, so waiting for it would never end.
    if (!(fGate->fBusy && fGate->fOwner == std::this_thread::get_id()))
        fGate->fIdle.wait(lock, [this] { return !fGate->fBusy; });
    dropped.swap(fGate->fWaiting);
    lock.unlock();
}

// Wraps a procedure value as a function the host can keep and call from any thread; a nil value
// gives an empty one. The value must be a procedure value, since the cast does not check. The
// script function's result is discarded. A failure reaches the caller when the call runs at once,
// but not when it was queued.
TScriptEngine::TCallback TScriptEngine::CallbackOf(const TScriptValue& iValue) {
    auto value = std::static_pointer_cast<TScriptProcValue>(iValue.fRef);
    if (!value || !value->fProc)
        return {};
    return [value](std::vector<TScriptValue> iArgs) {
        const std::shared_ptr<TScriptGate> gate = value->fGate.lock();
        if (!gate)
            return;
        std::unique_lock lock(gate->fMutex);
        if (!gate->fEngine)
            return;
        const auto me = std::this_thread::get_id();
        if (gate->fBusy && gate->fOwner != me) {
            gate->fWaiting.emplace_back(value->fProc, std::move(iArgs));
            // Set under the gate's mutex while fEngine is present, so the engine still exists.
            // Relaxed order is enough: the flag is just a hint to look, and the mutex orders the
            // queue itself.
            gate->fEngine->fExec.fPending.store(true, std::memory_order_relaxed);
            return;
        }
        // The gate is taken by hand rather than with Enter, which could wait. On an idle gate this
        // call becomes the run and leaves it afterwards; on a gate this thread already owns,
        // entered is false and the outer run keeps it.
        const bool entered = !gate->fBusy;
        gate->fBusy = true;
        gate->fOwner = me;
        TScriptEngine* engine = gate->fEngine;
        lock.unlock();
        // Declared before the call so that the gate is left even when the script throws. The Enter
        // inside Call finds this thread as owner and returns false.
        const TGateEntry leave{*gate, entered};
        engine->Call(*value->fProc, std::move(iArgs));
    };
}

void TScriptExec::RunPending() {
    // Cleared before the queue is taken: a call that arrives after the swap sets the flag again
    // and is seen at a later step. In the opposite order its signal could be wiped out. One that
    // arrives in between costs at most a look at an empty queue.
    fPending.store(false, std::memory_order_relaxed);
    const std::shared_ptr<TScriptGate> gate = fGate.lock();
    if (!gate)
        return;
    TScriptGate::TWaiting calls;
    TScriptEngine* engine = nullptr;
    {
        std::unique_lock lock(gate->fMutex);
        if (!gate->fEngine || gate->fOwner != std::this_thread::get_id())
            return;
        // The whole batch is taken under the lock and run without it, as each Call locks the gate
        // again and other threads must be able to queue meanwhile.
        calls.swap(gate->fWaiting);
        engine = gate->fEngine;
    }
    for (auto& call : calls) {
        try {
            engine->Call(*call.first, std::move(call.second));
        } catch (const EScriptRuntime& error) {
            // The run's own limits stop it; the call's other failures belong to no caller.
            if (error.fFatal)
                throw;
        }
    }
}

// Works only while Compile runs the host's hook, when fDeclaring is true and fDeclarations exists.
// Returns false for empty code, a header that does not parse or a name already declared in any
// letter case; nothing is added then.
bool TScriptEngine::AddFunction(const QString& iDeclaration, TScriptNative iCode) {
    if (!fDeclaring || !iCode)
        return false;
    QStringList ignored;
    TScriptCompiler compiler(*fDeclarations, ignored);
    try {
        auto method = std::make_shared<TScriptMethod>();
        method->fSignature = compiler.ParseHeader(iDeclaration);
        method->fCode = std::move(iCode);
        const QString upper = method->fSignature.fName.toUpper();
        if (fDeclarations->fSymbols.contains(upper))
            return false;
        TScriptSymbol symbol;
        symbol.fKind = TScriptSymbol::TKind::skNative;
        // A plain pointer: the entry in fNatives owns the method and must stay as long as the
        // symbol does. Moving the shared pointer there does not move the method.
        symbol.fNative = method.get();
        fDeclarations->fSymbols.insert(upper, symbol);
        fDeclarations->fNatives.push_back(std::move(method));
        return true;
    } catch (const EScriptError&) {
        return false;
    }
}

// Returns the new type, or null when it cannot be declared. The parent is looked up at once, so it
// must have been added earlier in the hook; an empty parent name means IUnknown.
TScriptTypePtr TScriptEngine::AddInterface(const QString& iName, const QString& iGuid, const QString& iParent,
                                           TScriptSupports iSupports) {
    if (!fDeclaring || !IsIdentifier(iName))
        return {};
    const QString upper = iName.toUpper();
    const QString parentName = iParent.isEmpty() ? QStringLiteral("IUNKNOWN") : iParent.toUpper();
    const auto parent = fDeclarations->fSymbols.constFind(parentName);
    if (parent == fDeclarations->fSymbols.constEnd() || parent->fKind != TScriptSymbol::TKind::skType ||
        parent->fType->fKind != TScriptTypeKind::tkInterface)
        return {};
    const auto existing = fDeclarations->fSymbols.constFind(upper);
    if (existing != fDeclarations->fSymbols.constEnd())
        return {};
    auto type = std::make_shared<TScriptType>();
    type->fKind = TScriptTypeKind::tkInterface;
    type->fName = iName;
    type->fGuid = iGuid;
    type->fParent = parent->fType;
    type->fSupports = std::move(iSupports);
    TScriptSymbol symbol;
    symbol.fKind = TScriptSymbol::TKind::skType;
    symbol.fType = type;
    // The symbol and the list share one type object, so methods added to it later are seen through
    // both, and through the pointer returned here.
    fDeclarations->fSymbols.insert(upper, symbol);
    fDeclarations->fTypes.push_back(type);
    return type;
}

namespace {

// Finds an interface type in any letter case, or null. An exception class is refused too, as its
// kind is tkClass. The declarations keep ownership, so the pointer must not be kept past the next
// Compile.
TScriptType* InterfaceNamed(TScriptDeclarations& ioDeclarations, const QString& iName) {
    const auto it = ioDeclarations.fSymbols.constFind(iName.toUpper());
    if (it == ioDeclarations.fSymbols.constEnd() || it->fKind != TScriptSymbol::TKind::skType ||
        it->fType->fKind != TScriptTypeKind::tkInterface)
        return nullptr;
    // The declarations made the type, so they may add to it.
    return const_cast<TScriptType*>(it->fType.get());
}

// Compares names alone, so two methods that differ just in their parameters clash. It looks at the
// one list given: a name that the parent type uses is still free here.
bool NameTaken(const std::vector<std::shared_ptr<TScriptMethod>>& iMethods, const QString& iName) {
    return std::any_of(iMethods.begin(), iMethods.end(), [&](const std::shared_ptr<TScriptMethod>& iMethod) {
        return iMethod->fSignature.fName.compare(iName, Qt::CaseInsensitive) == 0;
    });
}

} // namespace

// Turns a parse error into a null pointer. It does not test iCode; the callers do so before they
// come here.
std::shared_ptr<TScriptMethod> TScriptEngine::ParseMethod(const QString& iDeclaration, TScriptNative iCode) {
    QStringList ignored;
    TScriptCompiler compiler(*fDeclarations, ignored);
    try {
        auto method = std::make_shared<TScriptMethod>();
        method->fSignature = compiler.ParseHeader(iDeclaration);
        method->fCode = std::move(iCode);
        return method;
    } catch (const EScriptError&) {
        return {};
    }
}

bool TScriptEngine::AddInterfaceMethod(const QString& iInterface, const QString& iDeclaration,
                                       TScriptNative iCode) {
    if (!fDeclaring || !iCode)
        return false;
    TScriptType* type = InterfaceNamed(*fDeclarations, iInterface);
    if (!type)
        return false;
    std::shared_ptr<TScriptMethod> method = ParseMethod(iDeclaration, std::move(iCode));
    if (!method || NameTaken(type->fMethods, method->fSignature.fName))
        return false;
    type->fMethods.push_back(std::move(method));
    return true;
}

bool TScriptEngine::AddInterfaceProperty(const QString& iInterface, const QString& iDeclaration,
                                         TScriptNative iRead, TScriptNative iWrite) {
    if (!fDeclaring || !iRead)
        return false;
    TScriptType* type = InterfaceNamed(*fDeclarations, iInterface);
    if (!type)
        return false;
    // A property is read through a function without parameters, so "Count: Integer" is parsed as
    // "Function Count: Integer". The parameter check below refuses anything that declares
    // arguments.
    std::shared_ptr<TScriptMethod> read =
        ParseMethod(QStringLiteral("Function ") + iDeclaration, std::move(iRead));
    if (!read || !read->fSignature.fParameters.empty() || NameTaken(type->fMethods, read->fSignature.fName))
        return false;
    if (iWrite) {
        // The writer is built by hand from the reader's name and result type: for the example
        // above, Count with one parameter, Value, of type Integer. It hangs on the reader and is
        // not in fMethods, where its name would clash. Without iWrite, fWriter stays empty.
        auto write = std::make_shared<TScriptMethod>();
        write->fSignature.fName = read->fSignature.fName;
        write->fSignature.fParameters.push_back(
            TScriptParameter{QStringLiteral("Value"), read->fSignature.fResult});
        write->fCode = std::move(iWrite);
        read->fWriter = std::move(write);
    }
    type->fMethods.push_back(std::move(read));
    return true;
}

bool TScriptEngine::AddConstructor(const QString& iClass, const QString& iDeclaration, TScriptNative iCode) {
    if (!fDeclaring || !iCode)
        return false;
    TScriptType* type = InterfaceNamed(*fDeclarations, iClass);
    if (!type)
        return false;
    std::shared_ptr<TScriptMethod> method = ParseMethod(iDeclaration, std::move(iCode));
    // What it makes is an object of the class.
    if (!method || !method->fSignature.fResult || method->fSignature.fResult.get() != type ||
        NameTaken(type->fConstructors, method->fSignature.fName))
        return false;
    type->fConstructors.push_back(std::move(method));
    return true;
}

bool TScriptEngine::AddFree(const QString& iClass, TScriptNative iCode) {
    if (!fDeclaring || !iCode)
        return false;
    TScriptType* type = InterfaceNamed(*fDeclarations, iClass);
    if (!type)
        return false;
    // The header is fixed, so Free takes a place among the ordinary methods: it fails if the class
    // already has a method of that name, and blocks a later one.
    std::shared_ptr<TScriptMethod> method = ParseMethod(QStringLiteral("Procedure Free"), std::move(iCode));
    if (!method || NameTaken(type->fMethods, method->fSignature.fName))
        return false;
    method->fNilDoesNothing = true;
    type->fMethods.push_back(std::move(method));
    return true;
}

bool TScriptEngine::AddType(const QString& iDeclaration) {
    if (!fDeclaring)
        return false;
    QStringList ignored;
    TScriptCompiler compiler(*fDeclarations, ignored);
    try {
        QString name;
        // The name is part of the text and known only after the parse, so the check for a
        // duplicate has to follow it.
        const TScriptTypePtr type = compiler.ParseTypeDeclaration(iDeclaration, name);
        const QString upper = name.toUpper();
        if (fDeclarations->fSymbols.contains(upper))
            return false;
        TScriptSymbol symbol;
        symbol.fKind = TScriptSymbol::TKind::skType;
        symbol.fType = type;
        fDeclarations->fSymbols.insert(upper, symbol);
        fDeclarations->fTypes.push_back(type);
        return true;
    } catch (const EScriptError&) {
        return false;
    }
}

bool TScriptEngine::AddExceptionClass(const QString& iName) {
    if (!fDeclaring || !IsIdentifier(iName) || fDeclarations->fSymbols.contains(iName.toUpper()))
        return false;
    auto type = std::make_shared<TScriptType>();
    type->fKind = TScriptTypeKind::tkClass;
    type->fName = iName;
    TScriptSymbol symbol;
    symbol.fKind = TScriptSymbol::TKind::skType;
    symbol.fType = type;
    fDeclarations->fSymbols.insert(iName.toUpper(), symbol);
    fDeclarations->fTypes.push_back(type);
    return true;
}

bool TScriptEngine::AddConstant(const QString& iName, const QString& iValue) {
    if (!fDeclaring || !IsIdentifier(iName) || fDeclarations->fSymbols.contains(iName.toUpper()))
        return false;
    TScriptSymbol symbol;
    symbol.fKind = TScriptSymbol::TKind::skConstant;
    // Taken from the declarations, which Compile fills with the predefined names before the hook,
    // so the constant shares the language's own type object.
    symbol.fType = fDeclarations->fSymbols.value(QStringLiteral("STRING")).fType;
    symbol.fValue = TScriptValue::String(iValue);
    fDeclarations->fSymbols.insert(iName.toUpper(), symbol);
    return true;
}

bool TScriptEngine::AddIntConstant(const QString& iName, qint64 iValue) {
    if (!fDeclaring || !IsIdentifier(iName) || fDeclarations->fSymbols.contains(iName.toUpper()))
        return false;
    TScriptSymbol symbol;
    symbol.fKind = TScriptSymbol::TKind::skConstant;
    symbol.fType = fDeclarations->fSymbols.value(QStringLiteral("INTEGER")).fType;
    symbol.fValue = TScriptValue::Int(iValue);
    fDeclarations->fSymbols.insert(iName.toUpper(), symbol);
    return true;
}

std::vector<TScriptTypePtr> TScriptEngine::Types() const {
    return fDeclarations ? fDeclarations->fTypes : std::vector<TScriptTypePtr>();
}

// Returns true only when the program and its globals are ready. The previous program goes first,
// so after a failure Execute and Call throw rather than run the old script, and the reasons are in
// fMessages.
bool TScriptEngine::Compile(const QString& iText, const QString& iFile) {
    // Not while a host's call of a procedure value runs on another thread.
    const TGateEntry entry{*fGate, fGate->Enter()};
    fGlobals.clear();
    fProgram.reset();
    fMessages.clear();
    // Every compile starts from the predefined names alone, which is why the hook runs each time
    // and the host must declare its own names again.
    fDeclarations = std::make_unique<TScriptDeclarations>();
    fDeclarations->AddPredefined();
    fDeclaring = true;
    try {
        if (fHook)
            fHook();
    } catch (...) {
        // Reset on this path as well, or the Add functions would go on accepting names after the
        // hook has failed.
        fDeclaring = false;
        throw;
    }
    fDeclaring = false;
    std::unique_ptr<TScriptProgram> program;
    try {
        TScriptCompiler compiler(*fDeclarations, fMessages);
        program = compiler.Compile(iText, iFile, fResolver);
    } catch (const EScriptError& error) {
        fMessages.append(ScriptMessageText(QStringLiteral("Error"), error.Position(), error.Text()));
        return false;
    } catch (const std::bad_alloc&) {
        fMessages.append(ScriptMessageText(QStringLiteral("Error"), TScriptPosition{iFile},
                                           QStringLiteral("Out of memory")));
        return false;
    }
    // The lexer can leave a message, such as a missing include, without throwing. A program that
    // came with any message is not kept.
    if (!fMessages.isEmpty())
        return false;
    // The globals live as long as the program, across Execute and calls.
    fMemory = std::make_shared<TScriptMemory>();
    // Set before InitValue is given this memory for the globals.
    fMemory->fLimit = fLimits.fMaxMemoryBytes;
    fGlobals.resize(program->fGlobals.size());
    try {
        for (size_t i = 0; i < fGlobals.size(); ++i)
            InitValue(*program->fGlobals[i], fGlobals[i], fMemory, program->fMainPosition);
    } catch (const EScriptError& error) {
        fGlobals.clear();
        fMessages.append(ScriptMessageText(QStringLiteral("Error"), error.Position(), error.Text()));
        return false;
    }
    // The constants are copied in here, not in Execute, so a second Execute goes on from what the
    // first left: a global declared as 5 and raised to 6 by the main block starts the next run at
    // 6.
    for (const auto& [slot, value] : program->fInitialValues)
        CopyValue(*program->fGlobals[static_cast<size_t>(slot)], fGlobals[static_cast<size_t>(slot)], value);
    // Done last, so a non-null fProgram means that the globals match it.
    fProgram = std::move(program);
    return true;
}

template <class F>
void TScriptEngine::Run(const TScriptPosition& iPosition, F&& iBody) {
    // A run of another thread (a host's call of a procedure value) ends first.
    const TGateEntry entry{*fGate, fGate->Enter()};
    // A native that calls back into its script continues the run that called it.
    const bool outermost = fRunning == 0;
    // A nested run keeps the frame and the limits in force, since the procedure that called the
    // native still needs its frame when control returns.
    if (outermost) {
        fExec.Begin(fLimits);
        fExec.fGlobals = &fGlobals;
        fExec.fMemory = fMemory;
        fExec.fFrame = nullptr;
        // Just the address counts, as a mark of where this run starts on the thread's stack. The
        // variable ends with this block, so the pointer must not be read through.
        const char base = 0;
        fExec.fStackBase = &base;
    }
    ++fRunning;
    // Declared after entry and so destroyed before it. For an outermost run fRunning is back from
    // 1 to 0 when Leave runs the waiting calls, and each of them counts as outermost and gets its
    // own Begin. In the other order they would pass for nested runs.
    struct TDone {
        int& fRunning;
        ~TDone() { --fRunning; }
    } done{fRunning};
    try {
        iBody();
    } catch (const EScriptError&) {
        throw;
    } catch (const std::bad_alloc&) {
        // Reported as fatal, so RunPending passes it on instead of swallowing it. Exceptions other
        // than script errors and this one leave Run unchanged.
        throw EScriptRuntime(iPosition, QStringLiteral("Out of memory"), true);
    }
}

void TScriptEngine::Execute() {
    if (!fProgram)
        throw EScriptRuntime(TScriptPosition{}, QStringLiteral("The script is not compiled"), true);
    Run(fProgram->fMainPosition, [this] { fProgram->fMain->Exec(fExec); });
}

// Finds a procedure in any letter case, or gives null. The pointer may be kept past a later
// Compile, but Call accepts only procedures of the current program.
TScriptProcPtr TScriptEngine::FindProc(const QString& iName) const {
    if (!fProgram)
        return {};
    return fProgram->fProcs.value(iName.toUpper());
}

TScriptValue TScriptEngine::Call(const TScriptProc& iProc, std::vector<TScriptValue> iArgs) {
    if (!fProgram)
        throw EScriptRuntime(TScriptPosition{}, QStringLiteral("The script is not compiled"), true);
    // A procedure of an earlier compile calls procedures that are gone.
    if (fProgram->fProcs.value(iProc.fSignature.fName.toUpper()).get() != &iProc)
        throw EScriptRuntime(
            iProc.fPosition,
            QStringLiteral("'%1' is not a procedure of the compiled script").arg(iProc.fSignature.fName),
            true);
    const auto& parameters = iProc.fSignature.fParameters;
    if (iArgs.size() != parameters.size())
        throw EScriptRuntime(iProc.fPosition,
                             QStringLiteral("'%1' takes %2 arguments, %3 given")
                                 .arg(iProc.fSignature.fName)
                                 .arg(parameters.size())
                                 .arg(iArgs.size()),
                             true);
    for (const TScriptParameter& parameter : parameters) {
        // The arguments come by value, so there is no variable of the caller that a by-reference
        // parameter could write back to; aggregates are refused as well.
        if (parameter.fByRef || parameter.fType->IsAggregate())
            throw EScriptRuntime(
                iProc.fPosition,
                QStringLiteral("'%1' cannot be called from outside the script").arg(iProc.fSignature.fName),
                true);
    }
    TScriptValue result;
    Run(iProc.fPosition, [&] {
        // One slot for each local, parameters first. With 2 arguments and 5 locals, the arguments
        // go to slots 0 and 1, and slots 2 to 4 are gone through for aggregates, which need
        // InitValue; the others stay default values. Built inside Run, so a failed allocation is
        // reported as a script error.
        std::vector<TScriptValue> frame(iProc.fLocals.size());
        for (size_t i = 0; i < iArgs.size(); ++i)
            CopyValue(*parameters[i].fType, frame[i], iArgs[i]);
        for (size_t i = iArgs.size(); i < frame.size(); ++i) {
            if (iProc.fLocals[i]->IsAggregate())
                InitValue(*iProc.fLocals[i], frame[i], fMemory, iProc.fPosition);
        }
        RunProc(fExec, iProc, frame.data(), iProc.fPosition);
        // A negative slot means there is no result; the caller then gets a default value. Moving
        // is fine because the frame ends here.
        if (iProc.fResultSlot >= 0)
            result = std::move(frame[static_cast<size_t>(iProc.fResultSlot)]);
    });
    return result;
}
