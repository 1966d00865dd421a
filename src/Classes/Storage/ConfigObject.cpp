/*
 * Gives configurable objects their on/off switches and moves their persistent fields to and from a
 * list of named values. DoGetConfig and DoSetConfig walk the same field table and are mirror
 * images; XML, storage and assignment all go through them, so their texts are also the saved
 * format. The switches start and stop the object through DoActivate and DoDeactivate. Changes are
 * collected in fChanged, which IncUpdateState reads to decide whether a working object has to
 * restart.
 */
#include "Classes/Storage/ConfigObject.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Lists/ConfigStringList.h"
#include "Classes/Logging/BugReport.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Routines/TimeTexts.h"

namespace {

using K = TPersistentKind;

// Empty when the field holds no object or one that is not an IConfigObject; callers then skip the
// field.
IConfigObjectPtr NestedConfigObject(const TPersistentField& iField, TSerializableObject& iObject) {
    return std::dynamic_pointer_cast<IConfigObject>(iField.Nested(iObject));
}

} // namespace

bool TConfigObject::GetEnabled() {
    return GetLocked(fEnabled);
}

void TConfigObject::SetEnabled(bool iValue) {
    SetSwitch(fEnabled, iValue);
}

bool TConfigObject::GetActive() {
    return GetLocked(fActive);
}

void TConfigObject::SetActive(bool iValue) {
    SetSwitch(fActive, iValue);
}

// Shared by both setters. ioSwitch must be fEnabled or fActive itself, not a copy, because its
// address tells which switch changes. With fEnabled on, turning fActive on calls DoActivate; with
// fEnabled off, the value is only stored and the object starts once fEnabled is turned on.
void TConfigObject::SetSwitch(bool& ioSwitch, bool iValue) {
    TUpdateLocker lock(*this);
    // Setting the same value again must not start or stop the object a second time.
    if (ioSwitch == iValue)
        return;
    const bool old = ioSwitch;
    // Both switches are on exactly while the object works, so the other one decides
    // whether this change starts or stops it.
    const bool other = &ioSwitch == &fEnabled ? fActive : fEnabled;
    try {
        // Assigned before the hook runs, so DoActivate and DoDeactivate already see the new state.
        ioSwitch = iValue;
        if (other) {
            if (iValue)
                DoActivate();
            else
                DoDeactivate();
        }
        // Reached only when the hook did not raise, so a failed switch is not marked as a change.
        fChanged |= cdConfigObjectState;
    } catch (const std::exception& e) {
        // The switch goes back to its old value and the exception ends here. A caller learns of
        // the failure by reading the switch again, not by an exception.
        ioSwitch = old;
        fInstance->GetLogger()->SystemLog(TLogCategory::lcError,
                                          QStringLiteral("Error (de-)activating object \"%1\": %2")
                                              .arg(DoGetCaption(), ExceptionMessage(e)));
        SaveBugReportInDebugMode(fInstance);
    }
}

// Returns a newly built list each time, so changing it does not affect the object until it is
// given to SetConfig.
IConfigValuesPtr TConfigObject::GetConfig() {
    TReadLocker lock(*this);
    auto values = std::make_shared<TConfigStringList>();
    DoGetConfig(values);
    return values;
}

void TConfigObject::SetConfig(const IConfigValuesPtr& iConfig) {
    TUpdateLocker lock(*this);
    DoSetConfig(iConfig);
}

QString TConfigObject::GetCaption() {
    TReadLocker lock(*this);
    return DoGetCaption();
}

QString TConfigObject::DoGetCaption() {
    return GetObjectClassDescription();
}

// The option picks the notation. TimeValueFromText reads the same option, since a text has to be
// read in the notation it was written in.
QString TConfigObject::TimeValueText(double iValue) {
    return TimeValueToStr(fInstance->GetOptions().Contains(TGlobalOption::goCompat3x), iValue);
}

double TConfigObject::TimeValueFromText(const QString& iText, double iDefault) {
    return StrToTimeValue(fInstance->GetOptions().Contains(TGlobalOption::goCompat3x), iText, iDefault);
}

// Writes each field under its key, in a form chosen by its kind. A new kind needs a case here and
// the matching one in DoSetConfig, or its value is lost between saving and loading.
void TConfigObject::DoGetConfig(const IConfigValuesPtr& iValues) {
    for (const TPersistentField* f : Fields().Fields) {
        switch (f->Kind) {
        case K::pkString:
            iValues->WriteString(f->Key, f->Ref<QString>(*this));
            break;
        case K::pkPassword:
            iValues->WritePassword(f->Key, f->Ref<QString>(*this));
            break;
        case K::pkInteger:
            iValues->WriteInteger(f->Key, f->Ref<qint32>(*this));
            break;
        case K::pkFloat:
            // The list carries single precision, so a double of 0.1 comes back as about
            // 0.1000000015.
            iValues->WriteFloat(f->Key, static_cast<float>(f->Ref<double>(*this)));
            break;
        case K::pkBoolean:
        case K::pkOnOff:
            iValues->WriteOnOff(f->Key, f->Ref<bool>(*this));
            break;
        case K::pkEnum:
            iValues->WriteString(f->Key, RttiEnumToKey(f->Enum, static_cast<int>(f->GetOrdinal(*this))));
            break;
        case K::pkEnumSet:
            // No key is passed: the set writes its own entries from the enum's description,
            // whereas pkEnumSetList puts the whole set into one text under the field's key.
            RttiSetToConfig(f->Enum, static_cast<TSetBits>(f->GetOrdinal(*this)), iValues);
            break;
        case K::pkEnumSetList:
            iValues->WriteString(f->Key, RttiSetToText(f->Enum, static_cast<TSetBits>(f->GetOrdinal(*this))));
            break;
        case K::pkDateTime:
            iValues->WriteString(f->Key, DateTimeToISO(true, f->Ref<double>(*this)));
            break;
        case K::pkTime:
            iValues->WriteString(f->Key, SignedTimeToStr(f->Ref<double>(*this)));
            break;
        case K::pkTimeValue:
            iValues->WriteString(f->Key, TimeValueText(f->Ref<double>(*this)));
            break;
        case K::pkConfigObject:
            if (const IConfigObjectPtr nested = NestedConfigObject(*f, *this))
                iValues->WriteValues(f->Key, nested->GetConfig());
            break;
        default:
            // Colours, string lists and other nested objects have no value-list form.
            break;
        }
    }
}

// Mostly passes the field's present value as the fallback, so a partial list changes just the
// fields it names. Keys that belong to no field are ignored, which the loading methods rely on.
void TConfigObject::DoSetConfig(const IConfigValuesPtr& iValues) {
    for (const TPersistentField* f : Fields().Fields) {
        switch (f->Kind) {
        case K::pkString: {
            QString& field = f->Ref<QString>(*this);
            field = iValues->ReadString(f->Key, field);
            break;
        }
        case K::pkPassword: {
            QString& field = f->Ref<QString>(*this);
            field = iValues->ReadPassword(f->Key, field);
            break;
        }
        case K::pkInteger: {
            qint32& field = f->Ref<qint32>(*this);
            field = iValues->ReadInteger(f->Key, field);
            break;
        }
        case K::pkFloat: {
            double& field = f->Ref<double>(*this);
            // An absent key must not round the stored value to single precision.
            if (iValues->IndexOfName(f->Key) >= 0)
                field = iValues->ReadFloat(f->Key, static_cast<float>(field));
            break;
        }
        case K::pkBoolean:
        case K::pkOnOff: {
            bool& field = f->Ref<bool>(*this);
            field = iValues->ReadOnOff(f->Key, field);
            break;
        }
        case K::pkEnum: {
            // Unlike the other kinds, an absent key means the default value.
            const QString key = iValues->IndexOfName(f->Key) >= 0 ? iValues->ReadString(f->Key, QString())
                                                                  : f->Default.toString();
            int ordinal = 0;
            // A text that names no value of the enum leaves the field as it is; only an absent key
            // selects the default.
            if (RttiEnumFromKey(f->Enum, key, ordinal))
                f->SetOrdinal(*this, ordinal);
            break;
        }
        case K::pkEnumSet:
            f->SetOrdinal(*this,
                          RttiSetFromConfig(f->Enum, iValues, static_cast<TSetBits>(f->GetOrdinal(*this))));
            break;
        case K::pkEnumSetList:
            f->SetOrdinal(*this, RttiSetFromText(f->Enum, iValues->ReadString(f->Key, QString()),
                                                 static_cast<TSetBits>(f->GetOrdinal(*this))));
            break;
        case K::pkDateTime: {
            double& field = f->Ref<double>(*this);
            // An absent key reads as an empty text, and the present value is handed over as the
            // fallback. The two time kinds below work the same way.
            field = ISOToDateTime(iValues->ReadString(f->Key, QString()), field);
            break;
        }
        case K::pkTime: {
            double& field = f->Ref<double>(*this);
            field = StrToSignedTime(iValues->ReadString(f->Key, QString()), field);
            break;
        }
        case K::pkTimeValue: {
            double& field = f->Ref<double>(*this);
            field = TimeValueFromText(iValues->ReadString(f->Key, QString()), field);
            break;
        }
        case K::pkConfigObject:
            if (const IConfigObjectPtr nested = NestedConfigObject(*f, *this))
                nested->SetConfig(iValues->ReadValues(f->Key));
            break;
        default:
            break;
        }
    }
}

// Restarts a working object when a change marked with cdConfigObjectRestart was made. The hooks
// are called directly, so the switches keep their values and no state change is marked. The test
// relies on fChanged still holding its bits after the inherited method has returned.
void TConfigObject::IncUpdateState() {
    TPersistentListItem::IncUpdateState();
    if (fActive && fEnabled && (fChanged & cdConfigObjectRestart) != 0) {
        DoDeactivate();
        DoActivate();
    }
}

// Stores the class in an attribute and each value as a child element named by its key: a key Port
// with the value 80 becomes <Port>80</Port>. Keys must therefore be valid element names.
void TConfigObject::SaveXMLFields(const ISXMLNodePtr& iNode, std::uint32_t) {
    iNode->SetAttribute(QStringLiteral("Class"), GetObjectClassID());
    auto values = std::make_shared<TConfigStringList>();
    DoGetConfig(values);
    for (int i = 0; i < values->GetCount(); ++i)
        iNode->AddChild(values->GetName(i), values->GetValueFromIndex(i));
}

void TConfigObject::LoadXMLFields(const ISXMLNodePtr& iNode) {
    auto values = std::make_shared<TConfigStringList>();
    const ISXMLNodeListPtr children = iNode->GetChildNodes();
    for (int i = 0; i < children->GetCount(); ++i) {
        const ISXMLNodePtr child = children->GetItem(i);
        // Names with "#" belong to nodes such as #text and #comment, for example the white space
        // of an indented file, and not to values.
        if (child->GetNodeName().startsWith(QLatin1Char('#')))
            continue;
        QString text;
        try {
            text = child->GetNodeText();
        } catch (const std::exception&) {
            // Nested content is no value.
            continue;
        }
        values->AddValue(child->GetNodeName(), text);
    }
    // Applied in one go after all children are read. A field without an element keeps its value,
    // except an enum, which takes its default.
    SetConfig(values);
}

// The same values as in XML, but with the class stored as the member "Type" beside them. That name
// is thus taken and no field should use it as its key.
IPersistentObjectPtr TConfigObject::SaveStorageFields(std::uint32_t) {
    auto result = std::make_shared<TPersistentObject>();
    result->SetString(QStringLiteral("Type"), GetObjectClassID());
    auto values = std::make_shared<TConfigStringList>();
    DoGetConfig(values);
    for (int i = 0; i < values->GetCount(); ++i)
        result->SetString(values->GetName(i), values->GetValueFromIndex(i));
    return result;
}

void TConfigObject::LoadStorageFields(const IPersistentObjectPtr& iSource) {
    auto values = std::make_shared<TConfigStringList>();
    const IStringsPtr names = iSource->GetNames();
    for (int i = 0; i < names->GetCount(); ++i) {
        const IPersistentStoragePtr member = iSource->GetValue(names->GetItem(i));
        // Values are saved as strings, so members of other types are passed over. "Type" is a
        // string too and gets into the list, where DoSetConfig does not look it up unless a field
        // has that key.
        if (member && member->GetType() == TPersistentType::ptString)
            values->AddValue(names->GetItem(i), member->AsString()->GetValue());
    }
    SetConfig(values);
}

// Copies by way of the value list, so fields are matched by key and take the same text forms as
// when saved. A source that is no IConfigObject changes nothing.
void TConfigObject::AssignFields(TSerializableObject& iSource, bool) {
    if (auto source = dynamic_cast<IConfigObject*>(&iSource))
        SetConfig(source->GetConfig());
}

// Stops the object before the inherited clean-up, while it is still whole; in a base destructor,
// overrides of a derived class would no longer be reached. For an object that is not active,
// SetSwitch returns at once.
void TConfigObject::BeforeDestruction() {
    SetActive(false);
    TPersistentListItem::BeforeDestruction();
}
