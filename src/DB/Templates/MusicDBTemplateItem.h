/*
 * Declares the template positions that draw on a numbered music block: one shared base class and
 * three concrete kinds. The base holds the block number and saves it as an XML attribute. The
 * kinds add no fields; they differ in interface, class ID, description and the values set on
 * construction.
 */
#pragma once

#include "DB/Templates/DBTemplateItem.h"

// A position filled from a block of the hour's music template; the block number ("Block",
// from 1) is reached by field name.
class IMusicDBTemplateItem : public virtual IDBTemplateItem {};
class IMusicOneSongDBTemplateItem : public virtual IMusicDBTemplateItem {};
class IMusicBlockDBTemplateItem : public virtual IMusicDBTemplateItem {};
class IMusicFillDBTemplateItem : public virtual IMusicDBTemplateItem {};

// Carries no class ID, unlike the three kinds below, which are the classes registered with the
// factory.
class TBaseMusicDBTemplateItem : public TBaseDBTemplateItem, public virtual IMusicDBTemplateItem {
    ONDALIS_OBJECT(TBaseMusicDBTemplateItem, TBaseDBTemplateItem)
    ONDALIS_PERSISTENT_FIELDS(
        TBaseMusicDBTemplateItem,
        PersistentInteger(&TBaseMusicDBTemplateItem::fBlock, "Block", 1).AsXMLAttribute())
public:
    using TBaseDBTemplateItem::TBaseDBTemplateItem;

protected:
    // Not checked here: the generator refuses a block the music template does not have.
    qint32 fBlock = 1;
};

// Starts with a duration of 210, set after the base class has finished its own setup.
class TMusicOneSongDBTemplateItem : public TBaseMusicDBTemplateItem,
                                    public virtual IMusicOneSongDBTemplateItem {
    ONDALIS_OBJECT(TMusicOneSongDBTemplateItem, TBaseMusicDBTemplateItem, ClassIDAttribute("MusicOneSong"),
                   ClassDescriptionAttribute("Music (one song)"),
                   ClassColorAttribute(RGBColor(255, 240, 170)))
public:
    using TBaseMusicDBTemplateItem::TBaseMusicDBTemplateItem;

protected:
    void AfterConstruction() override;
};

// Sets no starting values of its own, so duration and the infinite flag stay as the base classes
// leave them.
class TMusicBlockDBTemplateItem : public TBaseMusicDBTemplateItem, public virtual IMusicBlockDBTemplateItem {
    ONDALIS_OBJECT(TMusicBlockDBTemplateItem, TBaseMusicDBTemplateItem, ClassIDAttribute("MusicBlock"),
                   ClassDescriptionAttribute("Music block"), ClassColorAttribute(RGBColor(255, 240, 170)))
public:
    using TBaseMusicDBTemplateItem::TBaseMusicDBTemplateItem;
};

// Marked infinite on construction, so it has no fixed length to begin with.
class TMusicFillDBTemplateItem : public TBaseMusicDBTemplateItem, public virtual IMusicFillDBTemplateItem {
    ONDALIS_OBJECT(TMusicFillDBTemplateItem, TBaseMusicDBTemplateItem, ClassIDAttribute("MusicFill"),
                   ClassDescriptionAttribute("Fill with music"), ClassColorAttribute(RGBColor(255, 240, 170)))
public:
    using TBaseMusicDBTemplateItem::TBaseMusicDBTemplateItem;

protected:
    void AfterConstruction() override;
};
