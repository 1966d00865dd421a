#pragma once

#include "Classes/Lists/Strings.h"
#include "Classes/Object/EnumKeys.h"
#include "Classes/Object/Types.h"
#include "Classes/Routines/DateTime.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

class TSerializableObject;
class ISerializable;
using ISerializablePtr = std::shared_ptr<ISerializable>;

// The kinds of stored fields; each has one text form in XML and one member form in the
// storage tree.
enum class TPersistentKind {
    pkString,
    pkInteger,
    pkFloat,
    pkBoolean,
    pkOnOff,
    pkEnum,
    pkEnumSet,
    pkEnumSetList,
    pkDateTime,
    pkTime,
    pkTimeValue,
    pkColor,
    pkPassword,
    pkStrings,
    pkStringsMap,
    pkSerializable,
    pkConfigObject
};

// The declaration of one stored field: its key, kind, default, filter and change bits,
// and the way to reach it on an object. A class lists its fields once, in declaration
// order, with the Persistent… functions below:
//
//     ONDALIS_PERSISTENT_FIELDS(TItem,
//         PersistentString(&TItem::fTitle, "Title").AsXMLAttribute(),
//         PersistentTimeValue(&TItem::fDuration, "Duration", 0, 0, cdPIDuration),
//         PersistentEnum(&TItem::fItemType, "ItemType", "Music"))
struct TPersistentField {
    TPersistentKind Kind = TPersistentKind::pkString;
    QString Key;
    std::uint32_t Filter = 0;
    std::uint32_t Change = 0xFFFFFFFF;
    bool XMLAttribute = false;
    // String, integer, float, boolean, date-time, time value, colour or password default;
    // for enumerations the default key, for sets the default keys or the default set text.
    QVariant Default;
    const TEnumInfo* Enum = nullptr;
    QString ItemTag;
    QString NameTag;
    QString ValueTag;
    bool UseAttributes = false;
    bool OmitIfEmpty = false;

    // The field's storage on an object: a QString, qint32, double, bool, TDateTime,
    // TTimeValue, TColor or IStringsPtr by kind.
    std::function<void*(TSerializableObject&)> Address;
    // Enumerations and sets: the value as ordinal or member bits.
    std::function<qint64(TSerializableObject&)> GetOrdinal;
    std::function<void(TSerializableObject&, qint64)> SetOrdinal;
    // Nested objects.
    std::function<ISerializablePtr(TSerializableObject&)> Nested;

    // Written as an attribute of the object's element instead of a child element.
    TPersistentField& AsXMLAttribute() {
        XMLAttribute = true;
        return *this;
    }

    template <class T>
    T& Ref(TSerializableObject& iObject) const {
        return *static_cast<T*>(Address(iObject));
    }
};

// The fields of a class and its ancestors, own fields first, and the lookup by key.
struct TPersistentFieldTable {
    std::vector<const TPersistentField*> Fields;
    QHash<QString, const TPersistentField*> ByKey;
};

// Declares the stored fields of a class (inside its body, after ONDALIS_OBJECT).
#define ONDALIS_PERSISTENT_FIELDS(Class, ...)                                                                \
public:                                                                                                      \
    static const ::TPersistentFieldList& DeclaredPersistentFields() {                                        \
        static const ::TPersistentFieldList sFields{__VA_ARGS__};                                            \
        return sFields;                                                                                      \
    }                                                                                                        \
                                                                                                             \
private:

namespace PersistentFieldDetail {

template <class C, class T>
TPersistentField Simple(TPersistentKind iKind, T C::*iMember, const char* iKey, QVariant iDefault,
                        std::uint32_t iFilter, std::uint32_t iChange) {
    TPersistentField field;
    field.Kind = iKind;
    field.Key = QString::fromUtf8(iKey);
    field.Default = std::move(iDefault);
    field.Filter = iFilter;
    field.Change = iChange;
    field.Address = [iMember](TSerializableObject& iObject) -> void* {
        return &(static_cast<C&>(iObject).*iMember);
    };
    return field;
}

} // namespace PersistentFieldDetail

template <class C>
TPersistentField PersistentString(QString C::*iMember, const char* iKey, const char* iDefault = "",
                                  std::uint32_t iFilter = 0, std::uint32_t iChange = 0xFFFFFFFF) {
    return PersistentFieldDetail::Simple(TPersistentKind::pkString, iMember, iKey,
                                         QString::fromUtf8(iDefault), iFilter, iChange);
}

template <class C>
TPersistentField PersistentPassword(QString C::*iMember, const char* iKey, const char* iDefault = "",
                                    std::uint32_t iFilter = 0, std::uint32_t iChange = 0xFFFFFFFF) {
    return PersistentFieldDetail::Simple(TPersistentKind::pkPassword, iMember, iKey,
                                         QString::fromUtf8(iDefault), iFilter, iChange);
}

template <class C>
TPersistentField PersistentInteger(qint32 C::*iMember, const char* iKey, qint32 iDefault = 0,
                                   std::uint32_t iFilter = 0, std::uint32_t iChange = 0xFFFFFFFF) {
    return PersistentFieldDetail::Simple(TPersistentKind::pkInteger, iMember, iKey, iDefault, iFilter,
                                         iChange);
}

template <class C>
TPersistentField PersistentFloat(double C::*iMember, const char* iKey, double iDefault = 0,
                                 std::uint32_t iFilter = 0, std::uint32_t iChange = 0xFFFFFFFF) {
    return PersistentFieldDetail::Simple(TPersistentKind::pkFloat, iMember, iKey, iDefault, iFilter, iChange);
}

template <class C>
TPersistentField PersistentBoolean(bool C::*iMember, const char* iKey, bool iDefault = false,
                                   std::uint32_t iFilter = 0, std::uint32_t iChange = 0xFFFFFFFF) {
    return PersistentFieldDetail::Simple(TPersistentKind::pkBoolean, iMember, iKey, iDefault, iFilter,
                                         iChange);
}

template <class C>
TPersistentField PersistentOnOff(bool C::*iMember, const char* iKey, bool iDefault = false,
                                 std::uint32_t iFilter = 0, std::uint32_t iChange = 0xFFFFFFFF) {
    return PersistentFieldDetail::Simple(TPersistentKind::pkOnOff, iMember, iKey, iDefault, iFilter, iChange);
}

// Date-times and times of day are TDateTime (days since 30 December 1899).
template <class C>
TPersistentField PersistentDateTime(TDateTime C::*iMember, const char* iKey, TDateTime iDefault = 0,
                                    std::uint32_t iFilter = 0, std::uint32_t iChange = 0xFFFFFFFF) {
    return PersistentFieldDetail::Simple(TPersistentKind::pkDateTime, iMember, iKey, iDefault, iFilter,
                                         iChange);
}

template <class C>
TPersistentField PersistentTime(TDateTime C::*iMember, const char* iKey, TDateTime iDefault = 0,
                                std::uint32_t iFilter = 0, std::uint32_t iChange = 0xFFFFFFFF) {
    return PersistentFieldDetail::Simple(TPersistentKind::pkTime, iMember, iKey, iDefault, iFilter, iChange);
}

template <class C>
TPersistentField PersistentTimeValue(TTimeValue C::*iMember, const char* iKey, TTimeValue iDefault = 0,
                                     std::uint32_t iFilter = 0, std::uint32_t iChange = 0xFFFFFFFF) {
    return PersistentFieldDetail::Simple(TPersistentKind::pkTimeValue, iMember, iKey, iDefault, iFilter,
                                         iChange);
}

template <class C>
TPersistentField PersistentColor(TColor C::*iMember, const char* iKey, TColor iDefault = ColorNone,
                                 std::uint32_t iFilter = 0, std::uint32_t iChange = 0xFFFFFFFF) {
    return PersistentFieldDetail::Simple(TPersistentKind::pkColor, iMember, iKey,
                                         QVariant::fromValue<quint32>(iDefault), iFilter, iChange);
}

template <class C, KeyedEnum E>
TPersistentField PersistentEnum(E C::*iMember, const char* iKey, const char* iDefaultKey,
                                std::uint32_t iFilter = 0, std::uint32_t iChange = 0xFFFFFFFF) {
    TPersistentField field = PersistentFieldDetail::Simple(TPersistentKind::pkEnum, iMember, iKey,
                                                           QString::fromUtf8(iDefaultKey), iFilter, iChange);
    field.Enum = EnumType<E>();
    field.GetOrdinal = [iMember](TSerializableObject& iObject) -> qint64 {
        return static_cast<qint64>(static_cast<C&>(iObject).*iMember);
    };
    field.SetOrdinal = [iMember](TSerializableObject& iObject, qint64 iValue) {
        static_cast<C&>(iObject).*iMember = static_cast<E>(iValue);
    };
    return field;
}

namespace PersistentFieldDetail {

template <class C, KeyedEnum E>
TPersistentField Set(TPersistentKind iKind, TEnumSet<E> C::*iMember, const char* iKey, const char* iDefault,
                     std::uint32_t iFilter, std::uint32_t iChange) {
    TPersistentField field = Simple(iKind, iMember, iKey, QString::fromUtf8(iDefault), iFilter, iChange);
    field.Enum = EnumType<E>();
    field.GetOrdinal = [iMember](TSerializableObject& iObject) -> qint64 {
        return (static_cast<C&>(iObject).*iMember).Bits();
    };
    field.SetOrdinal = [iMember](TSerializableObject& iObject, qint64 iValue) {
        static_cast<C&>(iObject).*iMember = TEnumSet<E>::FromBits(static_cast<TSetBits>(iValue));
    };
    return field;
}

} // namespace PersistentFieldDetail

// A set written as one child element per member; the default is a comma list of keys.
template <class C, KeyedEnum E>
TPersistentField PersistentEnumSet(TEnumSet<E> C::*iMember, const char* iKey, const char* iItemTag,
                                   const char* iDefaultKeys = "", std::uint32_t iFilter = 0,
                                   std::uint32_t iChange = 0xFFFFFFFF) {
    TPersistentField field =
        PersistentFieldDetail::Set(TPersistentKind::pkEnumSet, iMember, iKey, iDefaultKeys, iFilter, iChange);
    field.ItemTag = QString::fromUtf8(iItemTag);
    return field;
}

// A set written as its set text: "All", "-" or a comma list of keys.
template <class C, KeyedEnum E>
TPersistentField PersistentEnumSetList(TEnumSet<E> C::*iMember, const char* iKey,
                                       const char* iDefaultText = "-", std::uint32_t iFilter = 0,
                                       std::uint32_t iChange = 0xFFFFFFFF) {
    return PersistentFieldDetail::Set(TPersistentKind::pkEnumSetList, iMember, iKey, iDefaultText, iFilter,
                                      iChange);
}

// A string list the owning class creates in its constructor.
template <class C>
TPersistentField PersistentStrings(IStringsPtr C::*iMember, const char* iKey, const char* iItemTag,
                                   std::uint32_t iFilter = 0, std::uint32_t iChange = 0xFFFFFFFF) {
    TPersistentField field = PersistentFieldDetail::Simple(TPersistentKind::pkStrings, iMember, iKey,
                                                           QVariant(), iFilter, iChange);
    field.ItemTag = QString::fromUtf8(iItemTag);
    return field;
}

template <class C>
TPersistentField PersistentStringsMap(IStringsPtr C::*iMember, const char* iKey, const char* iItemTag,
                                      const char* iNameTag, const char* iValueTag, bool iUseAttributes,
                                      std::uint32_t iFilter = 0, std::uint32_t iChange = 0xFFFFFFFF) {
    TPersistentField field = PersistentFieldDetail::Simple(TPersistentKind::pkStringsMap, iMember, iKey,
                                                           QVariant(), iFilter, iChange);
    field.ItemTag = QString::fromUtf8(iItemTag);
    field.NameTag = QString::fromUtf8(iNameTag);
    field.ValueTag = QString::fromUtf8(iValueTag);
    field.UseAttributes = iUseAttributes;
    return field;
}

namespace PersistentFieldDetail {

template <class C, class T>
TPersistentField Nested(TPersistentKind iKind, std::shared_ptr<T> C::*iMember, const char* iKey,
                        std::uint32_t iFilter, std::uint32_t iChange, bool iOmitIfEmpty) {
    TPersistentField field;
    field.Kind = iKind;
    field.Key = QString::fromUtf8(iKey);
    field.Filter = iFilter;
    field.Change = iChange;
    field.OmitIfEmpty = iOmitIfEmpty;
    field.Nested = [iMember](TSerializableObject& iObject) -> ISerializablePtr {
        // An interface that does not itself derive from ISerializable (a list interface)
        // still names an object that is serializable.
        if constexpr (std::is_convertible_v<T*, ISerializable*>)
            return static_cast<C&>(iObject).*iMember;
        else
            return std::dynamic_pointer_cast<ISerializable>(static_cast<C&>(iObject).*iMember);
    };
    return field;
}

} // namespace PersistentFieldDetail

// A nested object the owning class creates in its constructor; loading fills or clears it.
template <class C, class T>
TPersistentField PersistentSerializable(std::shared_ptr<T> C::*iMember, const char* iKey,
                                        std::uint32_t iFilter = 0, std::uint32_t iChange = 0xFFFFFFFF,
                                        bool iOmitIfEmpty = false) {
    return PersistentFieldDetail::Nested(TPersistentKind::pkSerializable, iMember, iKey, iFilter, iChange,
                                         iOmitIfEmpty);
}

template <class C, class T>
TPersistentField PersistentConfigObject(std::shared_ptr<T> C::*iMember, const char* iKey,
                                        std::uint32_t iFilter = 0, std::uint32_t iChange = 0xFFFFFFFF,
                                        bool iOmitIfEmpty = false) {
    return PersistentFieldDetail::Nested(TPersistentKind::pkConfigObject, iMember, iKey, iFilter, iChange,
                                         iOmitIfEmpty);
}
