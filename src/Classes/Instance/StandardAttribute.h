#pragma once

#include "Classes/Instance/AttributeKind.h"
#include "Classes/Lists/PersistentList.h"
#include "Classes/Lists/Strings.h"

// An attribute name that the station defines for playlist items in advance, with the kind
// of field it is edited in and the values offered there.
class IStandardAttribute : public virtual IPersistentListItem {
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
class TStandardAttribute : public TPersistentListItem, public virtual IStandardAttribute {
    ONDALIS_OBJECT(TStandardAttribute, TPersistentListItem, ClassIDAttribute("StandardAttribute"),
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

class IStandardAttributeList;
using IStandardAttributeListPtr = std::shared_ptr<IStandardAttributeList>;

class IStandardAttributeList : public virtual IPersistentList {
public:
    virtual IStandardAttributePtr GetItem(int iIndex) = 0;
    // A new list of the names in list order.
    virtual IStringsPtr GetNames() = 0;
    // The first attribute named exactly iName (case counts); none when there is none.
    virtual IStandardAttributePtr FindByName(const QString& iName) = 0;
    // Adds clones of the other list's attributes whose names (compared without regard to
    // case) are not present yet, each name once; this list's own attributes stay as they are.
    virtual void Merge(const IStandardAttributeListPtr& iOtherList) = 0;
};

// The standard attributes of the instance or of a database. The instance's list is kept in
// the configuration folder as "StandardAttributes.xml"; before that file exists, it comes
// from the older settings "gui"/"Attributes", one attribute per line name=value.
class TStandardAttributeList : public TPersistentList, public virtual IStandardAttributeList {
    ONDALIS_OBJECT(TStandardAttributeList, TPersistentList,
                   PersistentXMLNodeNameAttribute("StandardAttributes"),
                   PersistentListGUIDsAttribute::Of<IStandardAttributeList, IStandardAttribute>())
public:
    using TPersistentList::TPersistentList;

    static QString FileName() { return QStringLiteral("StandardAttributes.xml"); }

    IStandardAttributePtr GetItem(int iIndex) override;
    IStringsPtr GetNames() override;
    IStandardAttributePtr FindByName(const QString& iName) override;
    void Merge(const IStandardAttributeListPtr& iOtherList) override;

    // From FileName() in iConfigFolder when it exists: a damaged file leaves what could be
    // read and raises nothing. Otherwise from the older settings.
    void LoadFromConfigFolder(const QString& iConfigFolder);
    // Writes FileName() in iConfigFolder (atomically, making the folder when it is missing)
    // and erases the older settings, so that they are taken over only once. A file there
    // that cannot be read is kept first under a name of its own (DamagedFileName), so that
    // nothing the station wrote is lost; raises when it cannot be kept.
    void SaveToConfigFolder(const QString& iConfigFolder);
    // Why FileName() in iConfigFolder cannot be read; empty when it can or does not exist.
    QString ReadConfigFolderError(const QString& iConfigFolder);
    // The first free name for keeping a damaged file of iConfigFolder:
    // "StandardAttributes.damaged.xml", then "StandardAttributes.damaged-2.xml", ...
    static QString DamagedFileName(const QString& iConfigFolder);

protected:
    // Every stored entry is a standard attribute, whatever its element is called.
    QString GetClassNameFromXML(const ISXMLNodePtr& iNode) override;
    IPersistentListItemPtr CreateItem(const std::vector<IFactoryClassPtr>& iClasses,
                                      const QString& iClassID) override;

private:
    void LoadFromOlderSettings();
};
