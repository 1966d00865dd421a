/*
 * Declares the template positions that take their item from the database, either picked at random
 * from a folder or named outright. The two random kinds share a base class with the folder,
 * recursion flag, item type and attribute filter, and differ only in the fill being infinite on
 * construction. The specific item stands apart: it derives straight from the general template item
 * and stores just a reference to its item. Values pass through GetLocked and SetLocked, except for
 * the attribute list, which is handed out directly.
 */
#pragma once

#include "Classes/Lists/Strings.h"
#include "DB/Templates/DBTemplateItem.h"

// A position that picks from a database folder: the folder, whether its subfolders count,
// the type of item and the attribute filter (name=condition lines).
class IBaseRandomDBTemplateItem : public virtual IDBTemplateItem {
public:
    virtual QString GetFolder() = 0;
    virtual void SetFolder(const QString& iValue) = 0;
    virtual TPlaylistItemType GetItemType() = 0;
    virtual void SetItemType(TPlaylistItemType iValue) = 0;
    // The item's own list, changed in place by its users.
    virtual IStringsPtr GetAttributes() = 0;
};
using IBaseRandomDBTemplateItemPtr = std::shared_ptr<IBaseRandomDBTemplateItem>;

// The two empty interfaces add no methods; they only tell a single pick from a fill.
class IRandomDBTemplateItem : public virtual IBaseRandomDBTemplateItem {};
class IRandomFillDBTemplateItem : public virtual IBaseRandomDBTemplateItem {};

// Holds all the data of both random kinds. It has no class ID, so the kinds below are the ones
// that can be registered and stored under an ID.
class TBaseRandomDBTemplateItem : public TBaseDBTemplateItem, public virtual IBaseRandomDBTemplateItem {
    ONDALIS_OBJECT(TBaseRandomDBTemplateItem, TBaseDBTemplateItem)
    ONDALIS_PERSISTENT_FIELDS(
        TBaseRandomDBTemplateItem,
        PersistentString(&TBaseRandomDBTemplateItem::fFolder, "Folder").AsXMLAttribute(),
        PersistentBoolean(&TBaseRandomDBTemplateItem::fRecursive, "Recursive").AsXMLAttribute(),
        PersistentEnum(&TBaseRandomDBTemplateItem::fItemType, "ItemType", "Unknown").AsXMLAttribute(),
        PersistentStringsMap(&TBaseRandomDBTemplateItem::fAttributes, "Attributes", "Item", "Name", "Value",
                             false))
public:
    // Written out instead of inherited because the attribute list has to be created here;
    // GetAttributes then has a list to return from the start.
    explicit TBaseRandomDBTemplateItem(IInstanceDataPtr iInstance);

    QString GetFolder() override { return GetLocked(fFolder); }
    void SetFolder(const QString& iValue) override { SetLocked(fFolder, iValue); }
    TPlaylistItemType GetItemType() override { return GetLocked(fItemType); }
    void SetItemType(TPlaylistItemType iValue) override { SetLocked(fItemType, iValue); }
    // Returns the shared pointer, not a copy of the lines. Edits made through it do not pass
    // through SetLocked, as changes to the folder and type do.
    IStringsPtr GetAttributes() override { return fAttributes; }

protected:
    // Derived kinds that override this call it first, then set their own starting values.
    void AfterConstruction() override;
    // Items stored without a class carry their folder and type as child elements.
    void LoadXMLFields(const ISXMLNodePtr& iNode) override;

    QString fFolder;
    // Has no getter or setter in the interface; it is reached through the persistent field
    // "Recursive".
    bool fRecursive = false;
    TPlaylistItemType fItemType = TPlaylistItemType::pitUnknown;
    // Created in the constructor and saved as name and value pairs under "Attributes".
    IStringsPtr fAttributes;
};

// Adds nothing to the base, so a new one starts with the folder "unsorted", no recursion and an
// unknown item type.
class TRandomDBTemplateItem : public TBaseRandomDBTemplateItem, public virtual IRandomDBTemplateItem {
    ONDALIS_OBJECT(TRandomDBTemplateItem, TBaseRandomDBTemplateItem, ClassIDAttribute("Random"),
                   ClassDescriptionAttribute("Random item from folder"),
                   ClassColorAttribute(RGBColor(176, 229, 124)))
public:
    using TBaseRandomDBTemplateItem::TBaseRandomDBTemplateItem;
};

// Fills its stretch of the hour (an infinite one by default) with random picks.
class TRandomFillDBTemplateItem : public TBaseRandomDBTemplateItem, public virtual IRandomFillDBTemplateItem {
    ONDALIS_OBJECT(TRandomFillDBTemplateItem, TBaseRandomDBTemplateItem, ClassIDAttribute("RandomFill"),
                   ClassDescriptionAttribute("Fill with random items"),
                   ClassColorAttribute(RGBColor(176, 229, 124)))
public:
    using TBaseRandomDBTemplateItem::TBaseRandomDBTemplateItem;

protected:
    void AfterConstruction() override;
};

// One given database item.
class ISpecificDBTemplateItem : public virtual IDBTemplateItem {
public:
    virtual QString GetItem() = 0;
    virtual void SetItem(const QString& iValue) = 0;
};
using ISpecificDBTemplateItemPtr = std::shared_ptr<ISpecificDBTemplateItem>;

// Has no folder, type or filter, since it does not derive from the random base class.
class TSpecificDBTemplateItem : public TBaseDBTemplateItem, public virtual ISpecificDBTemplateItem {
    ONDALIS_OBJECT(TSpecificDBTemplateItem, TBaseDBTemplateItem, ClassIDAttribute("Specific"),
                   ClassDescriptionAttribute("Specific item"), ClassColorAttribute(RGBColor(255, 174, 174)))
    ONDALIS_PERSISTENT_FIELDS(TSpecificDBTemplateItem,
                              PersistentString(&TSpecificDBTemplateItem::fItem, "Item").AsXMLAttribute())
public:
    using TBaseDBTemplateItem::TBaseDBTemplateItem;

    QString GetItem() override { return GetLocked(fItem); }
    void SetItem(const QString& iValue) override { SetLocked(fItem, iValue); }

private:
    // Kept as text and not checked here; empty until it is set or loaded.
    QString fItem;
};
