#pragma once

#include "Classes/AttributeKind.h"
#include "Classes/SerializableObject.h"
#include "Classes/Strings.h"

// An attribute name that the station defines for playlist items in advance, with the kind
// of field it is edited in and the values offered there.
class IStandardAttribute : public virtual ISerializable {
public:
    virtual QString GetName() = 0;
    virtual void SetName(const QString& iValue) = 0;
    virtual TAttributeKind GetKind() = 0;
    virtual void SetKind(TAttributeKind iValue) = 0;
    // The attribute's own list, not a copy.
    virtual IStringsPtr GetValues() = 0;
};
using IStandardAttributePtr = std::shared_ptr<IStandardAttribute>;

// Stored as <StandardAttribute Name="…" Kind="…"><Values><Value>…</Value></Values>, without
// a class attribute.
class TStandardAttribute : public TSerializableObject, public virtual IStandardAttribute {
    ONDALIS_OBJECT(TStandardAttribute, TSerializableObject, ClassIDAttribute("StandardAttribute"),
                   ClassDescriptionAttribute("Standard Attribute"),
                   PersistentXMLNodeNameAttribute("StandardAttribute"))
    ONDALIS_PERSISTENT_FIELDS(
        TStandardAttribute, PersistentString(&TStandardAttribute::fName, "Name").AsXMLAttribute(),
        PersistentEnum(&TStandardAttribute::fKind, "Kind", "SingleLine").AsXMLAttribute(),
        PersistentStrings(&TStandardAttribute::fValues, "Values", "Value"))
public:
    explicit TStandardAttribute(const IInstanceDataPtr& iInstance);

    static constexpr bool ClassPersistencyUseClassName() { return false; }

    // The attribute that an older setting line name=value describes: "check:" is a
    // checkbox, "select:" followed by values split at ";" an option list, any other
    // non-empty value the values of a drop-down, split at ";", and an empty value a
    // single-line field.
    static std::shared_ptr<TStandardAttribute> CreateFromSetting(const IInstanceDataPtr& iInstance,
                                                                 const QString& iName, const QString& iValue);

    QString GetName() override { return GetLocked(fName); }
    void SetName(const QString& iValue) override { SetLocked(fName, iValue); }
    TAttributeKind GetKind() override { return GetLocked(fKind); }
    void SetKind(TAttributeKind iValue) override { SetLocked(fKind, iValue); }
    IStringsPtr GetValues() override { return fValues; }

private:
    QString fName;
    TAttributeKind fKind = TAttributeKind::akSingleLine;
    IStringsPtr fValues;
};
