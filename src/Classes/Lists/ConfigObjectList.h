#pragma once

#include "Classes/Storage/ConfigObject.h"

class IConfigObjectList;
using IConfigObjectListPtr = std::shared_ptr<IConfigObjectList>;

// A list of configurable objects of the classes that the factory holds for the list's
// item interface. The list switches its objects on and off together and travels as a
// list of configuration sections, one per object, each beginning with "Type=" and the
// object's class ID, so that loading can create every object by its class.
class IConfigObjectList : public virtual IPersistentList {
public:
    virtual bool GetActive() = 0;
    virtual void SetActive(bool iValue) = 0;
    virtual IConfigValuesListPtr GetConfig() = 0;
    // Replaces the objects by those of the sections. A section that cannot become an
    // object is logged and skipped; the others load.
    virtual void SetConfig(const IConfigValuesListPtr& iValue) = 0;
    // The stem of the numbered sections: prefix + "0", "1", ...
    virtual QString GetSectionPrefix() = 0;
    virtual IConfigObjectPtr GetConfigObject(int iIndex) = 0;
};

class TConfigObjectList : public TPersistentList, public virtual IConfigObjectList {
    ONDALIS_OBJECT(TConfigObjectList, TPersistentList)
public:
    // Not owning its items, not passive.
    explicit TConfigObjectList(IInstanceDataPtr iInstance);
    // A passive list never switches its items on or off: it holds copies being edited
    // apart from the running ones.
    TConfigObjectList(IInstanceDataPtr iInstance, bool iOwnsObjects, bool iPassive = false);

    // A new passive list of the same class.
    IBaseListPtr CreateEmpty() override;

    bool GetActive() override;
    void SetActive(bool iValue) override;
    IConfigValuesListPtr GetConfig() override;
    void SetConfig(const IConfigValuesListPtr& iValue) override;
    // The list's XML element name without its final "s" ("Remotes": "Remote"); "Item"
    // when the name has none. A class with a prefix of another form gives it here.
    QString GetSectionPrefix() override;
    IConfigObjectPtr GetConfigObject(int iIndex) override;

    bool IsPassive() const { return fPassive; }

protected:
    void DoAfterInsert(const IInterfacePtr& iItem, const IInterfacePtr& iMetadata, int iIndex) override;
    void DoBeforeDelete(const IInterfacePtr& iItem, const IInterfacePtr& iMetadata, int iIndex,
                        bool iClearing) override;

    // The item at iIndex as the list's item interface; EIntfCastError when it is not one.
    template <class I>
    std::shared_ptr<I> ItemAs(int iIndex) {
        auto item = std::dynamic_pointer_cast<I>(GetListItem(iIndex));
        if (!item)
            throw EIntfCastError();
        return item;
    }

    bool fPassive = false;
    bool fActive = false;

private:
    IConfigObjectPtr CreateFromSection(const std::vector<IFactoryClassPtr>& iClasses, const QString& iType);
};
