/*
 * Saves and loads a list of objects as XML or as a storage tree, and makes deep copies of it. A
 * load asks the factory for the classes registered for the list's item interface, creates each
 * item by its stored class ID, fills it, adds it and then fills the entry's metadata from the same
 * node. An owning list makes itself the owner of the items it takes in and lends them its lock.
 * Metadata objects hold a weak pointer back to their list and report changes straight to it, until
 * their entry is deleted.
 */
#include "Classes/Lists/PersistentList.h"

#include "Classes/Instance/InstanceRoutines.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Object/Factory.h"

namespace {

const QString cItems = QStringLiteral("Items");

} // namespace

// Walks from iClass up through its parents, so a class's own attribute hides an inherited one. The
// result holds references to the interface IDs that the attribute points to, not copies, so they
// must outlive it.
TPersistentListGUIDs GetPersistentListGUIDs(const TInstanceObjectClass& iClass) {
    // A walk of a few ancestors' attributes: cheaper than a guarded cache would be.
    for (const TInstanceObjectClass* c = &iClass; c; c = c->ClassParent())
        for (const TClassAttribute& attribute : c->DeclaredAttributes())
            if (attribute.Kind == TClassAttributeKind::cakPersistentListGUIDs)
                return {*attribute.Interface1, *attribute.Interface2};
    throw Exception(QStringLiteral("Cannot determine PersistentList GUIDs for %1").arg(iClass.ClassName()));
}

// ---- TPersistentList ---------------------------------------------------------------------

TPersistentList::TPersistentList(IInstanceDataPtr iInstance) : TPersistentList(std::move(iInstance), false) {}

TPersistentList::TPersistentList(IInstanceDataPtr iInstance, bool iOwnsObjects)
    : TObservableList(std::move(iInstance)), fOwnsObjects(iOwnsObjects) {}

IBaseListPtr TPersistentList::CreateEmpty() {
    IBaseListPtr result = TObservableList::CreateEmpty();
    // Made through the class's basic constructor, which knows nothing of this list's flags.
    if (auto* list = dynamic_cast<TPersistentList*>(result.get())) {
        // Set while the list is still empty: DoAfterInsert reads fOwnsObjects at each insertion,
        // so entries added earlier would get no owner.
        list->fOwnsObjects = fOwnsObjects;
        list->fSerializeMetadata = fSerializeMetadata;
    }
    return result;
}

ISerializablePtr TPersistentList::Clone() {
    auto result = std::dynamic_pointer_cast<IPersistentList>(CreateEmpty());
    Check(result != nullptr, "A persistent list class must make persistent lists");
    result->Copy(std::dynamic_pointer_cast<IPersistentList>(shared_from_this()));
    return result;
}

IPersistentListItemPtr TPersistentList::GetPersistentListItem(int iIndex) {
    auto item = std::dynamic_pointer_cast<IPersistentListItem>(GetListItem(iIndex));
    if (!item)
        throw EIntfCastError();
    return item;
}

IPersistentListItemMetadataPtr TPersistentList::GetPersistentListItemMetadata(int iIndex) {
    // Null for an entry whose metadata is missing or of another kind, where GetPersistentListItem
    // throws; AddLoaded relies on this.
    return std::dynamic_pointer_cast<IPersistentListItemMetadata>(GetListItemMetadata(iIndex));
}

void TPersistentList::Copy(const IPersistentListPtr& iValue) {
    // Copying a list onto itself must stop here, since Clear would empty the source before it is
    // read. A null source leaves the list as it is.
    if (!iValue || iValue.get() == static_cast<IPersistentList*>(this))
        return;
    TUpdateLocker lock(*this);
    Clear();
    AssignFields(*iValue->GetImplementor(), true);
}

const TInterfaceID& TPersistentList::GetGUID() {
    return GetPersistentListGUIDs(GetClassType()).List;
}

const TInterfaceID& TPersistentList::GetItemGUID() {
    return GetPersistentListGUIDs(GetClassType()).Item;
}

QString TPersistentList::GetClipboardFormatName() {
    // The result is unused; the call makes a class without a GUID pair throw instead of returning
    // a name.
    GetPersistentListGUIDs(GetClassType());
    return QStringLiteral("Ondalis ") + GetXMLNodeName();
}

void TPersistentList::LoadFromFile(const QString& iFilename) {
    const ISXMLDocumentPtr document = CreateXMLDocFromFile(iFilename);
    const ISXMLNodePtr root = document->GetDocumentElement();
    if (!root)
        throw EXMLError(QStringLiteral("No document element in %1").arg(iFilename));
    LoadFromXML(root);
}

void TPersistentList::SaveToFile(const QString& iFilename) {
    TReadLocker lock(*this);
    const ISXMLDocumentPtr document = fInstance->GetFactory().CreateXMLDocument();
    document->SetDocumentElement(SaveAsXML(document, 0));
    document->SaveToFile(iFilename, true);
}

void TPersistentList::MetadataChange(const IPersistentListItemMetadataPtr& iSender, std::uint32_t iDetails) {
    // HandleMetadataChange only queues the change; the end of this update, if it is the outermost,
    // is what leads to SendChangeNotification.
    TUpdateLocker lock(*this);
    HandleMetadataChange(iDetails, iSender->GetObjectID());
}

// ---- entries -----------------------------------------------------------------------------

void TPersistentList::DoAfterInsert(const IInterfacePtr& iItem, const IInterfacePtr& iMetadata, int iIndex) {
    TObservableList::DoAfterInsert(iItem, iMetadata, iIndex);
    if (!fOwnsObjects)
        return;
    if (auto item = std::dynamic_pointer_cast<IUpdateObject>(iItem)) {
        item->SetOwner(std::static_pointer_cast<IInterface>(
            std::dynamic_pointer_cast<IPersistentList>(shared_from_this())));
        item->SetSharedLock(fMutex);
    }
}

void TPersistentList::DoBeforeDelete(const IInterfacePtr& iItem, const IInterfacePtr& iMetadata, int iIndex,
                                     bool iClearing) {
    TObservableList::DoBeforeDelete(iItem, iMetadata, iIndex, iClearing);
    if (fOwnsObjects)
        if (auto item = std::dynamic_pointer_cast<IUpdateObject>(iItem))
            item->SetOwner(nullptr);
    // Done whether or not the list owns its items: metadata still held elsewhere must stop
    // reporting changes of an entry that is gone.
    if (auto metadata = std::dynamic_pointer_cast<IPersistentListItemMetadata>(iMetadata))
        metadata->ReleaseOwner();
}

void TPersistentList::SetMutex(const IMutexPtr& iValue) {
    TObservableList::SetMutex(iValue);
    for (const TEntry& entry : Entries())
        if (auto item = std::dynamic_pointer_cast<IUpdateObject>(entry.Item))
            item->SetSharedLock(iValue);
}

void TPersistentList::AddItemsFrom(TSerializableObject& iSource, bool iCopy) {
    auto* source = dynamic_cast<IPersistentList*>(&iSource);
    if (!source)
        throw EIntfCastError();
    TReadLocker sourceLock(*source);
    const int count = source->GetCount();
    for (int i = 0; i < count; ++i) {
        IInterfacePtr item = source->GetListItem(i);
        if (iCopy)
            item = source->GetPersistentListItem(i)->Clone();
        AddWithMetadata(item, source->GetListItemMetadata(i));
    }
}

void TPersistentList::AssignItemMetadata(const IInterfacePtr& iSource, const IInterfacePtr& iTarget) {
    auto source = std::dynamic_pointer_cast<IPersistentListItemMetadata>(iSource);
    auto target = std::dynamic_pointer_cast<IPersistentListItemMetadata>(iTarget);
    if (source && target)
        target->Assign(source);
}

// ---- loading and saving ------------------------------------------------------------------

IPersistentListItemPtr TPersistentList::CreateItem(const std::vector<IFactoryClassPtr>& iClasses,
                                                   const QString& iClassID) {
    auto item = std::dynamic_pointer_cast<IPersistentListItem>(
        CreateObjectFromClassList(fInstance, iClasses, iClassID));
    // Throws for an object that is no persistent item, so this version never returns null. Null is
    // left to overrides, and both loads then skip the entry.
    if (!item)
        throw EIntfCastError();
    return item;
}

QString TPersistentList::GetClassNameFromXML(const ISXMLNodePtr& iNode) {
    return iNode->GetAttribute(QStringLiteral("Class"));
}

template <class F>
void TPersistentList::AddLoaded(const IPersistentListItemPtr& iItem, F&& iLoad) {
    // The item goes in first, because its metadata is reached through the entry that Add made. An
    // entry without metadata is kept, but DoItemLoaded is not called for it.
    const int index = Add(iItem);
    if (IPersistentListItemMetadataPtr metadata = GetPersistentListItemMetadata(index)) {
        iLoad(*metadata);
        DoItemLoaded(iItem, metadata);
    }
}

void TPersistentList::LoadXMLFields(const ISXMLNodePtr& iNode) {
    TObservableList::LoadXMLFields(iNode);
    // Comes before Clear: GetItemGUID throws for a class without a GUID pair, and the old entries
    // are then still in place.
    const std::vector<IFactoryClassPtr> classes = fInstance->GetFactory().GetClasses(GetItemGUID());
    Clear();
    const ISXMLNodeListPtr children = iNode->GetChildNodes();
    const int count = children->GetCount();
    for (int i = 0; i < count; ++i) {
        const ISXMLNodePtr element = children->GetItem(i);
        if (element->GetNodeName().startsWith(QLatin1Char('#')))
            continue; // text, comments
        const QString stored = GetClassNameFromXML(element);
        QString name = stored;
        TranslateClassName(name);
        const IPersistentListItemPtr item = CreateItem(classes, name);
        if (!item)
            continue; // the list class leaves this entry out
        // Loaded before it is added, while its ID is not counted yet, so a new item's own load is
        // not reported as an item change of this list.
        item->LoadFromXML(element);
        // Comes after the load, so the item can adjust what it has read. If A is stored and
        // translated to B, a B is created, loaded and then told A.
        if (name != stored)
            item->HandleTranslatedClassName(stored);
        AddLoaded(item, [&](ISerializable& iMetadata) { iMetadata.LoadFromXML(element); });
    }
}

void TPersistentList::SaveXMLFields(const ISXMLNodePtr& iNode, std::uint32_t iFilter) {
    TObservableList::SaveXMLFields(iNode, iFilter);
    const ISXMLDocumentPtr document = iNode->GetOwnerDocument();
    for (const TEntry& entry : Entries()) {
        auto item = std::dynamic_pointer_cast<ISerializable>(entry.Item);
        if (!item)
            throw EIntfCastError();
        const ISXMLNodePtr element = item->SaveAsXML(document, iFilter);
        // Metadata writes into the item's element, not a child of its own, because LoadXMLFields
        // reads both from that element. Their names must therefore not clash.
        if (fSerializeMetadata)
            if (auto metadata = std::dynamic_pointer_cast<ISerializable>(entry.Metadata))
                metadata->SaveXMLData(element, iFilter);
        iNode->AppendChild(element);
    }
}

void TPersistentList::LoadStorageFields(const IPersistentObjectPtr& iSource) {
    TObservableList::LoadStorageFields(iSource);
    const std::vector<IFactoryClassPtr> classes = fInstance->GetFactory().GetClasses(GetItemGUID());
    Clear();
    IPersistentArrayPtr items;
    // An absent array is no error: the list has been cleared and stays empty.
    if (!iSource->FindArray(cItems, items))
        return;
    const int count = items->GetCount();
    for (int i = 0; i < count; ++i) {
        const IPersistentObjectPtr object = items->GetItem(i)->AsObject();
        const IPersistentStoragePtr classID = object->FindValue(QStringLiteral("Class"));
        // A class ID that is absent or not a string is passed on as an empty one, so CreateItem
        // decides what becomes of the entry.
        const IPersistentListItemPtr item =
            CreateItem(classes, classID && classID->GetType() == TPersistentType::ptString
                                    ? classID->AsString()->GetValue()
                                    : QString());
        if (!item)
            continue;
        item->Load(object);
        AddLoaded(item, [&](ISerializable& iMetadata) { iMetadata.Load(object); });
    }
}

IPersistentObjectPtr TPersistentList::SaveStorageFields(std::uint32_t iFilter) {
    IPersistentObjectPtr result = TObservableList::SaveStorageFields(iFilter);
    const IPersistentArrayPtr items = result->CreateArray(cItems);
    for (const TEntry& entry : Entries()) {
        auto item = std::dynamic_pointer_cast<ISerializable>(entry.Item);
        if (!item)
            throw EIntfCastError();
        // Entries are stored whole, whatever the filter of the list.
        const IPersistentObjectPtr object = item->Save(0)->AsObject();
        if (fSerializeMetadata)
            if (auto metadata = std::dynamic_pointer_cast<ISerializable>(entry.Metadata))
                object->Merge(metadata->Save(0)->AsObject());
        items->Add(object);
    }
    return result;
}

// ---- TPersistentListItemMetadata ---------------------------------------------------------

TPersistentListItemMetadata::TPersistentListItemMetadata(IInstanceDataPtr iInstance)
    : TPersistentListItemMetadata(std::move(iInstance), nullptr) {}

TPersistentListItemMetadata::TPersistentListItemMetadata(IInstanceDataPtr iInstance, TPersistentList* iOwner)
    : TPersistentListItem(std::move(iInstance), iOwner ? iOwner->GetMutex() : nullptr) {
    // shared_from_this needs a list that a shared_ptr already holds, so metadata with an owner
    // cannot be created in the list's constructor.
    if (iOwner)
        fOwner = std::static_pointer_cast<TPersistentList>(iOwner->shared_from_this());
    // The name that TObservableList takes for metadata changes; an item's CHANGE would be looked
    // up among the item IDs instead.
    fChangeMessage = QStringLiteral("METADATA_CHANGE");
}

qint32 TPersistentListItemMetadata::GetTag() {
    return GetLocked(fTag);
}

void TPersistentListItemMetadata::SetTag(qint32 iValue) {
    SetLocked(fTag, iValue);
}

void TPersistentListItemMetadata::ReleaseOwner() {
    std::lock_guard lock(fOwnerLock);
    fOwner.reset();
}

void TPersistentListItemMetadata::SendChangeNotification() {
    TPersistentListItem::SendChangeNotification();
    if (fChanged == 0)
        return;
    std::shared_ptr<TPersistentList> owner;
    {
        // Only the pointer is fetched under fOwnerLock. MetadataChange takes the list's lock, and
        // a list that holds its lock calls ReleaseOwner, which takes fOwnerLock; calling with it
        // held could deadlock. The shared_ptr keeps the list alive during the call.
        std::lock_guard lock(fOwnerLock);
        owner = fOwner.lock();
    }
    if (owner)
        owner->MetadataChange(std::dynamic_pointer_cast<IPersistentListItemMetadata>(shared_from_this()),
                              fChanged);
}
