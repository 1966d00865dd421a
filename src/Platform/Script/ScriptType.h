#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class TScriptType;
using TScriptTypePtr = std::shared_ptr<const TScriptType>;

// The kinds of value the language knows.
enum class TScriptTypeKind {
    tkVoid,
    tkInteger,
    tkFloat,
    tkBoolean,
    tkChar,
    tkString,
    tkRecord,
    tkStaticArray,
    tkDynArray,
    tkInterface,
    tkNil,
    tkSet,
    tkVariant,
    // An opaque value that the host hands out and takes back; a script only keeps it.
    tkPointer,
    // A procedure of the script as a value, for the host to call (fSignature, unnamed).
    tkProcedure,
    // An exception class of the host: only raised and caught, never stored.
    tkClass,
};

struct TScriptField {
    QString fName;
    TScriptTypePtr fType;
};

struct TScriptParameter {
    QString fName;
    TScriptTypePtr fType;
    bool fByRef = false; // var or out
};

// The header of a procedure or function: its parameters and, for a function, its result.
struct TScriptSignature {
    QString fName;
    std::vector<TScriptParameter> fParameters;
    TScriptTypePtr fResult; // empty for a procedure
};

struct TScriptCall;
using TScriptNative = std::function<void(TScriptCall&)>;

// A method of an interface that the host implements.
struct TScriptMethod {
    TScriptSignature fSignature;
    TScriptNative fCode;
    // A property's reader (a function without parameters) has the method that
    // "x.Name := value" calls with the value; a read-only one has none.
    std::shared_ptr<TScriptMethod> fWriter;
    // Called on nil it does nothing instead of failing: a class's Free, so that a script may
    // free a variable that its constructor never filled.
    bool fNilDoesNothing = false;
};

// Whether a host object implements an interface (for "as" and "is").
using TScriptSupports = std::function<bool(const std::shared_ptr<void>&)>;

class TScriptType {
public:
    TScriptTypeKind fKind = TScriptTypeKind::tkVoid;
    QString fName;
    // Records: the fields. Arrays: the element type and, for static arrays, the bounds.
    // Sets: the members' type (empty for the literal []) and the ordinals they may have.
    // An ordinal type with bounds (fLow <= fHigh) is a subrange or an enumeration.
    std::vector<TScriptField> fFields;
    TScriptTypePtr fElement;
    qint64 fLow = 0;
    qint64 fHigh = -1;
    // Interfaces: the GUID text, the parent, the methods declared here, and the test.
    QString fGuid;
    TScriptTypePtr fParent;
    std::vector<std::shared_ptr<TScriptMethod>> fMethods;
    // A class of the host (an interface type whose objects scripts make): the functions
    // called on the type's name, as TMemoryStream.Create.
    std::vector<std::shared_ptr<TScriptMethod>> fConstructors;
    TScriptSupports fSupports;
    // Procedure types: the parameters and result that a procedure must have to be one.
    TScriptSignature fSignature;
    // Integers narrower than 64 bits: their width and whether they are unsigned. A value
    // stored into one keeps its low bits, as the machine types of these names do.
    qint32 fBits = 64;
    bool fUnsigned = false;

    bool IsOrdinal() const {
        return fKind == TScriptTypeKind::tkInteger || fKind == TScriptTypeKind::tkBoolean ||
               fKind == TScriptTypeKind::tkChar;
    }
    // A value that is one word alone: an ordinal, or a float's bits.
    bool IsPlain() const { return IsOrdinal() || fKind == TScriptTypeKind::tkFloat; }
    // A dynamic array whose elements are plain: it holds their words (TScriptAggregate::fWords).
    bool HasWords() const { return fKind == TScriptTypeKind::tkDynArray && fElement && fElement->IsPlain(); }
    bool IsAggregate() const {
        return fKind == TScriptTypeKind::tkRecord || fKind == TScriptTypeKind::tkStaticArray ||
               fKind == TScriptTypeKind::tkDynArray;
    }
    qint64 Count() const { return fHigh - fLow + 1; }
    bool IsNarrowInteger() const { return fKind == TScriptTypeKind::tkInteger && fBits < 64; }
    // iValue as a value of this integer type: its low fBits bits, read signed or unsigned.
    qint64 Narrow(qint64 iValue) const {
        if (fBits >= 64)
            return iValue;
        const quint64 mask = (quint64{1} << fBits) - 1;
        const quint64 bits = static_cast<quint64>(iValue) & mask;
        if (fUnsigned || (bits >> (fBits - 1)) == 0)
            return static_cast<qint64>(bits);
        return static_cast<qint64>(bits | ~mask);
    }
    // The method of that (upper-case) name here or in a parent.
    const TScriptMethod* FindMethod(const QString& iUpperName) const;
    // True when this interface is iOther or derives from it.
    bool DerivesFrom(const TScriptType& iOther) const;
    QString Describe() const;
};
