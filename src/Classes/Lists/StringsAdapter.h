#pragma once

#include "Classes/Lists/StringList.h"
#include "Classes/Lists/Strings.h"
#include "Classes/Object/Mutex.h"
#include "Classes/Storage/Persistent.h"

#include <memory>

// The one implementation of IStrings: a lock around a plain list of lines. Create it with
// std::make_shared (it hands itself out for chaining).
class TStringsAdapter : public virtual IStrings,
                        public virtual IPersistent,
                        public std::enable_shared_from_this<TStringsAdapter> {
public:
    // An empty list of its own, with a new lock.
    TStringsAdapter();
    // Over a list that the caller owns and keeps alive longer than the adapter; the lock is
    // shared, or a new one when iMutex is empty.
    TStringsAdapter(TStringList* iStrings, IMutexPtr iMutex);
    // A list of its own holding a copy of the lines and data of iStrings.
    static std::shared_ptr<TStringsAdapter> CreateCloned(const TStringList& iStrings);

    int GetCount() override;
    QString GetItem(int iIndex) override;
    void SetItem(int iIndex, const QString& iValue) override;
    void Delete(int iIndex) override;
    void Clear() override;
    void Assign(const IStringsPtr& iValue) override;
    IStringsPtr Add(const QString& iValue) override;
    IStringsPtr AddValue(const QString& iName, const QString& iValue) override;
    void AddObject(const QString& iValue, std::uint32_t iData) override;
    void AddStrings(const IStringsPtr& iValues) override;
    void Insert(int iIndex, const QString& iValue) override;
    QString GetValue(const QString& iKey) override;
    void SetValue(const QString& iKey, const QString& iValue) override;
    QString GetValueFromIndex(int iIndex) override;
    QString GetName(int iIndex) override;
    int IndexOf(const QString& iValue) override;
    int IndexOfName(const QString& iValue) override;
    bool GetSorted() override;
    void SetSorted(bool iValue) override;
    IStringsPtr Clone() override;
    QString GetText() override;
    void SetText(const QString& iValue) override;
    QString GetCommaText() override;
    void SetCommaText(const QString& iValue) override;
    QString Join(const QString& iDelimiter) override;
    std::uint32_t GetData(int iIndex) override;
    void LoadFromFile(const QString& iFilename) override;
    void SaveToFile(const QString& iFilename) override;
    void Shuffle() override;
    void SortNatural() override;
    void BeginRead() override { fMutex->Lock(); }
    void EndRead() override { fMutex->Unlock(); }
    bool BeginWrite() override {
        fMutex->Lock();
        return true;
    }
    void EndWrite() override { fMutex->Unlock(); }

    void Load(const IPersistentStoragePtr& iSource) override;
    IPersistentStoragePtr Save() override;
    void LoadMap(const IPersistentStoragePtr& iSource) override;
    IPersistentObjectPtr SaveMap() override;
    void LoadFromXML(const ISXMLNodePtr& iXML, const QString& iItemTag) override;
    ISXMLNodePtr SaveToXML(const ISXMLDocumentPtr& iDocument, const QString& iElementName,
                           const QString& iItemTag) override;
    void LoadMapFromXML(const ISXMLNodePtr& iXML, const QString& iItemTag, const QString& iNameTag,
                        const QString& iValueTag, bool iUseAttributes) override;
    ISXMLNodePtr SaveMapAsXML(const ISXMLDocumentPtr& iDocument, const QString& iNodeName,
                              const QString& iItemTag, const QString& iNameTag, const QString& iValueTag,
                              bool iUseAttributes) override;

private:
    QList<TStringItem>& Lines() { return fStrings->Items; }
    void CheckIndex(int iIndex, qsizetype iLimit);
    // Inserts at the sorted place (ignoring a line already present) or appends.
    void AddLine(const QString& iText, std::uint32_t iData);
    int FindName(const QString& iName);
    void SortLines();

    IMutexPtr fMutex;
    TStringList* fStrings;
    std::unique_ptr<TStringList> fStringList; // the owned list, or empty over a foreign one
    bool fSorted = false;
};
