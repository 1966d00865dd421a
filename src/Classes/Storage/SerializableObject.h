#pragma once

#include "Classes/Object/UpdateObject.h"
#include "Classes/Storage/PersistentField.h"
#include "Classes/Storage/PersistentStorage.h"
#include "Classes/Storage/XMLDocument.h"

class TSerializableObject;

// A stored object: loads, saves, clears, copies, hashes and compares its declared
// fields, in XML and in the storage tree.
class ISerializable : public virtual IUpdateObject {
public:
    virtual bool IsEmpty() = 0;
    // Nothing happens for an empty source.
    virtual void Load(const IPersistentStoragePtr& iSource) = 0;
    // The fields that pass the filter, then "Class" when the class stores it.
    virtual IPersistentStoragePtr Save(std::uint32_t iFilter) = 0;
    // The fields into an existing element, without "Class".
    virtual void SaveXMLData(const ISXMLNodePtr& iParent, std::uint32_t iFilter) = 0;
    virtual ISXMLNodePtr SaveAsXML(const ISXMLDocumentPtr& iDocument, std::uint32_t iFilter) = 0;
    // A new element, not attached to any parent.
    virtual ISXMLNodePtr SaveAsXMLRenamed(const ISXMLDocumentPtr& iDocument, const QString& iTagName,
                                          std::uint32_t iFilter) = 0;
    virtual void LoadFromXML(const ISXMLNodePtr& iXML) = 0;
    virtual ISXMLDocumentPtr GetXMLDoc() = 0;
    virtual QString GetXML(bool iIndent) = 0;
    // "Unknown field: %s" for a key that the class does not store.
    virtual QVariant GetField(const QString& iName) = 0;
    virtual void SetField(const QString& iName, const QVariant& iValue) = 0;
    virtual void Clear() = 0;
    virtual void Assign(const ISerializablePtr& iItem) = 0;
    virtual void AssignCopy(const ISerializablePtr& iSource) = 0;
    virtual ISerializablePtr Clone() = 0;
    virtual TSerializableObject* GetImplementor() = 0;
    // MD5 of the stored fields' JSON text, 32 upper-case hexadecimal digits.
    virtual QString GetHash(int iFilter) = 0;
    virtual bool Equals(const ISerializablePtr& iOther) = 0;
};

// The base of every stored object. A class declares its stored fields with
// ONDALIS_PERSISTENT_FIELDS; this class walks the declarations. Fields start at their
// declared defaults once the object is constructed.
class TSerializableObject : public TUpdateObject, public virtual ISerializable {
    ONDALIS_OBJECT(TSerializableObject, TUpdateObject)
    ONDALIS_PERSISTENT_FIELDS(TSerializableObject)
public:
    using TUpdateObject::TUpdateObject;

    static constexpr bool ClassPersistencyUseClassName() { return true; }

    bool IsEmpty() override { return false; }
    void Load(const IPersistentStoragePtr& iSource) override;
    IPersistentStoragePtr Save(std::uint32_t iFilter) override;
    void SaveXMLData(const ISXMLNodePtr& iParent, std::uint32_t iFilter) override;
    ISXMLNodePtr SaveAsXML(const ISXMLDocumentPtr& iDocument, std::uint32_t iFilter) override;
    ISXMLNodePtr SaveAsXMLRenamed(const ISXMLDocumentPtr& iDocument, const QString& iTagName,
                                  std::uint32_t iFilter) override;
    void LoadFromXML(const ISXMLNodePtr& iXML) override;
    ISXMLDocumentPtr GetXMLDoc() override;
    QString GetXML(bool iIndent) override;
    QVariant GetField(const QString& iName) override;
    void SetField(const QString& iName, const QVariant& iValue) override;
    void Clear() override;
    void Assign(const ISerializablePtr& iItem) override;
    void AssignCopy(const ISerializablePtr& iSource) override;
    ISerializablePtr Clone() override;
    TSerializableObject* GetImplementor() override { return this; }
    QString GetHash(int iFilter) override;
    bool Equals(const ISerializablePtr& iOther) override;

    // The XML element name of the object's class.
    QString GetXMLNodeName() const { return GetClassType().GetXMLNodeName(); }
    // The fields of a class and its ancestors, own fields first; "Duplicate field key: %s"
    // when two of them share a key.
    static const TPersistentFieldTable& GetPersistentFields(const TInstanceObjectClass& iClass);

protected:
    void AfterConstruction() override;

    virtual void LoadXMLFields(const ISXMLNodePtr& iNode);
    virtual void SaveXMLFields(const ISXMLNodePtr& iNode, std::uint32_t iFilter);
    virtual void LoadStorageFields(const IPersistentObjectPtr& iSource);
    virtual IPersistentObjectPtr SaveStorageFields(std::uint32_t iFilter);
    virtual void DoClear() {}
    virtual void AssignFields(TSerializableObject& iSource, bool iCopy);
    virtual void AfterLoad() {}

    const TPersistentFieldTable& Fields() const { return GetPersistentFields(GetClassType()); }

private:
    void SetDefaults();
    bool Compat3x() const;
    const TPersistentField& FieldByKey(const QString& iName) const;
    // Whether a simple field holds its default (and is therefore not written).
    bool IsAtDefault(const TPersistentField& iField);
    // Reads a field kept as text in both stored forms (password, enumeration, set text,
    // date-time, time, time value, colour); a null text gives the default.
    void LoadFromText(const TPersistentField& iField, const QString* iText);
    // The text of a simple field in files.
    QString StoredText(const TPersistentField& iField);
    // The field's value as GetField gives it.
    QVariant FieldValue(const TPersistentField& iField);
};
