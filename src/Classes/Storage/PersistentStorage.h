#pragma once

#include "Classes/Lists/Strings.h"
#include "Classes/Object/Exceptions.h"
#include "Classes/Object/Interface.h"

#include <QHash>
#include <QList>
#include <QString>

#include <cstdint>

// The storage value tree: the JSON-shaped document in which objects, configuration and
// database documents travel. Nodes have no lock: a tree is built and read by one thread at
// a time and is not changed after it has been handed to another thread.

enum class TPersistentType {
    ptNull = 0,
    ptNumber = 1,
    ptString = 2,
    ptBoolean = 3,
    ptDateTime = 4, // keeps the numbering of stored kinds; no node reports it
    ptArray = 5,
    ptObject = 6
};

// Containers nested deeper than this are refused by the JSON reader, the JSON writer and
// the property-list reader, so hostile input ends with an error instead of a stack overflow.
inline constexpr int PersistentMaxDepth = 512;

// Every failure of the tree and of its readers.
class EPersistentError : public Exception {
public:
    using Exception::Exception;
};

class IPersistentStorage;
class IPersistentNull;
class IPersistentNumber;
class IPersistentString;
class IPersistentBoolean;
class IPersistentArray;
class IPersistentObject;
using IPersistentStoragePtr = std::shared_ptr<IPersistentStorage>;
using IPersistentNullPtr = std::shared_ptr<IPersistentNull>;
using IPersistentNumberPtr = std::shared_ptr<IPersistentNumber>;
using IPersistentStringPtr = std::shared_ptr<IPersistentString>;
using IPersistentBooleanPtr = std::shared_ptr<IPersistentBoolean>;
using IPersistentArrayPtr = std::shared_ptr<IPersistentArray>;
using IPersistentObjectPtr = std::shared_ptr<IPersistentObject>;

class TPersistentJSONWriter;

class IPersistentStorage : public virtual IInterface {
public:
    virtual TPersistentType GetType() = 0;
    // The same node as that kind; another kind raises "Interface not supported".
    virtual IPersistentNullPtr AsNull() = 0;
    virtual IPersistentNumberPtr AsNumber() = 0;
    virtual IPersistentStringPtr AsString() = 0;
    virtual IPersistentBooleanPtr AsBoolean() = 0;
    virtual IPersistentArrayPtr AsArray() = 0;
    virtual IPersistentObjectPtr AsObject() = 0;
    // The node and everything below it as JSON text.
    virtual QString AsJSon(bool iIndent, bool iEscape) = 0;
    // Writes AsJSon(true, true), pure 7-bit text, to the file (created or replaced).
    virtual void Save(const QString& iFilename) = 0;
    // The JSON writer's visit of this node; iDepth counts the containers around it.
    virtual void WriteJSON(TPersistentJSONWriter& ioWriter, int iDepth) = 0;
};

class IPersistentNull : public virtual IPersistentStorage {};

class IPersistentNumber : public virtual IPersistentStorage {
public:
    virtual double GetValue() = 0;
    virtual void SetValue(double iValue) = 0;
    // Rounded to the nearest integer, halves to the even neighbour (2.5 gives 2).
    virtual std::int64_t GetIntValue() = 0;
};

class IPersistentString : public virtual IPersistentStorage {
public:
    virtual QString GetValue() = 0;
    virtual void SetValue(const QString& iValue) = 0;
};

class IPersistentBoolean : public virtual IPersistentStorage {
public:
    virtual bool GetValue() = 0;
    virtual void SetValue(bool iValue) = 0;
};

class IPersistentArray : public virtual IPersistentStorage {
public:
    virtual int GetCount() = 0;
    virtual IPersistentStoragePtr GetItem(int iIndex) = 0;
    virtual void Add(const IPersistentStoragePtr& iItem) = 0;
    virtual IPersistentNumberPtr AddNumber(double iValue) = 0;
    virtual IPersistentStringPtr AddString(const QString& iValue) = 0;
    virtual IPersistentBooleanPtr AddBoolean(bool iValue) = 0;
    virtual IPersistentObjectPtr AddObject() = 0;
    virtual void Delete(int iIndex) = 0;
    virtual void Clear() = 0;
};

// Members keep the order in which they were added (and, read from JSON, the order of the
// text), so that stored documents are written back the way they came.
class IPersistentObject : public virtual IPersistentStorage {
public:
    virtual int GetCount() = 0;
    // A new string list of the member names, in the members' order.
    virtual IStringsPtr GetNames() = 0;
    // Raises "No such item: %s" for an absent name.
    virtual IPersistentStoragePtr GetValue(const QString& iName) = 0;
    // A new array holding the member nodes themselves (shared, not copied).
    virtual IPersistentArrayPtr GetValues() = 0;
    virtual bool TryGetValue(const QString& iName, IPersistentStoragePtr& oValue) = 0;
    virtual IPersistentStoragePtr FindValue(const QString& iName) = 0;
    virtual double FindNumber(const QString& iName, double iDefault) = 0;
    virtual std::int64_t FindInteger(const QString& iName, std::int64_t iDefault) = 0;
    // A number member comes back in the user's locale (general format, 15 digits).
    virtual QString FindString(const QString& iName, const QString& iDefault) = 0;
    virtual bool FindBoolean(const QString& iName, bool iDefault) = 0;
    virtual bool FindArray(const QString& iName, IPersistentArrayPtr& oResult) = 0;
    virtual bool FindObject(const QString& iName, IPersistentObjectPtr& oResult) = 0;
    // Raises "Duplicates not allowed" when the name is present.
    virtual void Add(const QString& iName, const IPersistentStoragePtr& iItem) = 0;
    // Adds the member or replaces the node held under the name (keeping its place).
    virtual void SetValue(const QString& iName, const IPersistentStoragePtr& iItem) = 0;
    virtual IPersistentObjectPtr SetNull(const QString& iName) = 0;
    virtual IPersistentObjectPtr SetNumber(const QString& iName, double iValue) = 0;
    virtual IPersistentObjectPtr SetString(const QString& iName, const QString& iValue) = 0;
    virtual IPersistentObjectPtr SetBoolean(const QString& iName, bool iValue) = 0;
    virtual IPersistentObjectPtr SetArray(const QString& iName, const IPersistentArrayPtr& iValue) = 0;
    virtual IPersistentObjectPtr SetObject(const QString& iName, const IPersistentObjectPtr& iValue) = 0;
    virtual IPersistentArrayPtr CreateArray(const QString& iName) = 0;
    virtual IPersistentObjectPtr CreateObject(const QString& iName) = 0;
    virtual IPersistentObjectPtr FindOrCreateObject(const QString& iName) = 0;
    virtual void DeleteValue(const QString& iName) = 0;
    // Adds every member of iValue in its order, sharing the nodes; stops with "Duplicates
    // not allowed" at the first name already present (the members added before stay).
    virtual IPersistentObjectPtr Merge(const IPersistentObjectPtr& iValue) = 0;
};

// Nodes are created with std::make_shared (they hand out references to themselves).
class TPersistentStorage : public virtual IPersistentStorage,
                           public std::enable_shared_from_this<TPersistentStorage> {
public:
    IPersistentNullPtr AsNull() override { throw CastError(); }
    IPersistentNumberPtr AsNumber() override { throw CastError(); }
    IPersistentStringPtr AsString() override { throw CastError(); }
    IPersistentBooleanPtr AsBoolean() override { throw CastError(); }
    IPersistentArrayPtr AsArray() override { throw CastError(); }
    IPersistentObjectPtr AsObject() override { throw CastError(); }
    QString AsJSon(bool iIndent, bool iEscape) override;
    void Save(const QString& iFilename) override;

protected:
    template <class T>
    std::shared_ptr<T> Self() {
        return std::static_pointer_cast<T>(shared_from_this());
    }

private:
    static EPersistentError CastError();
};

class TPersistentNull final : public TPersistentStorage, public IPersistentNull {
public:
    TPersistentType GetType() override { return TPersistentType::ptNull; }
    IPersistentNullPtr AsNull() override { return Self<TPersistentNull>(); }
    void WriteJSON(TPersistentJSONWriter& ioWriter, int iDepth) override;
};

class TPersistentNumber final : public TPersistentStorage, public IPersistentNumber {
public:
    explicit TPersistentNumber(double iValue = 0) : fValue(iValue) {}
    TPersistentType GetType() override { return TPersistentType::ptNumber; }
    IPersistentNumberPtr AsNumber() override { return Self<TPersistentNumber>(); }
    double GetValue() override { return fValue; }
    void SetValue(double iValue) override { fValue = iValue; }
    std::int64_t GetIntValue() override;
    void WriteJSON(TPersistentJSONWriter& ioWriter, int iDepth) override;

private:
    double fValue;
};

class TPersistentString final : public TPersistentStorage, public IPersistentString {
public:
    explicit TPersistentString(QString iValue = {}) : fValue(std::move(iValue)) {}
    TPersistentType GetType() override { return TPersistentType::ptString; }
    IPersistentStringPtr AsString() override { return Self<TPersistentString>(); }
    QString GetValue() override { return fValue; }
    void SetValue(const QString& iValue) override { fValue = iValue; }
    void WriteJSON(TPersistentJSONWriter& ioWriter, int iDepth) override;

private:
    QString fValue;
};

class TPersistentBoolean final : public TPersistentStorage, public IPersistentBoolean {
public:
    explicit TPersistentBoolean(bool iValue = false) : fValue(iValue) {}
    TPersistentType GetType() override { return TPersistentType::ptBoolean; }
    IPersistentBooleanPtr AsBoolean() override { return Self<TPersistentBoolean>(); }
    bool GetValue() override { return fValue; }
    void SetValue(bool iValue) override { fValue = iValue; }
    void WriteJSON(TPersistentJSONWriter& ioWriter, int iDepth) override;

private:
    bool fValue;
};

class TPersistentArray final : public TPersistentStorage, public IPersistentArray {
public:
    TPersistentType GetType() override { return TPersistentType::ptArray; }
    IPersistentArrayPtr AsArray() override { return Self<TPersistentArray>(); }
    int GetCount() override { return static_cast<int>(fItems.size()); }
    IPersistentStoragePtr GetItem(int iIndex) override;
    void Add(const IPersistentStoragePtr& iItem) override;
    IPersistentNumberPtr AddNumber(double iValue) override;
    IPersistentStringPtr AddString(const QString& iValue) override;
    IPersistentBooleanPtr AddBoolean(bool iValue) override;
    IPersistentObjectPtr AddObject() override;
    void Delete(int iIndex) override;
    void Clear() override { fItems.clear(); }
    void WriteJSON(TPersistentJSONWriter& ioWriter, int iDepth) override;

private:
    QList<IPersistentStoragePtr> fItems;
};

class TPersistentObject final : public TPersistentStorage, public IPersistentObject {
public:
    TPersistentType GetType() override { return TPersistentType::ptObject; }
    IPersistentObjectPtr AsObject() override { return Self<TPersistentObject>(); }
    int GetCount() override { return static_cast<int>(fItems.size()); }
    IStringsPtr GetNames() override;
    IPersistentStoragePtr GetValue(const QString& iName) override;
    IPersistentArrayPtr GetValues() override;
    bool TryGetValue(const QString& iName, IPersistentStoragePtr& oValue) override;
    IPersistentStoragePtr FindValue(const QString& iName) override;
    double FindNumber(const QString& iName, double iDefault) override;
    std::int64_t FindInteger(const QString& iName, std::int64_t iDefault) override;
    QString FindString(const QString& iName, const QString& iDefault) override;
    bool FindBoolean(const QString& iName, bool iDefault) override;
    bool FindArray(const QString& iName, IPersistentArrayPtr& oResult) override;
    bool FindObject(const QString& iName, IPersistentObjectPtr& oResult) override;
    void Add(const QString& iName, const IPersistentStoragePtr& iItem) override;
    void SetValue(const QString& iName, const IPersistentStoragePtr& iItem) override;
    IPersistentObjectPtr SetNull(const QString& iName) override;
    IPersistentObjectPtr SetNumber(const QString& iName, double iValue) override;
    IPersistentObjectPtr SetString(const QString& iName, const QString& iValue) override;
    IPersistentObjectPtr SetBoolean(const QString& iName, bool iValue) override;
    IPersistentObjectPtr SetArray(const QString& iName, const IPersistentArrayPtr& iValue) override;
    IPersistentObjectPtr SetObject(const QString& iName, const IPersistentObjectPtr& iValue) override;
    IPersistentArrayPtr CreateArray(const QString& iName) override;
    IPersistentObjectPtr CreateObject(const QString& iName) override;
    IPersistentObjectPtr FindOrCreateObject(const QString& iName) override;
    void DeleteValue(const QString& iName) override;
    IPersistentObjectPtr Merge(const IPersistentObjectPtr& iValue) override;
    void WriteJSON(TPersistentJSONWriter& ioWriter, int iDepth) override;

private:
    struct TMember {
        QString Name;
        IPersistentStoragePtr Value;
    };

    qsizetype IndexOf(const QString& iName) const;
    void Append(const QString& iName, const IPersistentStoragePtr& iItem);
    void RebuildIndex();

    QList<TMember> fItems;
    // Name lookup for larger objects; small ones are searched directly.
    QHash<QString, qsizetype> fIndex;
};
