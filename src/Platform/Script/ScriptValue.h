#pragma once

#include <QString>

#include <memory>
#include <vector>

// One value of a running script: a slot of a variable, a parameter, a field or an element.
// Which member is meaningful follows from the slot's static type: ordinals (Integer,
// Boolean, Char) in fInt, floats in fFloat, strings in fString, records and arrays in fRef
// (a TScriptAggregate), interfaces in fRef (the host's object). A var parameter's slot holds
// the address of the variable it stands for in fTarget, and in fRef what keeps it alive; for
// an ordinal or float parameter the address of the variable's value word in fWord, as such a
// variable may be an element of an array of words.
struct TScriptValue {
    union {
        qint64 fInt = 0;
        double fFloat;
        TScriptValue* fTarget;
        qint64* fWord;
    };
    QString fString;
    std::shared_ptr<void> fRef;

    static TScriptValue Int(qint64 iValue) {
        TScriptValue value;
        value.fInt = iValue;
        return value;
    }
    static TScriptValue Float(double iValue) {
        TScriptValue value;
        value.fFloat = iValue;
        return value;
    }
    static TScriptValue String(const QString& iValue) {
        TScriptValue value;
        value.fString = iValue;
        return value;
    }
    static TScriptValue Object(std::shared_ptr<void> iObject) {
        TScriptValue value;
        value.fRef = std::move(iObject);
        return value;
    }
};

// A set value: its members, ordinals 0 to 255, as 256 bits in the 16 characters of fString
// (an empty text is the empty set), so that sets copy and compare as the texts do.
constexpr qint64 cScriptSetMembers = 256;
inline QString ScriptSetNormal(const QString& iSet) {
    return iSet.isEmpty() ? QString(cScriptSetMembers / 16, QChar(0)) : iSet;
}
inline bool ScriptSetHas(const QString& iSet, qint64 iOrdinal) {
    return !iSet.isEmpty() && iOrdinal >= 0 && iOrdinal < cScriptSetMembers &&
           (iSet.at(iOrdinal / 16).unicode() >> (iOrdinal % 16) & 1) != 0;
}
// The members below 64 as bits, for the host's sets of enumeration values.
inline quint64 ScriptSetLowBits(const QString& iSet) {
    quint64 bits = 0;
    for (qint64 i = 0; i < 4 && i < iSet.size(); ++i)
        bits |= quint64{iSet.at(i).unicode()} << (16 * i);
    return bits;
}
inline QString ScriptSetFromLowBits(quint64 iBits) {
    QString set = ScriptSetNormal({});
    for (qint64 i = 0; i < 4; ++i)
        set[i] = QChar(static_cast<char16_t>(iBits >> (16 * i)));
    return set;
}

// What the aggregates of one engine hold, in bytes, against its limit: their slots and the
// characters of the strings stored in them. Strings in plain variables are not counted:
// there are as many of those as the program declares, each within the string limit.
struct TScriptMemory {
    qint64 fUsed = 0;
    qint64 fLimit = qint64{256} * 1024 * 1024;
};
using TScriptMemoryPtr = std::shared_ptr<TScriptMemory>;

// The elements of an array or the fields of a record. Assignment copies it; the elements
// are never moved in place, so that a var parameter that names one stays valid while the
// aggregate it keeps alive is replaced.
struct TScriptAggregate {
    TScriptAggregate() = default;
    TScriptAggregate(const TScriptAggregate&) = delete;
    TScriptAggregate& operator=(const TScriptAggregate&) = delete;
    ~TScriptAggregate() {
        if (fMemory)
            fMemory->fUsed -=
                static_cast<qint64>(fItems.size() * sizeof(TScriptValue) + fWords.size() * sizeof(qint64)) +
                fStringBytes;
    }
    size_t Count() const { return fItems.size() + fWords.size(); }

    std::vector<TScriptValue> fItems;
    // The elements of a dynamic array of an ordinal or float type (TScriptType::HasWords):
    // only their value words (a float's bits), a sixth of a slot each, and fItems empty.
    std::vector<qint64> fWords;
    TScriptMemoryPtr fMemory;
    // The bytes of the string items as they were counted when stored.
    qint64 fStringBytes = 0;
};
using TScriptAggregatePtr = std::shared_ptr<TScriptAggregate>;
