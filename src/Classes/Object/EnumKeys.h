#pragma once

#include "Classes/Lists/Strings.h"

#include <QString>
#include <QStringList>

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <type_traits>

// Enumerations are stored and shown by keys and captions, never by their ordinal numbers:
// the key of a value is its name with the enumeration's prefix cut off ("Music" for
// pitMusic), so stored keys stay valid as long as the names and the prefix do.

// What the system knows of one enumeration: its value names in ordinal order, the prefix
// that their keys drop, and either no captions or one per value (untranslated).
struct TEnumInfo {
    TEnumInfo(const char* iTypeName, const char* iPrefix, const char* iValueNames,
              std::initializer_list<const char*> iCaptions, int iValueCount);

    QString TypeName;
    QString Prefix;
    QStringList Names;
    QStringList Keys; // the names with as many leading characters removed as the prefix has
    QStringList Captions;

    int Count() const { return int(Names.size()); }
};

// A set of the values of one enumeration, member n = bit n. Only ordinals 0 to 31 can be
// members; higher ones are neither reported nor set.
using TSetBits = std::uint32_t;
inline constexpr int cMaxSetMembers = 32;

class IConfigValues;
using IConfigValuesPtr = std::shared_ptr<IConfigValues>;

// Conversions on the description of an enumeration. Each raises "Is not an enumeration"
// when iType is empty.

// The key of the value; an ordinal outside the enumeration raises ERangeError.
QString RttiEnumToKey(const TEnumInfo* iType, int iValue);
// Prefix plus key looked up among the value names without regard to case; oValue is left
// untouched when none matches.
bool RttiEnumFromKey(const TEnumInfo* iType, const QString& iKey, int& oValue);
QString RttiEnumPrefix(const TEnumInfo* iType);
// The translated caption of the value, or its key when the enumeration has no caption for it.
QString RttiEnumToCaption(const TEnumInfo* iType, int iValue);

// iType describes the element type of the set.

// A new list of the member keys in ordinal order; oAll when every value is a member.
void RttiSetToStrings(const TEnumInfo* iType, TSetBits iValue, bool& oAll, IStringsPtr& oList);
// The values whose keys are lines of iList (without regard to case); other lines are ignored.
TSetBits RttiSetFromStrings(const TEnumInfo* iType, const IStringsPtr& iList);
// "All" for the full set, "-" for the empty one, otherwise the member keys joined by ",".
QString RttiSetToText(const TEnumInfo* iType, TSetBits iValue);
// An empty text gives iDefault and exactly "All" the full set; otherwise every value whose
// key is one of the parts between commas and blanks, so unknown parts (and "-") add nothing.
TSetBits RttiSetFromText(const TEnumInfo* iType, const QString& iText, TSetBits iDefault);
// One on/off value per value of the enumeration, named by its key.
void RttiSetToConfig(const TEnumInfo* iType, TSetBits iValue, const IConfigValuesPtr& iValues);
// Reads those on/off values; each absent one keeps the value's membership in iDefault.
TSetBits RttiSetFromConfig(const TEnumInfo* iType, const IConfigValuesPtr& iValues, TSetBits iDefault);

// The full set of an enumeration: every value that can be a member.
TSetBits RttiSetAll(const TEnumInfo* iType);

// Declaring an enumeration with its keys, next to where the type belongs:
//
//   ONDALIS_ENUM(TPlayerState, "ps", (psEmpty, psLoaded, psPlaying), ())
//   ONDALIS_ENUM(TCuePositionType, "pt", (ptCueIn, ptFadeIn), ("Cue In", "Fade In"))
//
// declares `enum class TPlayerState { psEmpty, psLoaded, psPlaying }` and its description,
// which TEnum<TPlayerState> and the Rtti conversions (through EnumType<T>()) use. Values
// take their ordinals in order (no "= n"); the captions are either none or one per value.
// Declare at namespace scope, not inside a class: the lookups are found beside the type.
#define ONDALIS_ENUM_UNPAREN(...) __VA_ARGS__
#define ONDALIS_ENUM_STRINGIFY(...) #__VA_ARGS__
// The type is named as a type (Type{}), which parentheses would break.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define ONDALIS_ENUM(Type, Prefix, Values, Captions)                                                         \
    enum class Type { ONDALIS_ENUM_UNPAREN Values };                                                         \
    constexpr int EnumCountOf(Type) {                                                                        \
        enum TOrdinals { ONDALIS_ENUM_UNPAREN Values, cEnumValueCount };                                     \
        return cEnumValueCount;                                                                              \
    }                                                                                                        \
    inline const TEnumInfo* EnumTypeOf(Type) {                                                               \
        static constexpr std::initializer_list<const char*> cCaptions = {ONDALIS_ENUM_UNPAREN Captions};     \
        static_assert(cCaptions.size() == 0 || cCaptions.size() == std::size_t(EnumCountOf(Type{})),         \
                      "an enumeration has no captions or one per value");                                    \
        static_assert(EnumNamesArePlain(ONDALIS_ENUM_STRINGIFY Values),                                      \
                      "enumeration values take their ordinals in order");                                    \
        static const TEnumInfo info(#Type, Prefix, ONDALIS_ENUM_STRINGIFY Values, cCaptions,                 \
                                    EnumCountOf(Type{}));                                                    \
        return &info;                                                                                        \
    }
// NOLINTEND(bugprone-macro-parentheses)

constexpr bool EnumNamesArePlain(const char* iNames) {
    for (; *iNames; ++iNames)
        if (*iNames == '=')
            return false;
    return true;
}

template <class T>
concept KeyedEnum = std::is_enum_v<T> && requires(T iValue) {
    { EnumTypeOf(iValue) } -> std::same_as<const TEnumInfo*>;
};

template <KeyedEnum T>
const TEnumInfo* EnumType() {
    return EnumTypeOf(T{});
}

// The number of values, known at compile time.
template <KeyedEnum T>
constexpr int EnumCount() {
    return EnumCountOf(T{});
}

// A typed set of an enumeration's values.
template <KeyedEnum T>
class TEnumSet {
public:
    constexpr TEnumSet() = default;
    constexpr TEnumSet(std::initializer_list<T> iMembers) {
        for (T member : iMembers)
            Include(member);
    }
    static constexpr TEnumSet FromBits(TSetBits iBits) {
        TEnumSet result;
        result.fBits = iBits;
        return result;
    }
    static TEnumSet All() { return FromBits(RttiSetAll(EnumType<T>())); }

    constexpr TSetBits Bits() const { return fBits; }
    constexpr bool Contains(T iValue) const { return (fBits & Bit(iValue)) != 0; }
    constexpr bool IsEmpty() const { return fBits == 0; }
    constexpr void Include(T iValue) { fBits |= Bit(iValue); }
    constexpr void Exclude(T iValue) { fBits &= ~Bit(iValue); }

    constexpr TEnumSet operator|(TEnumSet iOther) const { return FromBits(fBits | iOther.fBits); }
    constexpr TEnumSet operator&(TEnumSet iOther) const { return FromBits(fBits & iOther.fBits); }
    constexpr bool operator==(const TEnumSet&) const = default;

private:
    static constexpr TSetBits Bit(T iValue) {
        const auto ordinal = static_cast<std::make_unsigned_t<std::underlying_type_t<T>>>(iValue);
        return ordinal < cMaxSetMembers ? TSetBits(1) << ordinal : 0;
    }

    TSetBits fBits = 0;
};

// The conversions for one enumeration type.
template <KeyedEnum T>
struct TEnum {
    static QString ToKey(T iValue) { return RttiEnumToKey(EnumType<T>(), int(iValue)); }
    static QString ToCaption(T iValue) { return RttiEnumToCaption(EnumType<T>(), int(iValue)); }
    static bool FromKey(const QString& iKey, T& oValue) {
        int ordinal = 0;
        if (!RttiEnumFromKey(EnumType<T>(), iKey, ordinal))
            return false;
        oValue = T(ordinal);
        return true;
    }
    static QString Prefix() { return RttiEnumPrefix(EnumType<T>()); }

    static QString SetToText(TEnumSet<T> iValue) { return RttiSetToText(EnumType<T>(), iValue.Bits()); }
    static TEnumSet<T> SetFromText(const QString& iText, TEnumSet<T> iDefault) {
        return TEnumSet<T>::FromBits(RttiSetFromText(EnumType<T>(), iText, iDefault.Bits()));
    }
};
