#pragma once

#include "Classes/Object/ByteSet.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Object/Interface.h"
#include "Platform/Script/ScriptTree.h"
#include "Platform/Script/ScriptType.h"
#include "Platform/Script/ScriptValue.h"
#include "Platform/Script/ScriptVariant.h"

#include <QStringList>
#include <QVariant>

#include <bit>
#include <memory>

// How the system's objects travel through a script: an interface value of the script holds
// the object as its IInterface, whatever interface the script sees it as.
inline std::shared_ptr<void> ToScript(const IInterfacePtr& iObject) {
    return std::static_pointer_cast<void>(iObject);
}

// The script's object as interface I; empty for nil and for an object that lacks I.
template <class I>
std::shared_ptr<I> FromScript(const std::shared_ptr<void>& iObject) {
    return std::dynamic_pointer_cast<I>(std::static_pointer_cast<IInterface>(iObject));
}

// The object a method of interface I is called on; raises when it lacks I.
template <class I>
std::shared_ptr<I> ScriptSelf(const std::shared_ptr<void>& iObject) {
    std::shared_ptr<I> self = FromScript<I>(iObject);
    if (!self)
        throw Exception(QStringLiteral("Interface not supported"));
    return self;
}

// The test of "as" for interface I.
template <class I>
TScriptSupports ScriptSupports() {
    return [](const std::shared_ptr<void>& iObject) { return FromScript<I>(iObject) != nullptr; };
}

// A script's set of bytes (its value's text) as the system's, and back.
inline TByteSet ByteSetFromScript(const QString& iSet) {
    TByteSet set;
    for (qint64 member = 0; member < cScriptSetMembers; ++member)
        set.set(static_cast<size_t>(member), ScriptSetHas(iSet, member));
    return set;
}
inline QString ByteSetToScript(const TByteSet& iSet) {
    QString set = ScriptSetNormal({});
    for (qint64 member = 0; member < cScriptSetMembers; ++member) {
        if (iSet.test(static_cast<size_t>(member)))
            set[member / 16] =
                QChar(static_cast<char16_t>(set.at(member / 16).unicode() | (1u << (member % 16))));
    }
    return set;
}

// A value of the system of any type as a script's Variant: numbers, truth values and texts
// keep their kind; a value of another type travels as its text and an empty one as
// nothing. A script's object in a Variant has no value of the system.
inline std::shared_ptr<void> QVariantToScript(const QVariant& iValue) {
    if (!iValue.isValid() || iValue.isNull())
        return {};
    switch (iValue.metaType().id()) {
    case QMetaType::Bool:
        return MakeScriptVariant(TScriptTypeKind::tkBoolean, TScriptValue::Int(iValue.toBool() ? 1 : 0));
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::UChar:
        return MakeScriptVariant(TScriptTypeKind::tkInteger, TScriptValue::Int(iValue.toLongLong()));
    case QMetaType::Double:
    case QMetaType::Float:
        return MakeScriptVariant(TScriptTypeKind::tkFloat, TScriptValue::Float(iValue.toDouble()));
    default:
        break;
    }
    return MakeScriptVariant(TScriptTypeKind::tkString, TScriptValue::String(iValue.toString()));
}

inline QVariant ScriptToQVariant(const TScriptValue& iSlot) {
    const TScriptVariant* variant = ScriptVariantOf(iSlot);
    if (!variant)
        return {};
    switch (variant->fKind) {
    case TScriptTypeKind::tkBoolean:
        return QVariant(variant->fValue.fInt != 0);
    case TScriptTypeKind::tkInteger:
        return QVariant(variant->fValue.fInt);
    case TScriptTypeKind::tkFloat:
        return QVariant(variant->fValue.fFloat);
    case TScriptTypeKind::tkString:
        return QVariant(variant->fValue.fString);
    default:
        return {};
    }
}

// A script's array of strings as a list (nil is the empty list).
inline QStringList ScriptStringList(const std::shared_ptr<void>& iArray) {
    QStringList list;
    if (const auto items = std::static_pointer_cast<TScriptAggregate>(iArray)) {
        for (const TScriptValue& item : items->fItems)
            list << item.fString;
    }
    return list;
}

// The system's list of objects as a script's array of them. The few objects of such a list
// are not counted against the script's memory bound.
template <class P>
std::shared_ptr<void> ScriptArrayOf(const std::vector<P>& iItems) {
    auto array = MakeAggregate(iItems.size(), nullptr, {});
    for (std::size_t i = 0; i < iItems.size(); ++i)
        array->fItems[i].fRef = ToScript(iItems[i]);
    return array;
}

// What a method filled for the script: numbers as its array of floats or of ordinals.
template <class T>
std::shared_ptr<void> ScriptFloatArrayOf(const std::vector<T>& iItems) {
    auto array = MakeAggregate(iItems.size(), nullptr, {}, true);
    for (std::size_t i = 0; i < iItems.size(); ++i)
        array->fWords[i] = std::bit_cast<qint64>(static_cast<double>(iItems[i]));
    return array;
}
template <class T>
std::shared_ptr<void> ScriptOrdinalArrayOf(const std::vector<T>& iItems) {
    auto array = MakeAggregate(iItems.size(), nullptr, {}, true);
    for (std::size_t i = 0; i < iItems.size(); ++i)
        array->fWords[i] = static_cast<qint64>(iItems[i]);
    return array;
}
