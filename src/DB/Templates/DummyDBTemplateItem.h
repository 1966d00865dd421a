#pragma once

#include "DB/Templates/DBTemplateItem.h"

// A position that becomes one dummy playlist item; its title, artist, type and colour
// ("ItemTitle", "ItemArtist", "ItemType", "ItemColor") are reached by field name.
class IBaseDummyDBTemplateItem : public virtual IDBTemplateItem {};
class IDummyDBTemplateItem : public virtual IBaseDummyDBTemplateItem {};
class IStartOfHourDBTemplateItem : public virtual IBaseDummyDBTemplateItem {};
class IEndOfHourDBTemplateItem : public virtual IBaseDummyDBTemplateItem {};

class TBaseDummyDBTemplateItem : public TBaseDBTemplateItem, public virtual IBaseDummyDBTemplateItem {
    ONDALIS_OBJECT(TBaseDummyDBTemplateItem, TBaseDBTemplateItem)
    ONDALIS_PERSISTENT_FIELDS(
        TBaseDummyDBTemplateItem,
        PersistentString(&TBaseDummyDBTemplateItem::fItemTitle, "ItemTitle").AsXMLAttribute(),
        PersistentString(&TBaseDummyDBTemplateItem::fItemArtist, "ItemArtist").AsXMLAttribute(),
        PersistentEnum(&TBaseDummyDBTemplateItem::fItemType, "ItemType", "Unknown").AsXMLAttribute(),
        PersistentColor(&TBaseDummyDBTemplateItem::fItemColor, "ItemColor", ColorNone).AsXMLAttribute())
public:
    using TBaseDBTemplateItem::TBaseDBTemplateItem;

protected:
    QString fItemTitle;
    QString fItemArtist;
    TPlaylistItemType fItemType = TPlaylistItemType::pitUnknown;
    TColor fItemColor = ColorNone;
};

class TDummyDBTemplateItem : public TBaseDummyDBTemplateItem, public virtual IDummyDBTemplateItem {
    ONDALIS_OBJECT(TDummyDBTemplateItem, TBaseDummyDBTemplateItem, ClassIDAttribute("Dummy"),
                   ClassDescriptionAttribute("Dummy"))
public:
    using TBaseDummyDBTemplateItem::TBaseDummyDBTemplateItem;
};

// Hard fixed at the top of the hour. The title is translated once, when the item is made,
// and stored as it is.
class TStartOfHourDBTemplateItem : public TBaseDummyDBTemplateItem,
                                   public virtual IStartOfHourDBTemplateItem {
    ONDALIS_OBJECT(TStartOfHourDBTemplateItem, TBaseDummyDBTemplateItem, ClassIDAttribute("StartOfHour"),
                   ClassDescriptionAttribute("Start of hour marker"),
                   ClassColorAttribute(RGBColor(86, 186, 236)))
public:
    using TBaseDummyDBTemplateItem::TBaseDummyDBTemplateItem;

protected:
    void AfterConstruction() override;
};

// Hard fixed at the top of the next hour.
class TEndOfHourDBTemplateItem : public TBaseDummyDBTemplateItem, public virtual IEndOfHourDBTemplateItem {
    ONDALIS_OBJECT(TEndOfHourDBTemplateItem, TBaseDummyDBTemplateItem, ClassIDAttribute("EndOfHour"),
                   ClassDescriptionAttribute("End of hour marker"),
                   ClassColorAttribute(RGBColor(86, 186, 236)))
public:
    using TBaseDummyDBTemplateItem::TBaseDummyDBTemplateItem;

protected:
    void AfterConstruction() override;
};
