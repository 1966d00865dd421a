#pragma once

#include "Classes/Lists/ObservableList.h"

class IFactoryClass;
using IFactoryClassPtr = std::shared_ptr<IFactoryClass>;
class TPersistentList;

// The interface of a persistent list class and the interface that its items implement;
// the item interface selects the factory classes that a load may create. Every persistent
// list class carries one, directly or through an ancestor:
//
//     ONDALIS_OBJECT(TPlaylist, TPersistentList, PersistentXMLNodeNameAttribute("Playlist"),
//                    PersistentListGUIDsAttribute::Of<IPlaylist, IPlaylistItem>())
struct PersistentListGUIDsAttribute : TClassAttribute {
    PersistentListGUIDsAttribute(const TInterfaceID& iList, const TInterfaceID& iItem)
        : TClassAttribute{TClassAttributeKind::cakPersistentListGUIDs, QString(), 0, &iList, &iItem} {}
    template <class IList, class IItem>
    static PersistentListGUIDsAttribute Of() {
        return PersistentListGUIDsAttribute(InterfaceID<IList>(), InterfaceID<IItem>());
    }
};

struct TPersistentListGUIDs {
    const TInterfaceID& List;
    const TInterfaceID& Item;
};
// The pair of the nearest class that declares one; "Cannot determine PersistentList GUIDs
// for %s" when none does.
TPersistentListGUIDs GetPersistentListGUIDs(const TInstanceObjectClass& iClass);

// An object that persistent lists store.
class IPersistentListItem : public virtual ISerializable {
public:
    // After a load from an element whose class ID was translated, with the ID as stored.
    virtual void HandleTranslatedClassName(const QString& iClassName) = 0;
};
using IPersistentListItemPtr = std::shared_ptr<IPersistentListItem>;

class IPersistentListItemMetadata : public virtual IPersistentListItem {
public:
    virtual qint32 GetTag() = 0;
    virtual void SetTag(qint32 iValue) = 0;
    virtual void ReleaseOwner() = 0;
};
using IPersistentListItemMetadataPtr = std::shared_ptr<IPersistentListItemMetadata>;

class IPersistentList;
using IPersistentListPtr = std::shared_ptr<IPersistentList>;

// An observable list that is saved and loaded as XML (one child element per entry, the
// entry's metadata in the same element) and as a storage tree (an array "Items"). Its
// items are created on load through the factory, by the class ID that each entry stores.
// Clone (of ISerializable) gives a deep copy made from CreateEmpty.
class IPersistentList : public virtual IObservableList {
public:
    virtual IPersistentListItemPtr GetPersistentListItem(int iIndex) = 0;
    virtual IPersistentListItemMetadataPtr GetPersistentListItemMetadata(int iIndex) = 0;
    // Makes this list a deep copy of iValue: clones of its items, copies of their metadata.
    virtual void Copy(const IPersistentListPtr& iValue) = 0;
    virtual void LoadFromFile(const QString& iFilename) = 0;
    // Indented UTF-8 XML.
    virtual void SaveToFile(const QString& iFilename) = 0;
    virtual const TInterfaceID& GetGUID() = 0;
    virtual const TInterfaceID& GetItemGUID() = 0;
    // "Ondalis " and the list's XML element name.
    virtual QString GetClipboardFormatName() = 0;

    IPersistentListPtr CloneList() { return std::dynamic_pointer_cast<IPersistentList>(Clone()); }
};

class TPersistentList : public TObservableList, public virtual IPersistentList {
    ONDALIS_OBJECT(TPersistentList, TObservableList)
public:
    // A list that owns no items; its entries' metadata is saved with them.
    explicit TPersistentList(IInstanceDataPtr iInstance);
    // An owning list makes itself the owner of its items and shares its lock with them.
    TPersistentList(IInstanceDataPtr iInstance, bool iOwnsObjects);

    static constexpr bool ClassPersistencyUseClassName() { return false; }

    // A new empty list of the same class with the same flags as this one.
    IBaseListPtr CreateEmpty() override;
    ISerializablePtr Clone() override;

    IPersistentListItemPtr GetPersistentListItem(int iIndex) override;
    IPersistentListItemMetadataPtr GetPersistentListItemMetadata(int iIndex) override;
    void Copy(const IPersistentListPtr& iValue) override;
    void LoadFromFile(const QString& iFilename) override;
    void SaveToFile(const QString& iFilename) override;
    const TInterfaceID& GetGUID() override;
    const TInterfaceID& GetItemGUID() override;
    QString GetClipboardFormatName() override;

    // Called by a metadata object of the list at the end of each of its updates.
    void MetadataChange(const IPersistentListItemMetadataPtr& iSender, std::uint32_t iDetails);

    bool GetOwnsObjects() const { return fOwnsObjects; }

protected:
    // The item of a stored entry: an object of the first class whose ID is iClassID
    // exactly; "Unknown class: %s" when none is. A list class that returns none leaves
    // the entry out of the load.
    virtual IPersistentListItemPtr CreateItem(const std::vector<IFactoryClassPtr>& iClasses,
                                              const QString& iClassID);
    // After an entry with metadata was loaded and inserted.
    virtual void DoItemLoaded(const IPersistentListItemPtr& iItem, const IPersistentListItemMetadataPtr& iMetadata) {}
    // The class ID of a stored entry element: its "Class" attribute.
    virtual QString GetClassNameFromXML(const ISXMLNodePtr& iNode);
    // Maps a stored class ID to the current one.
    virtual void TranslateClassName(QString& ioClassName) {}

    void SetMutex(const IMutexPtr& iValue) override;
    void LoadXMLFields(const ISXMLNodePtr& iNode) override;
    void SaveXMLFields(const ISXMLNodePtr& iNode, std::uint32_t iFilter) override;
    void LoadStorageFields(const IPersistentObjectPtr& iSource) override;
    IPersistentObjectPtr SaveStorageFields(std::uint32_t iFilter) override;
    void DoAfterInsert(const IInterfacePtr& iItem, const IInterfacePtr& iMetadata, int iIndex) override;
    void DoBeforeDelete(const IInterfacePtr& iItem, const IInterfacePtr& iMetadata, int iIndex,
                        bool iClearing) override;
    void AddItemsFrom(TSerializableObject& iSource, bool iCopy) override;
    void AssignItemMetadata(const IInterfacePtr& iSource, const IInterfacePtr& iTarget) override;

    bool fOwnsObjects = false;
    bool fSerializeMetadata = true;

private:
    // Adds a loaded item and loads its entry's metadata from iLoad.
    template <class F>
    void AddLoaded(const IPersistentListItemPtr& iItem, F&& iLoad);
};

// The base of every object that persistent lists store.
class TPersistentListItem : public TSerializableObject, public virtual IPersistentListItem {
    ONDALIS_OBJECT(TPersistentListItem, TSerializableObject)
public:
    using TSerializableObject::TSerializableObject;
    void HandleTranslatedClassName(const QString& iClassName) override {}
};

// What belongs to an item's place in one list. It shares the lock of its list and tells
// the list of its changes ("METADATA_CHANGE" to its observers, then the list directly).
class TPersistentListItemMetadata : public TPersistentListItem, public virtual IPersistentListItemMetadata {
    ONDALIS_OBJECT(TPersistentListItemMetadata, TPersistentListItem, PersistentXMLNodeNameAttribute("Metadata"))
public:
    explicit TPersistentListItemMetadata(IInstanceDataPtr iInstance);
    TPersistentListItemMetadata(IInstanceDataPtr iInstance, TPersistentList* iOwner);

    static constexpr bool ClassPersistencyUseClassName() { return false; }

    qint32 GetTag() override;
    void SetTag(qint32 iValue) override;
    void ReleaseOwner() override;

protected:
    void SendChangeNotification() override;

    // Weak: metadata handed out may outlive its list. Guarded by a lock of its own, not
    // by the update lock: the list releases it while holding its own lock, which need not
    // be the one the metadata took at its creation.
    std::weak_ptr<TPersistentList> fOwner;
    std::mutex fOwnerLock;
    qint32 fTag = 0;
};
