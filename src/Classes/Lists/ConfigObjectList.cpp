/*
 * Turns a list of configurable objects into one section of values per object and builds the
 * objects again from such sections. GetConfig puts the class ID into each section, and SetConfig
 * uses it to pick the class from the factory. Unless the list is passive, it also passes its
 * active state to its objects, when the state changes and when an object comes or goes.
 */
#include "Classes/Lists/ConfigObjectList.h"

#include "Classes/Instance/InstanceData.h"
#include "Classes/Lists/ConfigStringList.h"
#include "Classes/Logging/BugReport.h"
#include "Classes/Logging/Logger.h"
#include "Classes/Object/Factory.h"
#include "Classes/Routines/Translation.h"

namespace {
const QString cTypeKey = QStringLiteral("Type");
}

TConfigObjectList::TConfigObjectList(IInstanceDataPtr iInstance) : TPersistentList(std::move(iInstance)) {}

TConfigObjectList::TConfigObjectList(IInstanceDataPtr iInstance, bool iOwnsObjects, bool iPassive)
    : TPersistentList(std::move(iInstance), iOwnsObjects), fPassive(iPassive) {}

IBaseListPtr TConfigObjectList::CreateEmpty() {
    IBaseListPtr result = TPersistentList::CreateEmpty();
    // Objects put into the new list may also stand in this one. Being passive, it leaves them
    // alone; otherwise adding them to an inactive list would switch them off.
    if (auto* list = dynamic_cast<TConfigObjectList*>(result.get()))
        list->fPassive = true;
    return result;
}

bool TConfigObjectList::GetActive() {
    return GetLocked(fActive);
}

void TConfigObjectList::SetActive(bool iValue) {
    // The read lock: switching the objects is no change of the list itself.
    TReadLocker lock(*this);
    if (fActive == iValue)
        return;
    // Set for a passive list too, so GetActive reports the state although no object is switched.
    fActive = iValue;
    if (fPassive)
        return;
    for (const TEntry& entry : Entries())
        std::dynamic_pointer_cast<IConfigObject>(entry.Item)->SetActive(iValue);
}

IConfigValuesListPtr TConfigObjectList::GetConfig() {
    TReadLocker lock(*this);
    auto result = std::make_shared<TConfigStringListList>();
    for (int i = 0; i < GetCount(); ++i) {
        IConfigObjectPtr item = GetConfigObject(i);
        IConfigValuesPtr values = item->GetConfig();
        const QString classID = item->GetObjectClassID();
        // An object without a class ID gets no Type entry, and can be read back only if the
        // factory offers exactly one class.
        if (!classID.isEmpty())
            values->Insert(0, cTypeKey + QLatin1Char('=') + classID);
        result->Add(values);
    }
    return result;
}

void TConfigObjectList::SetConfig(const IConfigValuesListPtr& iValue) {
    TUpdateLocker lock(*this);
    Clear();
    const std::vector<IFactoryClassPtr> classes = fInstance->GetFactory().GetClasses(GetItemGUID());
    for (int i = 0; i < iValue->GetCount(); ++i) {
        const IConfigValuesPtr section = iValue->GetItem(i);
        const QString type = section->ReadString(cTypeKey, QString());
        // Caught per section, so one bad section is logged and left out: if the second of three
        // fails, the other two stand at 0 and 1.
        try {
            IConfigObjectPtr item = CreateFromSection(classes, type);
            // Configured before it is added, because Add may activate the object at once.
            item->SetConfig(section);
            Add(item);
        } catch (const std::exception& e) {
            fInstance->GetLogger()->SystemLog(
                TLogCategory::lcError, Translate("Error creating object %1: %2").arg(type, ExceptionMessage(e)));
            SaveBugReportInDebugMode(fInstance);
        }
    }
}

// Without a type the choice must be unambiguous: a single class is taken, while none or several
// raise an error that SetConfig logs.
IConfigObjectPtr TConfigObjectList::CreateFromSection(const std::vector<IFactoryClassPtr>& iClasses,
                                                      const QString& iType) {
    IInterfacePtr object;
    if (!iType.isEmpty())
        object = CreateItem(iClasses, iType);
    else if (iClasses.size() == 1)
        object = iClasses.front()->CreateInstance(fInstance);
    else
        throw EMessage(Translate("Type is not specified."));
    auto item = std::dynamic_pointer_cast<IConfigObject>(object);
    if (!item)
        throw EIntfCastError();
    return item;
}

QString TConfigObjectList::GetSectionPrefix() {
    const QString name = GetXMLNodeName();
    // A node name "Sources" gives "Source"; a name without a final s gives "Item".
    if (!name.endsWith(QLatin1Char('s')))
        return QStringLiteral("Item");
    return name.chopped(1);
}

IConfigObjectPtr TConfigObjectList::GetConfigObject(int iIndex) {
    return ItemAs<IConfigObject>(iIndex);
}

void TConfigObjectList::DoAfterInsert(const IInterfacePtr& iItem, const IInterfacePtr& iMetadata, int iIndex) {
    TPersistentList::DoAfterInsert(iItem, iMetadata, iIndex);
    if (!fPassive)
        if (auto item = std::dynamic_pointer_cast<IConfigObject>(iItem))
            item->SetActive(fActive);
}

void TConfigObjectList::DoBeforeDelete(const IInterfacePtr& iItem, const IInterfacePtr& iMetadata, int iIndex,
                                       bool iClearing) {
    // Switched off while its entry is still in the list and before the base hook runs, the reverse
    // of the order on insertion.
    if (!fPassive)
        if (auto item = std::dynamic_pointer_cast<IConfigObject>(iItem))
            item->SetActive(false);
    TPersistentList::DoBeforeDelete(iItem, iMetadata, iIndex, iClearing);
}
