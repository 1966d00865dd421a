#include "Classes/Object/EnumKeys.h"

#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/Translation.h"
#include "Classes/Storage/ConfigValues.h"

#include <algorithm>

namespace {

const TEnumInfo& CheckEnum(const TEnumInfo* iType) {
    if (!iType)
        throw Exception(QStringLiteral("Is not an enumeration"));
    return *iType;
}

void CheckOrdinal(const TEnumInfo& iType, int iValue) {
    if (iValue < 0 || iValue >= iType.Count())
        throw ERangeError();
}

// The values that a set of the enumeration can hold.
int SetMemberCount(const TEnumInfo& iType) {
    return std::min(iType.Count(), cMaxSetMembers);
}

bool IsMember(TSetBits iValue, int iOrdinal) {
    return (iValue >> iOrdinal) & 1U;
}

} // namespace

TEnumInfo::TEnumInfo(const char* iTypeName, const char* iPrefix, const char* iValueNames,
                     std::initializer_list<const char*> iCaptions, int iValueCount)
    : TypeName(QString::fromUtf8(iTypeName)), Prefix(QString::fromUtf8(iPrefix)) {
    // The names arrive as the compiler spelled the declaration: "psEmpty, psLoaded".
    for (const QString& name : QString::fromUtf8(iValueNames).split(QLatin1Char(','))) {
        Names.append(name.trimmed());
        Keys.append(Names.last().mid(Prefix.size()));
    }
    for (const char* caption : iCaptions)
        Captions.append(QString::fromUtf8(caption));
    Check(Count() == iValueCount, "The value names of an enumeration must match its values");
}

QString RttiEnumToKey(const TEnumInfo* iType, int iValue) {
    const TEnumInfo& type = CheckEnum(iType);
    CheckOrdinal(type, iValue);
    return type.Keys[iValue];
}

bool RttiEnumFromKey(const TEnumInfo* iType, const QString& iKey, int& oValue) {
    const TEnumInfo& type = CheckEnum(iType);
    // By concatenation, as the names were declared: a key is only valid when prefix plus
    // key is a value name.
    const QString name = type.Prefix + iKey;
    for (int i = 0; i < type.Count(); ++i)
        if (type.Names[i].compare(name, Qt::CaseInsensitive) == 0) {
            oValue = i;
            return true;
        }
    return false;
}

QString RttiEnumPrefix(const TEnumInfo* iType) {
    return CheckEnum(iType).Prefix;
}

QString RttiEnumToCaption(const TEnumInfo* iType, int iValue) {
    const TEnumInfo& type = CheckEnum(iType);
    CheckOrdinal(type, iValue);
    if (iValue < type.Captions.size())
        return Translate(type.Captions[iValue]);
    return type.Keys[iValue];
}

TSetBits RttiSetAll(const TEnumInfo* iType) {
    const int count = SetMemberCount(CheckEnum(iType));
    return count == cMaxSetMembers ? ~TSetBits(0) : (TSetBits(1) << count) - 1;
}

void RttiSetToStrings(const TEnumInfo* iType, TSetBits iValue, bool& oAll, IStringsPtr& oList) {
    const TEnumInfo& type = CheckEnum(iType);
    oList = std::make_shared<TStringsAdapter>();
    oAll = true;
    for (int i = 0; i < SetMemberCount(type); ++i) {
        if (IsMember(iValue, i))
            oList->Add(type.Keys[i]);
        else
            oAll = false;
    }
    // A value beyond the 32 that a set holds can never be a member.
    if (type.Count() > cMaxSetMembers)
        oAll = false;
}

TSetBits RttiSetFromStrings(const TEnumInfo* iType, const IStringsPtr& iList) {
    const TEnumInfo& type = CheckEnum(iType);
    TSetBits result = 0;
    for (int i = 0; i < SetMemberCount(type); ++i)
        if (iList->IndexOf(type.Keys[i]) >= 0)
            result |= TSetBits(1) << i;
    return result;
}

QString RttiSetToText(const TEnumInfo* iType, TSetBits iValue) {
    bool all = false;
    IStringsPtr members;
    RttiSetToStrings(iType, iValue, all, members);
    if (all)
        return QStringLiteral("All");
    if (members->GetCount() == 0)
        return QStringLiteral("-");
    return members->Join(QStringLiteral(","));
}

TSetBits RttiSetFromText(const TEnumInfo* iType, const QString& iText, TSetBits iDefault) {
    const TEnumInfo& type = CheckEnum(iType);
    if (iText.isEmpty())
        return iDefault;
    if (iText == u"All")
        return RttiSetAll(iType);
    QString text = iText;
    for (QChar& c : text)
        if (c.isSpace())
            c = u',';
    const QStringList parts = text.split(u',', Qt::SkipEmptyParts);
    TSetBits result = 0;
    for (int i = 0; i < SetMemberCount(type); ++i)
        if (parts.contains(type.Keys[i], Qt::CaseInsensitive))
            result |= TSetBits(1) << i;
    return result;
}

void RttiSetToConfig(const TEnumInfo* iType, TSetBits iValue, const IConfigValuesPtr& iValues) {
    const TEnumInfo& type = CheckEnum(iType);
    for (int i = 0; i < SetMemberCount(type); ++i)
        iValues->WriteOnOff(type.Keys[i], IsMember(iValue, i));
}

TSetBits RttiSetFromConfig(const TEnumInfo* iType, const IConfigValuesPtr& iValues, TSetBits iDefault) {
    const TEnumInfo& type = CheckEnum(iType);
    TSetBits result = 0;
    for (int i = 0; i < SetMemberCount(type); ++i)
        if (iValues->ReadOnOff(type.Keys[i], IsMember(iDefault, i)))
            result |= TSetBits(1) << i;
    return result;
}
