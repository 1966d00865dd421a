#pragma once

#include "DB/Templates/DBTemplateItem.h"

// A position filled with one of the station's advertising blocks; the block number (from
// 1) is reached by its field name "Block".
class IAdvertisingDBTemplateItem : public virtual IDBTemplateItem {};

class TAdvertisingDBTemplateItem : public TBaseDBTemplateItem, public virtual IAdvertisingDBTemplateItem {
    ONDALIS_OBJECT(TAdvertisingDBTemplateItem, TBaseDBTemplateItem, ClassIDAttribute("Advertising"),
                   ClassDescriptionAttribute("Advertising"), ClassColorAttribute(RGBColor(180, 216, 231)))
    ONDALIS_PERSISTENT_FIELDS(
        TAdvertisingDBTemplateItem,
        PersistentInteger(&TAdvertisingDBTemplateItem::fBlock, "Block", 1).AsXMLAttribute())
public:
    using TBaseDBTemplateItem::TBaseDBTemplateItem;

protected:
    qint32 fBlock = 1;
};
