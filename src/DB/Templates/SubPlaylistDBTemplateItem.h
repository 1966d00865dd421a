/*
 * Declares the template positions that draw on a sub-playlist of the hour: the whole list as one
 * container, its next item, or all of its items. A common base class holds the sub-playlist
 * number, saves it as an XML attribute and gives access to it through GetLocked and SetLocked.
 * Only the container kind adds data, namely a title, an artist and an item type. The other two are
 * told apart by interface and class ID alone, and nothing here checks that the numbered
 * sub-playlist exists.
 */
#pragma once

#include "DB/Templates/DBTemplateItem.h"

// A position that takes from a sub-playlist of the same hour (0 is the master playlist).
class ISubPlaylistDBTemplateItem : public virtual IDBTemplateItem {
public:
    // The number, not the list itself. The setter takes any qint32, negative ones included,
    // without a check.
    virtual qint32 GetSubPlaylist() = 0;
    virtual void SetSubPlaylist(qint32 iValue) = 0;
};
using ISubPlaylistDBTemplateItemPtr = std::shared_ptr<ISubPlaylistDBTemplateItem>;

// The whole sub-playlist in one container item with this title, artist and type (empty
// title: the sub-playlist's name; unknown type: the container's own).
class ISubPlaylistContainerDBTemplateItem : public virtual ISubPlaylistDBTemplateItem {
public:
    virtual QString GetTitle() = 0;
    virtual void SetTitle(const QString& iValue) = 0;
    virtual QString GetArtist() = 0;
    virtual void SetArtist(const QString& iValue) = 0;
    // Callers must expect pitUnknown here, which is also the starting value; it asks for no
    // particular type.
    virtual TPlaylistItemType GetItemType() = 0;
    virtual void SetItemType(TPlaylistItemType iValue) = 0;
};
using ISubPlaylistContainerDBTemplateItemPtr = std::shared_ptr<ISubPlaylistContainerDBTemplateItem>;

// Both interfaces are empty: the number comes from the parent interface, and the type alone says
// how the sub-playlist is used.
class INextFromSubPlaylistDBTemplateItem : public virtual ISubPlaylistDBTemplateItem {};
class IAllFromSubPlaylistDBTemplateItem : public virtual ISubPlaylistDBTemplateItem {};

// Has no class ID of its own, so it serves only as a base; the three kinds below carry the IDs
// under which they are registered. A field added here is shared by all three and becomes part of
// what each of them stores.
class TBaseSubPlaylistDBTemplateItem : public TBaseDBTemplateItem, public virtual ISubPlaylistDBTemplateItem {
    ONDALIS_OBJECT(TBaseSubPlaylistDBTemplateItem, TBaseDBTemplateItem)
    ONDALIS_PERSISTENT_FIELDS(
        TBaseSubPlaylistDBTemplateItem,
        PersistentInteger(&TBaseSubPlaylistDBTemplateItem::fSubPlaylist, "SubPlaylist", 0).AsXMLAttribute())
public:
    using TBaseDBTemplateItem::TBaseDBTemplateItem;

    qint32 GetSubPlaylist() override { return GetLocked(fSubPlaylist); }
    void SetSubPlaylist(qint32 iValue) override { SetLocked(fSubPlaylist, iValue); }

protected:
    // Starts at 0, the same value as the default in the field list above, so a new item refers to
    // the master playlist.
    qint32 fSubPlaylist = 0;
};

// The only kind here with fields of its own. They are listed separately from the inherited number,
// and all of them are written as XML attributes of the same element.
class TSubPlaylistContainerDBTemplateItem : public TBaseSubPlaylistDBTemplateItem,
                                            public virtual ISubPlaylistContainerDBTemplateItem {
    ONDALIS_OBJECT(TSubPlaylistContainerDBTemplateItem, TBaseSubPlaylistDBTemplateItem,
                   ClassIDAttribute("SubPlaylistContainer"),
                   ClassDescriptionAttribute("Sub-playlist as container"))
    ONDALIS_PERSISTENT_FIELDS(
        TSubPlaylistContainerDBTemplateItem,
        PersistentString(&TSubPlaylistContainerDBTemplateItem::fTitle, "Title").AsXMLAttribute(),
        PersistentString(&TSubPlaylistContainerDBTemplateItem::fArtist, "Artist").AsXMLAttribute(),
        PersistentEnum(&TSubPlaylistContainerDBTemplateItem::fItemType, "ItemType", "Unknown")
            .AsXMLAttribute())
public:
    using TBaseSubPlaylistDBTemplateItem::TBaseSubPlaylistDBTemplateItem;

    QString GetTitle() override { return GetLocked(fTitle); }
    void SetTitle(const QString& iValue) override { SetLocked(fTitle, iValue); }
    QString GetArtist() override { return GetLocked(fArtist); }
    void SetArtist(const QString& iValue) override { SetLocked(fArtist, iValue); }
    TPlaylistItemType GetItemType() override { return GetLocked(fItemType); }
    // Reports the change with cdAll, unlike the title and artist, which use the plain SetLocked.
    void SetItemType(TPlaylistItemType iValue) override { SetLockedWithDetails(fItemType, iValue, cdAll); }

private:
    QString fTitle;
    QString fArtist;
    // Matches the "Unknown" default in the field list; keep the two in step.
    TPlaylistItemType fItemType = TPlaylistItemType::pitUnknown;
};

// Stores nothing but the inherited number. It keeps no position in the sub-playlist, so which item
// comes next has to be tracked by the code that uses the template.
class TNextFromSubPlaylistDBTemplateItem : public TBaseSubPlaylistDBTemplateItem,
                                           public virtual INextFromSubPlaylistDBTemplateItem {
    ONDALIS_OBJECT(TNextFromSubPlaylistDBTemplateItem, TBaseSubPlaylistDBTemplateItem,
                   ClassIDAttribute("NextFromSubPlaylist"),
                   ClassDescriptionAttribute("Next from sub-playlist"))
public:
    using TBaseSubPlaylistDBTemplateItem::TBaseSubPlaylistDBTemplateItem;
};

// Holds the same data as the next-item kind, so the class ID is what keeps the two apart once they
// are stored. It has no title, artist or type, since it does not stand for a container.
class TAllFromSubPlaylistDBTemplateItem : public TBaseSubPlaylistDBTemplateItem,
                                          public virtual IAllFromSubPlaylistDBTemplateItem {
    ONDALIS_OBJECT(TAllFromSubPlaylistDBTemplateItem, TBaseSubPlaylistDBTemplateItem,
                   ClassIDAttribute("AllFromSubPlaylist"), ClassDescriptionAttribute("All from sub-playlist"))
public:
    using TBaseSubPlaylistDBTemplateItem::TBaseSubPlaylistDBTemplateItem;
};
