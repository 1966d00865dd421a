#include "Classes/Storage/PersistentStorage.h"

#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Storage/PersistentJSON.h"

#include <QLocale>
#include <QSaveFile>

#include <cmath>

namespace {

EPersistentError Duplicate() {
    return EPersistentError(QStringLiteral("Duplicates not allowed"));
}

// Objects with no more members than this are searched directly; a hash pays off above.
constexpr qsizetype DirectSearchLimit = 16;
constexpr qsizetype cFirstMembers = 6;

} // namespace

EPersistentError TPersistentStorage::CastError() {
    return EPersistentError(QStringLiteral("Interface not supported"));
}

QString TPersistentStorage::AsJSon(bool iIndent, bool iEscape) {
    TPersistentJSONWriter writer(iIndent, iEscape);
    WriteJSON(writer, 0);
    return writer.Text();
}

void TPersistentStorage::Save(const QString& iFilename) {
    QByteArray text = AsJSon(true, true).toLatin1();
    QSaveFile file(iFilename);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        throw Exception(QStringLiteral("Cannot create file \"%1\". %2").arg(iFilename, file.errorString()));
}

void TPersistentNull::WriteJSON(TPersistentJSONWriter& ioWriter, int) {
    ioWriter.WriteNull();
}

std::int64_t TPersistentNumber::GetIntValue() {
    // nearbyint rounds halves to even in the default rounding mode.
    double rounded = std::nearbyint(fValue);
    if (!(rounded >= -9223372036854775808.0 && rounded < 9223372036854775808.0))
        throw EPersistentError(
            QStringLiteral("%1 is outside the integer range").arg(PersistentNumberText(fValue)));
    return static_cast<std::int64_t>(rounded);
}

void TPersistentNumber::WriteJSON(TPersistentJSONWriter& ioWriter, int) {
    ioWriter.WriteNumber(fValue);
}

void TPersistentString::WriteJSON(TPersistentJSONWriter& ioWriter, int) {
    ioWriter.WriteString(fValue);
}

void TPersistentBoolean::WriteJSON(TPersistentJSONWriter& ioWriter, int) {
    ioWriter.WriteBoolean(fValue);
}

IPersistentStoragePtr TPersistentArray::GetItem(int iIndex) {
    if (iIndex < 0 || iIndex >= fItems.size())
        throw ERangeError(QStringLiteral("Argument out of range"));
    return fItems[iIndex];
}

void TPersistentArray::Add(const IPersistentStoragePtr& iItem) {
    Check(iItem != nullptr, "A storage node cannot hold an empty reference");
    fItems.append(iItem);
}

IPersistentNumberPtr TPersistentArray::AddNumber(double iValue) {
    auto result = std::make_shared<TPersistentNumber>(iValue);
    fItems.append(result);
    return result;
}

IPersistentStringPtr TPersistentArray::AddString(const QString& iValue) {
    auto result = std::make_shared<TPersistentString>(iValue);
    fItems.append(result);
    return result;
}

IPersistentBooleanPtr TPersistentArray::AddBoolean(bool iValue) {
    auto result = std::make_shared<TPersistentBoolean>(iValue);
    fItems.append(result);
    return result;
}

IPersistentObjectPtr TPersistentArray::AddObject() {
    auto result = std::make_shared<TPersistentObject>();
    fItems.append(result);
    return result;
}

void TPersistentArray::Delete(int iIndex) {
    if (iIndex < 0 || iIndex >= fItems.size())
        throw ERangeError(QStringLiteral("Argument out of range"));
    fItems.removeAt(iIndex);
}

void TPersistentArray::WriteJSON(TPersistentJSONWriter& ioWriter, int iDepth) {
    TPersistentJSONWriter::CheckDepth(iDepth);
    ioWriter.BeginArray(GetCount(), iDepth);
    for (qsizetype i = 0; i < fItems.size(); ++i) {
        if (i > 0)
            ioWriter.NextElement();
        fItems[i]->WriteJSON(ioWriter, iDepth + 1);
    }
    ioWriter.EndArray();
}

qsizetype TPersistentObject::IndexOf(const QString& iName) const {
    if (fIndex.isEmpty()) {
        for (qsizetype i = 0; i < fItems.size(); ++i)
            if (fItems[i].Name == iName)
                return i;
        return -1;
    }
    return fIndex.value(iName, -1);
}

void TPersistentObject::Append(const QString& iName, const IPersistentStoragePtr& iItem) {
    Check(iItem != nullptr, "A storage node cannot hold an empty reference");
    // Room for the members most objects have at once: one by one, an object of a row's
    // five would be moved three times as it grows.
    if (fItems.isEmpty())
        fItems.reserve(cFirstMembers);
    fItems.append({iName, iItem});
    if (!fIndex.isEmpty())
        fIndex.insert(iName, fItems.size() - 1);
    else if (fItems.size() > DirectSearchLimit)
        RebuildIndex();
}

void TPersistentObject::RebuildIndex() {
    fIndex.clear();
    if (fItems.size() <= DirectSearchLimit)
        return;
    fIndex.reserve(fItems.size());
    for (qsizetype i = 0; i < fItems.size(); ++i)
        fIndex.insert(fItems[i].Name, i);
}

IPersistentStoragePtr TPersistentObject::GetValue(const QString& iName) {
    qsizetype index = IndexOf(iName);
    if (index < 0)
        throw EPersistentError(QStringLiteral("No such item: %1").arg(iName));
    return fItems[index].Value;
}

IStringsPtr TPersistentObject::GetNames() {
    auto result = std::make_shared<TStringsAdapter>();
    for (const TMember& member : fItems)
        result->Add(member.Name);
    return result;
}

IPersistentArrayPtr TPersistentObject::GetValues() {
    auto result = std::make_shared<TPersistentArray>();
    for (const TMember& member : fItems)
        result->Add(member.Value);
    return result;
}

bool TPersistentObject::TryGetValue(const QString& iName, IPersistentStoragePtr& oValue) {
    qsizetype index = IndexOf(iName);
    oValue = index < 0 ? nullptr : fItems[index].Value;
    return index >= 0;
}

IPersistentStoragePtr TPersistentObject::FindValue(const QString& iName) {
    qsizetype index = IndexOf(iName);
    return index < 0 ? nullptr : fItems[index].Value;
}

double TPersistentObject::FindNumber(const QString& iName, double iDefault) {
    IPersistentStoragePtr value = FindValue(iName);
    if (!value || value->GetType() != TPersistentType::ptNumber)
        return iDefault;
    return value->AsNumber()->GetValue();
}

std::int64_t TPersistentObject::FindInteger(const QString& iName, std::int64_t iDefault) {
    IPersistentStoragePtr value = FindValue(iName);
    if (!value || value->GetType() != TPersistentType::ptNumber)
        return iDefault;
    return value->AsNumber()->GetIntValue();
}

QString TPersistentObject::FindString(const QString& iName, const QString& iDefault) {
    IPersistentStoragePtr value = FindValue(iName);
    if (!value)
        return iDefault;
    if (value->GetType() == TPersistentType::ptString)
        return value->AsString()->GetValue();
    if (value->GetType() == TPersistentType::ptNumber)
        return PersistentNumberText(value->AsNumber()->GetValue(), QLocale().decimalPoint());
    return iDefault;
}

bool TPersistentObject::FindBoolean(const QString& iName, bool iDefault) {
    IPersistentStoragePtr value = FindValue(iName);
    if (!value || value->GetType() != TPersistentType::ptBoolean)
        return iDefault;
    return value->AsBoolean()->GetValue();
}

bool TPersistentObject::FindArray(const QString& iName, IPersistentArrayPtr& oResult) {
    IPersistentStoragePtr value = FindValue(iName);
    oResult = value && value->GetType() == TPersistentType::ptArray ? value->AsArray() : nullptr;
    return oResult != nullptr;
}

bool TPersistentObject::FindObject(const QString& iName, IPersistentObjectPtr& oResult) {
    IPersistentStoragePtr value = FindValue(iName);
    oResult = value && value->GetType() == TPersistentType::ptObject ? value->AsObject() : nullptr;
    return oResult != nullptr;
}

void TPersistentObject::Add(const QString& iName, const IPersistentStoragePtr& iItem) {
    if (IndexOf(iName) >= 0)
        throw Duplicate();
    Append(iName, iItem);
}

void TPersistentObject::SetValue(const QString& iName, const IPersistentStoragePtr& iItem) {
    qsizetype index = IndexOf(iName);
    if (index < 0) {
        Append(iName, iItem);
        return;
    }
    Check(iItem != nullptr, "A storage node cannot hold an empty reference");
    fItems[index].Value = iItem;
}

IPersistentObjectPtr TPersistentObject::SetNull(const QString& iName) {
    SetValue(iName, std::make_shared<TPersistentNull>());
    return Self<TPersistentObject>();
}

IPersistentObjectPtr TPersistentObject::SetNumber(const QString& iName, double iValue) {
    SetValue(iName, std::make_shared<TPersistentNumber>(iValue));
    return Self<TPersistentObject>();
}

IPersistentObjectPtr TPersistentObject::SetString(const QString& iName, const QString& iValue) {
    SetValue(iName, std::make_shared<TPersistentString>(iValue));
    return Self<TPersistentObject>();
}

IPersistentObjectPtr TPersistentObject::SetBoolean(const QString& iName, bool iValue) {
    SetValue(iName, std::make_shared<TPersistentBoolean>(iValue));
    return Self<TPersistentObject>();
}

IPersistentObjectPtr TPersistentObject::SetArray(const QString& iName, const IPersistentArrayPtr& iValue) {
    SetValue(iName, iValue);
    return Self<TPersistentObject>();
}

IPersistentObjectPtr TPersistentObject::SetObject(const QString& iName, const IPersistentObjectPtr& iValue) {
    SetValue(iName, iValue);
    return Self<TPersistentObject>();
}

IPersistentArrayPtr TPersistentObject::CreateArray(const QString& iName) {
    auto result = std::make_shared<TPersistentArray>();
    Add(iName, result);
    return result;
}

IPersistentObjectPtr TPersistentObject::CreateObject(const QString& iName) {
    auto result = std::make_shared<TPersistentObject>();
    Add(iName, result);
    return result;
}

IPersistentObjectPtr TPersistentObject::FindOrCreateObject(const QString& iName) {
    IPersistentObjectPtr result;
    if (FindObject(iName, result))
        return result;
    return CreateObject(iName);
}

void TPersistentObject::DeleteValue(const QString& iName) {
    qsizetype index = IndexOf(iName);
    if (index < 0)
        return;
    fItems.removeAt(index);
    if (!fIndex.isEmpty())
        RebuildIndex();
}

IPersistentObjectPtr TPersistentObject::Merge(const IPersistentObjectPtr& iValue) {
    auto* source = dynamic_cast<TPersistentObject*>(iValue.get());
    Check(source != nullptr, "Merge needs a storage object");
    QList<TMember> members = source->fItems; // a copy: merging an object into itself must stop cleanly
    for (const TMember& member : members)
        Add(member.Name, member.Value);
    return Self<TPersistentObject>();
}

void TPersistentObject::WriteJSON(TPersistentJSONWriter& ioWriter, int iDepth) {
    TPersistentJSONWriter::CheckDepth(iDepth);
    ioWriter.BeginObject();
    for (qsizetype i = 0; i < fItems.size(); ++i) {
        ioWriter.WriteName(int(i), fItems[i].Name, iDepth);
        fItems[i].Value->WriteJSON(ioWriter, iDepth + 1);
    }
    ioWriter.EndObject(GetCount(), iDepth);
}
