#include "Classes/Lists/ConfigStringList.h"

#include "Classes/Object/Exceptions.h"
#include "Classes/Routines/NumberTexts.h"
#include "Classes/Routines/OndalisRegExpr.h"
#include "Classes/Routines/TextRoutines.h"

#include <QLocale>

#include <charconv>
#include <cmath>

namespace {

// Holds a list's lock for a scope: the read lock, or the write lock with iWrite.
class TListLock {
public:
    TListLock(IStrings& iList, bool iWrite) : fList(iList), fWrite(iWrite) {
        if (fWrite)
            fList.BeginWrite();
        else
            fList.BeginRead();
    }
    ~TListLock() {
        if (fWrite)
            fList.EndWrite();
        else
            fList.EndRead();
    }
    TListLock(const TListLock&) = delete;
    TListLock& operator=(const TListLock&) = delete;

private:
    IStrings& fList;
    bool fWrite;
};

const QString cFontName = QStringLiteral("FontName");
const QString cFontSize = QStringLiteral("FontSize");
const QString cFontStyle = QStringLiteral("FontStyle");
const QString cFontColor = QStringLiteral("FontColor");

QString Numbered(const QString& iKey, int iIndex) {
    return iKey + QString::number(iIndex);
}

QString SubSectionKey(const QString& iPrefix, int iIndex, const QString& iName) {
    return QStringLiteral("%1%2_%3").arg(iPrefix).arg(iIndex).arg(iName);
}

QRegularExpression SubSectionPattern(const QString& iPrefix, int iIndex) {
    return CompileRegExpr(QStringLiteral("^%1%2_(.*)").arg(iPrefix).arg(iIndex));
}

// The shortest text that reads back as the same single-precision number, with "." so
// that a configuration moved between machines of other locales reads the same.
QString FloatToStoredText(float iValue) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, iValue, std::chars_format::general);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

// A copy of the lines of a list that another thread may change meanwhile: the copy is
// taken under that list's lock alone, so that two lists never hold each other's locks.
IStringsPtr Snapshot(const IStringsPtr& iList) {
    return iList ? iList->Clone() : std::make_shared<TStringsAdapter>();
}

} // namespace

IStringsPtr TConfigStringList::Clone() {
    auto result = std::make_shared<TConfigStringList>();
    result->Assign(TStringsAdapter::Clone());
    return result;
}

QString TConfigStringList::ReadString(const QString& iKey, const QString& iDefault) {
    TListLock lock(*this, false);
    const int index = IndexOfName(iKey);
    return index < 0 ? iDefault : GetValueFromIndex(index);
}

QString TConfigStringList::ReadPassword(const QString& iKey, const QString& iDefault) {
    return DecodePassword(ReadString(iKey, iDefault));
}

int TConfigStringList::ReadInteger(const QString& iKey, int iDefault) {
    return StrToIntDefault(ReadString(iKey, QString()), iDefault);
}

float TConfigStringList::ReadFloat(const QString& iKey, float iDefault) {
    const double value = StrToFloatAnySeparatorDef(ReadString(iKey, QString()), iDefault);
    // A number beyond the single-precision range is as unreadable as any other bad text.
    const auto single = static_cast<float>(value);
    return std::isfinite(single) ? single : iDefault;
}

bool TConfigStringList::ReadOnOff(const QString& iKey, bool iDefault) {
    TListLock lock(*this, false);
    const int index = IndexOfName(iKey);
    if (index < 0)
        return iDefault;
    const QString value = GetValueFromIndex(index);
    return value == u"on" || value == u"true";
}

TColor TConfigStringList::ReadColor(const QString& iKey, TColor iDefault) {
    return HTMLColorToColor(ReadString(iKey, QString()), iDefault);
}

void TConfigStringList::ReadFont(const QString& iFontID, TFontSettings& ioFont) {
    TListLock lock(*this, true);
    ioFont.Name = ReadString(iFontID + cFontName, ioFont.Name);
    ioFont.Size = ReadInteger(iFontID + cFontSize, ioFont.Size);
    ioFont.Style =
        TFontStyles::FromBits(TSetBits(ReadInteger(iFontID + cFontStyle, int(ioFont.Style.Bits()))));
    ioFont.Color = ReadColor(iFontID + cFontColor, ioFont.Color);
}

IStringsPtr TConfigStringList::ReadList(const QString& iKey) {
    TListLock lock(*this, true);
    auto result = std::make_shared<TStringsAdapter>();
    for (int i = 0;; ++i) {
        const int index = IndexOfName(Numbered(iKey, i));
        if (index < 0)
            break;
        result->Add(GetValueFromIndex(index));
    }
    return result;
}

IStringsPtr TConfigStringList::ReadNameValueList(const QString& iKey1, const QString& iKey2) {
    TListLock lock(*this, true);
    auto result = std::make_shared<TStringsAdapter>();
    for (int i = 0;; ++i) {
        const QString name = ReadString(Numbered(iKey1, i), QString());
        if (name.isEmpty())
            break;
        result->SetValue(name, ReadString(Numbered(iKey2, i), QString()));
    }
    return result;
}

IConfigValuesPtr TConfigStringList::ReadValues(const QString& iPrefix) {
    TListLock lock(*this, true);
    auto result = std::make_shared<TConfigStringList>();
    for (int i = 0; i < GetCount(); ++i) {
        const QString name = GetName(i);
        const QString value = GetValueFromIndex(i);
        if (name.startsWith(iPrefix, Qt::CaseSensitive) && !value.isEmpty())
            result->AddValue(name.mid(iPrefix.size()), value);
    }
    return result;
}

IConfigValuesListPtr TConfigStringList::ReadSubSection(const QString& iPrefix) {
    TListLock lock(*this, true);
    auto result = std::make_shared<TConfigStringListList>();
    for (int group = 0;; ++group) {
        const QRegularExpression pattern = SubSectionPattern(iPrefix, group);
        auto values = std::make_shared<TConfigStringList>();
        for (int i = 0; i < GetCount(); ++i) {
            const QRegularExpressionMatch match = pattern.match(GetName(i));
            if (match.hasMatch())
                values->AddValue(match.captured(1), GetValueFromIndex(i));
        }
        if (values->GetCount() == 0)
            break;
        result->Add(values);
    }
    return result;
}

void TConfigStringList::WriteString(const QString& iKey, const QString& iValue) {
    TListLock lock(*this, true);
    if (!iValue.isEmpty()) {
        SetValue(iKey, iValue);
        return;
    }
    // An empty value is kept as "key=", so that reading gives the empty text and not the
    // default.
    const int index = IndexOfName(iKey);
    if (index >= 0)
        Delete(index);
    Add(iKey + u'=');
}

void TConfigStringList::WritePassword(const QString& iKey, const QString& iValue) {
    WriteString(iKey, EncodePassword(iValue));
}

void TConfigStringList::WriteInteger(const QString& iKey, int iValue) {
    WriteString(iKey, QString::number(iValue));
}

void TConfigStringList::WriteFloat(const QString& iKey, float iValue) {
    WriteString(iKey, FloatToStoredText(iValue));
}

void TConfigStringList::WriteOnOff(const QString& iKey, bool iValue) {
    WriteString(iKey, BoolToOnOff(iValue));
}

void TConfigStringList::WriteColor(const QString& iKey, TColor iValue) {
    WriteString(iKey, ColorToHTMLColor(iValue));
}

void TConfigStringList::WriteFont(const QString& iFontID, const TFontSettings& iFont) {
    TListLock lock(*this, true);
    WriteString(iFontID + cFontName, iFont.Name);
    WriteInteger(iFontID + cFontSize, iFont.Size);
    WriteInteger(iFontID + cFontStyle, int(iFont.Style.Bits()));
    WriteColor(iFontID + cFontColor, iFont.Color);
}

void TConfigStringList::WriteList(const QString& iKey, const IStringsPtr& iList) {
    const IStringsPtr lines = Snapshot(iList);
    TListLock lock(*this, true);
    const int count = lines->GetCount();
    for (int i = 0; i < count; ++i)
        WriteString(Numbered(iKey, i), lines->GetItem(i));
    // Reading stops at the first absent number: clearing the numbers after the new end
    // keeps the rest of a longer list from reading back.
    for (int i = count; DeleteLines(Numbered(iKey, i)); ++i) {
    }
}

void TConfigStringList::WriteNameValueList(const QString& iKey1, const QString& iKey2,
                                           const IStringsPtr& iList) {
    const IStringsPtr pairs = Snapshot(iList);
    TListLock lock(*this, true);
    const int count = pairs->GetCount();
    for (int i = 0; i < count; ++i) {
        WriteString(Numbered(iKey1, i), pairs->GetName(i));
        WriteString(Numbered(iKey2, i), pairs->GetValueFromIndex(i));
    }
    for (int i = count;; ++i) {
        const bool name = DeleteLines(Numbered(iKey1, i));
        const bool value = DeleteLines(Numbered(iKey2, i));
        if (!name && !value)
            break;
    }
}

void TConfigStringList::WriteValues(const QString& iPrefix, const IConfigValuesPtr& iValues) {
    const IStringsPtr values = Snapshot(iValues);
    TListLock lock(*this, true);
    for (int i = 0; i < values->GetCount(); ++i)
        WriteString(iPrefix + values->GetName(i), values->GetValueFromIndex(i));
}

void TConfigStringList::WriteSubSection(const QString& iPrefix, const IConfigValuesListPtr& iValues) {
    std::vector<IStringsPtr> groups;
    for (int i = 0; iValues && i < iValues->GetCount(); ++i)
        groups.push_back(Snapshot(iValues->GetItem(i)));
    TListLock lock(*this, true);
    // The groups replace the whole sub-section: a name that a group no longer has and the
    // groups after the new last one would otherwise read back. Clearing goes on past the
    // new count while old groups are found, so that no old group beyond a gap can join
    // the new ones.
    for (int group = 0; DeleteSubSectionLines(iPrefix, group) || group < int(groups.size()); ++group) {
    }
    for (int group = 0; group < int(groups.size()); ++group) {
        const IStringsPtr& values = groups[group];
        for (int i = 0; i < values->GetCount(); ++i)
            SetValue(SubSectionKey(iPrefix, group, values->GetName(i)), values->GetValueFromIndex(i));
    }
}

void TConfigStringList::DeleteKey(const QString& iKey) {
    TListLock lock(*this, true);
    const int index = IndexOfName(iKey);
    if (index >= 0)
        Delete(index);
}

bool TConfigStringList::DeleteLines(const QString& iKey) {
    bool found = false;
    for (int index = IndexOfName(iKey); index >= 0; index = IndexOfName(iKey)) {
        Delete(index);
        found = true;
    }
    return found;
}

bool TConfigStringList::DeleteSubSectionLines(const QString& iPrefix, int iIndex) {
    const QRegularExpression pattern = SubSectionPattern(iPrefix, iIndex);
    bool found = false;
    for (int i = GetCount() - 1; i >= 0; --i)
        if (pattern.match(GetName(i)).hasMatch()) {
            Delete(i);
            found = true;
        }
    return found;
}

int TConfigStringListList::GetCount() {
    TMutexLocker lock(fMutex);
    return int(fItems.size());
}

IConfigValuesPtr TConfigStringListList::GetItem(int iIndex) {
    TMutexLocker lock(fMutex);
    CheckIndex(iIndex);
    return fItems[iIndex];
}

int TConfigStringListList::Add(const IConfigValuesPtr& iValues) {
    TMutexLocker lock(fMutex);
    fItems.push_back(iValues);
    return int(fItems.size()) - 1;
}

void TConfigStringListList::Delete(int iIndex) {
    TMutexLocker lock(fMutex);
    CheckIndex(iIndex);
    fItems.erase(fItems.begin() + iIndex);
}

void TConfigStringListList::Clear() {
    TMutexLocker lock(fMutex);
    fItems.clear();
}

void TConfigStringListList::CheckIndex(int iIndex) {
    if (iIndex < 0 || iIndex >= int(fItems.size()))
        throw ERangeError(QStringLiteral("List index out of bounds (%1)").arg(iIndex));
}
