/*
 * Sets up the folder-based random items and reads their older XML form, in which folder and type
 * are child elements.
 */
#include "DB/Templates/RandomDBTemplateItem.h"

#include "Classes/Lists/StringsAdapter.h"

TBaseRandomDBTemplateItem::TBaseRandomDBTemplateItem(IInstanceDataPtr iInstance)
    : TBaseDBTemplateItem(std::move(iInstance)), fAttributes(std::make_shared<TStringsAdapter>()) {}

void TBaseRandomDBTemplateItem::AfterConstruction() {
    TBaseDBTemplateItem::AfterConstruction();
    // The folder of a new item until a loaded or set value replaces it.
    fFolder = QStringLiteral("unsorted");
}

void TBaseRandomDBTemplateItem::LoadXMLFields(const ISXMLNodePtr& iNode) {
    // The attributes are read first, so a Folder or Type child element wins over an attribute of
    // the same item.
    TBaseDBTemplateItem::LoadXMLFields(iNode);
    const ISXMLNodeListPtr children = iNode->GetChildNodes();
    for (int i = 0; i < children->GetCount(); ++i) {
        const ISXMLNodePtr child = children->GetItem(i);
        const QString name = child->GetNodeName();
        if (name == QLatin1String("Folder")) {
            fFolder = child->GetNodeText();
        } else if (name == QLatin1String("Type")) {
            int ordinal = 0;
            // A key that the enum does not know becomes pitUnknown instead of failing the load.
            fItemType = RttiEnumFromKey(EnumType<TPlaylistItemType>(), child->GetNodeText(), ordinal)
                            ? static_cast<TPlaylistItemType>(ordinal)
                            : TPlaylistItemType::pitUnknown;
        }
    }
}

void TRandomFillDBTemplateItem::AfterConstruction() {
    TBaseRandomDBTemplateItem::AfterConstruction();
    fInfinite = true;
}
