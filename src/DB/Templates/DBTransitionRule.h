#pragma once

#include "Classes/Lists/PersistentList.h"

// A jingle between two songs: once MusicItemCount songs were scheduled in a row and the
// songs on either side meet the attribute conditions, an item from the folder goes between
// them. Every field is reached by name ("MusicItemCount", "Item1AttributeName", ...).
class IDBTransitionRule : public virtual IPersistentListItem {};
using IDBTransitionRulePtr = std::shared_ptr<IDBTransitionRule>;

class TDBTransitionRule : public TPersistentListItem, public virtual IDBTransitionRule {
    ONDALIS_OBJECT(TDBTransitionRule, TPersistentListItem, PersistentXMLNodeNameAttribute("TransitionRule"))
    ONDALIS_PERSISTENT_FIELDS(
        TDBTransitionRule,
        PersistentInteger(&TDBTransitionRule::fMusicItemCount, "MusicItemCount", 1).AsXMLAttribute(),
        PersistentString(&TDBTransitionRule::fItem1AttributeName, "Item1AttributeName").AsXMLAttribute(),
        PersistentString(&TDBTransitionRule::fItem1AttributeValue, "Item1AttributeValue").AsXMLAttribute(),
        PersistentString(&TDBTransitionRule::fItem2AttributeName, "Item2AttributeName").AsXMLAttribute(),
        PersistentString(&TDBTransitionRule::fItem2AttributeValue, "Item2AttributeValue").AsXMLAttribute(),
        PersistentString(&TDBTransitionRule::fFolder, "Folder").AsXMLAttribute(),
        PersistentBoolean(&TDBTransitionRule::fRecursive, "Recursive").AsXMLAttribute())
public:
    using TPersistentListItem::TPersistentListItem;

    static constexpr bool ClassPersistencyUseClassName() { return false; }

protected:
    void AfterConstruction() override;

private:
    qint32 fMusicItemCount = 1;
    QString fItem1AttributeName;
    QString fItem1AttributeValue;
    QString fItem2AttributeName;
    QString fItem2AttributeValue;
    QString fFolder;
    bool fRecursive = false;
};

// The rules in the order in which they are tried; the first that matches decides.
class IDBTransitionRuleList : public virtual IPersistentList {
public:
    virtual IDBTransitionRulePtr GetItem(int iIndex) = 0;
};
using IDBTransitionRuleListPtr = std::shared_ptr<IDBTransitionRuleList>;

class TDBTransitionRuleList : public TPersistentList, public virtual IDBTransitionRuleList {
    ONDALIS_OBJECT(TDBTransitionRuleList, TPersistentList, PersistentXMLNodeNameAttribute("TransitionRules"),
                   PersistentListGUIDsAttribute::Of<IDBTransitionRuleList, IDBTransitionRule>())
public:
    using TPersistentList::TPersistentList;

    IDBTransitionRulePtr GetItem(int iIndex) override;

protected:
    // Stored rules carry no class; whatever one says, a rule is made.
    IPersistentListItemPtr CreateItem(const std::vector<IFactoryClassPtr>& iClasses,
                                      const QString& iClassID) override;
};

// A named rule list of its own, stored in the database beside the other templates.
class IDBTransitionTemplate : public virtual ISerializable {
public:
    virtual QString GetID() = 0;
    virtual void SetID(const QString& iValue) = 0;
    virtual IDBTransitionRuleListPtr GetRules() = 0;
};
using IDBTransitionTemplatePtr = std::shared_ptr<IDBTransitionTemplate>;

class TDBTransitionTemplate : public TSerializableObject, public virtual IDBTransitionTemplate {
    ONDALIS_OBJECT(TDBTransitionTemplate, TSerializableObject,
                   PersistentXMLNodeNameAttribute("TDBTransitionTemplate"))
    ONDALIS_PERSISTENT_FIELDS(
        TDBTransitionTemplate, PersistentString(&TDBTransitionTemplate::fName, "Name").AsXMLAttribute(),
        PersistentString(&TDBTransitionTemplate::fDescription, "Description").AsXMLAttribute(),
        PersistentSerializable(&TDBTransitionTemplate::fRules, "Rules", 0, cdAll, true))
public:
    explicit TDBTransitionTemplate(IInstanceDataPtr iInstance);

    QString GetID() override { return GetLocked(fID); }
    void SetID(const QString& iValue) override { SetLocked(fID, iValue); }
    IDBTransitionRuleListPtr GetRules() override { return fRules; }

private:
    QString fID;
    QString fName;
    QString fDescription;
    IDBTransitionRuleListPtr fRules;
};
