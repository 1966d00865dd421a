#pragma once

#include "DB/Templates/DBTemplateItem.h"
#include "DB/Templates/DBTemplateItemMetadata.h"

// An hour template: the positions of one hour in playing order, with what the timing pass
// computes for each (offset in the hour, planned length, gap before it).
class IDBTemplate : public virtual IPersistentList {
public:
    // The database ID; neither stored form carries it.
    virtual QString GetID() = 0;
    virtual void SetID(const QString& iValue) = 0;
    virtual QString GetName() = 0;
    virtual void SetName(const QString& iValue) = 0;
    virtual QString GetDescription() = 0;
    virtual void SetDescription(const QString& iValue) = 0;
    virtual IDBTemplateItemPtr GetItem(int iIndex) = 0;
    virtual IDBTemplateItemMetadataPtr GetMetadata(int iIndex) = 0;
};
using IDBTemplatePtr = std::shared_ptr<IDBTemplate>;

// The items keep their own locks and owners: the template only observes them, and reruns
// its timing pass when one of them changes.
class TDBTemplate : public TPersistentList, public virtual IDBTemplate {
    ONDALIS_OBJECT(TDBTemplate, TPersistentList, PersistentXMLNodeNameAttribute("DBTemplate"),
                   PersistentListGUIDsAttribute::Of<IDBTemplate, IDBTemplateItem>())
    ONDALIS_PERSISTENT_FIELDS(TDBTemplate, PersistentString(&TDBTemplate::fName, "Name").AsXMLAttribute(),
                              PersistentString(&TDBTemplate::fDescription, "Description").AsXMLAttribute())
public:
    explicit TDBTemplate(IInstanceDataPtr iInstance);

    QString GetID() override { return GetLocked(fID); }
    void SetID(const QString& iValue) override { SetLocked(fID, iValue); }
    QString GetName() override { return GetLocked(fName); }
    void SetName(const QString& iValue) override { SetLocked(fName, iValue); }
    QString GetDescription() override { return GetLocked(fDescription); }
    void SetDescription(const QString& iValue) override { SetLocked(fDescription, iValue); }
    IDBTemplateItemPtr GetItem(int iIndex) override;
    IDBTemplateItemMetadataPtr GetMetadata(int iIndex) override;

protected:
    IInterfacePtr CreateItemMetadata(const IInterfacePtr& iItem) override;
    // Older templates stored the sub-playlist kinds under other names, and random items
    // without any.
    void TranslateClassName(QString& ioClassName) override;
    void IncUpdateState() override;

private:
    void CalculateTimes();

    QString fID;
    QString fName;
    QString fDescription;
};
