#pragma once

// The compiled form of a script: a tree whose every name is resolved to a slot, a field
// index, a procedure or a native, and whose every node knows its static type, so that
// evaluation never looks anything up and never asks what kind a value is. Values of the
// ordinal kinds are read with EvalInt, floats with EvalFloat, strings with EvalString,
// everything with EvalValue; variables are reached with Ref.

#include "Platform/Script/ScriptCall.h"
#include "Platform/Script/ScriptError.h"
#include "Platform/Script/ScriptType.h"
#include "Platform/Script/ScriptValue.h"

#include <atomic>
#include <bit>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

// How far a running script may go before it is stopped with a runtime error.
struct TScriptLimits {
    std::chrono::milliseconds fMaxDuration{30000};
    qint32 fMaxCallDepth = 1000;
    // Of the thread's stack that nested calls may use, whatever the frames' size.
    qint64 fMaxStackBytes = qint64{2} * 1024 * 1024;
    qint64 fMaxStringLength = qint64{64} * 1024 * 1024;
    qint64 fMaxArrayLength = qint64{1024} * 1024;
    // Of the bytes that the arrays and records of an engine hold together: their slots and
    // the strings stored in them.
    qint64 fMaxMemoryBytes = qint64{256} * 1024 * 1024;
};

struct TScriptProc;
class TScriptGate;

// The frames of the calls that run, taken and given back last first. Their slots live in
// chunks that never move, as a var parameter holds the address of a slot of its caller's
// frame; a frame given back is cleared, so that the next call finds its slots as new.
class TScriptFrameStack {
public:
    TScriptValue* Push(size_t iCount);
    void Pop(TScriptValue* iFrame, size_t iCount);

private:
    static constexpr size_t cChunkSlots = 4096;
    struct TChunk {
        std::unique_ptr<TScriptValue[]> fSlots;
        size_t fSize = 0;
        size_t fUsed = 0;
    };
    std::vector<TChunk> fChunks;
    // The chunk of the newest frame; any later one is empty.
    size_t fCurrent = 0;
};

// The state of one run: the globals, the frame of the procedure that runs, the limits.
class TScriptExec {
public:
    std::vector<TScriptValue>* fGlobals = nullptr;
    TScriptMemoryPtr fMemory;
    TScriptValue* fFrame = nullptr;
    TScriptFrameStack fFrames;
    TScriptLimits fLimits;
    qint64 fBudget = 0;
    qint32 fDepth = 0;
    std::chrono::steady_clock::time_point fDeadline;
    const char* fStackBase = nullptr;
    // The messages of the exceptions being handled, innermost last.
    std::vector<QString> fHandled;
    // The engine's gate, through which the host calls the script's procedure values, and
    // whether calls that came from other threads while this run went on wait for it.
    std::weak_ptr<TScriptGate> fGate;
    std::atomic<bool> fPending{false};
    // The classes of the exceptions being handled, beside fHandled.
    std::vector<QString> fHandledClasses;
    // The host's class of an exception that one of its natives threw (empty: none).
    std::function<QString(const std::exception&)> fClassOf;

    static constexpr qint64 cBudget = 4096;
    static constexpr qint64 cUnitsPerTick = 256;

    // Called at every loop pass and call: now and then looks at the clock.
    // Between two steps it also runs the calls that wait (RunPending).
    void Tick(const TScriptPosition& iPosition) {
        if (fPending.load(std::memory_order_relaxed))
            RunPending();
        if (--fBudget <= 0)
            CheckTime(iPosition);
    }
    // Called by steps whose cost grows with their data (iUnits characters or slots copied):
    // a loop of such steps looks at the clock as often as its work asks, not every 4096
    // passes, and at the memory bound of the values stored meanwhile.
    void Cost(qint64 iUnits, const TScriptPosition& iPosition) {
        fBudget -= iUnits / cUnitsPerTick;
        if (fBudget <= 0)
            CheckTime(iPosition);
    }
    void CheckTime(const TScriptPosition& iPosition);
    void Begin(const TScriptLimits& iLimits);
    void RunPending();
};

// Runtime failures: fFatal ones (limits) pass through every except block of the script.
class EScriptRuntime : public EScriptError {
public:
    EScriptRuntime(const TScriptPosition& iPosition, const QString& iText, bool iFatal = false,
                   QString iClass = {})
        : EScriptError(TKind::ekRuntime, iPosition, iText), fFatal(iFatal), fClass(std::move(iClass)) {}
    bool fFatal;
    // The exception class that the host declared and the script or a native raised
    // ("EMessage"), empty for the language's own runtime errors.
    QString fClass;
};

[[noreturn]] void ScriptFail(const TScriptPosition& iPosition, const QString& iText);

// Slots: the value a new variable of the type starts with, and a copy as assignment makes it.
// Aggregates are counted against iMemory (when given); past its limit InitValue fails at iPosition.
void InitValue(const TScriptType& iType, TScriptValue& oValue, const TScriptMemoryPtr& iMemory = {},
               const TScriptPosition& iPosition = {});
// A new aggregate of iCount slots (iWords: of iCount value words), counted against iMemory.
std::shared_ptr<TScriptAggregate> MakeAggregate(size_t iCount, const TScriptMemoryPtr& iMemory,
                                                const TScriptPosition& iPosition, bool iWords = false);
void CopyValue(const TScriptType& iType, TScriptValue& oTarget, const TScriptValue& iSource);
// Counts a string item of an aggregate that changed from iOldChars to iNewChars characters.
void CountStringItem(TScriptAggregate& ioOwner, qint64 iOldChars, qint64 iNewChars);

class TScriptExpr {
public:
    TScriptExpr(TScriptTypePtr iType, TScriptPosition iPosition)
        : fType(std::move(iType)), fPosition(std::move(iPosition)) {}
    virtual ~TScriptExpr() = default;

    virtual qint64 EvalInt(TScriptExec& ioExec);
    virtual double EvalFloat(TScriptExec& ioExec);
    virtual QString EvalString(TScriptExec& ioExec);
    virtual void EvalValue(TScriptExec& ioExec, TScriptValue& oValue);
    // The variable this expression names; oKeep receives what keeps it alive. Nullptr when
    // it is no variable (the compiler asks IsVariable first).
    virtual TScriptValue* Ref(TScriptExec& ioExec, std::shared_ptr<void>* oKeep);
    // The value word of a variable of a plain type (ordinal or float), which is the only way to
    // reach one: an element of an array of words has no slot of its own.
    virtual qint64* WordRef(TScriptExec& ioExec, std::shared_ptr<void>* oKeep);
    virtual bool IsVariable() const { return false; }
    virtual bool IsConstant() const { return false; }

    TScriptTypePtr fType;
    TScriptPosition fPosition;
    // The height of the tree below and with this node, which the compiler bounds.
    qint32 fDepth = 1;
};
using TScriptExprPtr = std::unique_ptr<TScriptExpr>;

enum class TScriptFlow { sfNormal, sfBreak, sfContinue, sfExit };

class TScriptStmt {
public:
    explicit TScriptStmt(TScriptPosition iPosition) : fPosition(std::move(iPosition)) {}
    virtual ~TScriptStmt() = default;
    virtual TScriptFlow Exec(TScriptExec& ioExec) = 0;

    TScriptPosition fPosition;
};
using TScriptStmtPtr = std::unique_ptr<TScriptStmt>;

// A procedure or function of the script.
struct TScriptProc {
    TScriptSignature fSignature;
    TScriptPosition fPosition;
    std::vector<TScriptTypePtr> fLocals; // parameters first, then Result, then the var section
    qint32 fResultSlot = -1;
    TScriptStmtPtr fBody; // empty while only declared forward
    // Whether a local after the parameters (Result too) is an array or a record, which a call
    // makes anew (set with the body).
    bool fAggregateLocals = true;
};
using TScriptProcPtr = std::shared_ptr<TScriptProc>;

// What a value of a procedure type holds: the procedure, and the gate of the engine whose
// program it belongs to (the host calls it through TScriptEngine::CallbackOf).
struct TScriptProcValue {
    TScriptProcPtr fProc;
    std::weak_ptr<TScriptGate> fGate;
};

// Runs a procedure with its argument slots filled (parameters, by value or as targets).
void RunProc(TScriptExec& ioExec, const TScriptProc& iProc, TScriptValue* ioFrame,
             const TScriptPosition& iCallPosition);

// --- Expressions ---------------------------------------------------------------------

class TConstExpr : public TScriptExpr {
public:
    TConstExpr(TScriptTypePtr iType, TScriptPosition iPosition, TScriptValue iValue)
        : TScriptExpr(std::move(iType), std::move(iPosition)), fValue(std::move(iValue)) {}
    qint64 EvalInt(TScriptExec&) override { return fValue.fInt; }
    double EvalFloat(TScriptExec&) override { return fValue.fFloat; }
    QString EvalString(TScriptExec&) override { return fValue.fString; }
    void EvalValue(TScriptExec&, TScriptValue& oValue) override { oValue = fValue; }
    bool IsConstant() const override { return true; }
    TScriptValue fValue;
};

// Base of the expressions that name a variable.
class TVariableExpr : public TScriptExpr {
public:
    using TScriptExpr::TScriptExpr;
    qint64 EvalInt(TScriptExec& ioExec) override { return *WordRef(ioExec, nullptr); }
    double EvalFloat(TScriptExec& ioExec) override {
        return std::bit_cast<double>(*WordRef(ioExec, nullptr));
    }
    QString EvalString(TScriptExec& ioExec) override { return Ref(ioExec, nullptr)->fString; }
    void EvalValue(TScriptExec& ioExec, TScriptValue& oValue) override {
        if (fType->IsPlain())
            oValue = TScriptValue::Int(*WordRef(ioExec, nullptr));
        else
            oValue = *Ref(ioExec, nullptr);
    }
    bool IsVariable() const override { return true; }
};

class TGlobalExpr : public TVariableExpr {
public:
    TGlobalExpr(TScriptTypePtr iType, TScriptPosition iPosition, qint32 iSlot)
        : TVariableExpr(std::move(iType), std::move(iPosition)), fSlot(iSlot) {}
    TScriptValue* Ref(TScriptExec& ioExec, std::shared_ptr<void>*) override {
        return &(*ioExec.fGlobals)[fSlot];
    }
    qint64* WordRef(TScriptExec& ioExec, std::shared_ptr<void>*) override {
        return &(*ioExec.fGlobals)[fSlot].fInt;
    }
    qint64 EvalInt(TScriptExec& ioExec) override { return (*ioExec.fGlobals)[fSlot].fInt; }
    qint32 fSlot;
};

class TLocalExpr : public TVariableExpr {
public:
    TLocalExpr(TScriptTypePtr iType, TScriptPosition iPosition, qint32 iSlot)
        : TVariableExpr(std::move(iType), std::move(iPosition)), fSlot(iSlot) {}
    TScriptValue* Ref(TScriptExec& ioExec, std::shared_ptr<void>*) override { return ioExec.fFrame + fSlot; }
    qint64* WordRef(TScriptExec& ioExec, std::shared_ptr<void>*) override {
        return &ioExec.fFrame[fSlot].fInt;
    }
    qint64 EvalInt(TScriptExec& ioExec) override { return ioExec.fFrame[fSlot].fInt; }
    qint32 fSlot;
};

// A var parameter: its slot holds the address of the caller's variable.
class TVarParamExpr : public TVariableExpr {
public:
    TVarParamExpr(TScriptTypePtr iType, TScriptPosition iPosition, qint32 iSlot)
        : TVariableExpr(std::move(iType), std::move(iPosition)), fSlot(iSlot) {}
    TScriptValue* Ref(TScriptExec& ioExec, std::shared_ptr<void>* oKeep) override {
        TScriptValue& slot = ioExec.fFrame[fSlot];
        if (oKeep)
            *oKeep = slot.fRef;
        return slot.fTarget;
    }
    qint64* WordRef(TScriptExec& ioExec, std::shared_ptr<void>* oKeep) override {
        TScriptValue& slot = ioExec.fFrame[fSlot];
        if (oKeep)
            *oKeep = slot.fRef;
        return slot.fWord;
    }
    qint32 fSlot;
};

// A field of a record, or an element of an array, of a variable or of a value.
class TMemberExpr : public TVariableExpr {
public:
    TMemberExpr(TScriptTypePtr iType, TScriptPosition iPosition, TScriptExprPtr iBase, qint32 iField,
                TScriptExprPtr iIndex)
        : TVariableExpr(std::move(iType), std::move(iPosition)), fBase(std::move(iBase)), fField(iField),
          fIndex(std::move(iIndex)), fWords(iField < 0 && fBase->fType->HasWords()) {}
    TScriptValue* Ref(TScriptExec& ioExec, std::shared_ptr<void>* oKeep) override;
    qint64* WordRef(TScriptExec& ioExec, std::shared_ptr<void>* oKeep) override;
    void EvalValue(TScriptExec& ioExec, TScriptValue& oValue) override;
    qint64 EvalInt(TScriptExec& ioExec) override;
    double EvalFloat(TScriptExec& ioExec) override;
    QString EvalString(TScriptExec& ioExec) override;
    bool IsVariable() const override { return fBase->IsVariable(); }

    TScriptExprPtr fBase;
    qint32 fField;         // a record's field, or -1 for an element
    TScriptExprPtr fIndex; // an element's index
    // An element of an array of words.
    const bool fWords;

    // The aggregate of a variable base and the member's offset in it.
    TScriptAggregate& Locate(TScriptExec& ioExec, std::shared_ptr<void>* oKeep, size_t& oOffset);

private:
    // The member of a base that is no variable, read while the base's value is held.
    void ReadValue(TScriptExec& ioExec, TScriptValue& oValue);
};

// An element of a dynamic array held in a plain variable of the frame or of the globals,
// the commonest shape of an element, reached without asking its base.
class TElementExpr final : public TMemberExpr {
public:
    // An element of iBase at iIndex: of this class when iBase has that shape.
    static std::unique_ptr<TMemberExpr> Of(TScriptTypePtr iType, TScriptPosition iPosition,
                                           TScriptExprPtr iBase, TScriptExprPtr iIndex);
    TScriptValue* Ref(TScriptExec& ioExec, std::shared_ptr<void>* oKeep) override;
    qint64* WordRef(TScriptExec& ioExec, std::shared_ptr<void>* oKeep) override;
    // The base is a variable by construction: TMemberExpr's test of it is skipped.
    void EvalValue(TScriptExec& ioExec, TScriptValue& oValue) override {
        TVariableExpr::EvalValue(ioExec, oValue); // NOLINT(bugprone-parent-virtual-call)
    }
    qint64 EvalInt(TScriptExec& ioExec) override { return *WordRef(ioExec, nullptr); }
    double EvalFloat(TScriptExec& ioExec) override {
        return std::bit_cast<double>(*WordRef(ioExec, nullptr));
    }
    QString EvalString(TScriptExec& ioExec) override { return Ref(ioExec, nullptr)->fString; }
    // The aggregate of the base and the element's offset in it.
    TScriptAggregate& Locate(TScriptExec& ioExec, std::shared_ptr<void>* oKeep, size_t& oOffset);

private:
    using TMemberExpr::TMemberExpr;
    qint64 Index(TScriptExec& ioExec) const {
        switch (fIndexPlace) {
        case TIndexPlace::ipLocal:
            return ioExec.fFrame[fIndexSlot].fInt;
        case TIndexPlace::ipGlobal:
            return (*ioExec.fGlobals)[static_cast<size_t>(fIndexSlot)].fInt;
        case TIndexPlace::ipExpr:
            break;
        }
        return fIndex->EvalInt(ioExec);
    }
    bool fLocal = false;
    qint32 fSlot = 0;
    // An index that is a plain variable of the frame or of the globals is read where it stands.
    enum class TIndexPlace { ipExpr, ipLocal, ipGlobal } fIndexPlace = TIndexPlace::ipExpr;
    qint32 fIndexSlot = 0;
};

// A character of a string (s[i], from 1).
class TCharAtExpr : public TScriptExpr {
public:
    TCharAtExpr(TScriptTypePtr iType, TScriptPosition iPosition, TScriptExprPtr iString,
                TScriptExprPtr iIndex)
        : TScriptExpr(std::move(iType), std::move(iPosition)), fString(std::move(iString)),
          fIndex(std::move(iIndex)) {}
    qint64 EvalInt(TScriptExec& ioExec) override;
    TScriptExprPtr fString, fIndex;
};

enum class TScriptOp {
    opAdd,
    opSub,
    opMul,
    opDiv,
    opIntDiv,
    opMod,
    opAnd,
    opOr,
    opXor,
    opShl,
    opShr,
    opEq,
    opNe,
    opLt,
    opLe,
    opGt,
    opGe,
    opNeg,
    opNot,
};

class TUnaryExpr : public TScriptExpr {
public:
    TUnaryExpr(TScriptTypePtr iType, TScriptPosition iPosition, TScriptOp iOp, TScriptExprPtr iOperand)
        : TScriptExpr(std::move(iType), std::move(iPosition)), fOp(iOp), fOperand(std::move(iOperand)) {}
    qint64 EvalInt(TScriptExec& ioExec) override;
    double EvalFloat(TScriptExec& ioExec) override;
    TScriptOp fOp;
    TScriptExprPtr fOperand;
};

// Arithmetic of whole numbers (wrapping on overflow) and bit operations of Integer and Boolean.
class TIntBinaryExpr : public TScriptExpr {
public:
    TIntBinaryExpr(TScriptTypePtr iType, TScriptPosition iPosition, TScriptOp iOp, TScriptExprPtr iLeft,
                   TScriptExprPtr iRight)
        : TScriptExpr(std::move(iType), std::move(iPosition)), fOp(iOp), fLeft(std::move(iLeft)),
          fRight(std::move(iRight)) {}
    qint64 EvalInt(TScriptExec& ioExec) override;
    TScriptOp fOp;
    TScriptExprPtr fLeft, fRight;
};

class TFloatBinaryExpr : public TIntBinaryExpr {
public:
    using TIntBinaryExpr::TIntBinaryExpr;
    double EvalFloat(TScriptExec& ioExec) override;
};

// and/or of Booleans, which leave the right side out when the left decides.
class TLogicalExpr : public TIntBinaryExpr {
public:
    using TIntBinaryExpr::TIntBinaryExpr;
    qint64 EvalInt(TScriptExec& ioExec) override {
        const bool left = fLeft->EvalInt(ioExec) != 0;
        if (fOp == TScriptOp::opAnd)
            return left && fRight->EvalInt(ioExec) != 0;
        return left || fRight->EvalInt(ioExec) != 0;
    }
};

// A comparison of two operands of one kind (ordinal, float, string, interface).
class TCompareExpr : public TIntBinaryExpr {
public:
    TCompareExpr(TScriptTypePtr iType, TScriptPosition iPosition, TScriptOp iOp, TScriptExprPtr iLeft,
                 TScriptExprPtr iRight, TScriptTypeKind iOperands)
        : TIntBinaryExpr(std::move(iType), std::move(iPosition), iOp, std::move(iLeft), std::move(iRight)),
          fOperands(iOperands) {}
    qint64 EvalInt(TScriptExec& ioExec) override;
    TScriptTypeKind fOperands;
};

// The commonest shapes of integer work, i + 1, i < n, j <= n: an ordinal variable of the
// running frame or of the globals beside another or a constant, read in place instead of
// through a node of its own. The compiler makes it of a TIntBinaryExpr or an ordinal
// TCompareExpr whose sides are such (it keeps them as its fLeft and fRight).
class TIntSlotExpr : public TCompareExpr {
public:
    enum class TOperand { okLocal, okGlobal, okConstant };
    // Of iExpr, when it has such a shape; else iExpr as it is.
    static TScriptExprPtr Of(TScriptExprPtr iExpr);
    qint32 fA = 0;      // the slot of the left side
    qint32 fB = 0;      // the slot of the right side, unless it is a constant
    qint64 fBValue = 0; // the constant

protected:
    using TCompareExpr::TCompareExpr;
    template <TOperand tKind>
    qint64 Read(const TScriptExec& iExec, qint32 iSlot, qint64 iValue) const {
        if constexpr (tKind == TOperand::okLocal)
            return iExec.fFrame[iSlot].fInt;
        else if constexpr (tKind == TOperand::okGlobal)
            return (*iExec.fGlobals)[static_cast<size_t>(iSlot)].fInt;
        else
            return iValue;
    }
};

// A set of the members written: [a, b..c] (ordinals 0 to 255).
class TSetExpr : public TScriptExpr {
public:
    using TScriptExpr::TScriptExpr;
    QString EvalString(TScriptExec& ioExec) override;
    std::vector<std::pair<TScriptExprPtr, TScriptExprPtr>> fRanges; // the second empty for one member
};

// Union (+), difference (-) and intersection (*) of two sets.
class TSetBinaryExpr : public TIntBinaryExpr {
public:
    using TIntBinaryExpr::TIntBinaryExpr;
    QString EvalString(TScriptExec& ioExec) override;
};

// x in s
class TInExpr : public TIntBinaryExpr {
public:
    using TIntBinaryExpr::TIntBinaryExpr;
    qint64 EvalInt(TScriptExec& ioExec) override {
        const qint64 member = fLeft->EvalInt(ioExec);
        return ScriptSetHas(fRight->EvalString(ioExec), member) ? 1 : 0;
    }
};

class TConcatExpr : public TScriptExpr {
public:
    TConcatExpr(TScriptTypePtr iType, TScriptPosition iPosition, TScriptExprPtr iLeft, TScriptExprPtr iRight)
        : TScriptExpr(std::move(iType), std::move(iPosition)), fLeft(std::move(iLeft)),
          fRight(std::move(iRight)) {}
    QString EvalString(TScriptExec& ioExec) override;
    TScriptExprPtr fLeft, fRight;
};

enum class TScriptConversion { scIntToFloat, scCharToString, scInterface, scNarrow };

class TConvertExpr : public TScriptExpr {
public:
    TConvertExpr(TScriptTypePtr iType, TScriptPosition iPosition, TScriptConversion iConversion,
                 TScriptExprPtr iOperand)
        : TScriptExpr(std::move(iType), std::move(iPosition)), fConversion(iConversion),
          fOperand(std::move(iOperand)) {}
    qint64 EvalInt(TScriptExec& ioExec) override { return fType->Narrow(fOperand->EvalInt(ioExec)); }
    double EvalFloat(TScriptExec& ioExec) override { return static_cast<double>(fOperand->EvalInt(ioExec)); }
    QString EvalString(TScriptExec& ioExec) override {
        return QString(QChar(static_cast<char16_t>(fOperand->EvalInt(ioExec))));
    }
    void EvalValue(TScriptExec& ioExec, TScriptValue& oValue) override;
    TScriptConversion fConversion;
    TScriptExprPtr fOperand;
};

// A value into a Variant (fToVariant), or a Variant's value as the node's type: converted
// as the Variant's kind allows, a runtime error when it does not.
class TVariantExpr : public TScriptExpr {
public:
    TVariantExpr(TScriptTypePtr iType, TScriptPosition iPosition, TScriptExprPtr iOperand, bool iToVariant)
        : TScriptExpr(std::move(iType), std::move(iPosition)), fOperand(std::move(iOperand)),
          fToVariant(iToVariant) {}
    qint64 EvalInt(TScriptExec& ioExec) override;
    double EvalFloat(TScriptExec& ioExec) override;
    QString EvalString(TScriptExec& ioExec) override;
    void EvalValue(TScriptExec& ioExec, TScriptValue& oValue) override;
    TScriptExprPtr fOperand;
    bool fToVariant;

private:
    // The Variant's value converted to the node's type.
    TScriptValue Unbox(TScriptExec& ioExec);
};

// An operator of which a side is a Variant: both sides as Variants, worked out by the kinds
// they hold when the script runs (numbers as numbers, texts as texts, a text beside a
// number read as a number, + with a text joining texts). Arithmetic gives a Variant, a
// comparison a Boolean.
class TVariantBinaryExpr : public TIntBinaryExpr {
public:
    using TIntBinaryExpr::TIntBinaryExpr;
    qint64 EvalInt(TScriptExec& ioExec) override;
    void EvalValue(TScriptExec& ioExec, TScriptValue& oValue) override;
    TScriptTypePtr fString; // the type a text is read as
};

// "x as IFoo": the same object, checked to implement the interface (nil stays nil).
class TAsExpr : public TScriptExpr {
public:
    TAsExpr(TScriptTypePtr iType, TScriptPosition iPosition, TScriptExprPtr iOperand)
        : TScriptExpr(std::move(iType), std::move(iPosition)), fOperand(std::move(iOperand)) {}
    void EvalValue(TScriptExec& ioExec, TScriptValue& oValue) override;
    TScriptExprPtr fOperand;
};

// An argument as a call passes it: a value, or a variable for a var parameter.
struct TScriptArgument {
    TScriptExprPtr fExpr;
    bool fByRef = false;
};

class TProcCallExpr : public TScriptExpr {
public:
    TProcCallExpr(TScriptTypePtr iType, TScriptPosition iPosition, const TScriptProc* iProc,
                  std::vector<TScriptArgument> iArgs)
        : TScriptExpr(std::move(iType), std::move(iPosition)), fProc(iProc), fArgs(std::move(iArgs)) {
        fOrdinalArgs = fArgs.size() <= fProc->fLocals.size();
        for (size_t i = 0; i < fArgs.size() && fOrdinalArgs; ++i)
            fOrdinalArgs = !fArgs[i].fByRef && fProc->fLocals[i]->IsOrdinal();
    }
    qint64 EvalInt(TScriptExec& ioExec) override;
    double EvalFloat(TScriptExec& ioExec) override;
    QString EvalString(TScriptExec& ioExec) override;
    void EvalValue(TScriptExec& ioExec, TScriptValue& oValue) override;
    // The program owns its procedures: a call of one by another (recursion too) is no
    // reference that would keep a procedure's tree alive.
    const TScriptProc* fProc;
    std::vector<TScriptArgument> fArgs;
    // Every argument is an ordinal passed by value: its value word is all the call fills.
    bool fOrdinalArgs = false;
};

// A native function, or a method of an interface (fSelf set).
class TNativeCallExpr : public TScriptExpr {
public:
    TNativeCallExpr(TScriptTypePtr iType, TScriptPosition iPosition, const TScriptMethod* iMethod,
                    TScriptExprPtr iSelf, std::vector<TScriptArgument> iArgs)
        : TScriptExpr(std::move(iType), std::move(iPosition)), fMethod(iMethod), fSelf(std::move(iSelf)),
          fArgs(std::move(iArgs)) {}
    qint64 EvalInt(TScriptExec& ioExec) override;
    double EvalFloat(TScriptExec& ioExec) override;
    QString EvalString(TScriptExec& ioExec) override;
    void EvalValue(TScriptExec& ioExec, TScriptValue& oValue) override;
    const TScriptMethod* fMethod; // owned by the engine, which outlives its tree
    TScriptExprPtr fSelf;
    std::vector<TScriptArgument> fArgs;

private:
    void Call(TScriptExec& ioExec, TScriptValue& oResult);
};

// "@Name": a procedure of the script as a value of a procedure type. It names its procedure
// weakly, so that a procedure that takes its own address is no cycle.
class TProcRefExpr : public TScriptExpr {
public:
    TProcRefExpr(TScriptTypePtr iType, TScriptPosition iPosition, const TScriptProcPtr& iProc)
        : TScriptExpr(std::move(iType), std::move(iPosition)), fProc(iProc) {}
    void EvalValue(TScriptExec& ioExec, TScriptValue& oValue) override {
        oValue.fRef = std::make_shared<TScriptProcValue>(TScriptProcValue{fProc.lock(), ioExec.fGate});
    }
    std::weak_ptr<TScriptProc> fProc;
};

enum class TScriptBuiltin {
    sbLength,
    sbSetLength,
    sbHigh,
    sbLow,
    sbCopy,
    sbPos,
    sbDelete,
    sbInsert,
    sbIntToStr,
    sbStrToInt,
    sbStrToIntDef,
    sbFloatToStr,
    sbStrToFloat,
    sbUpperCase,
    sbLowerCase,
    sbTrim,
    sbChr,
    sbOrd,
    sbInc,
    sbDec,
    sbAbsInt,
    sbAbsFloat,
    sbRound,
    sbTrunc,
    sbSqrt,
    sbOdd,
    sbAssigned,
    sbRaiseException,
    sbExceptionMessage,
};

class TBuiltinExpr : public TScriptExpr {
public:
    TBuiltinExpr(TScriptTypePtr iType, TScriptPosition iPosition, TScriptBuiltin iBuiltin,
                 std::vector<TScriptExprPtr> iArgs)
        : TScriptExpr(std::move(iType), std::move(iPosition)), fBuiltin(iBuiltin), fArgs(std::move(iArgs)) {}
    qint64 EvalInt(TScriptExec& ioExec) override;
    double EvalFloat(TScriptExec& ioExec) override;
    QString EvalString(TScriptExec& ioExec) override;
    void EvalValue(TScriptExec& ioExec, TScriptValue& oValue) override;
    TScriptBuiltin fBuiltin;
    std::vector<TScriptExprPtr> fArgs;
};

// --- Statements ----------------------------------------------------------------------

class TAssignStmt : public TScriptStmt {
public:
    TAssignStmt(TScriptPosition iPosition, TScriptExprPtr iTarget, TScriptExprPtr iValue);
    TScriptFlow Exec(TScriptExec& ioExec) override;
    TScriptExprPtr fTarget, fValue;
    // For s := s + a + b ... of a plain string variable s: a, b ..., which are appended to s
    // where it stands, so that a loop of appends takes time in proportion to their number
    // instead of copying the whole text at each one. Empty for any other assignment.
    std::vector<TScriptExpr*> fAppended;

private:
    void Append(TScriptExec& ioExec);
    // An ordinal stored into a plain variable of the frame or of the globals goes straight to
    // its slot.
    enum class TPlainTarget { ptNone, ptLocal, ptGlobal } fPlain = TPlainTarget::ptNone;
    qint32 fPlainSlot = 0;
    // So does a string (no aggregate holds it, so nothing is counted); one read from an element
    // of an array is shared from where it stands (fElement), without a text of its own between.
    TPlainTarget fPlainString = TPlainTarget::ptNone;
    TElementExpr* fElement = nullptr;
    TScriptValue& PlainSlot(TScriptExec& ioExec, TPlainTarget iTarget) const {
        return iTarget == TPlainTarget::ptLocal ? ioExec.fFrame[fPlainSlot]
                                                : (*ioExec.fGlobals)[static_cast<size_t>(fPlainSlot)];
    }
};

// s[i] := c
class TCharAssignStmt : public TScriptStmt {
public:
    TCharAssignStmt(TScriptPosition iPosition, TScriptExprPtr iString, TScriptExprPtr iIndex,
                    TScriptExprPtr iValue)
        : TScriptStmt(std::move(iPosition)), fString(std::move(iString)), fIndex(std::move(iIndex)),
          fValue(std::move(iValue)) {}
    TScriptFlow Exec(TScriptExec& ioExec) override;
    TScriptExprPtr fString, fIndex, fValue;
};

class TExprStmt : public TScriptStmt {
public:
    TExprStmt(TScriptPosition iPosition, TScriptExprPtr iExpr)
        : TScriptStmt(std::move(iPosition)), fExpr(std::move(iExpr)) {}
    TScriptFlow Exec(TScriptExec& ioExec) override {
        TScriptValue ignored;
        fExpr->EvalValue(ioExec, ignored);
        return TScriptFlow::sfNormal;
    }
    TScriptExprPtr fExpr;
};

class TBlockStmt : public TScriptStmt {
public:
    using TScriptStmt::TScriptStmt;
    TScriptFlow Exec(TScriptExec& ioExec) override {
        for (const auto& statement : fStatements) {
            const TScriptFlow flow = statement->Exec(ioExec);
            if (flow != TScriptFlow::sfNormal)
                return flow;
        }
        return TScriptFlow::sfNormal;
    }
    std::vector<TScriptStmtPtr> fStatements;
};

class TIfStmt : public TScriptStmt {
public:
    using TScriptStmt::TScriptStmt;
    TScriptFlow Exec(TScriptExec& ioExec) override {
        if (fCondition->EvalInt(ioExec) != 0)
            return fThen ? fThen->Exec(ioExec) : TScriptFlow::sfNormal;
        return fElse ? fElse->Exec(ioExec) : TScriptFlow::sfNormal;
    }
    TScriptExprPtr fCondition;
    TScriptStmtPtr fThen, fElse;
};

class TWhileStmt : public TScriptStmt {
public:
    using TScriptStmt::TScriptStmt;
    TScriptFlow Exec(TScriptExec& ioExec) override;
    TScriptExprPtr fCondition;
    TScriptStmtPtr fBody;
    bool fRepeat = false; // repeat ... until: the body first, until the condition holds
};

class TForStmt : public TScriptStmt {
public:
    using TScriptStmt::TScriptStmt;
    TScriptFlow Exec(TScriptExec& ioExec) override;
    TScriptExprPtr fVariable, fFrom, fTo;
    TScriptStmtPtr fBody;
    bool fDown = false;
};

class TCaseStmt : public TScriptStmt {
public:
    using TScriptStmt::TScriptStmt;
    TScriptFlow Exec(TScriptExec& ioExec) override;
    struct TBranch {
        std::vector<std::pair<qint64, qint64>> fRanges; // ordinals, or indexes of fStrings
        std::vector<std::pair<QString, QString>> fStrings;
        TScriptStmtPtr fBody;
    };
    TScriptExprPtr fSelector;
    bool fStringSelector = false;
    std::vector<TBranch> fBranches;
    TScriptStmtPtr fElse;
};

class TTryStmt : public TScriptStmt {
public:
    using TScriptStmt::TScriptStmt;
    TScriptFlow Exec(TScriptExec& ioExec) override;
    TScriptStmtPtr fBody;
    TScriptStmtPtr fExcept;  // try ... except
    TScriptStmtPtr fFinally; // try ... finally
    // except on Class do ...; ... else ... end: the first handler of the exception's class
    // runs, else fExcept; with neither the exception goes on.
    std::vector<std::pair<QString, TScriptStmtPtr>> fHandlers;
};

// raise; inside an except block: the exception being handled goes on.
class TReraiseStmt : public TScriptStmt {
public:
    using TScriptStmt::TScriptStmt;
    TScriptFlow Exec(TScriptExec& ioExec) override;
};

// "raise EMessage.Create(text)": raises an exception of a class that the host declared.
class TRaiseStmt : public TScriptStmt {
public:
    TRaiseStmt(TScriptPosition iPosition, QString iClass, TScriptExprPtr iMessage)
        : TScriptStmt(std::move(iPosition)), fClass(std::move(iClass)), fMessage(std::move(iMessage)) {}
    TScriptFlow Exec(TScriptExec& ioExec) override;
    QString fClass;
    TScriptExprPtr fMessage;
};

class TFlowStmt : public TScriptStmt {
public:
    TFlowStmt(TScriptPosition iPosition, TScriptFlow iFlow)
        : TScriptStmt(std::move(iPosition)), fFlow(iFlow) {}
    TScriptFlow Exec(TScriptExec&) override { return fFlow; }
    TScriptFlow fFlow;
};
