#include "Classes/Storage/SerializableObject.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Lists/StringsAdapter.h"
#include "Classes/Routines/NumberTexts.h"
#include "Classes/Routines/TextRoutines.h"
#include "Classes/Routines/TimeTexts.h"

#include <limits>

namespace {

using K = TPersistentKind;

bool IsSimple(K iKind) {
    switch (iKind) {
    case K::pkStrings:
    case K::pkStringsMap:
    case K::pkSerializable:
    case K::pkConfigObject:
        return false;
    default:
        return true;
    }
}

// The first direct child element named iName, in document order.
ISXMLNodePtr FindChild(const ISXMLNodePtr& iNode, const QString& iName) {
    const ISXMLNodeListPtr children = iNode->GetChildNodes();
    const int count = children->GetCount();
    for (int i = 0; i < count; ++i) {
        ISXMLNodePtr child = children->GetItem(i);
        if (child->GetNodeName() == iName)
            return child;
    }
    return nullptr;
}

bool HasChildElement(const ISXMLNodePtr& iNode) {
    const ISXMLNodeListPtr children = iNode->GetChildNodes();
    const int count = children->GetCount();
    for (int i = 0; i < count; ++i)
        if (!children->GetItem(i)->GetNodeName().startsWith(QLatin1Char('#')))
            return true;
    return false;
}

// The text of an element; mixed content counts as unreadable.
std::optional<QString> ElementText(const ISXMLNodePtr& iNode) {
    try {
        return iNode->GetNodeText();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

IStringsPtr SplitKeys(const QString& iCommaKeys) {
    auto list = std::make_shared<TStringsAdapter>();
    for (const QString& key : iCommaKeys.split(QLatin1Char(','), Qt::SkipEmptyParts))
        list->Add(key.trimmed());
    return list;
}

TSetBits DefaultSet(const TPersistentField& iField) {
    if (iField.Kind == K::pkEnumSet)
        return RttiSetFromStrings(iField.Enum, SplitKeys(iField.Default.toString()));
    return RttiSetFromText(iField.Enum, iField.Default.toString(), 0);
}

std::optional<int> EnumOrdinal(const TPersistentField& iField, const QString& iKey) {
    int ordinal = 0;
    if (RttiEnumFromKey(iField.Enum, iKey, ordinal))
        return ordinal;
    return std::nullopt;
}

// The set of an enumeration-set element: with an item tag, the "Name" of each item
// element; without one, the names of the child elements.
TSetBits ReadSetElement(const TPersistentField& iField, const ISXMLNodePtr& iNode) {
    auto keys = std::make_shared<TStringsAdapter>();
    const ISXMLNodeListPtr children = iNode->GetChildNodes();
    for (int i = 0; i < children->GetCount(); ++i) {
        const ISXMLNodePtr child = children->GetItem(i);
        const QString name = child->GetNodeName();
        if (name.startsWith(QLatin1Char('#')))
            continue;
        if (iField.ItemTag.isEmpty()) {
            keys->Add(name);
        } else if (name == iField.ItemTag) {
            const QString member = child->GetAttribute(QStringLiteral("Name"));
            if (!member.isEmpty())
                keys->Add(member);
        }
    }
    return RttiSetFromStrings(iField.Enum, keys);
}

IStringsPtr SetKeys(const TPersistentField& iField, TSetBits iBits) {
    bool all = false;
    IStringsPtr keys;
    RttiSetToStrings(iField.Enum, iBits, all, keys);
    return keys;
}

bool StorageIs(const IPersistentStoragePtr& iValue, TPersistentType iType) {
    return iValue && iValue->GetType() == iType;
}

} // namespace

const TPersistentFieldTable& TSerializableObject::GetPersistentFields(const TInstanceObjectClass& iClass) {
    return iClass.PersistentFieldTable([](const TInstanceObjectClass& iOwner) {
        auto table = std::make_shared<TPersistentFieldTable>();
        for (const TInstanceObjectClass* c = &iOwner; c; c = c->ClassParent()) {
            const TPersistentFieldList* own = c->OwnPersistentFields();
            if (!own)
                continue;
            for (const TPersistentField& field : *own) {
                if (table->ByKey.contains(field.Key))
                    throw EPersistentError(QStringLiteral("Duplicate field key: %1").arg(field.Key));
                table->ByKey.insert(field.Key, &field);
                table->Fields.push_back(&field);
            }
        }
        return std::shared_ptr<const TPersistentFieldTable>(std::move(table));
    });
}

void TSerializableObject::AfterConstruction() {
    SetDefaults();
    TUpdateObject::AfterConstruction();
}

void TSerializableObject::SetDefaults() {
    for (const TPersistentField* f : Fields().Fields) {
        switch (f->Kind) {
        case K::pkString:
        case K::pkPassword:
            f->Ref<QString>(*this) = f->Default.toString();
            break;
        case K::pkInteger:
            f->Ref<qint32>(*this) = f->Default.toInt();
            break;
        case K::pkFloat:
        case K::pkDateTime:
        case K::pkTime:
        case K::pkTimeValue:
            f->Ref<double>(*this) = f->Default.toDouble();
            break;
        case K::pkBoolean:
        case K::pkOnOff:
            f->Ref<bool>(*this) = f->Default.toBool();
            break;
        case K::pkColor:
            f->Ref<TColor>(*this) = f->Default.toUInt();
            break;
        case K::pkEnum:
            if (auto ordinal = EnumOrdinal(*f, f->Default.toString()))
                f->SetOrdinal(*this, *ordinal);
            break;
        case K::pkEnumSet:
        case K::pkEnumSetList:
            f->SetOrdinal(*this, DefaultSet(*f));
            break;
        default:
            break;
        }
    }
}

bool TSerializableObject::Compat3x() const {
    return fInstance && fInstance->GetOptions().Contains(TGlobalOption::goCompat3x);
}

const TPersistentField& TSerializableObject::FieldByKey(const QString& iName) const {
    const TPersistentField* field = Fields().ByKey.value(iName);
    if (!field)
        throw EPersistentError(QStringLiteral("Unknown field: %1").arg(iName));
    return *field;
}

bool TSerializableObject::IsAtDefault(const TPersistentField& iField) {
    switch (iField.Kind) {
    case K::pkString:
    case K::pkPassword:
        return iField.Ref<QString>(*this) == iField.Default.toString();
    case K::pkInteger:
        return iField.Ref<qint32>(*this) == iField.Default.toInt();
    case K::pkFloat:
    case K::pkDateTime:
    case K::pkTime:
    case K::pkTimeValue:
        return iField.Ref<double>(*this) == iField.Default.toDouble();
    case K::pkBoolean:
    case K::pkOnOff:
        return iField.Ref<bool>(*this) == iField.Default.toBool();
    case K::pkColor:
        return iField.Ref<TColor>(*this) == iField.Default.toUInt();
    case K::pkEnum:
    case K::pkEnumSetList:
        return StoredText(iField) == iField.Default.toString();
    case K::pkEnumSet:
        // A set is written whenever it has members, whatever its default.
        return iField.GetOrdinal(*this) == 0;
    default:
        return false;
    }
}

QString TSerializableObject::StoredText(const TPersistentField& iField) {
    switch (iField.Kind) {
    case K::pkString:
        return iField.Ref<QString>(*this);
    case K::pkPassword:
        return EncodePassword(iField.Ref<QString>(*this));
    case K::pkInteger:
        return QString::number(iField.Ref<qint32>(*this));
    case K::pkFloat:
        return FloatToStrDot(iField.Ref<double>(*this));
    case K::pkBoolean:
        return BoolToTrueFalse(iField.Ref<bool>(*this));
    case K::pkOnOff:
        return BoolToOnOff(iField.Ref<bool>(*this));
    case K::pkEnum:
        return RttiEnumToKey(iField.Enum, static_cast<int>(iField.GetOrdinal(*this)));
    case K::pkEnumSetList:
        return RttiSetToText(iField.Enum, static_cast<TSetBits>(iField.GetOrdinal(*this)));
    case K::pkDateTime:
        return DateTimeToISO(true, iField.Ref<double>(*this));
    case K::pkTime:
        return SignedTimeToStr(iField.Ref<double>(*this));
    case K::pkTimeValue:
        return TimeValueToStr(Compat3x(), iField.Ref<double>(*this));
    case K::pkColor:
        return ColorToHTMLColor(iField.Ref<TColor>(*this));
    default:
        return QString();
    }
}

void TSerializableObject::LoadFromText(const TPersistentField& iField, const QString* iText) {
    // iText is null when the stored form holds no readable text for the field.
    const QString value = iText ? *iText : QString();
    switch (iField.Kind) {
    case K::pkPassword:
        iField.Ref<QString>(*this) = iText ? DecodePassword(value) : iField.Default.toString();
        break;
    case K::pkEnum: {
        std::optional<int> ordinal = iText ? EnumOrdinal(iField, value) : std::nullopt;
        if (!ordinal)
            ordinal = EnumOrdinal(iField, iField.Default.toString());
        if (ordinal)
            iField.SetOrdinal(*this, *ordinal);
        break;
    }
    case K::pkEnumSetList:
        iField.SetOrdinal(*this, iText ? RttiSetFromText(iField.Enum, value, DefaultSet(iField))
                                       : DefaultSet(iField));
        break;
    case K::pkDateTime:
        iField.Ref<double>(*this) =
            iText ? ISOToDateTime(value, iField.Default.toDouble()) : iField.Default.toDouble();
        break;
    case K::pkTime:
        iField.Ref<double>(*this) =
            iText ? StrToSignedTime(value, iField.Default.toDouble()) : iField.Default.toDouble();
        break;
    case K::pkTimeValue:
        iField.Ref<double>(*this) =
            iText ? StrToTimeValue(Compat3x(), value, iField.Default.toDouble()) : iField.Default.toDouble();
        break;
    case K::pkColor:
        iField.Ref<TColor>(*this) =
            iText ? HTMLColorToColor(value, iField.Default.toUInt()) : iField.Default.toUInt();
        break;
    default:
        Check(false, "Not a field kind stored as text");
    }
}

// ---- XML ---------------------------------------------------------------------------------

void TSerializableObject::SaveXMLFields(const ISXMLNodePtr& iNode, std::uint32_t iFilter) {
    const ISXMLDocumentPtr document = iNode->GetOwnerDocument();
    for (const TPersistentField* f : Fields().Fields) {
        if ((f->Filter & iFilter) != 0)
            continue;
        if (IsSimple(f->Kind) && f->Kind != K::pkEnumSet) {
            if (IsAtDefault(*f))
                continue;
            if (f->XMLAttribute)
                iNode->SetAttribute(f->Key, StoredText(*f));
            else
                iNode->AddChild(f->Key, StoredText(*f));
            continue;
        }
        switch (f->Kind) {
        case K::pkEnumSet: {
            const TSetBits bits = static_cast<TSetBits>(f->GetOrdinal(*this));
            if (bits == 0)
                break;
            const ISXMLNodePtr element = iNode->AddChild(f->Key, QString());
            const IStringsPtr keys = SetKeys(*f, bits);
            for (int i = 0; i < keys->GetCount(); ++i) {
                if (f->ItemTag.isEmpty()) {
                    element->AddChild(keys->GetItem(i), QString());
                } else {
                    const ISXMLNodePtr item = element->AddChild(f->ItemTag, QString());
                    item->SetAttribute(QStringLiteral("Name"), keys->GetItem(i));
                    item->SetAttribute(QStringLiteral("Value"), QStringLiteral("on"));
                }
            }
            break;
        }
        case K::pkStrings: {
            const IStringsPtr& list = f->Ref<IStringsPtr>(*this);
            if (list && list->GetCount() > 0)
                iNode->AppendChild(list->SaveToXML(document, f->Key, f->ItemTag));
            break;
        }
        case K::pkStringsMap: {
            const IStringsPtr& list = f->Ref<IStringsPtr>(*this);
            if (list && list->GetCount() > 0)
                iNode->AppendChild(list->SaveMapAsXML(document, f->Key, f->ItemTag, f->NameTag, f->ValueTag,
                                                      f->UseAttributes));
            break;
        }
        case K::pkSerializable:
        case K::pkConfigObject: {
            const ISerializablePtr nested = f->Nested(*this);
            if (!nested || (f->OmitIfEmpty && nested->IsEmpty()))
                break;
            const ISXMLNodePtr element = nested->SaveAsXMLRenamed(document, f->Key, iFilter);
            if (HasChildElement(element))
                iNode->AppendChild(element);
            break;
        }
        default:
            break;
        }
    }
}

void TSerializableObject::LoadXMLFields(const ISXMLNodePtr& iNode) {
    for (const TPersistentField* f : Fields().Fields) {
        ISXMLNodePtr element;
        std::optional<QString> text;
        bool present = false;
        if (f->XMLAttribute && IsSimple(f->Kind)) {
            // An absent attribute reads as an empty text.
            text = iNode->GetAttribute(f->Key);
            present = !text->isEmpty();
        } else {
            element = FindChild(iNode, f->Key);
            present = element != nullptr;
            if (present && IsSimple(f->Kind))
                text = ElementText(element);
        }
        const QString value = text.value_or(QString());
        const bool readable = present && text.has_value();
        switch (f->Kind) {
        case K::pkString:
            f->Ref<QString>(*this) = (f->XMLAttribute || present) ? value : f->Default.toString();
            break;
        case K::pkPassword:
        case K::pkEnum:
        case K::pkEnumSetList:
        case K::pkDateTime:
        case K::pkTime:
        case K::pkTimeValue:
        case K::pkColor:
            LoadFromText(*f, readable ? &value : nullptr);
            break;
        case K::pkInteger:
            f->Ref<qint32>(*this) =
                readable ? StrToIntDefault(value, f->Default.toInt()) : f->Default.toInt();
            break;
        case K::pkFloat:
            f->Ref<double>(*this) =
                readable ? StrToFloatAnySeparatorDef(value, f->Default.toDouble()) : f->Default.toDouble();
            break;
        case K::pkBoolean:
            // An empty element is a switch that is on.
            if (element && text && value.isEmpty())
                f->Ref<bool>(*this) = true;
            else
                f->Ref<bool>(*this) =
                    readable ? OnOffToBool(value, f->Default.toBool()) : f->Default.toBool();
            break;
        case K::pkOnOff:
            f->Ref<bool>(*this) = readable ? OnOffToBool(value, f->Default.toBool()) : f->Default.toBool();
            break;
        case K::pkEnumSet:
            f->SetOrdinal(*this, element ? ReadSetElement(*f, element) : DefaultSet(*f));
            break;
        case K::pkStrings: {
            const IStringsPtr& list = f->Ref<IStringsPtr>(*this);
            if (element)
                list->LoadFromXML(element, f->ItemTag);
            else
                list->Clear();
            break;
        }
        case K::pkStringsMap: {
            const IStringsPtr& list = f->Ref<IStringsPtr>(*this);
            if (element)
                list->LoadMapFromXML(element, f->ItemTag, f->NameTag, f->ValueTag, f->UseAttributes);
            else
                list->Clear();
            break;
        }
        case K::pkSerializable:
        case K::pkConfigObject: {
            const ISerializablePtr nested = f->Nested(*this);
            if (element)
                nested->LoadFromXML(element);
            else
                nested->Clear();
            break;
        }
        }
    }
}

void TSerializableObject::SaveXMLData(const ISXMLNodePtr& iParent, std::uint32_t iFilter) {
    TReadLocker lock(*this);
    SaveXMLFields(iParent, iFilter);
}

ISXMLNodePtr TSerializableObject::SaveAsXML(const ISXMLDocumentPtr& iDocument, std::uint32_t iFilter) {
    return SaveAsXMLRenamed(iDocument, GetXMLNodeName(), iFilter);
}

ISXMLNodePtr TSerializableObject::SaveAsXMLRenamed(const ISXMLDocumentPtr& iDocument, const QString& iTagName,
                                                   std::uint32_t iFilter) {
    TReadLocker lock(*this);
    ISXMLNodePtr element = iDocument->CreateElement(iTagName);
    if (GetClassType().PersistencyUseClassName())
        element->SetAttribute(QStringLiteral("Class"), GetObjectClassID());
    SaveXMLFields(element, iFilter);
    return element;
}

void TSerializableObject::LoadFromXML(const ISXMLNodePtr& iXML) {
    TUpdateLocker lock(*this);
    LoadXMLFields(iXML);
    AfterLoad();
    fChanged = cdAll;
}

ISXMLDocumentPtr TSerializableObject::GetXMLDoc() {
    ISXMLDocumentPtr document = CreateXMLDoc();
    document->SetDocumentElement(SaveAsXML(document, 0));
    return document;
}

QString TSerializableObject::GetXML(bool iIndent) {
    return GetXMLDoc()->GetXML(iIndent);
}

// ---- Storage tree ------------------------------------------------------------------------

IPersistentObjectPtr TSerializableObject::SaveStorageFields(std::uint32_t iFilter) {
    auto result = std::make_shared<TPersistentObject>();
    for (const TPersistentField* f : Fields().Fields) {
        if ((f->Filter & iFilter) != 0)
            continue;
        if (IsSimple(f->Kind) && f->Kind != K::pkEnumSet && IsAtDefault(*f))
            continue;
        switch (f->Kind) {
        case K::pkInteger:
            result->SetNumber(f->Key, f->Ref<qint32>(*this));
            break;
        case K::pkFloat:
        case K::pkTimeValue:
            result->SetNumber(f->Key, f->Ref<double>(*this));
            break;
        case K::pkBoolean:
        case K::pkOnOff:
            result->SetBoolean(f->Key, f->Ref<bool>(*this));
            break;
        case K::pkString:
        case K::pkPassword:
        case K::pkEnum:
        case K::pkEnumSetList:
        case K::pkDateTime:
        case K::pkTime:
        case K::pkColor:
            result->SetString(f->Key, StoredText(*f));
            break;
        case K::pkEnumSet: {
            const TSetBits bits = static_cast<TSetBits>(f->GetOrdinal(*this));
            if (bits == 0)
                break;
            const IPersistentArrayPtr array = result->CreateArray(f->Key);
            const IStringsPtr keys = SetKeys(*f, bits);
            for (int i = 0; i < keys->GetCount(); ++i)
                array->AddString(keys->GetItem(i));
            break;
        }
        case K::pkStrings: {
            const IStringsPtr& list = f->Ref<IStringsPtr>(*this);
            if (list && list->GetCount() > 0)
                result->SetValue(f->Key, list->Save());
            break;
        }
        case K::pkStringsMap: {
            const IStringsPtr& list = f->Ref<IStringsPtr>(*this);
            if (list && list->GetCount() > 0)
                result->SetValue(f->Key, list->SaveMap());
            break;
        }
        case K::pkSerializable:
        case K::pkConfigObject: {
            const ISerializablePtr nested = f->Nested(*this);
            if (nested && !(f->OmitIfEmpty && nested->IsEmpty()))
                result->SetValue(f->Key, nested->Save(0));
            break;
        }
        }
    }
    return result;
}

void TSerializableObject::LoadStorageFields(const IPersistentObjectPtr& iSource) {
    for (const TPersistentField* f : Fields().Fields) {
        const IPersistentStoragePtr member = iSource->FindValue(f->Key);
        const bool isString = StorageIs(member, TPersistentType::ptString);
        const QString text = isString ? member->AsString()->GetValue() : QString();
        switch (f->Kind) {
        case K::pkString:
            f->Ref<QString>(*this) = isString ? text : f->Default.toString();
            break;
        case K::pkPassword:
        case K::pkEnum:
        case K::pkEnumSetList:
        case K::pkDateTime:
        case K::pkTime:
        case K::pkColor:
            LoadFromText(*f, isString ? &text : nullptr);
            break;
        case K::pkInteger:
            if (StorageIs(member, TPersistentType::ptNumber)) {
                const std::int64_t value = member->AsNumber()->GetIntValue();
                if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
                    throw ERangeError();
                f->Ref<qint32>(*this) = static_cast<qint32>(value);
            } else {
                f->Ref<qint32>(*this) = f->Default.toInt();
            }
            break;
        case K::pkFloat:
            f->Ref<double>(*this) = StorageIs(member, TPersistentType::ptNumber)
                                        ? member->AsNumber()->GetValue()
                                        : f->Default.toDouble();
            break;
        case K::pkTimeValue:
            if (StorageIs(member, TPersistentType::ptNumber))
                f->Ref<double>(*this) = member->AsNumber()->GetValue();
            else
                LoadFromText(*f, isString ? &text : nullptr);
            break;
        case K::pkBoolean:
        case K::pkOnOff:
            f->Ref<bool>(*this) = StorageIs(member, TPersistentType::ptBoolean)
                                      ? member->AsBoolean()->GetValue()
                                      : f->Default.toBool();
            break;
        case K::pkEnumSet:
            if (StorageIs(member, TPersistentType::ptArray)) {
                auto keys = std::make_shared<TStringsAdapter>();
                const IPersistentArrayPtr array = member->AsArray();
                for (int i = 0; i < array->GetCount(); ++i)
                    if (StorageIs(array->GetItem(i), TPersistentType::ptString))
                        keys->Add(array->GetItem(i)->AsString()->GetValue());
                f->SetOrdinal(*this, RttiSetFromStrings(f->Enum, keys));
            } else {
                f->SetOrdinal(*this, DefaultSet(*f));
            }
            break;
        case K::pkStrings: {
            const IStringsPtr& list = f->Ref<IStringsPtr>(*this);
            if (member)
                list->Load(member);
            else
                list->Clear();
            break;
        }
        case K::pkStringsMap: {
            const IStringsPtr& list = f->Ref<IStringsPtr>(*this);
            if (member)
                list->LoadMap(member);
            else
                list->Clear();
            break;
        }
        case K::pkSerializable:
        case K::pkConfigObject: {
            const ISerializablePtr nested = f->Nested(*this);
            if (StorageIs(member, TPersistentType::ptObject))
                nested->Load(member);
            else
                nested->Clear();
            break;
        }
        }
    }
}

void TSerializableObject::Load(const IPersistentStoragePtr& iSource) {
    if (!iSource)
        return;
    TUpdateLocker lock(*this);
    LoadStorageFields(iSource->AsObject());
    AfterLoad();
    fChanged = cdAll;
}

IPersistentStoragePtr TSerializableObject::Save(std::uint32_t iFilter) {
    TReadLocker lock(*this);
    const IPersistentObjectPtr result = SaveStorageFields(iFilter);
    if (GetClassType().PersistencyUseClassName())
        result->SetString(QStringLiteral("Class"), GetObjectClassID());
    return result;
}

// ---- Copies, fields by key, hash ---------------------------------------------------------

void TSerializableObject::AssignFields(TSerializableObject& iSource, bool iCopy) {
    // The nearest class that both objects belong to.
    const TInstanceObjectClass* common = &iSource.GetClassType();
    while (common && !GetClassType().InheritsFrom(*common))
        common = common->ClassParent();
    if (!common)
        return;
    TReadLocker sourceLock(iSource);
    QSet<QString> copied;
    for (const TPersistentField* f : GetPersistentFields(*common).Fields) {
        switch (f->Kind) {
        case K::pkString:
        case K::pkPassword:
            f->Ref<QString>(*this) = f->Ref<QString>(iSource);
            break;
        case K::pkInteger:
            f->Ref<qint32>(*this) = f->Ref<qint32>(iSource);
            break;
        case K::pkFloat:
        case K::pkDateTime:
        case K::pkTime:
        case K::pkTimeValue:
            f->Ref<double>(*this) = f->Ref<double>(iSource);
            break;
        case K::pkBoolean:
        case K::pkOnOff:
            f->Ref<bool>(*this) = f->Ref<bool>(iSource);
            break;
        case K::pkColor:
            f->Ref<TColor>(*this) = f->Ref<TColor>(iSource);
            break;
        case K::pkEnum:
        case K::pkEnumSet:
        case K::pkEnumSetList:
            f->SetOrdinal(*this, f->GetOrdinal(iSource));
            break;
        case K::pkStrings:
        case K::pkStringsMap: {
            const IStringsPtr& mine = f->Ref<IStringsPtr>(*this);
            const IStringsPtr& theirs = f->Ref<IStringsPtr>(iSource);
            if (mine && theirs && mine != theirs)
                mine->Assign(theirs);
            break;
        }
        case K::pkSerializable:
        case K::pkConfigObject: {
            const ISerializablePtr mine = f->Nested(*this);
            const ISerializablePtr theirs = f->Nested(iSource);
            if (mine && theirs && mine != theirs) {
                if (iCopy)
                    mine->AssignCopy(theirs);
                else
                    mine->Assign(theirs);
            }
            break;
        }
        }
    }
}

void TSerializableObject::Assign(const ISerializablePtr& iItem) {
    if (!iItem)
        return;
    TUpdateLocker lock(*this);
    AssignFields(*iItem->GetImplementor(), false);
    AfterLoad();
    fChanged = cdAll;
}

void TSerializableObject::AssignCopy(const ISerializablePtr& iSource) {
    if (!iSource)
        return;
    TUpdateLocker lock(*this);
    AssignFields(*iSource->GetImplementor(), true);
    fChanged = cdAll;
}

ISerializablePtr TSerializableObject::Clone() {
    auto clone = std::dynamic_pointer_cast<ISerializable>(GetClassType().CreateInstance(fInstance));
    Check(clone != nullptr, "A clone must be serializable");
    clone->AssignCopy(std::dynamic_pointer_cast<ISerializable>(shared_from_this()));
    return clone;
}

void TSerializableObject::Clear() {
    TUpdateLocker lock(*this);
    DoClear();
}

QVariant TSerializableObject::FieldValue(const TPersistentField& iField) {
    switch (iField.Kind) {
    case K::pkString:
    case K::pkPassword:
        return iField.Ref<QString>(*this);
    case K::pkInteger:
        return iField.Ref<qint32>(*this);
    case K::pkFloat:
    case K::pkDateTime:
    case K::pkTime:
    case K::pkTimeValue:
        return iField.Ref<double>(*this);
    case K::pkBoolean:
    case K::pkOnOff:
        return iField.Ref<bool>(*this);
    case K::pkColor:
        return QVariant::fromValue<quint32>(iField.Ref<TColor>(*this));
    case K::pkEnum:
    case K::pkEnumSet:
    case K::pkEnumSetList:
        return QVariant::fromValue<qint64>(iField.GetOrdinal(*this));
    case K::pkStrings:
    case K::pkStringsMap: {
        const IStringsPtr& list = iField.Ref<IStringsPtr>(*this);
        return list ? list->GetText() : QString();
    }
    case K::pkSerializable:
    case K::pkConfigObject:
        return QVariant();
    }
    return QVariant();
}

QVariant TSerializableObject::GetField(const QString& iName) {
    TReadLocker lock(*this);
    return FieldValue(FieldByKey(iName));
}

void TSerializableObject::SetField(const QString& iName, const QVariant& iValue) {
    TUpdateLocker lock(*this);
    const TPersistentField& f = FieldByKey(iName);
    if (FieldValue(f) == iValue)
        return;
    auto toInteger = [&](const QVariant& iVariant) -> qint64 {
        bool ok = false;
        const qint64 value = iVariant.typeId() == QMetaType::QString
                                 ? iVariant.toString().trimmed().toLongLong(&ok)
                                 : iVariant.toLongLong(&ok);
        if (!ok)
            throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(iVariant.toString()));
        return value;
    };
    switch (f.Kind) {
    case K::pkString:
    case K::pkPassword:
        f.Ref<QString>(*this) = iValue.toString();
        break;
    case K::pkInteger: {
        const qint64 value = toInteger(iValue);
        if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
            throw ERangeError();
        f.Ref<qint32>(*this) = static_cast<qint32>(value);
        break;
    }
    case K::pkFloat:
    case K::pkDateTime:
    case K::pkTime:
    case K::pkTimeValue: {
        bool ok = false;
        const double value = iValue.toDouble(&ok);
        if (!ok)
            throw EConvertError(
                QStringLiteral("'%1' is not a valid floating point value").arg(iValue.toString()));
        f.Ref<double>(*this) = value;
        break;
    }
    case K::pkBoolean:
    case K::pkOnOff:
        f.Ref<bool>(*this) = iValue.toBool();
        break;
    case K::pkColor:
        f.Ref<TColor>(*this) = static_cast<TColor>(toInteger(iValue));
        break;
    case K::pkEnum: {
        const qint64 ordinal = toInteger(iValue);
        if (ordinal < 0 || ordinal >= f.Enum->Count())
            throw ERangeError();
        f.SetOrdinal(*this, ordinal);
        break;
    }
    case K::pkEnumSet:
    case K::pkEnumSetList:
        f.SetOrdinal(*this, toInteger(iValue));
        break;
    case K::pkStrings:
    case K::pkStringsMap:
        f.Ref<IStringsPtr>(*this)->SetText(iValue.toString());
        break;
    case K::pkSerializable:
    case K::pkConfigObject:
        throw EConvertError(QStringLiteral("Field %1 cannot be set from a value").arg(iName));
    }
    fChanged |= f.Change;
}

QString TSerializableObject::GetHash(int iFilter) {
    if (iFilter < 0)
        throw ERangeError();
    return MD5Hex(Save(static_cast<std::uint32_t>(iFilter))->AsJSon(false, true)).toUpper();
}

bool TSerializableObject::Equals(const ISerializablePtr& iOther) {
    if (!iOther)
        return false;
    return Save(0)->AsJSon(false, true) == iOther->Save(0)->AsJSon(false, true);
}
