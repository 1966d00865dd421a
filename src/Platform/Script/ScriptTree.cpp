/*
 * Runs a compiled script by walking its tree: expression nodes answer through EvalInt, EvalFloat,
 * EvalString or EvalValue, and statement nodes answer a TScriptFlow that tells the enclosing
 * statements to go on, break a loop or exit. The nodes share a TScriptExec with the current frame,
 * globals, limits, deadline and handled exceptions; Begin resets it for a run. Arrays and records
 * live in shared aggregates counted against a memory limit. Ref and WordRef answer pointers into
 * that storage, which script code may replace, so the order of evaluation matters throughout.
 * Failures leave as EScriptRuntime, and fatal ones pass the script's except blocks.
 */
#include "Platform/Script/ScriptTree.h"
#include "Platform/Script/ScriptVariant.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <typeinfo>

namespace {

// Signed overflow is undefined in C++, so arithmetic is done on unsigned values and brought back
// here. The highest qint64 plus 1 thus becomes the lowest one.
qint64 Wrap(quint64 iValue) {
    return static_cast<qint64>(iValue);
}

// The value must hold an aggregate: fRef can also hold a Variant or an object, and the cast checks
// neither that nor null. Callers go by the type's kind and test fRef first.
TScriptAggregate& Aggregate(const TScriptValue& iValue) {
    return *static_cast<TScriptAggregate*>(iValue.fRef.get());
}

// Copies one item into an aggregate, counting a string item's characters.
void CopyItem(const TScriptType& iItemType, TScriptAggregate& ioTarget, size_t iIndex,
              const TScriptValue& iSource) {
    TScriptValue& item = ioTarget.fItems[iIndex];
    if (iItemType.fKind != TScriptTypeKind::tkString) {
        CopyValue(iItemType, item, iSource);
        return;
    }
    // Taken before the assignment, since the counters move by the difference: a text of 3
    // characters replaced by one of 10 adds 14 bytes.
    const qint64 old = item.fString.size();
    item.fString = iSource.fString;
    CountStringItem(ioTarget, old, item.fString.size());
}

// Makes an aggregate of its own with equal contents, counted in the same memory counter as the
// source. Nested arrays and records are cloned in turn through CopyItem and CopyValue, while
// Variants, interfaces and procedure values stay shared by reference.
std::shared_ptr<TScriptAggregate> Clone(const TScriptType& iType, const TScriptAggregate& iSource) {
    // Arrays of plain values keep bare 8-byte words instead of slots, so the whole vector is
    // copied at once and no item needs a look at its type.
    if (iType.HasWords()) {
        auto copy = MakeAggregate(iSource.fWords.size(), iSource.fMemory, {}, true);
        copy->fWords = iSource.fWords;
        return copy;
    }
    auto copy = MakeAggregate(iSource.fItems.size(), iSource.fMemory, {});
    for (size_t i = 0; i < iSource.fItems.size(); ++i) {
        const TScriptType& itemType =
            iType.fKind == TScriptTypeKind::tkRecord ? *iType.fFields[i].fType : *iType.fElement;
        CopyItem(itemType, *copy, i, iSource.fItems[i]);
    }
    return copy;
}

QString FloatText(double iValue) {
    if (std::isnan(iValue))
        return QStringLiteral("NAN");
    if (std::isinf(iValue))
        return iValue > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    // Fifteen significant digits hide the rounding of binary fractions: 0.1 + 0.2 reads 0.3. The
    // two replacements then turn 1e+20 into 1E20 and keep the minus of a negative exponent.
    QString text = QString::number(iValue, 'g', 15);
    text.replace(QLatin1String("e+"), QLatin1String("E"));
    text.replace(QLatin1Char('e'), QLatin1Char('E'));
    return text;
}

// Frames and depth come back when a call ends, by return or by exception.
class TFrameGuard {
public:
    // Each guard remembers the frame that was current when it was made, so nested calls unwind in
    // order and the caller's slots are current again as soon as the callee is left.
    TFrameGuard(TScriptExec& ioExec, TScriptValue* iFrame) : fExec(ioExec), fSaved(ioExec.fFrame) {
        fExec.fFrame = iFrame;
        ++fExec.fDepth;
    }
    ~TFrameGuard() {
        fExec.fFrame = fSaved;
        --fExec.fDepth;
    }
    TFrameGuard(const TFrameGuard&) = delete;
    TFrameGuard& operator=(const TFrameGuard&) = delete;

private:
    TScriptExec& fExec;
    TScriptValue* fSaved;
};

} // namespace

// For failures that a script's except block may handle. Exceeded limits of time, depth and stack
// throw EScriptRuntime themselves, with the fatal flag set.
void ScriptFail(const TScriptPosition& iPosition, const QString& iText) {
    throw EScriptRuntime(iPosition, iText);
}

void TScriptExec::Begin(const TScriptLimits& iLimits) {
    fLimits = iLimits;
    fBudget = cBudget;
    fDepth = 0;
    // An absolute time, so whatever happens during the run counts against it, work inside native
    // functions included.
    fDeadline = std::chrono::steady_clock::now() + iLimits.fMaxDuration;
    fHandled.clear();
    fHandledClasses.clear();
}

void TScriptExec::CheckTime(const TScriptPosition& iPosition) {
    // Refilled before the clock is read, so that the count starts over whether or not this check
    // fails.
    fBudget = cBudget;
    if (std::chrono::steady_clock::now() > fDeadline)
        throw EScriptRuntime(iPosition,
                             QStringLiteral("Time limit of %1 ms exceeded").arg(fLimits.fMaxDuration.count()),
                             true);
    // What copies of aggregates counted without a place to fail at.
    if (fMemory && fMemory->fUsed > fMemory->fLimit)
        ScriptFail(iPosition, QStringLiteral("Out of memory"));
}

// Makes the storage of an array or record: bare words or full slots, one of the two. The limit is
// tested before anything is allocated and the counter goes up afterwards, so a refused request
// leaves the counter as it was. An array of 1000 words asks for 8000 bytes. Without a counter
// nothing is limited.
std::shared_ptr<TScriptAggregate> MakeAggregate(size_t iCount, const TScriptMemoryPtr& iMemory,
                                                const TScriptPosition& iPosition, bool iWords) {
    const auto bytes =
        static_cast<qint64>(iCount) * static_cast<qint64>(iWords ? sizeof(qint64) : sizeof(TScriptValue));
    if (iMemory && iMemory->fUsed + bytes > iMemory->fLimit)
        ScriptFail(iPosition, QStringLiteral("Out of memory"));
    auto aggregate = std::make_shared<TScriptAggregate>();
    if (iWords)
        aggregate->fWords.resize(iCount);
    else
        aggregate->fItems.resize(iCount);
    // The aggregate keeps the counter, because later changes of its strings and later clones of it
    // must be counted in the same place.
    if (iMemory) {
        aggregate->fMemory = iMemory;
        iMemory->fUsed += bytes;
    }
    return aggregate;
}

// Shrinking gives bytes back: from 10 characters to 4 is -12. The limit is not tested here; the
// string assignment tests it after its call, and CheckTime catches what copies have added.
void CountStringItem(TScriptAggregate& ioOwner, qint64 iOldChars, qint64 iNewChars) {
    const qint64 delta = (iNewChars - iOldChars) * static_cast<qint64>(sizeof(QChar));
    ioOwner.fStringBytes += delta;
    if (ioOwner.fMemory)
        ioOwner.fMemory->fUsed += delta;
}

// Gives a slot its type's starting value. Numbers become 0, texts empty, and dynamic arrays and
// references null, while a record or static array gets its storage at once, down through its
// parts. A record of an Integer and an array[0..2] makes two aggregates, of 2 and 3 slots.
void InitValue(const TScriptType& iType, TScriptValue& oValue, const TScriptMemoryPtr& iMemory,
               const TScriptPosition& iPosition) {
    oValue.fInt = 0;
    oValue.fString.clear();
    oValue.fRef.reset();
    if (iType.fKind == TScriptTypeKind::tkRecord || iType.fKind == TScriptTypeKind::tkStaticArray) {
        const size_t count = iType.fKind == TScriptTypeKind::tkRecord ? iType.fFields.size()
                                                                      : static_cast<size_t>(iType.Count());
        auto aggregate = MakeAggregate(count, iMemory, iPosition);
        for (size_t i = 0; i < count; ++i)
            InitValue(iType.fKind == TScriptTypeKind::tkRecord ? *iType.fFields[i].fType : *iType.fElement,
                      aggregate->fItems[i], iMemory, iPosition);
        // Stored last: if an inner part runs out of memory, the value is left without an aggregate
        // instead of with a half-filled one.
        oValue.fRef = std::move(aggregate);
    }
}

// Carries out the language's assignment. Arrays and records are values, so the target ends up with
// storage of its own; objects, Variants and procedure values are references, so both sides then
// share one. Just the part of the slot that the kind uses is written, and the rest of the target
// stays as it was.
void CopyValue(const TScriptType& iType, TScriptValue& oTarget, const TScriptValue& iSource) {
    switch (iType.fKind) {
    case TScriptTypeKind::tkInteger:
    case TScriptTypeKind::tkBoolean:
    case TScriptTypeKind::tkChar:
        oTarget.fInt = iSource.fInt;
        return;
    case TScriptTypeKind::tkFloat:
        oTarget.fFloat = iSource.fFloat;
        return;
    case TScriptTypeKind::tkString:
    case TScriptTypeKind::tkSet:
        oTarget.fString = iSource.fString;
        return;
    case TScriptTypeKind::tkVariant:
    case TScriptTypeKind::tkInterface:
    case TScriptTypeKind::tkNil:
    case TScriptTypeKind::tkPointer:
    case TScriptTypeKind::tkProcedure:
    case TScriptTypeKind::tkClass:
        oTarget.fRef = iSource.fRef;
        return;
    case TScriptTypeKind::tkRecord:
    case TScriptTypeKind::tkStaticArray:
        // Both sides already are the same storage, as in r := r, so there is nothing to copy.
        if (oTarget.fRef == iSource.fRef && oTarget.fRef)
            return;
        if (!iSource.fRef) {
            // A source that has no storage yet stands for its starting value. The target is reset
            // to that and goes on counting in the counter it had, if it had one.
            InitValue(iType, oTarget, oTarget.fRef ? Aggregate(oTarget).fMemory : TScriptMemoryPtr());
        } else if (!oTarget.fRef) {
            oTarget.fRef = Clone(iType, Aggregate(iSource));
        } else {
            // In place, so that var parameters naming the target's parts stay in it.
            TScriptAggregate& target = Aggregate(oTarget);
            const TScriptAggregate& source = Aggregate(iSource);
            for (size_t i = 0; i < target.fItems.size() && i < source.fItems.size(); ++i)
                CopyItem(iType.fKind == TScriptTypeKind::tkRecord ? *iType.fFields[i].fType : *iType.fElement,
                         target, i, source.fItems[i]);
        }
        return;
    case TScriptTypeKind::tkDynArray:
        // Unlike a record, the target gets a new aggregate, since the lengths may differ. A
        // pointer kept into the old one still reaches the old items and not the new ones. Nil is
        // copied as nil.
        if (iSource.fRef)
            oTarget.fRef = Clone(iType, Aggregate(iSource));
        else
            oTarget.fRef.reset();
        return;
    case TScriptTypeKind::tkVoid:
        return;
    }
}

// --- Expressions ---------------------------------------------------------------------

qint64 TScriptExpr::EvalInt(TScriptExec& ioExec) {
    // The typed methods fall back on EvalValue, and EvalValue on them. A node class must therefore
    // override at least one side for its type's kind, or the two call each other without end.
    TScriptValue value;
    EvalValue(ioExec, value);
    return value.fInt;
}

double TScriptExpr::EvalFloat(TScriptExec& ioExec) {
    TScriptValue value;
    EvalValue(ioExec, value);
    return value.fFloat;
}

QString TScriptExpr::EvalString(TScriptExec& ioExec) {
    TScriptValue value;
    EvalValue(ioExec, value);
    return value.fString;
}

// Serves nodes that override a typed method. Kinds that are held by reference have no typed
// method, so a node with such a type must bring its own EvalValue.
void TScriptExpr::EvalValue(TScriptExec& ioExec, TScriptValue& oValue) {
    switch (fType->fKind) {
    case TScriptTypeKind::tkInteger:
    case TScriptTypeKind::tkBoolean:
    case TScriptTypeKind::tkChar:
        oValue.fInt = EvalInt(ioExec);
        return;
    case TScriptTypeKind::tkFloat:
        oValue.fFloat = EvalFloat(ioExec);
        return;
    case TScriptTypeKind::tkString:
    case TScriptTypeKind::tkSet:
        oValue.fString = EvalString(ioExec);
        return;
    default:
        ScriptFail(fPosition, QStringLiteral("Internal error: no value"));
    }
}

// Null says that the expression is no variable. Classes that stand for a place in storage override
// this.
TScriptValue* TScriptExpr::Ref(TScriptExec&, std::shared_ptr<void>*) {
    return nullptr;
}

// The value word of an ordinary slot. Items of word arrays have no slot, so the member classes
// override this as well.
qint64* TScriptExpr::WordRef(TScriptExec& ioExec, std::shared_ptr<void>* oKeep) {
    TScriptValue* slot = Ref(ioExec, oKeep);
    return slot ? &slot->fInt : nullptr;
}

namespace {

// An element of an array of words has its value word and no slot: asking for one is a fault
// of the compiler's.
// The slot and the value word of a member, found by the Locate of its own class.
template <class TMember>
TScriptValue* SlotOf(TMember& ioMember, TScriptExec& ioExec, std::shared_ptr<void>* oKeep) {
    if (ioMember.fWords)
        ScriptFail(ioMember.fPosition,
                   QStringLiteral("Internal error: an element of plain values has no slot"));
    size_t offset = 0;
    TScriptAggregate& aggregate = ioMember.Locate(ioExec, oKeep, offset);
    return &aggregate.fItems[offset];
}

// Answers for both ways of storage, so code that reads or writes a plain value through a word
// pointer need not know which one the array has.
template <class TMember>
qint64* WordOf(TMember& ioMember, TScriptExec& ioExec, std::shared_ptr<void>* oKeep) {
    size_t offset = 0;
    TScriptAggregate& aggregate = ioMember.Locate(ioExec, oKeep, offset);
    return ioMember.fWords ? &aggregate.fWords[offset] : &aggregate.fItems[offset].fInt;
}

} // namespace

TScriptValue* TMemberExpr::Ref(TScriptExec& ioExec, std::shared_ptr<void>* oKeep) {
    return SlotOf(*this, ioExec, oKeep);
}

qint64* TMemberExpr::WordRef(TScriptExec& ioExec, std::shared_ptr<void>* oKeep) {
    return WordOf(*this, ioExec, oKeep);
}

TScriptAggregate& TMemberExpr::Locate(TScriptExec& ioExec, std::shared_ptr<void>* oKeep, size_t& oOffset) {
    // The index first: it may run code that replaces the aggregate.
    qint64 index = 0;
    // A field number of 0 or more names a record's field; a negative one means an array item, and
    // then fIndex is set.
    if (fField < 0)
        index = fIndex->EvalInt(ioExec);
    TScriptValue* base = fBase->Ref(ioExec, nullptr);
    const TScriptType& baseType = *fBase->fType;
    // A nil dynamic array has length 0, so no index fits it. A record or static array without
    // storage gets it on first use, in the variable itself, so that a write through the result
    // stays there.
    if (!base->fRef) {
        if (baseType.fKind == TScriptTypeKind::tkDynArray)
            ScriptFail(fPosition, QStringLiteral("Index %1 out of range 0..-1").arg(index));
        InitValue(baseType, *base, ioExec.fMemory, fPosition);
    }
    TScriptAggregate& aggregate = Aggregate(*base);
    // Gives the caller a share in the storage. The slot found here then outlives a SetLength or an
    // assignment that gives the variable a new aggregate.
    if (oKeep)
        *oKeep = base->fRef;
    if (fField >= 0) {
        oOffset = static_cast<size_t>(fField);
        return aggregate;
    }
    const qint64 low = baseType.fKind == TScriptTypeKind::tkStaticArray ? baseType.fLow : 0;
    // The distance from the low bound, taken unsigned so that an extreme index cannot overflow.
    // For array[5..9], index 7 gives 2; index 4 gives -1 and index 10 gives 5, and both fail
    // against the count of 5.
    const qint64 offset = static_cast<qint64>(static_cast<quint64>(index) - static_cast<quint64>(low));
    const auto count = static_cast<qint64>(aggregate.Count());
    if (offset < 0 || offset >= count)
        ScriptFail(fPosition,
                   QStringLiteral("Index %1 out of range %2..%3").arg(index).arg(low).arg(low + count - 1));
    oOffset = static_cast<size_t>(offset);
    return aggregate;
}

// The way for a base that is no variable, such as a function's result. The base is evaluated into
// a local value that owns the storage until this returns, so the item is copied out and no pointer
// to it leaves.
void TMemberExpr::ReadValue(TScriptExec& ioExec, TScriptValue& oValue) {
    qint64 index = 0;
    if (fField < 0)
        index = fIndex->EvalInt(ioExec);
    TScriptValue base;
    fBase->EvalValue(ioExec, base);
    const TScriptType& baseType = *fBase->fType;
    if (!base.fRef) {
        if (baseType.fKind == TScriptTypeKind::tkDynArray)
            ScriptFail(fPosition, QStringLiteral("Index %1 out of range 0..-1").arg(index));
        InitValue(baseType, base, ioExec.fMemory, fPosition);
    }
    const TScriptAggregate& aggregate = Aggregate(base);
    if (fField >= 0) {
        oValue = aggregate.fItems[static_cast<size_t>(fField)];
        return;
    }
    const qint64 low = baseType.fKind == TScriptTypeKind::tkStaticArray ? baseType.fLow : 0;
    const qint64 offset = static_cast<qint64>(static_cast<quint64>(index) - static_cast<quint64>(low));
    const auto count = static_cast<qint64>(aggregate.Count());
    if (offset < 0 || offset >= count)
        ScriptFail(fPosition,
                   QStringLiteral("Index %1 out of range %2..%3").arg(index).arg(low).arg(low + count - 1));
    if (fWords)
        oValue = TScriptValue::Int(aggregate.fWords[static_cast<size_t>(offset)]);
    else
        oValue = aggregate.fItems[static_cast<size_t>(offset)];
}

// With a variable as base the item is read where it stands. Otherwise the base has no slot to ask
// for and must be evaluated whole.
void TMemberExpr::EvalValue(TScriptExec& ioExec, TScriptValue& oValue) {
    if (fBase->IsVariable())
        TVariableExpr::EvalValue(ioExec, oValue);
    else
        ReadValue(ioExec, oValue);
}

qint64 TMemberExpr::EvalInt(TScriptExec& ioExec) {
    if (fBase->IsVariable())
        return *WordRef(ioExec, nullptr);
    TScriptValue value;
    ReadValue(ioExec, value);
    return value.fInt;
}

// The word holds the bits of the double, not a whole number, so they are reinterpreted and not
// converted: 1.0 is kept as $3FF0000000000000.
double TMemberExpr::EvalFloat(TScriptExec& ioExec) {
    if (fBase->IsVariable())
        return std::bit_cast<double>(*WordRef(ioExec, nullptr));
    TScriptValue value;
    ReadValue(ioExec, value);
    return value.fFloat;
}

QString TMemberExpr::EvalString(TScriptExec& ioExec) {
    if (fBase->IsVariable())
        return Ref(ioExec, nullptr)->fString;
    TScriptValue value;
    ReadValue(ioExec, value);
    return value.fString;
}

// Picks the node for base[index]. A dynamic array in a plain local or global variable gets a
// TElementExpr, which reaches the slot directly; other bases get the general TMemberExpr.
std::unique_ptr<TMemberExpr> TElementExpr::Of(TScriptTypePtr iType, TScriptPosition iPosition,
                                              TScriptExprPtr iBase, TScriptExprPtr iIndex) {
    // typeid asks for the exact class, where a dynamic_cast would also accept derived classes,
    // which may find their value in another way.
    const bool local = typeid(*iBase) == typeid(TLocalExpr);
    if (iBase->fType->fKind != TScriptTypeKind::tkDynArray ||
        (!local && typeid(*iBase) != typeid(TGlobalExpr)))
        return std::make_unique<TMemberExpr>(std::move(iType), std::move(iPosition), std::move(iBase), -1,
                                             std::move(iIndex));
    // Read before iBase is moved into the new node, as the pointer is empty afterwards.
    const qint32 slot =
        local ? static_cast<const TLocalExpr&>(*iBase).fSlot : static_cast<const TGlobalExpr&>(*iBase).fSlot;
    std::unique_ptr<TElementExpr> element(
        new TElementExpr(std::move(iType), std::move(iPosition), std::move(iBase), -1, std::move(iIndex)));
    element->fLocal = local;
    element->fSlot = slot;
    // Looked up through the new node, because iIndex has been moved into it. An index that is a
    // plain variable is noted by its place and slot number.
    const TScriptExpr& index = *element->fIndex;
    if (typeid(index) == typeid(TLocalExpr)) {
        element->fIndexPlace = TIndexPlace::ipLocal;
        element->fIndexSlot = static_cast<const TLocalExpr&>(index).fSlot;
    } else if (typeid(index) == typeid(TGlobalExpr)) {
        element->fIndexPlace = TIndexPlace::ipGlobal;
        element->fIndexSlot = static_cast<const TGlobalExpr&>(index).fSlot;
    }
    return element;
}

TScriptAggregate& TElementExpr::Locate(TScriptExec& ioExec, std::shared_ptr<void>* oKeep, size_t& oOffset) {
    // The index comes first, as in the general case: computing it may run script code that resizes
    // this very array. After it the slot is read with no script code in between.
    const qint64 index = Index(ioExec);
    const TScriptValue& base = fLocal ? ioExec.fFrame[fSlot] : (*ioExec.fGlobals)[static_cast<size_t>(fSlot)];
    if (!base.fRef)
        ScriptFail(fPosition, QStringLiteral("Index %1 out of range 0..-1").arg(index));
    TScriptAggregate& aggregate = Aggregate(base);
    if (oKeep)
        *oKeep = base.fRef;
    // A dynamic array starts at 0, so the index is the offset itself and no low bound is
    // subtracted.
    const auto count = static_cast<qint64>(aggregate.Count());
    if (index < 0 || index >= count)
        ScriptFail(fPosition, QStringLiteral("Index %1 out of range 0..%2").arg(index).arg(count - 1));
    oOffset = static_cast<size_t>(index);
    return aggregate;
}

TScriptValue* TElementExpr::Ref(TScriptExec& ioExec, std::shared_ptr<void>* oKeep) {
    return SlotOf(*this, ioExec, oKeep);
}

qint64* TElementExpr::WordRef(TScriptExec& ioExec, std::shared_ptr<void>* oKeep) {
    return WordOf(*this, ioExec, oKeep);
}

// Characters count from 1 and are UTF-16 units: for 'abc', index 1 gives 97. Index 0 and an index
// past the length fail, so an empty text has no valid index.
qint64 TCharAtExpr::EvalInt(TScriptExec& ioExec) {
    const qint64 index = fIndex->EvalInt(ioExec);
    if (fString->IsVariable()) {
        // A variable's text is read by reference, which spares a copy for each character. The
        // index has been evaluated by now, so nothing runs that could change the text in between.
        const QString& text = fString->Ref(ioExec, nullptr)->fString;
        if (index < 1 || index > text.size())
            ScriptFail(fPosition, QStringLiteral("Index %1 out of range 1..%2").arg(index).arg(text.size()));
        return text.at(index - 1).unicode();
    }
    const QString text = fString->EvalString(ioExec);
    if (index < 1 || index > text.size())
        ScriptFail(fPosition, QStringLiteral("Index %1 out of range 1..%2").arg(index).arg(text.size()));
    return text.at(index - 1).unicode();
}

// Negation wraps, so the lowest qint64 stays itself. For a Boolean, not swaps 0 and 1; for whole
// numbers it flips the bits, and not 0 is -1.
qint64 TUnaryExpr::EvalInt(TScriptExec& ioExec) {
    const qint64 value = fOperand->EvalInt(ioExec);
    if (fOp == TScriptOp::opNeg)
        return Wrap(0 - static_cast<quint64>(value));
    if (fType->fKind == TScriptTypeKind::tkBoolean)
        return value == 0 ? 1 : 0;
    return ~value;
}

double TUnaryExpr::EvalFloat(TScriptExec& ioExec) {
    return -fOperand->EvalFloat(ioExec);
}

namespace {

// Whole-number arithmetic and bit operations, wrapping on overflow.
[[gnu::always_inline]] inline qint64 ApplyInt(TScriptOp iOp, qint64 iLeft, qint64 iRight,
                                              const TScriptPosition& iPosition) {
    const auto uleft = static_cast<quint64>(iLeft);
    const auto uright = static_cast<quint64>(iRight);
    switch (iOp) {
    case TScriptOp::opAdd:
        return Wrap(uleft + uright);
    case TScriptOp::opSub:
        return Wrap(uleft - uright);
    case TScriptOp::opMul:
        return Wrap(uleft * uright);
    case TScriptOp::opIntDiv:
        if (iRight == 0)
            ScriptFail(iPosition, QStringLiteral("Division by zero"));
        // The lowest qint64 divided by -1 does not fit and may stop the process on some
        // processors. Dividing by -1 is therefore a wrapping negation, and the remainder below is
        // plainly 0.
        if (iRight == -1)
            return Wrap(0 - uleft);
        // Rounds toward zero: -7 div 2 is -3. The remainder takes the sign of the left side, so -7
        // mod 3 is -1.
        return iLeft / iRight;
    case TScriptOp::opMod:
        if (iRight == 0)
            ScriptFail(iPosition, QStringLiteral("Division by zero"));
        if (iRight == -1)
            return 0;
        return iLeft % iRight;
    case TScriptOp::opAnd:
        return iLeft & iRight;
    case TScriptOp::opOr:
        return iLeft | iRight;
    case TScriptOp::opXor:
        return iLeft ^ iRight;
    case TScriptOp::opShl:
        // A shift by 64 or more is undefined in C++, so just the low six bits of the count are
        // used: 1 shl 64 is 1 shl 0, which is 1.
        return Wrap(uleft << (uright & 63));
    case TScriptOp::opShr:
        // Done on the unsigned value, so zeros come in from the left: -1 shr 63 is 1, not -1.
        return Wrap(uleft >> (uright & 63));
    default:
        ScriptFail(iPosition, QStringLiteral("Internal error: operator"));
    }
}

// One class for each operator, so that evaluating one is the two sides and the operation
// without a choice between operators.
template <TScriptOp tOp>
class TIntBinaryOf final : public TIntBinaryExpr {
public:
    using TIntBinaryExpr::TIntBinaryExpr;
    qint64 EvalInt(TScriptExec& ioExec) override {
        // Held in a variable of its own because C++ leaves open in which order arguments are
        // evaluated, and a function on one side may change what the other side reads.
        const qint64 left = fLeft->EvalInt(ioExec);
        return ApplyInt(tOp, left, fRight->EvalInt(ioExec), fPosition);
    }
};

// The same with a constant right side, which is kept instead of asked for. A whole-number
// division or remainder by a power of two is a shift or a mask, rounded toward zero as the
// division is (the right side of i div 2 and i mod 16 is such a constant most often).
template <TScriptOp tOp>
class TIntConstBinaryOf final : public TIntBinaryExpr {
public:
    using TIntBinaryExpr::TIntBinaryExpr;
    qint64 EvalInt(TScriptExec& ioExec) override {
        const qint64 left = fLeft->EvalInt(ioExec);
        if constexpr (tOp == TScriptOp::opIntDiv || tOp == TScriptOp::opMod) {
            // fShift stays 0 for a divisor that is no power of two above 1. Such a divisor, 0
            // among them, goes to ApplyInt, which also reports the division by zero.
            if (fShift > 0) {
                // Toward zero: a negative left side is moved up by the divisor less one.
                const qint64 bias = (left >> 63) & fMask;
                // Traced for -7 and divisor 4, with shift 2 and mask 3: the bias is 3, -7 + 3 =
                // -4, and -4 >> 2 = -1. The remainder is -7 - (-4) = -3. For 7 the bias is 0,
                // which gives 1 and 3.
                const qint64 quotient =
                    Wrap(static_cast<quint64>(left) + static_cast<quint64>(bias)) >> fShift;
                if constexpr (tOp == TScriptOp::opIntDiv)
                    return quotient;
                else
                    return Wrap(static_cast<quint64>(left) - (static_cast<quint64>(quotient) << fShift));
            }
        }
        return ApplyInt(tOp, left, fValue, fPosition);
    }
    // The constant's value, copied out of fRight. The node still owns fRight but does not evaluate
    // it.
    qint64 fValue = 0;
    // For a divisor 2^fShift (fShift > 0): fShift and the divisor less one.
    qint32 fShift = 0;
    qint64 fMask = 0;
};

// Rebuilds a node as the class made for its operator. The two sides are moved out of ioFrom, so
// ioFrom must not be evaluated afterwards.
template <TScriptOp tOp>
TScriptExprPtr MakeIntBinary(TIntBinaryExpr& ioFrom) {
    if (typeid(*ioFrom.fRight) == typeid(TConstExpr)) {
        // Must be read before the right side is moved away in the next statement.
        const qint64 value = static_cast<const TConstExpr&>(*ioFrom.fRight).fValue.fInt;
        auto binary = std::make_unique<TIntConstBinaryOf<tOp>>(
            ioFrom.fType, ioFrom.fPosition, ioFrom.fOp, std::move(ioFrom.fLeft), std::move(ioFrom.fRight));
        // The constructor does not take fDepth, so it is carried over by hand, here and in the
        // other branches that replace a node.
        binary->fDepth = ioFrom.fDepth;
        binary->fValue = value;
        // For 16 this sets shift 4 and mask 15. A divisor of 1 is left out because its shift would
        // be 0, which means no shift at all; negative values fail the first test.
        if (value > 1 && std::has_single_bit(static_cast<quint64>(value))) {
            binary->fShift = std::countr_zero(static_cast<quint64>(value));
            binary->fMask = value - 1;
        }
        return binary;
    }
    auto binary = std::make_unique<TIntBinaryOf<tOp>>(ioFrom.fType, ioFrom.fPosition, ioFrom.fOp,
                                                      std::move(ioFrom.fLeft), std::move(ioFrom.fRight));
    binary->fDepth = ioFrom.fDepth;
    return binary;
}

// iExpr as a node of its operator's own class; nullptr for an operator without one.
TScriptExprPtr IntBinaryOf(TIntBinaryExpr& ioFrom) {
    switch (ioFrom.fOp) {
    case TScriptOp::opAdd:
        return MakeIntBinary<TScriptOp::opAdd>(ioFrom);
    case TScriptOp::opSub:
        return MakeIntBinary<TScriptOp::opSub>(ioFrom);
    case TScriptOp::opMul:
        return MakeIntBinary<TScriptOp::opMul>(ioFrom);
    case TScriptOp::opIntDiv:
        return MakeIntBinary<TScriptOp::opIntDiv>(ioFrom);
    case TScriptOp::opMod:
        return MakeIntBinary<TScriptOp::opMod>(ioFrom);
    case TScriptOp::opAnd:
        return MakeIntBinary<TScriptOp::opAnd>(ioFrom);
    case TScriptOp::opOr:
        return MakeIntBinary<TScriptOp::opOr>(ioFrom);
    case TScriptOp::opXor:
        return MakeIntBinary<TScriptOp::opXor>(ioFrom);
    case TScriptOp::opShl:
        return MakeIntBinary<TScriptOp::opShl>(ioFrom);
    case TScriptOp::opShr:
        return MakeIntBinary<TScriptOp::opShr>(ioFrom);
    default:
        // Nothing has been moved out of ioFrom in this case, so the caller can go on using it.
        return nullptr;
    }
}

} // namespace

// Chooses the operator at run time. It serves nodes that have not been replaced by an operator's
// own class, such as the temporary ones that Variant arithmetic makes.
qint64 TIntBinaryExpr::EvalInt(TScriptExec& ioExec) {
    const qint64 left = fLeft->EvalInt(ioExec);
    return ApplyInt(fOp, left, fRight->EvalInt(ioExec), fPosition);
}

double TFloatBinaryExpr::EvalFloat(TScriptExec& ioExec) {
    const double left = fLeft->EvalFloat(ioExec);
    const double right = fRight->EvalFloat(ioExec);
    switch (fOp) {
    case TScriptOp::opAdd:
        return left + right;
    case TScriptOp::opSub:
        return left - right;
    case TScriptOp::opMul:
        return left * right;
    case TScriptOp::opDiv:
        // Division by zero is an error of the script and does not give an infinity. Negative zero
        // compares equal to 0 and is refused as well.
        if (right == 0)
            ScriptFail(fPosition, QStringLiteral("Division by zero"));
        return left / right;
    default:
        ScriptFail(fPosition, QStringLiteral("Internal error: operator"));
    }
}

namespace {

// Shared by whole numbers, doubles, texts and pointers. An operator that compares nothing answers
// false. With NaN on a side, <> is true and the other comparisons are false.
template <class T>
bool Compare(TScriptOp iOp, const T& iLeft, const T& iRight) {
    switch (iOp) {
    case TScriptOp::opEq:
        return iLeft == iRight;
    case TScriptOp::opNe:
        return iLeft != iRight;
    case TScriptOp::opLt:
        return iLeft < iRight;
    case TScriptOp::opLe:
        return iLeft <= iRight;
    case TScriptOp::opGt:
        return iLeft > iRight;
    case TScriptOp::opGe:
        return iLeft >= iRight;
    default:
        return false;
    }
}

} // namespace

// fOperands, the kind in which the two sides are compared, decides how they are evaluated; the
// node's own result is 0 or 1.
qint64 TCompareExpr::EvalInt(TScriptExec& ioExec) {
    switch (fOperands) {
    case TScriptTypeKind::tkFloat:
        return Compare(fOp, fLeft->EvalFloat(ioExec), fRight->EvalFloat(ioExec));
    case TScriptTypeKind::tkString: {
        // Texts compare by their UTF-16 units, so upper and lower case differ: 'B' comes before
        // 'a'.
        const QString left = fLeft->EvalString(ioExec);
        return Compare(fOp, left, fRight->EvalString(ioExec));
    }
    case TScriptTypeKind::tkSet: {
        // = and <> compare the members; <= is "is a subset of", >= "contains".
        const QString left = ScriptSetNormal(fLeft->EvalString(ioExec));
        const QString right = ScriptSetNormal(fRight->EvalString(ioExec));
        bool subset = true;
        bool superset = true;
        // Works through the 16-bit units of both sets and relies on ScriptSetNormal giving them
        // the same length. [2] has bits 4 and [1, 2] bits 6: 4 & ~6 is 0, so the first is a subset
        // of the second; 6 & ~4 is 2, so it does not contain it.
        for (qsizetype i = 0; i < left.size(); ++i) {
            const char16_t l = left.at(i).unicode();
            const char16_t r = right.at(i).unicode();
            subset = subset && (l & ~r) == 0;
            superset = superset && (r & ~l) == 0;
        }
        switch (fOp) {
        case TScriptOp::opEq:
            return subset && superset;
        case TScriptOp::opNe:
            return !(subset && superset);
        case TScriptOp::opLe:
            return subset;
        default:
            return superset;
        }
    }
    case TScriptTypeKind::tkInterface:
    case TScriptTypeKind::tkNil:
    case TScriptTypeKind::tkPointer:
    case TScriptTypeKind::tkProcedure:
    case TScriptTypeKind::tkDynArray: {
        // Compares identity, not contents: two dynamic arrays with equal items in separate storage
        // are unequal, while two nil values are equal. The locals keep both objects alive until
        // the pointers have been compared.
        TScriptValue left;
        TScriptValue right;
        fLeft->EvalValue(ioExec, left);
        fRight->EvalValue(ioExec, right);
        return Compare(fOp, left.fRef.get(), right.fRef.get());
    }
    default: {
        const qint64 left = fLeft->EvalInt(ioExec);
        return Compare(fOp, left, fRight->EvalInt(ioExec));
    }
    }
}

namespace {

using TOperand = TIntSlotExpr::TOperand;

// One class for each shape and operator, so that evaluation is one call without a choice.
template <TOperand tA, TOperand tB, TScriptOp tOp>
class TIntSlotExprOf final : public TIntSlotExpr {
public:
    using TIntSlotExpr::TIntSlotExpr;
    qint64 EvalInt(TScriptExec& ioExec) override {
        // The operands are read straight from their slots, without a call of a child node. The
        // left side is not a constant here, so the 0 merely fills the parameter; the right side
        // may be one, and fBValue holds its value.
        const qint64 a = Read<tA>(ioExec, fA, 0);
        const qint64 b = Read<tB>(ioExec, fB, fBValue);
        if constexpr (tOp == TScriptOp::opAdd)
            return Wrap(static_cast<quint64>(a) + static_cast<quint64>(b));
        else if constexpr (tOp == TScriptOp::opSub)
            return Wrap(static_cast<quint64>(a) - static_cast<quint64>(b));
        else
            return Compare(tOp, a, b);
    }
};

// The variable's place, when iExpr is a plain variable of the frame or of the globals.
std::optional<TOperand> PlainVariable(const TScriptExpr& iExpr, qint32& oSlot) {
    // Asks for the exact class, as a derived one may keep its value elsewhere. oSlot is written
    // just when a place is answered.
    if (typeid(iExpr) == typeid(TLocalExpr)) {
        oSlot = static_cast<const TLocalExpr&>(iExpr).fSlot;
        return TOperand::okLocal;
    }
    if (typeid(iExpr) == typeid(TGlobalExpr)) {
        oSlot = static_cast<const TGlobalExpr&>(iExpr).fSlot;
        return TOperand::okGlobal;
    }
    return std::nullopt;
}

// The side as an operand read in place, when it is a plain ordinal variable or a constant.
std::optional<TOperand> SlotOperand(const TScriptExpr& iExpr, bool iConstant, qint32& oSlot, qint64& oValue) {
    // Other kinds are turned away first, because the operand is read as a whole number from its
    // slot. A Double's word would come out as its bits.
    const TScriptTypeKind kind = iExpr.fType->fKind;
    if (kind != TScriptTypeKind::tkInteger && kind != TScriptTypeKind::tkBoolean &&
        kind != TScriptTypeKind::tkChar)
        return std::nullopt;
    if (const auto variable = PlainVariable(iExpr, oSlot))
        return variable;
    // iConstant says whether this side may be a constant; TIntSlotExpr::Of allows that for the
    // right side alone.
    if (iConstant && typeid(iExpr) == typeid(TConstExpr)) {
        oValue = static_cast<const TConstExpr&>(iExpr).fValue.fInt;
        return TOperand::okConstant;
    }
    return std::nullopt;
}

// Two plain string variables compared where they stand, without copies of their texts.
template <TOperand tA, TOperand tB>
class TStringSlotCompareExpr final : public TIntSlotExpr {
public:
    using TIntSlotExpr::TIntSlotExpr;
    qint64 EvalInt(TScriptExec& ioExec) override {
        // Both references point into live slots. That holds because the comparison runs no script
        // code.
        return Compare(fOp, Text<tA>(ioExec, fA), Text<tB>(ioExec, fB));
    }

private:
    template <TOperand tKind>
    static const QString& Text(const TScriptExec& iExec, qint32 iSlot) {
        if constexpr (tKind == TOperand::okLocal)
            return iExec.fFrame[iSlot].fString;
        else
            return (*iExec.fGlobals)[static_cast<size_t>(iSlot)].fString;
    }
};

// Turns the places known at run time into template arguments. PlainVariable answers local or
// global, so these four combinations are complete. The caller still has to set the slot numbers
// and fDepth.
std::unique_ptr<TIntSlotExpr> MakeStringCompare(TCompareExpr& ioFrom, TOperand iA, TOperand iB) {
    auto make = [&]<TOperand tA, TOperand tB>() -> std::unique_ptr<TIntSlotExpr> {
        return std::make_unique<TStringSlotCompareExpr<tA, tB>>(
            ioFrom.fType, ioFrom.fPosition, ioFrom.fOp, std::move(ioFrom.fLeft), std::move(ioFrom.fRight),
            TScriptTypeKind::tkString);
    };
    if (iA == TOperand::okLocal)
        return iB == TOperand::okLocal ? make.template operator()<TOperand::okLocal, TOperand::okLocal>()
                                       : make.template operator()<TOperand::okLocal, TOperand::okGlobal>();
    return iB == TOperand::okLocal ? make.template operator()<TOperand::okGlobal, TOperand::okLocal>()
                                   : make.template operator()<TOperand::okGlobal, TOperand::okGlobal>();
}

template <TOperand tA, TOperand tB>
std::unique_ptr<TIntSlotExpr> MakeSlotExpr(TIntBinaryExpr& ioFrom) {
    auto make = [&]<TScriptOp tOp>() -> std::unique_ptr<TIntSlotExpr> {
        return std::make_unique<TIntSlotExprOf<tA, tB, tOp>>(
            ioFrom.fType, ioFrom.fPosition, ioFrom.fOp, std::move(ioFrom.fLeft), std::move(ioFrom.fRight),
            TScriptTypeKind::tkInteger);
    };
    switch (ioFrom.fOp) {
    case TScriptOp::opAdd:
        return make.template operator()<TScriptOp::opAdd>();
    case TScriptOp::opSub:
        return make.template operator()<TScriptOp::opSub>();
    case TScriptOp::opEq:
        return make.template operator()<TScriptOp::opEq>();
    case TScriptOp::opNe:
        return make.template operator()<TScriptOp::opNe>();
    case TScriptOp::opLt:
        return make.template operator()<TScriptOp::opLt>();
    case TScriptOp::opLe:
        return make.template operator()<TScriptOp::opLe>();
    case TScriptOp::opGt:
        return make.template operator()<TScriptOp::opGt>();
    case TScriptOp::opGe:
        return make.template operator()<TScriptOp::opGe>();
    default:
        // Not reached from TIntSlotExpr::Of, whose switch lets through addition, subtraction and
        // the six comparisons.
        return nullptr;
    }
}

template <TOperand tA>
std::unique_ptr<TIntSlotExpr> MakeSlotExpr(TIntBinaryExpr& ioFrom, TOperand iB) {
    switch (iB) {
    case TOperand::okLocal:
        return MakeSlotExpr<tA, TOperand::okLocal>(ioFrom);
    case TOperand::okGlobal:
        return MakeSlotExpr<tA, TOperand::okGlobal>(ioFrom);
    case TOperand::okConstant:
        break;
    }
    return MakeSlotExpr<tA, TOperand::okConstant>(ioFrom);
}

} // namespace

// Exchanges a finished node for a quicker one of the same meaning, or gives it back as it is.
// Additions, subtractions and comparisons of plain variables, with a constant allowed on the
// right, become slot nodes. Other whole-number operations get their operator's class. The result
// replaces iExpr, whose sides may have been moved out.
TScriptExprPtr TIntSlotExpr::Of(TScriptExprPtr iExpr) {
    auto* binary = dynamic_cast<TIntBinaryExpr*>(iExpr.get());
    if (!binary)
        return iExpr;
    // True for the base class itself. Derived classes give fOp a meaning of their own and must not
    // be rebuilt as arithmetic.
    const bool arithmetic = typeid(*binary) == typeid(TIntBinaryExpr);
    // Any other shape of whole-number work: a node of its operator's own class.
    const auto general = [&]() {
        TScriptExprPtr of = arithmetic ? IntBinaryOf(*binary) : nullptr;
        return of ? std::move(of) : std::move(iExpr);
    };
    switch (binary->fOp) {
    case TScriptOp::opAdd:
    case TScriptOp::opSub:
        if (!arithmetic)
            return iExpr;
        break;
    case TScriptOp::opEq:
    case TScriptOp::opNe:
    case TScriptOp::opLt:
    case TScriptOp::opLe:
    case TScriptOp::opGt:
    case TScriptOp::opGe: {
        if (typeid(*binary) != typeid(TCompareExpr))
            return iExpr;
        const TScriptTypeKind operands = static_cast<TCompareExpr&>(*binary).fOperands;
        qint32 aSlot = 0, bSlot = 0;
        const auto a = PlainVariable(*binary->fLeft, aSlot);
        const auto b = PlainVariable(*binary->fRight, bSlot);
        // The sides' own types are tested besides fOperands, since the comparison will read
        // fString straight from both slots.
        if (operands == TScriptTypeKind::tkString && a && b &&
            binary->fLeft->fType->fKind == TScriptTypeKind::tkString &&
            binary->fRight->fType->fKind == TScriptTypeKind::tkString) {
            const qint32 depth = binary->fDepth;
            std::unique_ptr<TIntSlotExpr> compare =
                MakeStringCompare(static_cast<TCompareExpr&>(*binary), *a, *b);
            compare->fDepth = depth;
            compare->fA = aSlot;
            compare->fB = bSlot;
            return compare;
        }
        // Comparisons of doubles, sets, references and the remaining texts keep their node.
        if (operands != TScriptTypeKind::tkInteger && operands != TScriptTypeKind::tkBoolean &&
            operands != TScriptTypeKind::tkChar)
            return iExpr;
        break;
    }
    default:
        return general();
    }
    qint32 aSlot = 0, bSlot = 0;
    qint64 aValue = 0, bValue = 0;
    // A constant is refused on the left: i + 1 becomes a slot node, while 1 + i goes to the
    // addition's own class.
    const auto a = SlotOperand(*binary->fLeft, false, aSlot, aValue);
    const auto b = SlotOperand(*binary->fRight, true, bSlot, bValue);
    if (!a || !b)
        return general();
    const qint32 depth = binary->fDepth;
    std::unique_ptr<TIntSlotExpr> slot = *a == TOperand::okLocal
                                             ? MakeSlotExpr<TOperand::okLocal>(*binary, *b)
                                             : MakeSlotExpr<TOperand::okGlobal>(*binary, *b);
    // The constructor does not know the slots, so they are filled in before the node is handed
    // out. fBValue matters just when the right side is a constant.
    slot->fDepth = depth;
    slot->fA = aSlot;
    slot->fB = bSlot;
    slot->fBValue = bValue;
    return slot;
}

// A set is a text used as bits: member m is bit m mod 16 of unit m div 16. Member 35 is therefore
// bit 3 of unit 2.
QString TSetExpr::EvalString(TScriptExec& ioExec) {
    QString set = ScriptSetNormal({});
    for (const auto& [from, to] : fRanges) {
        const qint64 low = from->EvalInt(ioExec);
        // An element without an upper end is a single member.
        const qint64 high = to ? to->EvalInt(ioExec) : low;
        // An empty range such as 5..3 adds nothing. It is skipped before the bounds are tested, so
        // it does not fail even with ends outside 0..255.
        if (low > high)
            continue;
        if (low < 0 || high >= cScriptSetMembers)
            ScriptFail(from->fPosition, QStringLiteral("Set member out of range 0..255"));
        for (qint64 member = low; member <= high; ++member)
            set[member / 16] =
                QChar(static_cast<char16_t>(set.at(member / 16).unicode() | (1u << (member % 16))));
    }
    return set;
}

// Plus is the union, minus the difference, and the remaining operator the intersection. [1, 2] -
// [2] works out as 6 & ~4 = 2, which is [1].
QString TSetBinaryExpr::EvalString(TScriptExec& ioExec) {
    QString left = ScriptSetNormal(fLeft->EvalString(ioExec));
    const QString right = ScriptSetNormal(fRight->EvalString(ioExec));
    for (qsizetype i = 0; i < left.size(); ++i) {
        const char16_t l = left.at(i).unicode();
        const char16_t r = right.at(i).unicode();
        const char16_t bits = fOp == TScriptOp::opAdd   ? (l | r)
                              : fOp == TScriptOp::opSub ? (l & ~r)
                                                        : (l & r);
        left[i] = QChar(bits);
    }
    return left;
}

QString TConcatExpr::EvalString(TScriptExec& ioExec) {
    QString left = fLeft->EvalString(ioExec);
    const QString right = fRight->EvalString(ioExec);
    // Tested on the sum of the lengths, before the joined text is made.
    if (left.size() + right.size() > ioExec.fLimits.fMaxStringLength)
        ScriptFail(fPosition, QStringLiteral("Out of string memory"));
    // Charged by length, so that joining long texts uses up more of the budget than joining short
    // ones.
    ioExec.Cost(left.size() + right.size(), fPosition);
    left += right;
    return left;
}

// An interface is handed through as the reference it is. The other conversions have a typed
// result, and the base class fetches it from the matching typed method.
void TConvertExpr::EvalValue(TScriptExec& ioExec, TScriptValue& oValue) {
    if (fConversion == TScriptConversion::scInterface)
        fOperand->EvalValue(ioExec, oValue);
    else
        TScriptExpr::EvalValue(ioExec, oValue);
}

// Works both ways: fToVariant boxes the operand, otherwise a Variant is unpacked to fType. An
// empty Variant is a null reference, which is also what nil becomes.
void TVariantExpr::EvalValue(TScriptExec& ioExec, TScriptValue& oValue) {
    if (!fToVariant) {
        oValue = Unbox(ioExec);
        return;
    }
    const TScriptType& from = *fOperand->fType;
    TScriptValue value;
    switch (from.fKind) {
    case TScriptTypeKind::tkNil:
        oValue.fRef.reset();
        return;
    case TScriptTypeKind::tkChar:
        // A Char is boxed as a text of one character, so the code that reads Variants needs no
        // case for that kind.
        value.fString = QString(QChar(static_cast<char16_t>(fOperand->EvalInt(ioExec))));
        oValue.fRef = MakeScriptVariant(TScriptTypeKind::tkString, std::move(value));
        return;
    case TScriptTypeKind::tkVariant:
        // Already a Variant: it is passed on as it is, not boxed a second time.
        fOperand->EvalValue(ioExec, oValue);
        return;
    default:
        fOperand->EvalValue(ioExec, value);
        oValue.fRef = MakeScriptVariant(from.fKind, std::move(value));
    }
}

qint64 TVariantExpr::EvalInt(TScriptExec& ioExec) {
    return Unbox(ioExec).fInt;
}

double TVariantExpr::EvalFloat(TScriptExec& ioExec) {
    return Unbox(ioExec).fFloat;
}

QString TVariantExpr::EvalString(TScriptExec& ioExec) {
    return Unbox(ioExec).fString;
}

// Converts what a Variant holds into fType, or fails with both type names. An empty Variant gives
// 0, False, an empty text or nil, but cannot become a Char. slot must live as long as variant,
// which points into what it holds.
TScriptValue TVariantExpr::Unbox(TScriptExec& ioExec) {
    TScriptValue slot;
    fOperand->EvalValue(ioExec, slot);
    const TScriptVariant* variant = ScriptVariantOf(slot);
    // tkVoid stands for an empty Variant below. Its branches leave result at its starting value.
    const TScriptTypeKind kind = variant ? variant->fKind : TScriptTypeKind::tkVoid;
    const TScriptValue none{};
    const TScriptValue& value = variant ? variant->fValue : none;
    const auto fail = [&]() {
        static const auto name = [](TScriptTypeKind iKind) {
            switch (iKind) {
            case TScriptTypeKind::tkInteger:
                return QStringLiteral("Integer");
            case TScriptTypeKind::tkFloat:
                return QStringLiteral("Double");
            case TScriptTypeKind::tkBoolean:
                return QStringLiteral("Boolean");
            case TScriptTypeKind::tkString:
                return QStringLiteral("String");
            case TScriptTypeKind::tkInterface:
                return QStringLiteral("Interface");
            default:
                return QStringLiteral("Empty");
            }
        };
        ScriptFail(fPosition, QStringLiteral("Could not convert variant of type (%1) into type (%2)")
                                  .arg(name(kind), fType->Describe()));
    };
    TScriptValue result;
    switch (fType->fKind) {
    case TScriptTypeKind::tkInteger:
        // A Double is rounded to the nearest whole number, halves to the even one: 2.5 gives 2 and
        // 3.5 gives 4. The bound of 9.2e18 lies just inside the range of qint64, beyond which the
        // cast would be undefined.
        if (kind == TScriptTypeKind::tkInteger || kind == TScriptTypeKind::tkBoolean)
            result.fInt = value.fInt;
        else if (kind == TScriptTypeKind::tkFloat && std::isfinite(value.fFloat) &&
                 std::abs(value.fFloat) < 9.2e18)
            result.fInt = static_cast<qint64>(std::nearbyint(value.fFloat));
        else if (kind == TScriptTypeKind::tkString) {
            bool ok = false;
            result.fInt = value.fString.trimmed().toLongLong(&ok);
            if (!ok)
                fail();
        } else if (kind != TScriptTypeKind::tkVoid)
            fail();
        // Applied last, whatever the value came from, so that it fits the target's whole-number
        // type.
        result.fInt = fType->Narrow(result.fInt);
        break;
    case TScriptTypeKind::tkFloat:
        if (kind == TScriptTypeKind::tkInteger || kind == TScriptTypeKind::tkBoolean)
            result.fFloat = static_cast<double>(value.fInt);
        else if (kind == TScriptTypeKind::tkFloat)
            result.fFloat = value.fFloat;
        else if (kind == TScriptTypeKind::tkString) {
            bool ok = false;
            // The C locale makes the decimal separator a point, whatever the settings of the
            // machine.
            result.fFloat = QLocale::c().toDouble(value.fString.trimmed(), &ok);
            if (!ok)
                fail();
        } else if (kind != TScriptTypeKind::tkVoid)
            fail();
        break;
    case TScriptTypeKind::tkBoolean:
        // A number other than 0 counts as True and is stored as 1. Of texts just true and false
        // are taken, in any letter case, and a Double is refused.
        if (kind == TScriptTypeKind::tkInteger || kind == TScriptTypeKind::tkBoolean)
            result.fInt = value.fInt != 0 ? 1 : 0;
        else if (kind == TScriptTypeKind::tkString &&
                 value.fString.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            result.fInt = 1;
        else if (kind == TScriptTypeKind::tkString &&
                 value.fString.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            result.fInt = 0;
        else if (kind != TScriptTypeKind::tkVoid)
            fail();
        break;
    case TScriptTypeKind::tkChar:
        // Just a text of exactly one character fits; an empty Variant and an empty text fail here.
        if (kind == TScriptTypeKind::tkString && value.fString.size() == 1)
            result.fInt = value.fString.at(0).unicode();
        else
            fail();
        break;
    case TScriptTypeKind::tkString:
        if (kind == TScriptTypeKind::tkInteger)
            result.fString = QString::number(value.fInt);
        else if (kind == TScriptTypeKind::tkFloat)
            result.fString = FloatText(value.fFloat);
        else if (kind == TScriptTypeKind::tkBoolean)
            result.fString = value.fInt != 0 ? QStringLiteral("True") : QStringLiteral("False");
        else if (kind == TScriptTypeKind::tkString)
            result.fString = value.fString;
        else if (kind != TScriptTypeKind::tkVoid)
            fail();
        break;
    case TScriptTypeKind::tkInterface:
        // An object must be confirmed by the type's fSupports, and a type without that function
        // refuses every object. A boxed nil passes without being asked.
        if (kind == TScriptTypeKind::tkInterface && value.fRef &&
            (!fType->fSupports || !fType->fSupports(value.fRef)))
            ScriptFail(fPosition, QStringLiteral("Interface not supported: %1").arg(fType->fName));
        if (kind == TScriptTypeKind::tkInterface)
            result.fRef = value.fRef;
        else if (kind != TScriptTypeKind::tkVoid)
            fail();
        break;
    default:
        fail();
    }
    return result;
}

namespace {

// A Variant's value as a number: its kind (Integer or Double) and value; a text is read as
// one, nothing is 0.
TScriptTypeKind VariantNumber(const TScriptVariant* iVariant, TScriptValue& oValue,
                              const TScriptPosition& iPosition) {
    // oValue is left untouched for an empty Variant, so the caller has to pass one that is still
    // zero.
    if (!iVariant)
        return TScriptTypeKind::tkInteger;
    switch (iVariant->fKind) {
    case TScriptTypeKind::tkInteger:
    case TScriptTypeKind::tkBoolean:
        oValue.fInt = iVariant->fValue.fInt;
        return TScriptTypeKind::tkInteger;
    case TScriptTypeKind::tkFloat:
        oValue.fFloat = iVariant->fValue.fFloat;
        return TScriptTypeKind::tkFloat;
    case TScriptTypeKind::tkString: {
        // The whole-number reading comes first: '12' is an Integer and '1.5' a Double, while 'abc'
        // fails below.
        const QString text = iVariant->fValue.fString.trimmed();
        bool ok = false;
        oValue.fInt = text.toLongLong(&ok);
        if (ok)
            return TScriptTypeKind::tkInteger;
        oValue.fFloat = QLocale::c().toDouble(text, &ok);
        if (ok)
            return TScriptTypeKind::tkFloat;
        break;
    }
    default:
        break;
    }
    ScriptFail(iPosition, QStringLiteral("Invalid variant operation"));
}

} // namespace

void TVariantBinaryExpr::EvalValue(TScriptExec& ioExec, TScriptValue& oValue) {
    // A type other than Variant means a comparison, whose 0 or 1 comes from EvalInt.
    if (fType->fKind != TScriptTypeKind::tkVariant) {
        oValue.fInt = EvalInt(ioExec);
        return;
    }
    TScriptValue leftSlot;
    TScriptValue rightSlot;
    fLeft->EvalValue(ioExec, leftSlot);
    fRight->EvalValue(ioExec, rightSlot);
    const TScriptVariant* left = ScriptVariantOf(leftSlot);
    const TScriptVariant* right = ScriptVariantOf(rightSlot);
    const auto isText = [](const TScriptVariant* iVariant) {
        return iVariant && iVariant->fKind == TScriptTypeKind::tkString;
    };
    TScriptValue result;
    // One text is enough: '2' + 3 joins to '23', while '2' * 3 reads the text as a number and
    // gives 6.
    if (fOp == TScriptOp::opAdd && (isText(left) || isText(right))) {
        // + with a text on either side joins texts.
        const auto text = [this, &ioExec](const TScriptValue& iSlot) {
            // A temporary node reuses the conversion rules of TVariantExpr, so a Double or Boolean
            // reads the same here as in an assignment to a String. An empty Variant joins as an
            // empty text.
            TVariantExpr read(fString, fPosition, std::make_unique<TConstExpr>(fType, fPosition, iSlot),
                              false);
            return read.EvalString(ioExec);
        };
        result.fString = text(leftSlot) + text(rightSlot);
        if (result.fString.size() > ioExec.fLimits.fMaxStringLength)
            ScriptFail(fPosition, QStringLiteral("Out of string memory"));
        oValue.fRef = MakeScriptVariant(TScriptTypeKind::tkString, std::move(result));
        return;
    }
    TScriptValue l;
    TScriptValue r;
    const TScriptTypeKind leftKind = VariantNumber(left, l, fPosition);
    const TScriptTypeKind rightKind = VariantNumber(right, r, fPosition);
    // Two whole numbers stay whole, except with /, whose result is a Double even when it divides
    // evenly.
    if (leftKind == TScriptTypeKind::tkInteger && rightKind == TScriptTypeKind::tkInteger &&
        fOp != TScriptOp::opDiv) {
        // Borrowed from the ordinary arithmetic, so that Variants wrap on overflow and fail on
        // division by zero just as Integers do.
        TIntBinaryExpr ints(fType, fPosition, fOp, std::make_unique<TConstExpr>(fType, fPosition, l),
                            std::make_unique<TConstExpr>(fType, fPosition, r));
        result.fInt = ints.EvalInt(ioExec);
        oValue.fRef = MakeScriptVariant(TScriptTypeKind::tkInteger, std::move(result));
        return;
    }
    // One Double makes the operation a Double one: 1 + 0.5 converts the 1 and gives 1.5.
    if (leftKind == TScriptTypeKind::tkInteger)
        l.fFloat = static_cast<double>(l.fInt);
    if (rightKind == TScriptTypeKind::tkInteger)
        r.fFloat = static_cast<double>(r.fInt);
    TFloatBinaryExpr floats(fType, fPosition, fOp, std::make_unique<TConstExpr>(fType, fPosition, l),
                            std::make_unique<TConstExpr>(fType, fPosition, r));
    result.fFloat = floats.EvalFloat(ioExec);
    oValue.fRef = MakeScriptVariant(TScriptTypeKind::tkFloat, std::move(result));
}

qint64 TVariantBinaryExpr::EvalInt(TScriptExec& ioExec) {
    TScriptValue leftSlot;
    TScriptValue rightSlot;
    fLeft->EvalValue(ioExec, leftSlot);
    fRight->EvalValue(ioExec, rightSlot);
    const TScriptVariant* left = ScriptVariantOf(leftSlot);
    const TScriptVariant* right = ScriptVariantOf(rightSlot);
    const auto text = [](const TScriptVariant* iVariant) {
        return iVariant && iVariant->fKind == TScriptTypeKind::tkString;
    };
    // Two texts compare as texts, and an empty Variant counts as an empty text beside a text or
    // another empty one. With a number on one side both are read as numbers: '10' > 9 is true,
    // though '10' > '9' is false.
    if ((text(left) || !left) && (text(right) || !right))
        return Compare(fOp, left ? left->fValue.fString : QString(),
                       right ? right->fValue.fString : QString());
    TScriptValue l;
    TScriptValue r;
    const TScriptTypeKind leftKind = VariantNumber(left, l, fPosition);
    const TScriptTypeKind rightKind = VariantNumber(right, r, fPosition);
    // Compared as whole numbers, because large ones would lose digits as doubles.
    if (leftKind == TScriptTypeKind::tkInteger && rightKind == TScriptTypeKind::tkInteger)
        return Compare(fOp, l.fInt, r.fInt);
    return Compare(fOp, leftKind == TScriptTypeKind::tkInteger ? static_cast<double>(l.fInt) : l.fFloat,
                   rightKind == TScriptTypeKind::tkInteger ? static_cast<double>(r.fInt) : r.fFloat);
}

// Nil passes unchanged. A type without fSupports refuses every object, since nothing can confirm
// it.
void TAsExpr::EvalValue(TScriptExec& ioExec, TScriptValue& oValue) {
    fOperand->EvalValue(ioExec, oValue);
    if (oValue.fRef && (!fType->fSupports || !fType->fSupports(oValue.fRef)))
        ScriptFail(fPosition, QStringLiteral("Interface not supported: %1").arg(fType->fName));
}

// --- Calls ---------------------------------------------------------------------------

TScriptValue* TScriptFrameStack::Push(size_t iCount) {
    // Hands out consecutive slots for a frame. Every chunk has its own array, so adding a chunk
    // moves no frame and pointers into older frames stay good. The slots are at their starting
    // values, either freshly made or reset by Pop.
    if (fChunks.empty())
        fChunks.emplace_back();
    // With 10 slots left, a frame of 12 leaves those 10 unused and starts in the following chunk.
    if (fChunks[fCurrent].fUsed + iCount > fChunks[fCurrent].fSize) {
        // A frame is never split: it goes to the next chunk, made large enough for it.
        if (fChunks[fCurrent].fUsed > 0 || fChunks[fCurrent].fSize > 0)
            ++fCurrent;
        if (fCurrent == fChunks.size())
            fChunks.emplace_back();
        TChunk& chunk = fChunks[fCurrent];
        // Chunks past the current one hold no frames, so a kept one that is too small can be given
        // a larger array.
        if (chunk.fSize < iCount) {
            chunk.fSize = std::max(cChunkSlots, iCount);
            chunk.fSlots = std::make_unique<TScriptValue[]>(chunk.fSize);
        }
    }
    TChunk& chunk = fChunks[fCurrent];
    TScriptValue* frame = chunk.fSlots.get() + chunk.fUsed;
    chunk.fUsed += iCount;
    return frame;
}

// Frames must come back in reverse order and with the count they were pushed with, because just
// the current chunk's count is lowered.
void TScriptFrameStack::Pop(TScriptValue* iFrame, size_t iCount) {
    for (size_t i = 0; i < iCount; ++i) {
        TScriptValue& slot = iFrame[i];
        // Push promises clean slots, so the reset is done here. It also releases strings and
        // objects as soon as the call ends, not when the slot is used again.
        slot.fInt = 0;
        if (!slot.fString.isNull())
            slot.fString = QString();
        slot.fRef.reset();
    }
    TChunk& chunk = fChunks[fCurrent];
    chunk.fUsed -= iCount;
    // The emptied chunk is kept for the next deep call; the frame below it lies in the chunk
    // before.
    if (chunk.fUsed == 0 && fCurrent > 0)
        --fCurrent;
}

namespace {

// The body of RunProc, in the calls of the script without a call of its own.
[[gnu::always_inline]] inline void EnterProc(TScriptExec& ioExec, const TScriptProc& iProc,
                                             TScriptValue* ioFrame, const TScriptPosition& iCallPosition) {
    // Tested before the guard raises the depth. The error is fatal, so a script cannot catch it
    // and carry on recursing.
    if (ioExec.fDepth >= ioExec.fLimits.fMaxCallDepth)
        throw EScriptRuntime(
            iCallPosition,
            QStringLiteral("Call depth limit of %1 exceeded").arg(ioExec.fLimits.fMaxCallDepth), true);
    // The address of a local variable marks how far the native stack has come. The stack grows
    // downward, so its distance below fStackBase is the number of bytes in use. A null base
    // switches the test off.
    const char probe = 0;
    if (ioExec.fStackBase && ioExec.fStackBase - &probe > ioExec.fLimits.fMaxStackBytes)
        throw EScriptRuntime(iCallPosition, QStringLiteral("Stack overflow"), true);
    // A call counts as a step, so a recursion without loops is held to the time limit too.
    ioExec.Tick(iCallPosition);
    const TFrameGuard guard(ioExec, ioFrame);
    // A procedure may have no body. The flow that the body answers ends here: an Exit leaves this
    // procedure and not its caller.
    if (iProc.fBody)
        iProc.fBody->Exec(ioExec);
}

} // namespace

// The frame must already have one slot for each local of the procedure, with the arguments filled
// in. It stays the caller's, who can read the result slot afterwards.
void RunProc(TScriptExec& ioExec, const TScriptProc& iProc, TScriptValue* ioFrame,
             const TScriptPosition& iCallPosition) {
    EnterProc(ioExec, iProc, ioFrame, iCallPosition);
}

namespace {

// A frame of the frame stack for one call, given back when the call ends, by return or by
// exception.
class TCallFrame {
public:
    TCallFrame(TScriptExec& ioExec, size_t iCount)
        : fExec(ioExec), fSlots(ioExec.fFrames.Push(iCount)), fCount(iCount) {}
    // Runs after a return value has been read or moved out of the frame, so the typed results
    // below may come straight from a slot.
    ~TCallFrame() { fExec.fFrames.Pop(fSlots, fCount); }
    TCallFrame(const TCallFrame&) = delete;
    TCallFrame& operator=(const TCallFrame&) = delete;

    TScriptExec& fExec;
    TScriptValue* const fSlots;
    const size_t fCount;
};

// The argument slots of a frame, of any kinds.
void FillArguments(TScriptExec& ioExec, const TScriptProc& iProc, const std::vector<TScriptArgument>& iArgs,
                   TScriptValue* ioFrame) {
    // The caller's frame is still current here, so the arguments see the caller's variables. They
    // are evaluated from left to right and fill the first slots of the new frame.
    for (size_t i = 0; i < iArgs.size(); ++i) {
        TScriptValue& slot = ioFrame[i];
        const TScriptArgument& arg = iArgs[i];
        const TScriptType& type = *iProc.fLocals[i];
        // A var parameter's slot holds a pointer instead of a value: to the value word for plain
        // types, to the whole slot for the others. fRef shares the storage around it, so an array
        // item stays valid even if the array is resized during the call.
        if (arg.fByRef) {
            if (type.IsPlain())
                slot.fWord = arg.fExpr->WordRef(ioExec, &slot.fRef);
            else
                slot.fTarget = arg.fExpr->Ref(ioExec, &slot.fRef);
            continue;
        }
        switch (type.fKind) {
        case TScriptTypeKind::tkInteger:
        case TScriptTypeKind::tkBoolean:
        case TScriptTypeKind::tkChar:
            slot.fInt = arg.fExpr->EvalInt(ioExec);
            break;
        case TScriptTypeKind::tkFloat:
            slot.fFloat = arg.fExpr->EvalFloat(ioExec);
            break;
        case TScriptTypeKind::tkString:
            slot.fString = arg.fExpr->EvalString(ioExec);
            break;
        default: {
            // Evaluated apart and then copied, so that the procedure gets arrays and records of
            // its own and its changes do not reach the caller's.
            TScriptValue value;
            arg.fExpr->EvalValue(ioExec, value);
            CopyValue(type, slot, value);
        }
        }
    }
}

// Fills the argument slots of a frame and runs the procedure in it.
[[gnu::always_inline]] inline void CallProc(TScriptExec& ioExec, const TScriptProc& iProc,
                                            const std::vector<TScriptArgument>& iArgs,
                                            const TScriptPosition& iPosition, TScriptValue* ioFrame,
                                            bool iOrdinalArgs) {
    // The flag promises that the arguments are ordinals passed by value, which allows one short
    // loop without a look at the types.
    if (iOrdinalArgs) {
        for (size_t i = 0; i < iArgs.size(); ++i)
            ioFrame[i].fInt = iArgs[i].fExpr->EvalInt(ioExec);
    } else {
        FillArguments(ioExec, iProc, iArgs, ioFrame);
    }
    // Records and static arrays need storage before the body runs; other locals start right as the
    // zeroed slots that Push hands out. The loop begins after the parameters, which are filled
    // already.
    if (iProc.fAggregateLocals) {
        for (size_t i = iArgs.size(); i < iProc.fLocals.size(); ++i) {
            if (iProc.fLocals[i]->IsAggregate())
                InitValue(*iProc.fLocals[i], ioFrame[i], ioExec.fMemory, iPosition);
        }
    }
    EnterProc(ioExec, iProc, ioFrame, iPosition);
}

} // namespace

qint64 TProcCallExpr::EvalInt(TScriptExec& ioExec) {
    const TCallFrame frame(ioExec, fProc->fLocals.size());
    CallProc(ioExec, *fProc, fArgs, fPosition, frame.fSlots, fOrdinalArgs);
    // A negative result slot belongs to a procedure without a result, which answers 0.
    return fProc->fResultSlot >= 0 ? frame.fSlots[fProc->fResultSlot].fInt : 0;
}

double TProcCallExpr::EvalFloat(TScriptExec& ioExec) {
    const TCallFrame frame(ioExec, fProc->fLocals.size());
    CallProc(ioExec, *fProc, fArgs, fPosition, frame.fSlots, fOrdinalArgs);
    return fProc->fResultSlot >= 0 ? frame.fSlots[fProc->fResultSlot].fFloat : 0;
}

QString TProcCallExpr::EvalString(TScriptExec& ioExec) {
    const TCallFrame frame(ioExec, fProc->fLocals.size());
    CallProc(ioExec, *fProc, fArgs, fPosition, frame.fSlots, fOrdinalArgs);
    // Moved and not copied, since the slot is about to be cleared with its frame.
    return fProc->fResultSlot >= 0 ? std::move(frame.fSlots[fProc->fResultSlot].fString) : QString();
}

void TProcCallExpr::EvalValue(TScriptExec& ioExec, TScriptValue& oValue) {
    const TCallFrame frame(ioExec, fProc->fLocals.size());
    CallProc(ioExec, *fProc, fArgs, fPosition, frame.fSlots, fOrdinalArgs);
    // An array or record passes to the caller without a clone, as the frame that held it ends
    // here.
    if (fProc->fResultSlot >= 0)
        oValue = std::move(frame.fSlots[fProc->fResultSlot]);
}

// Calls a host function: the object first, then the arguments from left to right, then the native
// itself, and last the values of var arguments back into their variables. The four Eval methods
// are readings of the one result.
void TNativeCallExpr::Call(TScriptExec& ioExec, TScriptValue& oResult) {
    TScriptCall call;
    call.fDeadline = ioExec.fDeadline;
    if (fSelf) {
        TScriptValue self;
        fSelf->EvalValue(ioExec, self);
        // For methods marked so, a call on nil ends here. The arguments are not evaluated and the
        // result stays as the caller gave it.
        if (!self.fRef && fMethod->fNilDoesNothing)
            return;
        if (!self.fRef)
            ScriptFail(fPosition,
                       QStringLiteral("Nil interface: %1 called on nothing").arg(fMethod->fSignature.fName));
        call.fSelf = std::move(self.fRef);
    }
    const auto& parameters = fMethod->fSignature.fParameters;
    call.fArgs.resize(fArgs.size());
    // A var argument's variable, found once: its value goes in, the native's comes back.
    // (The value word of a plain one.)
    struct TTarget {
        size_t fIndex;
        TScriptValue* fValue;
        qint64* fWord;
        // Shares the aggregate that holds the variable. Without it the pointers above could be
        // left hanging if a later argument or the native replaced the array.
        std::shared_ptr<void> fKeep;
    };
    std::vector<TTarget> targets;
    for (size_t i = 0; i < fArgs.size(); ++i) {
        if (fArgs[i].fByRef) {
            TTarget target{i, nullptr, nullptr, {}};
            // A plain variable may be an item of a word array, which has no slot, so just its word
            // is used.
            if (parameters[i].fType->IsPlain()) {
                target.fWord = fArgs[i].fExpr->WordRef(ioExec, &target.fKeep);
                call.fArgs[i].fInt = *target.fWord;
            } else {
                target.fValue = fArgs[i].fExpr->Ref(ioExec, &target.fKeep);
                call.fArgs[i] = *target.fValue;
            }
            targets.push_back(std::move(target));
        } else {
            fArgs[i].fExpr->EvalValue(ioExec, call.fArgs[i]);
        }
    }
    ioExec.Tick(fPosition);
    try {
        fMethod->fCode(call);
    } catch (const EScriptError&) {
        // An error of the script's own kind keeps its place and class. bad_alloc goes through
        // unchanged as well, so it does not become an error that a script could catch.
        throw;
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& error) {
        // Any other exception of the native becomes a runtime error at the place of the call. The
        // classifier, when there is one, supplies the class name that the script's handlers can
        // match.
        throw EScriptRuntime(fPosition, QString::fromUtf8(error.what()), false,
                             ioExec.fClassOf ? ioExec.fClassOf(error) : QString());
    }
    for (const TTarget& target : targets) {
        // Reached just when the native returned, so a native that throws leaves the script's
        // variables as they were.
        if (target.fWord)
            *target.fWord = call.fArgs[target.fIndex].fInt;
        else
            CopyValue(*parameters[target.fIndex].fType, *target.fValue, call.fArgs[target.fIndex]);
    }
    // Natives are held to the same string limit as the script's own operations.
    if (fMethod->fSignature.fResult && fMethod->fSignature.fResult->fKind == TScriptTypeKind::tkString &&
        call.fResult.fString.size() > ioExec.fLimits.fMaxStringLength)
        ScriptFail(fPosition, QStringLiteral("Out of string memory"));
    oResult = std::move(call.fResult);
}

qint64 TNativeCallExpr::EvalInt(TScriptExec& ioExec) {
    TScriptValue result;
    Call(ioExec, result);
    return result.fInt;
}

double TNativeCallExpr::EvalFloat(TScriptExec& ioExec) {
    TScriptValue result;
    Call(ioExec, result);
    return result.fFloat;
}

QString TNativeCallExpr::EvalString(TScriptExec& ioExec) {
    TScriptValue result;
    Call(ioExec, result);
    return result.fString;
}

void TNativeCallExpr::EvalValue(TScriptExec& ioExec, TScriptValue& oValue) {
    Call(ioExec, oValue);
}

// --- Built-in functions ---------------------------------------------------------------

namespace {

qint64 RoundChecked(double iValue, bool iTruncate, const TScriptPosition& iPosition) {
    const double rounded = iTruncate ? std::trunc(iValue) : std::nearbyint(iValue);
    if (!std::isfinite(rounded) || rounded < -9.2e18 || rounded > 9.2e18)
        ScriptFail(iPosition, QStringLiteral("Invalid floating point operation"));
    return static_cast<qint64>(rounded);
}

qint64 ArrayLength(const TScriptType& iType, const TScriptValue& iValue) {
    if (iType.fKind == TScriptTypeKind::tkString)
        return iValue.fString.size();
    if (iType.fKind == TScriptTypeKind::tkStaticArray)
        return iType.Count();
    return iValue.fRef ? static_cast<qint64>(Aggregate(iValue).Count()) : 0;
}

} // namespace

qint64 TBuiltinExpr::EvalInt(TScriptExec& ioExec) {
    switch (fBuiltin) {
    case TScriptBuiltin::sbLength:
    case TScriptBuiltin::sbHigh:
    case TScriptBuiltin::sbLow: {
        const TScriptType& type = *fArgs[0]->fType;
        // Low depends on the type alone, so the argument is not evaluated: the declared bound for
        // a static array, 1 for a text, 0 for a dynamic array.
        if (fBuiltin == TScriptBuiltin::sbLow)
            return type.fKind == TScriptTypeKind::tkStaticArray
                       ? type.fLow
                       : (type.fKind == TScriptTypeKind::tkString ? 1 : 0);
        qint64 length = 0;
        // Reads the length in place, which spares copying a long text in a loop condition.
        if (type.fKind == TScriptTypeKind::tkString && fArgs[0]->IsVariable()) {
            length = fArgs[0]->Ref(ioExec, nullptr)->fString.size();
        } else if (type.fKind == TScriptTypeKind::tkStaticArray) {
            length = type.Count();
        } else {
            TScriptValue value;
            fArgs[0]->EvalValue(ioExec, value);
            length = ArrayLength(type, value);
        }
        if (fBuiltin == TScriptBuiltin::sbLength)
            return length;
        if (type.fKind == TScriptTypeKind::tkStaticArray)
            return type.fHigh;
        // For an empty dynamic array High is -1, so a loop from 0 to High does not run.
        return type.fKind == TScriptTypeKind::tkString ? length : length - 1;
    }
    case TScriptBuiltin::sbPos: {
        const QString needle = fArgs[0]->EvalString(ioExec);
        // An empty search text is found nowhere, and the second argument is then not evaluated.
        // Otherwise the position counts from 1, and indexOf's -1 for no match turns into 0.
        if (needle.isEmpty())
            return 0;
        return fArgs[1]->EvalString(ioExec).indexOf(needle) + 1;
    }
    case TScriptBuiltin::sbStrToInt:
    case TScriptBuiltin::sbStrToIntDef: {
        const QString text = fArgs[0]->EvalString(ioExec).trimmed();
        bool ok = false;
        // '$FF' gives 255. Hexadecimal is read as unsigned, so sixteen F digits give -1.
        qint64 value = text.startsWith(QLatin1Char('$'))
                           ? static_cast<qint64>(text.mid(1).toULongLong(&ok, 16))
                           : text.toLongLong(&ok);
        if (!ok) {
            // The default is evaluated just when the text fails to convert.
            if (fBuiltin == TScriptBuiltin::sbStrToIntDef)
                return fArgs[1]->EvalInt(ioExec);
            ScriptFail(fPosition, QStringLiteral("'%1' is not a valid integer value").arg(text));
        }
        return value;
    }
    case TScriptBuiltin::sbChr:
        // Keeps the low 16 bits, as a Char is one UTF-16 unit: 65601 is 65536 + 65 and gives the
        // letter A.
        return fArgs[0]->EvalInt(ioExec) & 0xFFFF;
    case TScriptBuiltin::sbOrd:
        return fArgs[0]->EvalInt(ioExec);
    case TScriptBuiltin::sbAbsInt: {
        const qint64 value = fArgs[0]->EvalInt(ioExec);
        // The lowest qint64 has no positive counterpart and comes back as itself.
        return value < 0 ? Wrap(0 - static_cast<quint64>(value)) : value;
    }
    case TScriptBuiltin::sbRound:
        return RoundChecked(fArgs[0]->EvalFloat(ioExec), false, fPosition);
    case TScriptBuiltin::sbTrunc:
        return RoundChecked(fArgs[0]->EvalFloat(ioExec), true, fPosition);
    case TScriptBuiltin::sbOdd:
        // Works for negative numbers too: the lowest bit of -3 is set.
        return (fArgs[0]->EvalInt(ioExec) & 1) != 0;
    case TScriptBuiltin::sbAssigned: {
        TScriptValue value;
        fArgs[0]->EvalValue(ioExec, value);
        return value.fRef != nullptr;
    }
    default: {
        TScriptValue value;
        EvalValue(ioExec, value);
        return value.fInt;
    }
    }
}

double TBuiltinExpr::EvalFloat(TScriptExec& ioExec) {
    switch (fBuiltin) {
    case TScriptBuiltin::sbAbsFloat:
        return std::fabs(fArgs[0]->EvalFloat(ioExec));
    case TScriptBuiltin::sbSqrt: {
        const double value = fArgs[0]->EvalFloat(ioExec);
        if (value < 0)
            ScriptFail(fPosition, QStringLiteral("Invalid floating point operation"));
        return std::sqrt(value);
    }
    case TScriptBuiltin::sbStrToFloat: {
        const QString text = fArgs[0]->EvalString(ioExec).trimmed();
        bool ok = false;
        const double value = QLocale::c().toDouble(text, &ok);
        if (!ok)
            ScriptFail(fPosition, QStringLiteral("'%1' is not a valid floating point value").arg(text));
        return value;
    }
    default:
        // Goes on to EvalValue, which hands unknown built-ins back to the typed method. A built-in
        // with a Double result must therefore have its case in one of the two.
        return TScriptExpr::EvalFloat(ioExec);
    }
}

QString TBuiltinExpr::EvalString(TScriptExec& ioExec) {
    switch (fBuiltin) {
    case TScriptBuiltin::sbCopy: {
        const qint64 index = fArgs[1]->EvalInt(ioExec);
        const qint64 count = fArgs[2]->EvalInt(ioExec);
        const QString text = fArgs[0]->EvalString(ioExec);
        // Positions count from 1, and an index below 1 is taken as 1. Copy('abcdef', 3, 2) starts
        // at offset 2 and gives 'cd'. The count is cut to what is left, so a very large one simply
        // means the rest.
        const qint64 from = std::max<qint64>(index, 1) - 1;
        if (count <= 0 || from >= text.size())
            return QString();
        return text.mid(from, std::min<qint64>(count, text.size() - from));
    }
    case TScriptBuiltin::sbIntToStr:
        return QString::number(fArgs[0]->EvalInt(ioExec));
    case TScriptBuiltin::sbFloatToStr:
        return FloatText(fArgs[0]->EvalFloat(ioExec));
    case TScriptBuiltin::sbUpperCase:
        return fArgs[0]->EvalString(ioExec).toUpper();
    case TScriptBuiltin::sbLowerCase:
        return fArgs[0]->EvalString(ioExec).toLower();
    case TScriptBuiltin::sbTrim:
        return fArgs[0]->EvalString(ioExec).trimmed();
    case TScriptBuiltin::sbExceptionMessage:
        // The innermost exception being handled, whose message TTryStmt has pushed. Outside an
        // except block the text is empty.
        return ioExec.fHandled.empty() ? QString() : ioExec.fHandled.back();
    default:
        return TScriptExpr::EvalString(ioExec);
    }
}

void TBuiltinExpr::EvalValue(TScriptExec& ioExec, TScriptValue& oValue) {
    switch (fBuiltin) {
    case TScriptBuiltin::sbSetLength: {
        // The length is evaluated before the variable is looked up, since its code may replace the
        // storage that holds the variable.
        const qint64 length = fArgs[1]->EvalInt(ioExec);
        TScriptValue* target = fArgs[0]->Ref(ioExec, nullptr);
        const TScriptType& type = *fArgs[0]->fType;
        if (length < 0 || length > (type.fKind == TScriptTypeKind::tkString ? ioExec.fLimits.fMaxStringLength
                                                                            : ioExec.fLimits.fMaxArrayLength))
            ScriptFail(fPosition, QStringLiteral("Invalid length %1").arg(length));
        if (type.fKind == TScriptTypeKind::tkString) {
            ioExec.Cost(length, fPosition);
            // Growing a text fills it up with blanks; shrinking cuts its end.
            target->fString.resize(length, QLatin1Char(' '));
            return;
        }
        ioExec.Cost(length, fPosition);
        // A new aggregate: whatever still points into the old one stays valid.
        const bool words = type.HasWords();
        auto resized = MakeAggregate(static_cast<size_t>(length), ioExec.fMemory, fPosition, words);
        size_t kept = 0;
        if (target->fRef) {
            TScriptAggregate& old = Aggregate(*target);
            // From 5 items to 3 this keeps the first 3, and from 3 to 5 all 3, with the rest at
            // their starting value.
            kept = std::min(old.Count(), resized->Count());
            if (words)
                std::copy_n(old.fWords.begin(), kept, resized->fWords.begin());
            for (size_t i = 0; i < kept && !words; ++i)
                resized->fItems[i] = old.fItems[i];
        }
        // New slots are already what InitValue makes of them, but for records and static arrays.
        const TScriptTypeKind element = type.fElement->fKind;
        if (element == TScriptTypeKind::tkRecord || element == TScriptTypeKind::tkStaticArray) {
            for (size_t i = kept; i < resized->fItems.size(); ++i)
                InitValue(*type.fElement, resized->fItems[i], ioExec.fMemory, fPosition);
        }
        // Set last, so that running out of memory above leaves the variable with its old array.
        target->fRef = std::move(resized);
        return;
    }
    case TScriptBuiltin::sbDelete: {
        const qint64 index = fArgs[1]->EvalInt(ioExec);
        const qint64 count = fArgs[2]->EvalInt(ioExec);
        QString& text = fArgs[0]->Ref(ioExec, nullptr)->fString;
        // A start outside the text or a count below 1 does nothing. For 'abcdef', index 5 and
        // count 10, the count is cut to 2 and 'ef' goes.
        if (index >= 1 && index <= text.size() && count > 0)
            text.remove(index - 1, std::min<qint64>(count, text.size() - index + 1));
        return;
    }
    case TScriptBuiltin::sbInsert: {
        const QString source = fArgs[0]->EvalString(ioExec);
        const qint64 index = fArgs[2]->EvalInt(ioExec);
        QString& text = fArgs[1]->Ref(ioExec, nullptr)->fString;
        if (text.size() + source.size() > ioExec.fLimits.fMaxStringLength)
            ScriptFail(fPosition, QStringLiteral("Out of string memory"));
        ioExec.Cost(text.size() + source.size(), fPosition);
        // An index below 1 inserts at the front and one past the end appends, so no index fails.
        text.insert(std::clamp<qint64>(index, 1, text.size() + 1) - 1, source);
        return;
    }
    case TScriptBuiltin::sbInc:
    case TScriptBuiltin::sbDec: {
        // The step comes before the variable's word, as evaluating it may run code that moves the
        // variable.
        const qint64 step = fArgs.size() > 1 ? fArgs[1]->EvalInt(ioExec) : 1;
        qint64* target = fArgs[0]->WordRef(ioExec, nullptr);
        *target = fBuiltin == TScriptBuiltin::sbInc
                      ? Wrap(static_cast<quint64>(*target) + static_cast<quint64>(step))
                      : Wrap(static_cast<quint64>(*target) - static_cast<quint64>(step));
        // A Char wraps at 16 bits: Inc of #$FFFF gives #0. Whole numbers wrap at the width of
        // their own type through Narrow.
        if (fArgs[0]->fType->fKind == TScriptTypeKind::tkChar)
            *target &= 0xFFFF;
        else
            *target = fArgs[0]->fType->Narrow(*target);
        return;
    }
    case TScriptBuiltin::sbRaiseException:
        ScriptFail(fPosition, fArgs[0]->EvalString(ioExec));
    default:
        TScriptExpr::EvalValue(ioExec, oValue);
    }
}

// --- Statements ----------------------------------------------------------------------

namespace {

// Compares place and slot number, so local 2 and global 2 differ. Array items and fields answer
// false, even when they are written alike.
bool SameVariable(const TScriptExpr& iOne, const TScriptExpr& iOther) {
    if (const auto* local = dynamic_cast<const TLocalExpr*>(&iOne)) {
        const auto* other = dynamic_cast<const TLocalExpr*>(&iOther);
        return other && other->fSlot == local->fSlot;
    }
    if (const auto* global = dynamic_cast<const TGlobalExpr*>(&iOne)) {
        const auto* other = dynamic_cast<const TGlobalExpr*>(&iOther);
        return other && other->fSlot == global->fSlot;
    }
    return false;
}

} // namespace

// Sorts the assignment into one of its quick forms once, when the node is made, so that Exec
// merely looks at the outcome. A form is recognized by the exact class of the target and the kind
// of its type.
TAssignStmt::TAssignStmt(TScriptPosition iPosition, TScriptExprPtr iTarget, TScriptExprPtr iValue)
    : TScriptStmt(std::move(iPosition)), fTarget(std::move(iTarget)), fValue(std::move(iValue)) {
    const TScriptTypeKind kind = fTarget->fType->fKind;
    TPlainTarget plain = TPlainTarget::ptNone;
    if (typeid(*fTarget) == typeid(TLocalExpr)) {
        plain = TPlainTarget::ptLocal;
        fPlainSlot = static_cast<const TLocalExpr&>(*fTarget).fSlot;
    } else if (typeid(*fTarget) == typeid(TGlobalExpr)) {
        plain = TPlainTarget::ptGlobal;
        fPlainSlot = static_cast<const TGlobalExpr&>(*fTarget).fSlot;
    }
    if (kind == TScriptTypeKind::tkInteger || kind == TScriptTypeKind::tkBoolean ||
        kind == TScriptTypeKind::tkChar)
        fPlain = plain;
    if (kind != TScriptTypeKind::tkString)
        return;
    fPlainString = plain;
    // Points into fValue, which goes on owning the node.
    if (typeid(*fValue) == typeid(TElementExpr))
        fElement = static_cast<TElementExpr*>(fValue.get());
    // The left spine of the concatenations: ((s + a) + b) appends a, then b, to s.
    std::vector<TScriptExpr*> appended;
    const TScriptExpr* left = fValue.get();
    // Walks from the outermost concatenation inward, so for s := s + a + b it collects b, then a.
    // The reversed copy below restores the order in which they are evaluated.
    while (const auto* concat = dynamic_cast<const TConcatExpr*>(left)) {
        appended.push_back(concat->fRight.get());
        left = concat->fLeft.get();
    }
    // Growing in place is right just when the leftmost part is the target itself; s := a + s takes
    // the ordinary way.
    if (appended.empty() || !SameVariable(*fTarget, *left))
        return;
    fAppended.assign(appended.rbegin(), appended.rend());
}

void TAssignStmt::Append(TScriptExec& ioExec) {
    TScriptValue* slot = fTarget->Ref(ioExec, nullptr);
    // The variable's text as the concatenation would read it first; the parts may change the
    // variable (a function that assigns it), and then the whole concatenation is made as written.
    QString before = slot->fString;
    QString parts;
    // A lone part is taken as it is, without copying it into an empty text first.
    if (fAppended.size() == 1) {
        parts = fAppended.front()->EvalString(ioExec);
    } else {
        for (TScriptExpr* part : fAppended) {
            parts += part->EvalString(ioExec);
            if (parts.size() > ioExec.fLimits.fMaxStringLength)
                ScriptFail(fPosition, QStringLiteral("Out of string memory"));
        }
    }
    // Tested before the variable is touched, so a failure leaves its text whole.
    if (before.size() + parts.size() > ioExec.fLimits.fMaxStringLength)
        ScriptFail(fPosition, QStringLiteral("Out of string memory"));
    // The parts may have run script code that resized the frame or the globals: look again.
    slot = fTarget->Ref(ioExec, nullptr);
    // before shares the text's buffer, so a change of the variable in between must have left it
    // with another buffer or length. In that case the saved text plus the parts is what the
    // expression means as written.
    if (slot->fString.constData() != before.constData() || slot->fString.size() != before.size()) {
        before += parts;
        slot->fString = std::move(before);
        return;
    }
    // Charges the added characters alone, because the text grows where it is. A long text built
    // piece by piece does not pay for its whole length each time.
    ioExec.Cost(parts.size(), fPosition);
    // Without this second reference the variable's text is its own, and grows where it is.
    before = QString();
    slot->fString += parts;
}

TScriptFlow TAssignStmt::Exec(TScriptExec& ioExec) {
    if (fPlain != TPlainTarget::ptNone) {
        // The value is computed before the slot is looked up, since it may run script code.
        const qint64 value = fValue->EvalInt(ioExec);
        PlainSlot(ioExec, fPlain).fInt = value;
        return TScriptFlow::sfNormal;
    }
    // Asked before the plain string form, because s := s + x with a plain s meets both conditions
    // and appending is the cheaper one.
    if (!fAppended.empty()) {
        Append(ioExec);
        return TScriptFlow::sfNormal;
    }
    if (fPlainString != TPlainTarget::ptNone) {
        // The value first, as below; the element's slot stays where it is while the target's
        // is looked up, which runs no script code.
        if (fElement) {
            const QString& text = fElement->Ref(ioExec, nullptr)->fString;
            PlainSlot(ioExec, fPlainString).fString = text;
        } else {
            QString value = fValue->EvalString(ioExec);
            PlainSlot(ioExec, fPlainString).fString = std::move(value);
        }
        return TScriptFlow::sfNormal;
    }
    // The value first: evaluating it may replace the aggregate that holds the target.
    switch (fTarget->fType->fKind) {
    case TScriptTypeKind::tkInteger:
    case TScriptTypeKind::tkBoolean:
    case TScriptTypeKind::tkChar: {
        const qint64 value = fValue->EvalInt(ioExec);
        *fTarget->WordRef(ioExec, nullptr) = value;
        break;
    }
    case TScriptTypeKind::tkFloat: {
        // Stored as its bits through the word pointer, which serves slots and word arrays alike.
        // EvalFloat of a member reads them back the same way.
        const double value = fValue->EvalFloat(ioExec);
        *fTarget->WordRef(ioExec, nullptr) = std::bit_cast<qint64>(value);
        break;
    }
    case TScriptTypeKind::tkString: {
        QString value = fValue->EvalString(ioExec);
        // Ref fills this when the slot lies in an array or record. For a plain variable it stays
        // empty and the text is not counted.
        std::shared_ptr<void> owner;
        TScriptValue* slot = fTarget->Ref(ioExec, &owner);
        const qint64 old = slot->fString.size();
        slot->fString = std::move(value);
        // A string stored in an array or record stays as long as it does: it counts.
        if (owner) {
            auto& aggregate = *static_cast<TScriptAggregate*>(owner.get());
            CountStringItem(aggregate, old, slot->fString.size());
            if (aggregate.fMemory && aggregate.fMemory->fUsed > aggregate.fMemory->fLimit)
                ScriptFail(fPosition, QStringLiteral("Out of memory"));
        }
        break;
    }
    default: {
        TScriptValue value;
        // Goes through CopyValue, because handing over the reference would make two variables
        // share one array: after b := a, a change of b[0] must not show in a.
        fValue->EvalValue(ioExec, value);
        TScriptValue* target = fTarget->Ref(ioExec, nullptr);
        CopyValue(*fTarget->fType, *target, value);
        // Copying takes time by the number of items, and the charge follows that.
        if (fTarget->fType->IsAggregate() && target->fRef)
            ioExec.Cost(static_cast<qint64>(static_cast<TScriptAggregate*>(target->fRef.get())->Count()),
                        fPosition);
    }
    }
    return TScriptFlow::sfNormal;
}

// The value and the index are both evaluated before the text is looked up, as either may run code
// that changes it. The assignment replaces one UTF-16 unit, so the length stays the same.
TScriptFlow TCharAssignStmt::Exec(TScriptExec& ioExec) {
    const qint64 value = fValue->EvalInt(ioExec);
    const qint64 index = fIndex->EvalInt(ioExec);
    QString& text = fString->Ref(ioExec, nullptr)->fString;
    if (index < 1 || index > text.size())
        ScriptFail(fPosition, QStringLiteral("Index %1 out of range 1..%2").arg(index).arg(text.size()));
    text[index - 1] = QChar(static_cast<char16_t>(value));
    return TScriptFlow::sfNormal;
}

// Serves both loops. While tests before the body and goes on when true; repeat, marked by fRepeat,
// tests after it and stops when true, so its body runs at least once.
TScriptFlow TWhileStmt::Exec(TScriptExec& ioExec) {
    for (;;) {
        if (!fRepeat && fCondition->EvalInt(ioExec) == 0)
            return TScriptFlow::sfNormal;
        // Counted in each round, even without a body, so an endless loop meets the time limit.
        ioExec.Tick(fPosition);
        const TScriptFlow flow = fBody ? fBody->Exec(ioExec) : TScriptFlow::sfNormal;
        // A Break ends here and the statement after the loop follows normally. An Exit is handed
        // on, so that the enclosing statements leave as well.
        if (flow == TScriptFlow::sfBreak)
            return TScriptFlow::sfNormal;
        if (flow == TScriptFlow::sfExit)
            return flow;
        if (fRepeat && fCondition->EvalInt(ioExec) != 0)
            return TScriptFlow::sfNormal;
    }
}

TScriptFlow TForStmt::Exec(TScriptExec& ioExec) {
    // Both bounds are evaluated once, before the first round. Later changes of the variables they
    // came from do not alter the number of rounds.
    const qint64 from = fFrom->EvalInt(ioExec);
    const qint64 to = fTo->EvalInt(ioExec);
    if (fDown ? from < to : from > to)
        return TScriptFlow::sfNormal;
    // Counts in a value of its own and stores it in the variable at the start of each round. A
    // body that changes the variable therefore does not disturb the count.
    for (qint64 value = from;; fDown ? --value : ++value) {
        *fVariable->WordRef(ioExec, nullptr) = value;
        ioExec.Tick(fPosition);
        const TScriptFlow flow = fBody ? fBody->Exec(ioExec) : TScriptFlow::sfNormal;
        if (flow == TScriptFlow::sfBreak)
            break;
        if (flow == TScriptFlow::sfExit)
            return flow;
        // Compared before stepping, so a loop up to the highest qint64 ends without overflowing.
        // With equal bounds the body runs once.
        if (value == to)
            break;
    }
    return TScriptFlow::sfNormal;
}

// The first branch with a matching range is taken and no later one is looked at. Ranges include
// both ends; a text lies in 'a'..'c' by its UTF-16 units. A matching branch without a body does
// nothing and does not fall to else.
TScriptFlow TCaseStmt::Exec(TScriptExec& ioExec) {
    if (fStringSelector) {
        const QString selector = fSelector->EvalString(ioExec);
        for (const TBranch& branch : fBranches) {
            for (const auto& [low, high] : branch.fStrings) {
                if (selector >= low && selector <= high)
                    return branch.fBody ? branch.fBody->Exec(ioExec) : TScriptFlow::sfNormal;
            }
        }
    } else {
        const qint64 selector = fSelector->EvalInt(ioExec);
        for (const TBranch& branch : fBranches) {
            for (const auto& [low, high] : branch.fRanges) {
                if (selector >= low && selector <= high)
                    return branch.fBody ? branch.fBody->Exec(ioExec) : TScriptFlow::sfNormal;
            }
        }
    }
    return fElse ? fElse->Exec(ioExec) : TScriptFlow::sfNormal;
}

// Has two forms. With finally, the block runs on every way out of the body. With except, a runtime
// error is matched against the handlers by class, and its text is kept on a stack while the
// handler runs.
TScriptFlow TTryStmt::Exec(TScriptExec& ioExec) {
    if (fFinally) {
        TScriptFlow flow = TScriptFlow::sfNormal;
        try {
            flow = fBody->Exec(ioExec);
        } catch (...) {
            // Runs for fatal errors and foreign exceptions too, and the exception then goes on.
            // One that the finally block throws takes its place.
            fFinally->Exec(ioExec);
            throw;
        }
        const TScriptFlow after = fFinally->Exec(ioExec);
        // A Break or Exit in the finally block wins over the one with which the body ended.
        return after != TScriptFlow::sfNormal ? after : flow;
    }
    QString raisedClass;
    try {
        return fBody->Exec(ioExec);
    } catch (const EScriptRuntime& error) {
        // Exceeded limits pass through, or a script could swallow its time limit inside a loop.
        if (error.fFatal)
            throw;
        const auto handler = std::find_if(fHandlers.begin(), fHandlers.end(), [&](const auto& iHandler) {
            return iHandler.first.compare(error.fClass, Qt::CaseInsensitive) == 0;
        });
        // Named handlers without a match and without an else part let the error go on outward. A
        // plain except has no handlers and takes any error that is not fatal.
        if (handler == fHandlers.end() && !fHandlers.empty() && !fExcept)
            throw;
        // The two stacks grow and shrink together; ExceptionMessage and a bare raise read their
        // last entries.
        ioExec.fHandled.push_back(error.Text());
        ioExec.fHandledClasses.push_back(error.fClass);
        // Copied because the exception object is gone once the catch block ends, and the handler
        // runs after it.
        raisedClass = error.fClass;
    }
    // Takes the entries off however the handler ends, by its flow or by another exception. An
    // outer handler then sees its own message again.
    struct TPop {
        TScriptExec& fExec;
        ~TPop() {
            fExec.fHandled.pop_back();
            fExec.fHandledClasses.pop_back();
        }
    } pop{ioExec};
    for (const auto& [name, body] : fHandlers) {
        if (name.compare(raisedClass, Qt::CaseInsensitive) == 0)
            return body->Exec(ioExec);
    }
    // An empty except block still handles the error, and the script goes on after the statement.
    return fExcept ? fExcept->Exec(ioExec) : TScriptFlow::sfNormal;
}

TScriptFlow TReraiseStmt::Exec(TScriptExec& ioExec) {
    // There is something to raise again just while a handler runs, since the stack is empty
    // otherwise.
    if (ioExec.fHandled.empty())
        ScriptFail(fPosition, QStringLiteral("Re-raise outside an except block"));
    // The message and class are those of the handled exception, but the place is that of this
    // statement. It is not fatal, so an outer try can catch it.
    throw EScriptRuntime(fPosition, ioExec.fHandled.back(), false, ioExec.fHandledClasses.back());
}

TScriptFlow TRaiseStmt::Exec(TScriptExec& ioExec) {
    // The message is evaluated first, and an error in it leaves in place of this one. fClass is
    // what the handlers of the enclosing try statements compare with.
    throw EScriptRuntime(fPosition, fMessage->EvalString(ioExec), false, fClass);
}
