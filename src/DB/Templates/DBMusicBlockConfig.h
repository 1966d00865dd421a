#pragma once

#include "Classes/Interfaces/Playlist/PlaylistItemType.h"
#include "Classes/Lists/PersistentList.h"
#include "Classes/Lists/Strings.h"
#include "Classes/Object/EnumKeys.h"

ONDALIS_ENUM(TDBMusicSource, "dms", (dmsInternal, dmsExternal, dmsHybrid),
             ("Internal scheduler (use Folder Selection)", "External scheduler (import from file)",
              "Hybrid (try import first, fallback to internal scheduler)"))
ONDALIS_ENUM(TDBMusicBlockMode, "mbm",
             (mbmRandom, mbmExact, mbmExactRepeat, mbmOrderRandom, mbmOrderRandomRepeat),
             ("Randomly pick from the list of folders/items", "Use exact order",
              "Use exact order, repeat if necessary", "Maintain order, allow random selection",
              "Maintain order, allow random selection, repeat if necessary"))
ONDALIS_ENUM(TDBMusicBlockConfigItemMode, "bcim", (bcimFolder, bcimSpecificItem),
             ("Random item from folder", "Specific item"))

// One entry of a music block: a folder to pick from (with the item type and attribute
// filter) or one given item, with an opener and a closer; the fields other than the
// attribute list are reached by name.
class IDBMusicBlockConfigItem : public virtual IPersistentListItem {
public:
    // The entry's own list, changed in place by its users.
    virtual IStringsPtr GetAttributes() = 0;
};
using IDBMusicBlockConfigItemPtr = std::shared_ptr<IDBMusicBlockConfigItem>;

class TDBMusicBlockConfigItem : public TPersistentListItem, public virtual IDBMusicBlockConfigItem {
    ONDALIS_OBJECT(TDBMusicBlockConfigItem, TPersistentListItem,
                   PersistentXMLNodeNameAttribute("BlockConfigItem"))
    ONDALIS_PERSISTENT_FIELDS(
        TDBMusicBlockConfigItem, PersistentEnum(&TDBMusicBlockConfigItem::fMode, "Mode", "Folder"),
        PersistentString(&TDBMusicBlockConfigItem::fFolder, "Folder").AsXMLAttribute(),
        PersistentBoolean(&TDBMusicBlockConfigItem::fRecursive, "Recursive").AsXMLAttribute(),
        PersistentEnum(&TDBMusicBlockConfigItem::fItemType, "ItemType", "Unknown").AsXMLAttribute(),
        PersistentStringsMap(&TDBMusicBlockConfigItem::fAttributes, "Attributes", "Item", "Name", "Value",
                             false),
        PersistentString(&TDBMusicBlockConfigItem::fItem, "Item"),
        PersistentString(&TDBMusicBlockConfigItem::fOpener, "Opener"),
        PersistentString(&TDBMusicBlockConfigItem::fCloser, "Closer"))
public:
    explicit TDBMusicBlockConfigItem(IInstanceDataPtr iInstance);

    static constexpr bool ClassPersistencyUseClassName() { return false; }

    IStringsPtr GetAttributes() override { return fAttributes; }

private:
    TDBMusicBlockConfigItemMode fMode = TDBMusicBlockConfigItemMode::bcimFolder;
    QString fFolder;
    bool fRecursive = false;
    TPlaylistItemType fItemType = TPlaylistItemType::pitUnknown;
    IStringsPtr fAttributes;
    QString fItem;
    QString fOpener;
    QString fCloser;
};

// One music block: where its songs come from ("Source") and in which order its entries
// are used ("Mode"), both reached by name.
class IDBMusicBlockConfig : public virtual IPersistentList {
public:
    virtual IDBMusicBlockConfigItemPtr GetItem(int iIndex) = 0;
};
using IDBMusicBlockConfigPtr = std::shared_ptr<IDBMusicBlockConfig>;

class TDBMusicBlockConfig : public TPersistentList, public virtual IDBMusicBlockConfig {
    ONDALIS_OBJECT(TDBMusicBlockConfig, TPersistentList, PersistentXMLNodeNameAttribute("BlockConfig"),
                   PersistentListGUIDsAttribute::Of<IDBMusicBlockConfig, IDBMusicBlockConfigItem>())
    ONDALIS_PERSISTENT_FIELDS(
        TDBMusicBlockConfig,
        PersistentEnum(&TDBMusicBlockConfig::fSource, "Source", "Internal").AsXMLAttribute(),
        PersistentEnum(&TDBMusicBlockConfig::fMode, "Mode", "Exact").AsXMLAttribute())
public:
    using TPersistentList::TPersistentList;

    IDBMusicBlockConfigItemPtr GetItem(int iIndex) override;

protected:
    // Stored entries carry no class; whatever one says, an entry is made.
    IPersistentListItemPtr CreateItem(const std::vector<IFactoryClassPtr>& iClasses,
                                      const QString& iClassID) override;

private:
    TDBMusicSource fSource = TDBMusicSource::dmsInternal;
    TDBMusicBlockMode fMode = TDBMusicBlockMode::mbmExact;
};
