#pragma once

#include "Classes/Object/Interface.h"

#include <QString>

#include <cstdint>

class IPersistentStorage;
class IPersistentObject;
class ISXMLDocument;
class ISXMLNode;
using IPersistentStoragePtr = std::shared_ptr<IPersistentStorage>;
using IPersistentObjectPtr = std::shared_ptr<IPersistentObject>;
using ISXMLDocumentPtr = std::shared_ptr<ISXMLDocument>;
using ISXMLNodePtr = std::shared_ptr<ISXMLNode>;

class IStrings;
using IStringsPtr = std::shared_ptr<IStrings>;

// The string list that the whole system passes around: lines, name=value pairs, file
// names. Any thread may call any operation; each call holds the list's lock for its whole
// duration, and BeginRead/EndRead group several calls under one lock. Names and lines
// compare without regard to case. Index errors raise ERangeError
// ("List index out of bounds (%d)").
class IStrings : public virtual IInterface {
public:
    virtual int GetCount() = 0;
    virtual QString GetItem(int iIndex) = 0;
    virtual void SetItem(int iIndex, const QString& iValue) = 0;
    virtual void Delete(int iIndex) = 0;
    virtual void Clear() = 0;
    virtual void Assign(const IStringsPtr& iValue) = 0;
    // Appends (or, when sorted, inserts in order); returns the list for chaining.
    virtual IStringsPtr Add(const QString& iValue) = 0;
    virtual IStringsPtr AddValue(const QString& iName, const QString& iValue) = 0;
    virtual void AddObject(const QString& iValue, std::uint32_t iData) = 0;
    // Holds this list's lock and then iValues's read lock: two lists must never copy from
    // each other at the same moment from two threads.
    virtual void AddStrings(const IStringsPtr& iValues) = 0;
    virtual void Insert(int iIndex, const QString& iValue) = 0;
    // The value of the first line name=value whose name is iKey; empty when none.
    virtual QString GetValue(const QString& iKey) = 0;
    // Sets the first line named iKey or appends one; an empty value deletes the line.
    virtual void SetValue(const QString& iKey, const QString& iValue) = 0;
    virtual QString GetValueFromIndex(int iIndex) = 0;
    virtual QString GetName(int iIndex) = 0;
    virtual int IndexOf(const QString& iValue) = 0;
    virtual int IndexOfName(const QString& iValue) = 0;
    // Only a list that the adapter owns can be sorted; a sorted list ignores a line that is
    // already present.
    virtual bool GetSorted() = 0;
    virtual void SetSorted(bool iValue) = 0;
    virtual IStringsPtr Clone() = 0;
    // Every line followed by CR LF.
    virtual QString GetText() = 0;
    // Splits at CR LF, CR or LF.
    virtual void SetText(const QString& iValue) = 0;
    virtual QString GetCommaText() = 0;
    virtual void SetCommaText(const QString& iValue) = 0;
    virtual QString Join(const QString& iDelimiter) = 0;
    virtual std::uint32_t GetData(int iIndex) = 0;
    // A byte-order mark selects UTF-8 or UTF-16, otherwise the 8-bit code page; saving
    // writes back in the encoding that was loaded (with its mark), else the code page.
    virtual void LoadFromFile(const QString& iFilename) = 0;
    virtual void SaveToFile(const QString& iFilename) = 0;
    virtual void Shuffle() = 0;
    virtual void SortNatural() = 0;
    virtual void BeginRead() = 0;
    virtual void EndRead() = 0;
    virtual bool BeginWrite() = 0;
    virtual void EndWrite() = 0;

    // An array of strings loads in order; an object loads its string members as
    // name=value. Saving writes an array of the lines (data numbers are not saved).
    virtual void Load(const IPersistentStoragePtr& iSource) = 0;
    virtual IPersistentStoragePtr Save() = 0;
    // name=value lines from and to the members of an object.
    virtual void LoadMap(const IPersistentStoragePtr& iSource) = 0;
    virtual IPersistentObjectPtr SaveMap() = 0;
    // One child element per line (only those named iItemTag when it is not empty).
    virtual void LoadFromXML(const ISXMLNodePtr& iXML, const QString& iItemTag) = 0;
    // A new element iElementName, not attached: the caller appends it.
    virtual ISXMLNodePtr SaveToXML(const ISXMLDocumentPtr& iDocument, const QString& iElementName,
                                   const QString& iItemTag) = 0;
    // name=value lines from items iItemTag, as attributes or as child elements.
    virtual void LoadMapFromXML(const ISXMLNodePtr& iXML, const QString& iItemTag, const QString& iNameTag,
                                const QString& iValueTag, bool iUseAttributes) = 0;
    virtual ISXMLNodePtr SaveMapAsXML(const ISXMLDocumentPtr& iDocument, const QString& iNodeName,
                                      const QString& iItemTag, const QString& iNameTag,
                                      const QString& iValueTag, bool iUseAttributes) = 0;
};
